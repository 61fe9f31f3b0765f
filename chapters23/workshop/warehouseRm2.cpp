// Workshop room 2, behind the two-door hall's right door, in chapters two and three. Chapter two:
// the binary lock's box at the lower left, which leads to the lock, with a small picture of its
// drawer as the lock last left it; a hidden achievement near the top. Chapter three: the box is
// gone, and the room hides a second achievement.
#include <optional>

#include "chapters23/workshop/rules/binaryBox.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kBox{15, 165, 160, 95};           // the box at the lower left (chapter two)
constexpr Area kWoodClock{285, 15, 40, 40};      // near the top, right of the middle
constexpr Area kLittleChalkBoard{420, 125, 45, 45};  // on the right at mid height (chapter three)
constexpr At kInsetAt = centre(95, 212);
constexpr double kInsetW = 160, kInsetH = 95;

class WarehouseRm2 final : public Room {
public:
    explicit WarehouseRm2(Twin t)
        : Room({.visited = t.visited("R18_warehouseRm2"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {
        if (!twin.three()) {
            codeSolved.emplace(key::C2R18_codeSolved, 0);
            tubeVisible.emplace(key::C2R18_tubeVisible, 0);
            gotTube.emplace(key::C2R18_gotTube, 0);
        }
    }

private:
    Twin twin;
    // Chapter two: the binary lock's keys, which the lock changes and this room only reads.
    std::optional<SavedKey> codeSolved, tubeVisible, gotTube;

    void build(Group& view) override {
        if (twin.three()) {
            background(view, "images3/rooms/C3R18_warehouseRm2.jpg");
            touchExit(view, "bottom edge", kBottom, arrow::down, {scene::C3R16_warehouse2Doors, Indoors});
        } else {
            buildChapterTwo(view);
        }
        achievementSpot("wood clock", kWoodClock, "zorvek_woodClock");
        if (twin.three()) achievementSpot("little chalk board", kLittleChalkBoard, "zorvek_littleChalkBoard");
    }

    void buildChapterTwo(Group& view) {
        background(view, "images2/rooms/C2R18_warehouseRm2.jpg");
        // The drawer as the lock's keys stand now, decided once, as the view is built.
        switch (binary_box::inset(codeSolved->is(1), tubeVisible->is(1))) {
        case binary_box::Inset::Empty:
            picture(view, "images2/closeUps/binaryMachine/C2R18_warehouseRm2Empty.jpg", kInsetW, kInsetH, kInsetAt);
            break;
        case binary_box::Inset::Tube:
            picture(view, "images2/closeUps/binaryMachine/C2R18_warehouseRm2Tube.jpg", kInsetW, kInsetH, kInsetAt);
            break;
        case binary_box::Inset::None: break;
        }

        touchExit(view, "bottom edge", kBottom, arrow::down, {scene::C2R16_warehouse2Doors, Indoors});
        // The box stays the way to the lock after the drawer opened and after the tube was taken.
        onTapOrPass(view, "binary lock box", kBox, [this](const Tap& t) {
            if (binary_box::leadsToLock(gotTube->is(0), codeSolved->is(1)))
                walk({scene::C2R18b_binaryMachine, Silent}, t.x, t.y);
            return true;
        });
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R18_warehouseRm2, scene::C3R18_warehouseRm2, WarehouseRm2);
}  // namespace qv

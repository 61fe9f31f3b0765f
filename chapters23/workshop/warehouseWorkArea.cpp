// The workshop's work area, reached from the entrance hall, in chapters two and three: the file
// cabinet and the chalkboard (each a close-up), the big switch of the workshop coil, the coil
// itself and a table. In chapter two there is no power: the switch and the coil only answer with
// a look. In chapter three the switch leads to its close-up, and while the coil is on the room
// flickers with its sparks (read as the view is built, so the coil as the player walked in).
#include <optional>

#include "shell/names.h"
#include "shell/room.h"
#include "shell/sparkLoop.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kFileCabinet{0, 160, 85, 100};  // the left edge, lower half
constexpr Area kChalkBoard{165, 45, 150, 95};  // in the middle
constexpr Area kBigSwitch{325, 70, 30, 45};    // a small spot right of the chalkboard
constexpr Area kCoilUpper{375, 0, 105, 125};   // upper right (chapter two)
constexpr Area kCoilLower{375, 125, 105, 135}; // lower right (chapter two)
constexpr Area kTable{150, 150, 185, 85};      // under the chalkboard

constexpr Message kCoil{"Looks like a big zorvek coil.", 1};

class WarehouseWorkArea final : public Room {
public:
    explicit WarehouseWorkArea(Twin t)
        : Room({.visited = t.visited("R19_warehouseWorkArea"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {
        if (twin.three()) coilOn.emplace(key::C3R19_coilOn, 0);
    }

private:
    Twin twin;
    // Chapter three: the workshop coil, which its switch close-up turns on and off.
    std::optional<SavedKey> coilOn;

    void build(Group& view) override {
        background(view, twin.roomPicture("R19_warehouseWorkArea"));

        touchExit(view, "bottom edge", kBottom, arrow::down, {twin.scene("R15_warehouseJustIn"), Indoors});
        tapExit(view, "file cabinet", kFileCabinet, {twin.scene("R19b_fileCab"), Silent});
        // Chapter two walks in with the indoor sound, chapter three silently.
        tapExit(view, "chalkboard", kChalkBoard, {twin.scene("R19c_chalkBoard"), twin.pick<int>(Indoors, Silent)});
        if (twin.three()) {
            tapExit(view, "big switch", kBigSwitch, {scene::C3R19d_switch, Silent});
        } else {
            onTap(view, "big switch", kBigSwitch,
                  [] { say({"You see a big switch on the wall, but there doesn't seem to be any power.", 2}); });
            onTap(view, "upper coil", kCoilUpper, [] { say(kCoil); });
            onTap(view, "lower coil", kCoilLower, [] { say(kCoil); });
        }
        onTap(view, "table", kTable, [] {
            say({"There's a bunch of electronic stuff on the table, but nothing seems of interest to you.", 1});
        });
        if (twin.three()) sparkLoop(view, {key::C3R19_coilOn, "images3/sparks/warehouseCloseSparks", 100});
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R19_warehouseWorkArea, scene::C3R19_warehouseWorkArea, WarehouseWorkArea);
}  // namespace qv

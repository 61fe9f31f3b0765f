// The path to town, part two. In chapter three the purple pedestal unit stands left of the
// middle, its link lying over the left edge of the way ahead, and the picture is lit purple once
// that unit is on.
#include <optional>

#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kAhead{140, 50, 200, 210};  // the middle of the picture
constexpr Area kPedestal{90, 100, 90, 130};  // left of the middle, over the way ahead's left edge

class PathToTown2 final : public Room {
public:
    explicit PathToTown2(Twin t)
        : Room({.visited = t.visited("R22_pathToTown2"), .fog = t.pick(9, 8), .ghosts = t.pick(0, 1)}), twin(t) {
        if (twin.three()) purpleOn.emplace(key::Purple_turnedOn, 0);
    }

private:
    Twin twin;
    // Chapter three: the purple unit, 1 once solved.
    std::optional<SavedKey> purpleOn;

    void build(Group& view) override {
        if (twin.three())
            litBackground(view, "images3/rooms/C3R22_pathToTown2.jpg", "images3/rooms/C3R22_pathToTown2Purple.jpg",
                          "Purple", LitWhen::NotZero);
        else background(view, "images2/rooms/C2R22_pathToTown2.jpg");

        touchExit(view, "bottom edge", kBottom, arrow::down,
                  {twin.pick(scene::C2R21_pathToTown1, scene::C3R21_pathToTown1), Outdoors});
        tapExit(view, "ahead", kAhead, {twin.pick(scene::C2R23_pathToTown3, scene::C3R23_pathToTown3), Outdoors});
        // Whatever the mist's colour: whether the unit opens is the unit's to say.
        if (twin.three()) pedestalLink(view, "pedestal link", kPedestal, "Purple", Outdoors);
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R22_pathToTown2, scene::C3R22_pathToTown2, PathToTown2);
}  // namespace qv

// The path to town, part three, the last stretch before the first street. The town sign, upper
// left and hanging askew, hides an achievement in both chapters: its spot reaches over the left
// edge of the way ahead and takes the first tap of a visit there, after which the way ahead has
// the place again.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kAhead{140, 50, 200, 210};  // the middle of the picture
constexpr Area kTownSign{60, 40, 120, 44};  // upper left, over the way ahead's left edge
constexpr double kSignTurn = 7.5;          // degrees clockwise

class PathToTown3 final : public Room {
public:
    explicit PathToTown3(Twin t)
        : Room({.visited = t.visited("R23_pathToTown3"), .fog = t.pick(9, 8), .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R23_pathToTown3.jpg", "images3/rooms/C3R23_pathToTown3.jpg"));

        touchExit(view, "bottom edge", kBottom, arrow::down,
                  {twin.pick(scene::C2R22_pathToTown2, scene::C3R22_pathToTown2), Outdoors});
        tapExit(view, "ahead", kAhead, {twin.pick(scene::C2R24_town1, scene::C3R24_town1), Outdoors});
        achievementSpot("town sign", kTownSign, "zorvek_townSign", kSignTurn);
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R23_pathToTown3, scene::C3R23_pathToTown3, PathToTown3);
}  // namespace qv

// Path fork two: left along the path to town, right to the path to the cave. In chapter three
// the ghosts appear from here on, and the wagon at the left edge hides an achievement: its
// strip lies over the left way and takes the first tap of a visit, after which the same place
// walks left.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{60, 261, 360, 59};  // most of the width
constexpr Area kLeft{0, 0, 240, 261};
constexpr Area kRight{240, 0, 240, 261};
constexpr Area kWagon{0, 150, 36, 80};  // a small strip at the left edge, inside the left way

class PathFork2 final : public Room {
public:
    explicit PathFork2(Twin t)
        : Room({.visited = t.visited("R20_pathFork2"), .fog = t.pick(9, 8), .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R20_pathFork2.jpg", "images3/rooms/C3R20_pathFork2.jpg"));

        touchExit(view, "bottom edge", kBottom, arrow::down,
                  {twin.pick(scene::C2R11_pathFork1, scene::C3R11_pathFork1), Outdoors});
        tapExit(view, "left part", kLeft, {twin.pick(scene::C2R21_pathToTown1, scene::C3R21_pathToTown1), Outdoors});
        tapExit(view, "right part", kRight,
                {twin.pick(scene::C2R38_pathToCave1, scene::C3R38_pathToCave1), Outdoors});
        if (twin.three()) achievementSpot("wagon", kWagon, "zorvek_wagon");
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R20_pathFork2, scene::C3R20_pathFork2, PathFork2);
}  // namespace qv

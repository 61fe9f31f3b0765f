// The path to town, part one: back to the second fork, or on ahead.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kAhead{140, 50, 200, 210};  // the middle of the picture

class PathToTown1 final : public Room {
public:
    explicit PathToTown1(Twin t)
        : Room({.visited = t.visited("R21_pathToTown1"), .fog = t.pick(9, 8), .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R21_pathToTown1.jpg", "images3/rooms/C3R21_pathToTown1.jpg"));

        touchExit(view, "bottom edge", kBottom, arrow::down,
                  {twin.pick(scene::C2R20_pathFork2, scene::C3R20_pathFork2), Outdoors});
        tapExit(view, "ahead", kAhead, {twin.pick(scene::C2R22_pathToTown2, scene::C3R22_pathToTown2), Outdoors});
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R21_pathToTown1, scene::C3R21_pathToTown1, PathToTown1);
}  // namespace qv

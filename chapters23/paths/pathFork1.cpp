// Path fork one, beyond the front porch: left to the path to the workshop, right to the second
// fork. Snow in chapter two, the coloured mist in chapter three; no ghosts here.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kLeftPath{0, 40, 220, 220};
constexpr Area kRightPath{260, 40, 220, 220};

class PathFork1 final : public Room {
public:
    explicit PathFork1(Twin t)
        : Room({.visited = t.visited("R11_pathFork1"), .fog = t.pick(9, 8), .ghosts = 0}), twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R11_pathFork1.jpg", "images3/rooms/C3R11_pathFork1.jpg"));

        touchExit(view, "bottom edge", kBottom, arrow::down,
                  {twin.pick(scene::C2R1_frontPorch, scene::C3R1_frontPorch), Outdoors});
        tapExit(view, "path on the left", kLeftPath,
                {twin.pick(scene::C2R12_pathToWarehouse1, scene::C3R12_pathToWarehouse1), Outdoors});
        tapExit(view, "path on the right", kRightPath,
                {twin.pick(scene::C2R20_pathFork2, scene::C3R20_pathFork2), Outdoors});
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R11_pathFork1, scene::C3R11_pathFork1, PathFork1);
}  // namespace qv

// The front porch, outside the house in chapters two and three: the path to the fork on the
// right, the side door and the front door.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class FrontPorch final : public Room {
public:
    explicit FrontPorch(Twin t)
        : Room({.visited = t.visited("R1_frontPorch"), .fog = t.pick(9, 8), .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R1_frontPorch.jpg", "images3/rooms/C3R1_frontPorch.jpg"));

        touchExit(view, "right edge", {400, 0, 80, 320}, arrow::porchRight,
                  {twin.pick(scene::C2R11_pathFork1, scene::C3R11_pathFork1), Outdoors});
        tapExit(view, "side door", {20, 60, 110, 200}, {twin.pick(scene::C2R1c_sideDoor, scene::C3R1c_sideDoor), Outdoors});
        tapExit(view, "front door", {180, 70, 120, 190},
                {twin.pick(scene::C2R1b_frontDoor, scene::C3R1b_frontDoor), Outdoors});
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R1_frontPorch, scene::C3R1_frontPorch, FrontPorch);
}  // namespace qv

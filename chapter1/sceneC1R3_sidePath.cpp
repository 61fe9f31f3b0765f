// The side path: the coop to the left, the metal trunk in the middle, the barn to the right.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class SidePath final : public Room {
public:
    SidePath() : Room({.visited = "mapC1R3_sidePath", .fog = 1}) {}

private:
    void build(Group& view) override {
        background(view, "images/rooms/C1R3.jpg");
        tapExit(view, "way to the coop", {0, 0, 199, 249}, {scene::C1R4_coopDoor, Outdoors});
        tapExit(view, "trunk", {200, 130, 90, 80}, {scene::C1R3b_trunk, Outdoors});
        tapExit(view, "way to the barn", {300, 0, 180, 249}, {scene::C1R5_barnDoor, Outdoors});
        touchExit(view, "bottom", {100, 250, 320, 70}, arrow::down, {scene::C1R2_frontPorch, Outdoors});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R3_sidePath, SidePath);
}  // namespace qv

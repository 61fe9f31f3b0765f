// The barn loft, up the rope from the barn door: a wooden crate and some hay.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class BarnLoft final : public Room {
public:
    BarnLoft() : Room({.visited = "mapC1R15_barnLoft"}) {}

private:
    void build(Group& view) override {
        background(view, "images/rooms/C1R15.jpg");

        tapExit(view, "crate", {80, 180, 140, 100}, {scene::C1R15b_woodCrate});
        touchExit(view, "way back", {100, 280, 320, 40}, arrow::down, {scene::C1R5_barnDoor, ClimbRope});
        achievementSpot("hay", {390, 80, 90, 20}, "zorvek_hay");
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R15_barnLoft, BarnLoft);
}  // namespace qv

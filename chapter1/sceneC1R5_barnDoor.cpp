// The barn door: a beam over the loft opening, and a rope thrown over it is the way up.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class BarnDoor final : public Room {
public:
    BarnDoor() : Room({.visited = "mapC1R5_barnDoor", .fog = 1}) {}

private:
    Sound swishSound = sound("audio/sounds/Rope_swish_or_arm_swish_02.wav");
    SavedKey loftOpen{"C1R5_barnLoftOpen", 0};
    Ref<Picture> rope;

    const Exit climb{scene::C1R15_barnLoft, ClimbRope};

    void build(Group& view) override {
        background(view, "images/rooms/C1R5.jpg");
        rope = picture(view, "images/rooms/C1R5_rope.jpg", 50, 320, topLeft(180, 0), opened(loftOpen, item::rope));

        touchExit(view, "bottom", {0, 261, 480, 70}, arrow::down, {scene::C1R3_sidePath, Outdoors});
        itemLock(view, "loft opening", {140, 15, 150, 120}, beam());
        // Before the rope hangs a tap on the strip goes on to the loft opening beneath; its touches
        // never reach the way back under it.
        auto strip = onTapOrPass(view, "rope", {187, 20, 35, 300}, [this](const Tap& t) {
            if (!opened(loftOpen, item::rope)) return false;
            walk(climb, t.x, t.y);
            return true;
        });
        strip->onTouch = [](const Touch&) { return true; };
        itemLock(view, "beam", {120, 0, 130, 55}, beam());
    }

    Lock beam() {
        return {.key = &loftOpen,
                .item = item::rope,
                .sounds = {&swishSound},
                .showOpen = [this] { rope->visible = true; },
                .opened = {"You manage to throw the rope up and over the beam.", 0},
                .emptyHand = {"You don't see a way to get up there.", 1},
                .walkWhenOpen = climb};
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R5_barnDoor, BarnDoor);
}  // namespace qv

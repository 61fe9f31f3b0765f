// The metal trunk on the side path, close up: the little iron key opens it, the rope lies inside.
#include "shell/bag.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Trunk final : public Room {
public:
    Trunk() : Room({.fog = 1}) {}

private:
    // 0 locked; 1 open with the rope; 2 open, empty; 3 closed, empty.
    SavedKey trunkState{"C1R4_trunkState", 0};
    SavedKey loftOpen{"C1R5_barnLoftOpen"};  // the barn's, where the rope goes
    Sound lockedSound = sound("audio/sounds/lockedDoor.wav");
    Sound openSound = sound("audio/sounds/trunkOpen.wav");
    Sound closeSound = sound("audio/sounds/trunkClose.wav");
    Ref<Picture> empty, withRope, closed;

    void build(Group& view) override {
        background(view, "images/closeUps/metalChestLocked.jpg");
        empty = picture(view, "images/closeUps/metalChestEmpty.jpg", 240, 207, topLeft(102, 0));
        withRope = picture(view, "images/closeUps/metalChestOpen.jpg", 240, 207, topLeft(102, 0));
        closed = picture(view, "images/closeUps/metalChestClosed.jpg", 32, 32, bottomLeft(134, 225));
        show(state());

        onTap(view, "trunk", {120, 95, 210, 150}, [this] { trunk(); });
        backSpot(view, scene::C1R3_sidePath);
    }

    // The state as it stands; a value the trunk does not know does nothing, unless that would
    // lose the rope: while the little iron key is held it reads as locked, and while the rope
    // has not been had (not held, not thrown over the barn's beam) as open with the rope.
    int state() const {
        const int now = trunkState.state(0, 3, -1);
        if (now >= 0) return now;
        if (bagHolds(item::littleIronKey)) return 0;
        const bool ropeHad = bagHolds(item::rope) || (!loftOpen.value().none() && !loftOpen.is(0));
        return ropeHad ? -1 : 1;
    }

    void trunk() {
        switch (state()) {
        case 0:
            tryUnlock({.key = &trunkState,
                       .item = item::littleIronKey,
                       .sounds = {&openSound},
                       .showOpen = [this] { show(1); },
                       .opened = {"You open the trunk with the little iron key.", 0},
                       .emptyHand = {"The trunk is locked.", 1},
                       .refusal = &lockedSound});
            break;
        case 1:  // whatever the hand holds
            take({.key = &trunkState,
                  .item = item::rope,
                  .present = 1,
                  .taken = 2,
                  .showTaken = [this] { show(2); },
                  .line = {"You pick up the coil of rope and put it in your backpack.", 0}});
            break;
        case 2:
            show(3);
            play({&closeSound});
            trunkState = 3;
            break;
        case 3:
            show(2);
            play({&openSound});
            trunkState = 2;
            break;
        default: break;
        }
    }

    void show(int s) {
        withRope->visible = s == 1;
        empty->visible = s == 2;
        closed->visible = s == 3;
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R3b_trunk, Trunk);
}  // namespace qv

// The bathroom doorknob close-up: a nail picks the lock, and the kitchen shows again.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

// Links the lock to the kitchen through one saved key: a successful unlock is recorded in
// doorOpen, and the kitchen tests the same key while it builds. Its open-door picture then shows,
// and a tap on that door leads to the bathroom instead of back to this close-up.
class BathDoor final : public Room {
public:
    BathDoor() : Room({.resume = Resume::Nothing}) {}

private:
    Sound lockedSound = sound("audio/sounds/lockedDoor.wav");
    Sound openSound = sound("audio/sounds/Old_Door_Open_1.wav");
    SavedKey doorOpen{key::C1R7c_bathroomDoorOpen, 0};

    void build(Group& view) override {
        background(view, "images/closeUps/bathroomDoorknob.jpg");
        // Starts hidden and is shown by the lock's showOpen. That lambda copies the handle, since
        // this local is gone once build returns.
        Ref<Picture> nail = picture(view, "images/closeUps/bathroomDoorknob_nail.jpg", 100, 100, topLeft(230, 120), false);

        itemLock(view, "doorknob", {130, 90, 175, 140},
                 {.key = &doorOpen,
                  .item = item::nail,
                  .sounds = {&openSound},
                  .showOpen = [nail] { nail->visible = true; },
                  .emptyHand = {"The door is locked. You might be able to pick this lock if you had something thin "
                                "enough to fit in the hole.",
                                2},
                  .refusal = &lockedSound,
                  .afterOpen = [this] {
                      beginBusy({"You stick a nail in the hole on the doorknob and the door unlocks.", 0}, 3000,
                                scene::C1R7_kitchen);
                  }});
        backSpot(view, scene::C1R7_kitchen);  // still leaves while the door swings open
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R7c_bathDoor, BathDoor);
}  // namespace qv

// The closet's door knob: the pliers turn the broken key in the lock, and the closet opens.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

// The pliers frames of the turn, one a step.
constexpr int kTurnFrames[] = {1, 2, 3, 2, 1, 2, 3, 2, 1};
constexpr double kTurnStepMs = 70;

class ClosetKnob final : public Room {
public:
    ClosetKnob() : Room({.resume = Resume::Nothing}) {}

private:
    Sound lockedSound = sound("audio/sounds/lockedDoor.wav");
    Sound doorSound = sound("audio/sounds/Old_Door_Open_1.wav");
    SavedKey closetOpen{key::C1R10_closetOpen, 0};
    Ref<Picture> pliers;

    void build(Group& view) override {
        background(view, "images/closeUps/closetDoorknob.jpg");

        itemLock(view, "knob", {160, 100, 190, 150},
                 {.key = &closetOpen,
                  .item = item::pliers,
                  .sounds = {&lockedSound},
                  .emptyHand = {"The door is locked. There appears to be a broken key in the lock, but you can't "
                                "turn it by hand.",
                                2},
                  .refusal = &lockedSound,
                  .afterOpen = [this] {
                      beginBusy({"You use the pliers to turn the broken key, and the door unlocks.", 0});
                      turn(0);
                  }});
        pliers = picture(view, "images/closeUps/closetDoorknobPliars1.png", 260, 180, bottomRight(480, 320), false);
        backSpot(view, scene::C1R10_office);  // still leaves during the turn
    }

    // Each step is the kit's timer, so leaving cancels the rest of the turn.
    void turn(std::size_t step) {
        if (step < std::size(kTurnFrames)) {
            pliers->setPath("images/closeUps/closetDoorknobPliars" + std::to_string(kTurnFrames[step]) + ".png");
            pliers->visible = true;
            after(kTurnStepMs, [this, step] { turn(step + 1); });
            return;
        }
        play({&doorSound});
        leaveTo(scene::C1R10e_closet);
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R10d_closetKnob, ClosetKnob);
}  // namespace qv

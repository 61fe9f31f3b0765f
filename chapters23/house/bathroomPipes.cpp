// The pipes under the bathroom sink, close (chapter two): the pipe wrench takes the drain pipe
// off in a short animation, and the long skeleton key falls out into the backpack. The wrench
// is used up.
#include "chapters23/house/rules/pipeRemoval.h"
#include "shell/bag.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {
namespace {

using pipe_removal::Answer;
using pipe_removal::Hand;

constexpr const char* kWithPipe = "images2/closeUps/C2R9_bathroomPipe.jpg";
constexpr const char* kNoPipe = "images2/closeUps/C2R9_bathroomNoPipe.jpg";
constexpr const char* kKey = "images2/extraStuff/cellarKey300x300.png";
constexpr Area kDrainPipe{175, 110, 140, 170};  // the middle

class BathroomPipes final : public Room {
public:
    BathroomPipes()
        : Room({.visited = "mapC2R9_bathroom", .resume = Resume::Room, .resumeRoom = scene::C2R9_bathroom, .fog = 0,
                .ghosts = 0}) {}

private:
    SavedKey keyInSink{key::C2R9_keyInSink, 1};

    // This visit's removal: started or not, and the last tick run.
    bool removalStarted = false;
    int ticks = 0;
    Ref<Picture> pipe, wrench, key;

    void build(Group& view) override {
        // Entered only while the key is down the drain: always the pipe in place.
        pipe = background(view, kWithPipe);
        wrench = picture(view, pipe_removal::wrenchPicture(1), 480, 320, centre(240, 160), false);
        const pipe_removal::Square from = pipe_removal::kKeyFrom;
        key = picture(view, kKey, from.size, from.size, centre(from.x, from.y), false);
        onTap(view, "drain pipe", kDrainPipe, [this] { tapPipe(); });
        backSpot(view, scene::C2R9_bathroom);
        pipeAnimation = [this] { removalTick(); };
    }

    // The kit cancels the pending tick (emptying `animationTimer`) and the key's growth; the
    // routine goes with them.
    void onExit() override { pipeAnimation = nullptr; }

    static Hand hand() {
        if (emptyHand()) return Hand::Empty;
        return holding(item::pipeWrench) ? Hand::Wrench : Hand::Other;
    }

    void tapPipe() {
        // A value the game never writes counts as the key there unless the backpack holds it.
        switch (pipe_removal::answer(lies(keyInSink, item::longSkeletonKey), removalStarted, hand())) {
        case Answer::Remove: remove(); break;
        case Answer::Refuse: setInfoText("wrong"); break;
        case Answer::NeedTool: say({"Maybe you can find something to remove the pipe drain.", 2}); break;
        case Answer::Nothing: break;
        }
    }

    void remove() {
        removalStarted = true;
        // The key in, the wrench out and the drain emptied are one action; the backpack opens
        // for the key, then closes as the wrench leaves it.
        if (!take({.key = &keyInSink, .item = item::longSkeletonKey, .usedUp = item::pipeWrench})) {
            removalStarted = false;  // nothing changed: the wrench may try again
            return;
        }
        bagMoveScene();
        pipeAnimation();  // the first tick at once
        say({"You remove the pipe drain and a key falls out.", 1});
    }

    // One tick: the next wrench frame in front, the pipe coming away, or the key.
    void removalTick() {
        const pipe_removal::Tick t = pipe_removal::tick(++ticks);
        wrench->visible = t.wrenchFrame != 0;
        if (t.wrenchFrame) wrench->setPath(pipe_removal::wrenchPicture(t.wrenchFrame));
        if (t.pipeOff) pipe->setPath(kNoPipe);
        if (t.key) growKey();
        if (t.last) return;
        after(animationTimer, pipe_removal::kTickMs, [] {
            if (pipeAnimation) pipeAnimation();
        });
    }

    // The key grows to the middle of the screen; then it is gone and the backpack shows it. A
    // backpack the player opened (or is sliding) meanwhile stays as the player has it: the
    // toggle would shut it.
    void growKey() {
        const pipe_removal::Square to = pipe_removal::kKeyTo;
        key->visible = true;
        tween(key, {.time = pipe_removal::kGrowMs,
                    .x = to.x,
                    .y = to.y,
                    .width = to.size,
                    .height = to.size,
                    .onComplete = [this] {
                        key->removeSelf();
                        showBackpack();
                    }});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R9c_bathroomPipes, BathroomPipes);
}  // namespace qv

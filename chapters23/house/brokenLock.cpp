// The broken electric lock of bedroom two's door, close (chapter two): the cattle prod shorts
// it, the lock sparks for a moment and the door swings open, back in the hallway. The door
// counts as open from the tap on, so leaving half-way loses nothing.
#include "chapters23/house/rules/brokenLock.h"
#include "shell/game.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {
namespace {

using broken_lock::Answer;
using broken_lock::Hand;

class BrokenLock final : public Room {
public:
    BrokenLock()
        : Room({.visited = "mapC2R6_hallway", .resume = Resume::Room, .resumeRoom = scene::C2R6_hallway, .fog = 0,
                .ghosts = 0}) {}

private:
    Sound creak = sound("audio/sounds/CREAKY_1.wav");
    Sound doorSwings = sound("audio/sounds/DOOR_2.WAV");
    Sound zap = sound("audio/sounds/cattleProd.wav");
    Sound locked = sound("audio/sounds/lockedDoor.wav");
    // The hallway's key: it writes the default, the lock only opens it.
    SavedKey doorOpen{key::C2R6_doorBedroom2Open};

    Ref<Picture> lock;
    int ticks = 0;  // of this visit's short circuit

    void build(Group& view) override {
        lock = background(view, broken_lock::lockPicture());
        onTap(view, "lock mechanism", {40, 20, 340, 180}, [this] { tapMechanism(); });
        onTap(view, "door", {400, 0, 80, 320}, [this] {
            say({"The door is locked.", 1});
            play({&locked});
        });
        backSpot(view, scene::C2R6_hallway);
    }

    void onView() override {
        say({"The door is locked, the mechanism looks broken, and doesn't seem to have any power.", 1});
    }

    static Hand hand() {
        if (emptyHand()) return Hand::Empty;
        return holding(item::cattleProd) ? Hand::CattleProd : Hand::Other;
    }

    void tapMechanism() {
        switch (broken_lock::answer(hand())) {
        case Answer::ShortCircuit:
            // The door's key and the prod's removal first, as one; the sparks follow.
            unlock({.key = &doorOpen, .item = item::cattleProd, .afterOpen = [this] { shortCircuitAnimation(); }});
            break;
        case Answer::Refuse: setInfoText("wrong"); break;
        case Answer::NoPower:
            say({"The locking mechanism is broken and doesn't seem to have power. Maybe if you found a way to short "
                 "circuit it or something.",
                 1});
            break;
        }
    }

    // One tick of the short circuit; each but the last arms the next in `animationTimer`, which
    // the kit cancels and empties when the scene is left.
    void shortCircuitAnimation() {
        const broken_lock::Tick t = broken_lock::tick(++ticks);
        if (t.zap) {
            play({&zap});
            Game::current().platform.vibrate();
        }
        if (t.frame) lock->setPath(broken_lock::framePicture(t.frame));
        if (t.last) {
            play({&doorSwings, &creak});
            lock->setPath(broken_lock::lockPicture());
            leaveTo(scene::C2R6_hallway);
            return;
        }
        after(animationTimer, broken_lock::kTickMs, [this] { shortCircuitAnimation(); });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R6b_brokenLock, BrokenLock);
}  // namespace qv

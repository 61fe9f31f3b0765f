// The still's pot, close (the yard behind the chapter-three saloon): the first tap lifts its
// lid, the corn goes in with the lid off and the lid comes back down on it, and from then on
// the pot is best left alone. The pictures lie in chapter three's folder; the keys carry
// chapter two's prefix, as the yard's do.
#include <string>

#include "chapters23/town/rules/still.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {
namespace {

using still::Hand;
using still::Pot;

constexpr Area kPot{110, 0, 270, 180};

class PotLid final : public Room {
public:
    PotLid()
        : Room({.visited = key::mapC3R37_behindSaloon, .resume = Resume::Room,
                .resumeRoom = scene::C3R37_behindSaloon, .fog = 0, .ghosts = 0}) {}

private:
    SavedKey cornInPot{key::C2R37_CornInPot, 0};
    SavedKey lidOnPot{"C2R37_LidOnPot", 1};

    // This visit's corn: its step and the frame it shows now.
    int cornStep = 0;
    Ref<Picture> lid, cornShown;
    Group* view_ = nullptr;

    // A damaged key reads as the lid on and the corn in: the corn is never asked for twice.
    bool lidOn() const { return lidOnPot.flag(true); }
    bool cornIn() const { return cornInPot.flag(true); }

    void build(Group& view) override {
        view_ = &view;
        background(view, "images3/closeUps/C3R37b_Pot.jpg");
        lid = picture(view, "images3/closeUps/C3R37b_PotLid.jpg", 262, 154, centre(242, 77),
                      still::lidShown(lidOn(), cornIn()));
        backSpot(view, scene::C3R37_behindSaloon);
        onTap(view, "pot", kPot, [this] { tapPot(); });
        cornAnimation = [this] { cornTick(); };
    }

    // The kit cancels the pending corn step and empties `animationTimer`; the routine goes too.
    void onExit() override { cornAnimation = nullptr; }

    static Hand hand() {
        if (emptyHand()) return Hand::Empty;
        return holding(item::corn) ? Hand::Corn : Hand::Other;
    }

    void tapPot() {
        switch (still::pot(lidOn(), cornIn(), hand())) {
        case Pot::LiftLid:
            lidOnPot = 0;
            lid->visible = false;
            break;
        case Pot::LeaveAlone: say({"You already put corn in the pot. I'd leave it alone.", 1}); break;
        case Pot::PutCorn:
            unlock({.key = &cornInPot,
                    .item = item::corn,
                    .showOpen = [this] { lidOnPot = 1; },
                    .opened = {"You put the corn in the pot.", 1},
                    .afterOpen =
                        [] {
                            if (cornAnimation) cornAnimation();
                        }});
            break;
        case Pot::Refuse: setInfoText("wrong"); break;
        case Pot::PutLidBack:
            lidOnPot = 1;
            lid->visible = true;
            break;
        }
    }

    void cornTick() {
        const still::CornStep s = still::cornStep(cornStep);
        if (s.first) lid->visible = false;
        cornShown.removeAndForget();  // none before the first step
        if (s.last) {
            lid->visible = true;
            return;
        }
        cornShown = picture(*view_, "images3/closeUps/C3R37b_PotCorn" + std::to_string(s.frame) + ".jpg", 270, 150,
                            centre(244, 75));
        after(animationTimer, still::kCornMs, [] {
            if (cornAnimation) cornAnimation();
        });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C3R37b_potLid, PotLid);
}  // namespace qv

// The candle projector, close (chapter two): a first tap opens its door, the matches light the
// candle (and stay in the backpack), and the next tap shuts the door on the burning candle for
// good. The dining room then shows what it projects.
#include <array>

#include "chapters23/house/rules/candleProjector.h"
#include "shell/bag.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"

namespace qv {
namespace {

namespace cp = candle_projector;
using cp::Hand;
using cp::State;
using cp::Step;

// The two areas together are a band from the top edge to the bottom edge, right of the back spot.
constexpr Area kUpper{150, 0, 250, 160};
constexpr Area kLower{150, 160, 250, 160};

class CandleProjector final : public Room {
public:
    CandleProjector()
        : Room({.visited = "mapC2R2_diningRoom", .resume = Resume::Room, .resumeRoom = scene::C2R2_diningRoom,
                .fog = 0, .ghosts = 0}) {}

private:
    SavedKey candleLit{key::C2R2_candleLit, 0};
    SavedKey doorOpen{key::C2R2_candleDoorOpen, 0};
    Sound doorOpens = sound("audio/sounds/trunkOpen.wav");
    Sound strike = sound("audio/sounds/matches.wav");
    Sound doorShuts = sound("audio/sounds/trunkClose.wav");

    std::array<Ref<Picture>, std::size(cp::kOverlays)> overlays;
    Ref<Rect> upper, lower;

    // Only a 1 opens the door or lights the candle.
    State state() const { return cp::state(doorOpen.is(1), candleLit.is(1)); }

    void build(Group& view) override {
        background(view, "images2/closeUps/C2R2_candleProjectorClosed.jpg");
        // Open, open and lit, shut and lit: a later one covers an earlier one still shown.
        for (std::size_t i = 0; i < overlays.size(); ++i)
            overlays[i] = picture(view, cp::overlay(cp::kOverlays[i]), 214, 224, centre(373, 112),
                                  state() == cp::kOverlays[i]);
        backSpot(view, scene::C2R2_diningRoom);
        upper = onTap(view, "projector", kUpper, [this] { tapProjector(); });
        lower = onTap(view, "projector", kLower, [this] { tapProjector(); });
        if (state() == State::ShutLit) inert();
    }

    static Hand hand() {
        if (emptyHand()) return Hand::Empty;
        return holding(item::matches) ? Hand::Matches : Hand::Other;
    }

    void tapProjector() {
        switch (cp::step(state(), hand())) {
        case Step::OpenDoor:  // the hand keeps what it holds
            doorOpen = 1;
            play({&doorOpens});
            show(State::Open);
            break;
        case Step::Light:  // the matches stay in the backpack
            bagMoveScene();
            play({&strike});
            say({"You light the candle.", 2});
            candleLit = 1;
            show(State::OpenLit);
            break;
        case Step::Refuse: setInfoText("wrong"); break;
        case Step::NeedFire: say({"You need something to light the candle.", 1}); break;
        case Step::ShutForGood:
            play({&doorShuts});
            show(State::ShutLit);
            doorOpen = 0;
            inert();
            break;
        case Step::Nothing: break;
        }
    }

    void show(State s) {
        for (std::size_t i = 0; i < overlays.size(); ++i)
            if (cp::kOverlays[i] == s) overlays[i]->visible = true;
    }

    void inert() {
        upper->hitTestable = false;
        lower->hitTestable = false;
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R2b_candleProjector, CandleProjector);
}  // namespace qv

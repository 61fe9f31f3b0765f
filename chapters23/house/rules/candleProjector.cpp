/*
 * Two saved facts, door and candle, fold into one state, which then picks both the overlay and the
 * answer to a tap. The taps run one way: Shut, Open, OpenLit, ShutLit.
 */
#include "chapters23/house/rules/candleProjector.h"

namespace qv::candle_projector {

State state(bool doorOpen, bool candleLit) {
    if (candleLit) return doorOpen ? State::OpenLit : State::ShutLit;
    return doorOpen ? State::Open : State::Shut;
}

const char* overlay(State s) {
    switch (s) {
    case State::Shut: return nullptr;
    case State::Open: return "images2/closeUps/C2R2_candleProjectorOpen.jpg";
    case State::OpenLit: return "images2/closeUps/C2R2_candleProjectorOpenLit.jpg";
    case State::ShutLit: return "images2/closeUps/C2R2_candleProjectorClosedLit.jpg";
    }
    return nullptr;
}

Step step(State s, Hand hand) {
    switch (s) {
    case State::Shut: return Step::OpenDoor;
    case State::Open:
        // Only this state looks at the hand; the others answer the same whatever it holds.
        if (hand == Hand::Matches) return Step::Light;
        return hand == Hand::Other ? Step::Refuse : Step::NeedFire;
    case State::OpenLit: return Step::ShutForGood;
    // ShutLit has no way out, so the sequence ends here.
    case State::ShutLit: break;
    }
    return Step::Nothing;
}

}  // namespace qv::candle_projector

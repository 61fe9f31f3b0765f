/*
 * Folds two saved flags into one state, from which both the tap's answer and the pictures follow,
 * so the two cannot disagree.
 */
#include "chapters23/workshop/rules/compartment.h"

namespace qv::compartment {

State state(bool drawingMoved, bool tubeTaken) {
    if (tubeTaken) return State::Empty;
    return drawingMoved ? State::TubeInside : State::Shut;
}

Tap onTap(State s) {
    // No default label, so a compiler that checks enum switches can flag a state added without an
    // answer.
    switch (s) {
    case State::Shut: return Tap::Reveal;
    case State::TubeInside: return Tap::TakeTube;
    case State::Empty: break;
    }
    return Tap::Nothing;
}

View view(State s) {
    switch (s) {
    case State::Shut: return {.tubePicture = false, .emptyPicture = false, .reacts = true};
    case State::TubeInside: return {.tubePicture = true, .emptyPicture = false, .reacts = true};
    case State::Empty: break;
    }
    return {.tubePicture = true, .emptyPicture = true, .reacts = false};
}

}  // namespace qv::compartment

/*
 * Derives the lamp's reply and picture from two flags without changing them, so the caller has to
 * store each step.
 */
#include "chapter1/rules/bedroom_lamp.h"

namespace qv::bedroom_lamp {

Answer answer(State lamp, Hand hand) {
    // Tested first, so the shade outranks a missing bulb.
    if (lamp.shadeOn) return Answer::Nothing;
    switch (hand) {
    case Hand::Bulb: return Answer::ScrewInBulb;
    case Hand::Shade: return lamp.bulbIn ? Answer::PutOnShade : Answer::BulbFirst;
    case Hand::Other: return Answer::Refuse;
    case Hand::Empty: break;
    }
    return lamp.bulbIn ? Answer::ReallyBright : Answer::DoesNotWork;
}

Look look(State lamp) {
    if (lamp.shadeOn) return Look::Clue;
    return lamp.bulbIn ? Look::Lit : Look::Dark;
}

}  // namespace qv::bedroom_lamp

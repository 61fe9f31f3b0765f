/*
 * Answers taps for two kinds of door, testing open first so that neither hand nor lock matters
 * once one stands open.
 */
#include "chapters23/workshop/rules/workshopDoors.h"

namespace qv::workshop_door {

Answer answer(bool open, bool padlockOff, Hand hand) {
    if (open) return Answer::WalkIn;
    // Tested before the hand: a shut door with its padlock off gives OpenFree even for
    // Hand::PryBar.
    if (padlockOff) return Answer::OpenFree;
    switch (hand) {
    case Hand::BoltCutters: return Answer::Cut;
    case Hand::PryBar: return Answer::PryBar;
    case Hand::Other: return Answer::Refuse;
    case Hand::Empty: break;
    }
    return Answer::Rattle;
}

}  // namespace qv::workshop_door

namespace qv::hall_door {

Answer answer(bool open, bool hasLock) {
    if (open) return Answer::WalkThrough;
    return hasLock ? Answer::ToLock : Answer::Open;
}

}  // namespace qv::hall_door

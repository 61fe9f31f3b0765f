/*
 * Picks the answer to a tap from the door's state first and the hand last.
 */
#include "chapters23/house/rules/cellarDoor.h"

namespace qv::cellar_door {

Answer answer(State door, Hand hand) {
    // Tested before the lock, since an open door may be unlocked too.
    if (door.open) return Answer::GoDown;
    if (door.unlocked) return Answer::Open;
    switch (hand) {
    case Hand::SkeletonKey: return Answer::Unlock;
    case Hand::PryBar: return Answer::PryBar;
    case Hand::Other: return Answer::Refuse;
    case Hand::Empty: break;
    }
    return Answer::PadLocked;
}

}  // namespace qv::cellar_door

/*
 * Stateless rules for the short circuit: the hand decides the answer, and a tick count kept by the
 * caller decides which spark frame shows and when the run ends.
 */
#include "chapters23/house/rules/brokenLock.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace qv::broken_lock {

Answer answer(Hand hand) {
    switch (hand) {
    case Hand::CattleProd: return Answer::ShortCircuit;
    case Hand::Other: return Answer::Refuse;
    case Hand::Empty: break;
    }
    return Answer::NoPower;
}

Tick tick(int t) {
    Tick k;
    k.zap = t == 1;
    // Past kFrames the count drops back by 4, so t = 9 gives frame 5 and t = 12 gives frame 8. A t
    // below 1 fits neither range and leaves the frame at 0.
    if (t >= 1 && t <= kFrames) k.frame = t;
    else if (t > kFrames && t < kLastTick) k.frame = t - 4;
    // A count past kLastTick still reports the end.
    k.last = t >= kLastTick;
    return k;
}

const char* lockPicture() { return "images2/closeUps/brokenLock/C2R6b_brokenLock.jpg"; }

const char* framePicture(int frame) {
    static const char* const pictures[] = {
        "images2/closeUps/brokenLock/C2R6b_brokenLock1.jpg", "images2/closeUps/brokenLock/C2R6b_brokenLock2.jpg",
        "images2/closeUps/brokenLock/C2R6b_brokenLock3.jpg", "images2/closeUps/brokenLock/C2R6b_brokenLock4.jpg",
        "images2/closeUps/brokenLock/C2R6b_brokenLock5.jpg", "images2/closeUps/brokenLock/C2R6b_brokenLock6.jpg",
        "images2/closeUps/brokenLock/C2R6b_brokenLock7.jpg", "images2/closeUps/brokenLock/C2R6b_brokenLock8.jpg",
    };
    // Ties the table to kFrames, which the clamp below relies on to stay inside the array.
    static_assert(std::size(pictures) == kFrames);
    return pictures[std::clamp(frame, 1, kFrames) - 1];
}

}  // namespace qv::broken_lock

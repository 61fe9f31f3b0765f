#pragma once

// The workshop's doors: the padlocked door outside, which only bolt cutters open, and the two
// doors of the hall inside, each shut behind a lock close-up until that lock opens it. Pure: the
// scenes save and draw around them.

#include <cstdint>

namespace qv::workshop_door {

// What the hand holds, as far as the padlock cares.
enum class Hand : std::uint8_t { Empty, BoltCutters, PryBar, Other };

// The answer to a tap on the door, first matching.
enum class Answer : std::uint8_t {
    WalkIn,    // the door stands open: into the entrance hall, whatever the hand holds
    OpenFree,  // no padlock on it: the door opens without an item
    Cut,       // the bolt cutters take the padlock off and are used up; the door opens
    PryBar,    // the pry bar is refused with its own line and stays in hand
    Refuse,    // another item
    Rattle,    // empty hand on the padlock
};
// `open`: the door-open key says open; `padlockOff`: the door-locked key reads 0.
Answer answer(bool open, bool padlockOff, Hand hand);

}  // namespace qv::workshop_door

namespace qv::hall_door {

enum class Answer : std::uint8_t {
    WalkThrough,  // open: into the room behind it
    ToLock,       // shut: to the door's lock close-up, with the locked-door sound
    Open,         // shut with no lock close-up to open it: the door swings open, and leads on next tap
};
// `open`: the door's key reads 1 at the tap; `hasLock`: the door has a lock close-up.
Answer answer(bool open, bool hasLock);

}  // namespace qv::hall_door

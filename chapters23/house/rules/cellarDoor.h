#pragma once

// The storm-cellar door on the chapter-two back porch, seen close: a pad lock that the long
// skeleton key opens once for the whole game; the door itself swings shut whenever the porch is
// left. Pure: the scene saves and draws around it.

#include <cstdint>

namespace qv::cellar_door {

struct State {
    bool open = false;      // stands open this visit
    bool unlocked = false;  // the pad lock is off for good
};

// What the hand holds, as far as the door cares.
enum class Hand : std::uint8_t { Empty, SkeletonKey, PryBar, Other };

// The answer to a tap on the door, first matching.
enum class Answer : std::uint8_t {
    GoDown,     // the open door leads down, whatever the hand holds
    Unlock,     // the key opens the pad lock and the door, and is used up
    PryBar,     // the pry bar is refused with its own line and stays in hand
    Refuse,     // another item
    PadLocked,  // empty hand on the locked door
    Open,       // unlocked and shut: it creaks open, whatever the hand holds
};
Answer answer(State door, Hand hand);

}  // namespace qv::cellar_door

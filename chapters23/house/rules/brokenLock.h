#pragma once

// The broken electric lock of bedroom two's door: the cattle prod shorts it, the lock sparks
// through its frames and the door swings open. Pure: the scene plays and draws around it.

#include <cstdint>

namespace qv::broken_lock {

// What the hand holds, as far as the lock cares.
enum class Hand : std::uint8_t { Empty, CattleProd, Other };

// The answer to a tap on the mechanism.
enum class Answer : std::uint8_t {
    ShortCircuit,  // the prod: the door counts as open at once, then the sparks run
    Refuse,        // another item
    NoPower,       // an empty hand: the hint line
};
Answer answer(Hand hand);

// The short circuit's ticks, counted from 1: the first at the tap, the next 100 ms apart.
inline constexpr int kFrames = 8;
inline constexpr int kLastTick = 13;
inline constexpr double kTickMs = 100;

// What one tick does.
struct Tick {
    bool zap = false;   // the prod's sound and one vibration
    int frame = 0;      // the spark frame put in front, 1 to 8, or 0 for none
    bool last = false;  // the door's sounds, the plain lock again, and back to the hallway
};
// Tick 1 zaps and shows frame 1, ticks 2 to 8 frames 2 to 8, ticks 9 to 12 frames 5 to 8 again,
// tick 13 ends it.
Tick tick(int t);

// The plain lock and its spark frames (1 to 8; a number past either end shows that end).
const char* lockPicture();
const char* framePicture(int frame);

}  // namespace qv::broken_lock

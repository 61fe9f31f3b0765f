#pragma once

// The time machine's rules: eight date wheels (year, month, day) and the test of the set date
// against a machine's target. No pictures here; the scene wires them up.

#include <array>
#include <optional>
#include <string>

namespace qv::timemachine {

inline constexpr int kWheels = 8;
// The highest digit of each wheel: the year's thousands go to 2, the month's tens to 1, the
// day's tens to 3.
inline constexpr std::array<int, kWheels> kWheelMax{2, 9, 9, 9, 1, 9, 3, 9};

// What a wheel's key holds: a number, or nothing usable (no value, a text).
using Stored = std::optional<double>;

// The digit a wheel shows for its stored value: the value itself when it is a digit of the
// wheel, the wheel's highest digit for a number above it (the next turn brings it to 0), and 0
// for anything else (a negative number, a fraction, a text).
int shownDigit(int wheel, Stored stored);
// The value a turn of the wheel stores: 0 from the highest digit or above, else one more than
// the digit shown.
int turned(int wheel, Stored stored);

// The date as the switch reads it: "#" and each stored value in decimal, in wheel order; a key
// that holds no whole number leaves a mark no target has.
std::string dateText(const std::array<Stored, kWheels>& stored);
// Whether the stored date is the target; an empty target is never reached.
bool reaches(const std::array<Stored, kWheels>& stored, const char* target);

// Where a light run stands: frame 1 to 6 within a pass. After frame 6 comes frame 1 of the next.
struct RunCounters {
    int frame = 1, pass = 1;
    void advance();
    bool at(int f, int p) const { return frame == f && pass == p; }
};
// What a tick of a run shows at its counters: the white light frame (0 for none) and, for the
// right date, the lamp that comes on (0 to 5: blue, red, yellow, green, purple, orange; -1 for none).
int wrongDateWhiteFrame(const RunCounters& c);
bool wrongDateRedLamp(const RunCounters& c);
int rightDateWhiteFrame(const RunCounters& c);
int rightDateLamp(const RunCounters& c);
// The counters that end a run: the wrong-date run finishes when it reaches them, the right-date
// run starts the sparks when a tick stands on them.
inline constexpr RunCounters kWrongDateEnd{6, 3};
inline constexpr RunCounters kRightDateEnd{6, 15};

// The sparks' counters: the frame on show (1 to 20, restarting from a drawn 8 to 15), the ticks so
// far, and the crackle's phase and count.
struct Sparks {
    int frame = 0, count = 0, phase = 0, sounds = 0;
};
inline constexpr int kSparkFrames = 20;
inline constexpr int kSparkRestartLo = 8, kSparkRestartHi = 15;
inline constexpr int kMistAtSpark = 30;
inline constexpr int kSpookyAtSound = 50;
// What one spark tick does besides showing `frame`; draw(lo, hi) gives a restart frame.
struct SparkTick {
    bool startMist = false, crackle = false, spooky = false;
};
template <class Draw>
SparkTick sparkTick(Sparks& s, Draw draw) {
    SparkTick t;
    ++s.frame;
    ++s.count;
    t.startMist = s.count == kMistAtSpark;
    if (s.frame > kSparkFrames) s.frame = draw(kSparkRestartLo, kSparkRestartHi);
    t.crackle = s.phase == 0;
    if (s.phase <= 10) {
        ++s.phase;
        ++s.sounds;
        t.spooky = s.sounds == kSpookyAtSound;
    } else {
        s.phase = 0;
    }
    return t;
}

}  // namespace qv::timemachine

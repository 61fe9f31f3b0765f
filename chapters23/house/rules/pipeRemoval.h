#pragma once

// The drain pipe under the bathroom sink: the pipe wrench takes it off in a short animation and
// the long skeleton key falls out. Pure: the close-up saves, gives and draws around it.

#include <cstdint>

namespace qv::pipe_removal {

// What the hand holds, as far as the drain pipe cares.
enum class Hand : std::uint8_t { Empty, Wrench, Other };

// The answer to a tap on the drain pipe.
enum class Answer : std::uint8_t {
    Remove,    // the wrench starts the removal
    Refuse,    // another item
    NeedTool,  // an empty hand
    Nothing,   // the key is out already, or the removal runs
};
// `keyInSink`: the key still lies in the drain; `started`: a removal began in this visit.
Answer answer(bool keyInSink, bool started, Hand hand);

// The removal: ten ticks 100 ms apart, the first at the tap; the tenth swaps the wrench for the
// key, which then grows for 500 ms. The whole removal takes 1400 ms.
inline constexpr int kTicks = 10;
inline constexpr double kTickMs = 100;
inline constexpr double kGrowMs = 500;
inline constexpr int kWrenchFrames = 8;

// The key's picture: small and low where the drain pipe was, then large in the middle.
struct Square {
    double x, y, size;
};
inline constexpr Square kKeyFrom{245, 240, 40};
inline constexpr Square kKeyTo{240, 160, 200};

// What one tick shows.
struct Tick {
    int wrenchFrame = 0;  // the wrench picture shown in front, 1 to 8, or 0: hidden
    bool pipeOff = false;  // the picture without the drain pipe replaces the one with it
    bool key = false;      // the key replaces the wrench and starts to grow
    bool last = false;     // no tick follows
};
// Tick t, counted from 1 (1 to kTicks).
Tick tick(int t);

// The wrench's picture of a frame.
const char* wrenchPicture(int frame);

}  // namespace qv::pipe_removal

#pragma once

// The broken time machine's rules: six burnt tubes, one item per colour, all on one slot; the
// hand-over once every tube is in; the switch that always refuses. No pictures here.

#include <array>
#include <optional>
#include <string_view>

namespace qv::brokenmachine {

inline constexpr int kTubes = 6;

struct Tube {
    const char* colour;   // as in the key and the overlay: "Blue"
    const char* item;     // "blue vacuum tube"
    const char* key;      // "C2R13b_burntBlue": 1 while the burnt one is in, 0 once replaced
    const char* overlay;  // the burnt tube, over the whole machine
    const char* line;     // what fitting it says
};
// In the order the machine's keys are written: blue, red, yellow, green, purple, orange.
extern const std::array<Tube, kTubes> kTube;

// What a tube's key holds: a number, or nothing usable (no value, a text).
using Stored = std::optional<double>;

// Replaced: the key reads exactly 0. The burnt tube shows for anything else, an absent key too.
bool replaced(Stored key);
inline bool burntShown(Stored key) { return !replaced(key); }
// Every key reads exactly 0: the hand-over, and the study's way to the working machine.
bool allReplaced(const std::array<Stored, kTubes>& keys);

// The tube slot's answer to the hand: fit a tube (which one), refuse another item, or the
// empty hand's line.
struct SlotAnswer {
    enum class Kind { Fit, Wrong, EmptyHand } kind;
    int tube = -1;
};
SlotAnswer tubeSlot(std::string_view inHand, std::string_view blank);

// The switch springs back this long after it is thrown; its line follows.
inline constexpr double kSpringBackMs = 300;

}  // namespace qv::brokenmachine

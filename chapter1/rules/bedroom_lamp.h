#pragma once

// The lamp of the second bedroom: the bulb goes in first, then the shade, which brings up the
// clue on the wall. Each step stays for good.

#include <cstdint>

namespace qv::bedroom_lamp {

struct State {
    bool bulbIn = false;
    bool shadeOn = false;
};

// What the hand holds, as far as the lamp cares.
enum class Hand : std::uint8_t { Empty, Bulb, Shade, Other };

// The answer to a tap on the lamp.
enum class Answer : std::uint8_t {
    ScrewInBulb,   // the bulb is used and the lamp lights
    BulbFirst,     // the shade is refused and stays in hand
    PutOnShade,    // the shade is used and the clue shows
    Refuse,        // another item
    DoesNotWork,   // empty hand, no bulb
    ReallyBright,  // empty hand, lit
    Nothing,       // the shade is on: whatever the hand holds stays there
};

Answer answer(State lamp, Hand hand);

// The room's one picture: dark, lit, or lit with the clue on the wall.
enum class Look : std::uint8_t { Dark, Lit, Clue };
Look look(State lamp);

}  // namespace qv::bedroom_lamp

#pragma once

// The candle projector in the dining room: a door that opens, a candle the matches light, and
// the door shut again for good. Pure: the close-up saves, plays and draws around it.

#include <cstdint>

namespace qv::candle_projector {

// The four states, from the door's key and the candle's.
enum class State : std::uint8_t { Shut, Open, OpenLit, ShutLit };
State state(bool doorOpen, bool candleLit);

// The overlay that shows a state over the shut projector, or nullptr for none.
const char* overlay(State s);
// The overlays in their stacking order, bottom to top.
inline constexpr State kOverlays[] = {State::Open, State::OpenLit, State::ShutLit};

// What the hand holds, as far as the candle cares.
enum class Hand : std::uint8_t { Empty, Matches, Other };

// The answer to a tap on the projector.
enum class Step : std::uint8_t {
    OpenDoor,     // the shut door opens; the hand keeps what it holds
    Light,        // the matches light the candle; they stay in the backpack
    Refuse,       // another item at the open, unlit candle
    NeedFire,     // an empty hand there
    ShutForGood,  // the lit candle's door shuts; the projector takes no more taps
    Nothing,      // the final state
};
Step step(State s, Hand hand);

}  // namespace qv::candle_projector

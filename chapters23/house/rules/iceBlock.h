#pragma once

// The block of ice in the cellar: the axe chops it open, then the crank handle and the cryptex
// come out one tap at a time, always in that order. Pure: the scenes save and draw around it.

#include <cstdint>

namespace qv::ice_block {

// What the three ice keys say, read in the order chopped, crank, cryptex.
enum class Ice : std::uint8_t { Whole, Split, CrankTaken, Empty };

// The keys as read: `chopped` is false only for a key that says 0; an item counts as still in
// the ice unless its key says 0, so a damaged key leaves the item to be had (at worst a second
// time), never lost.
struct Keys {
    bool chopped = false;
    bool crankInIce = true;
    bool cryptexInIce = true;
};
Ice ice(Keys k);

// The cellar's picture and the close-up's picture of a state.
const char* cellarPicture(Ice s);
const char* closeUpPicture(Ice s);

// What the hand holds, as far as the block cares.
enum class Hand : std::uint8_t { Empty, Axe, Other };

// The answer to a tap on the block.
enum class Answer : std::uint8_t {
    Chop,         // the chop starts; the axe stays in the backpack
    Refuse,       // another item on the whole block
    Frozen,       // empty hand on the whole block
    Nothing,      // the chop runs: the block takes no tap
    TakeCrank,    // the split block gives the crank handle, whatever the hand holds
    TakeCryptex,  // then the cryptex
    NothingLeft,  // the block is empty
};
Answer answer(Ice s, bool chopStarted, Hand hand);

// The chop: axe frames 1 to 5 over and over, one every tick; every fourth frame of a round the
// block is one stage further gone, from stage 2 to stage 7, and stage 7 ends it.
inline constexpr int kAxeFrames = 5;
inline constexpr int kBlockFrame = 4;   // the axe frame at which the block changes
inline constexpr int kLastStage = 7;    // the split block's picture
inline constexpr double kTickMs = 50;

// The per-visit counters: the axe frame last shown (0 before the first tick) and the block stage.
struct Chop {
    int frame = 0;
    int stage = 1;
};

// What one tick shows.
struct Tick {
    int axeFrame = 0;    // the axe picture now shown, 1 to 5
    int blockStage = 0;  // the block picture put in front at this tick, or 0 for none
    bool last = false;   // the chop is over: the block is split
};
// One tick of the chop: the counters move on and say what to show.
Tick tick(Chop& c);

// The block's picture at a stage of the chop.
const char* stagePicture(int stage);
// The axe's picture of a frame.
const char* axePicture(int frame);

}  // namespace qv::ice_block

/*
 * Reduces the saved keys to one ice state, from which the pictures and the tap's answer follow.
 * The chop runs beside that: tick() advances counters owned by the caller until the last stage,
 * whose picture is also the one for Split, so the close-up looks the same after the animation and
 * on a later visit.
 */
#include "chapters23/house/rules/iceBlock.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace qv::ice_block {

Ice ice(Keys k) {
    if (!k.chopped) return Ice::Whole;
    // The crank is tested before the cryptex, so while it is in the ice the state is Split even if
    // the cryptex key already says it is gone; taking the crank then leads straight to Empty.
    if (k.crankInIce) return Ice::Split;
    if (k.cryptexInIce) return Ice::CrankTaken;
    return Ice::Empty;
}

const char* cellarPicture(Ice s) {
    switch (s) {
    case Ice::Split: return "images2/rooms/C2R5_cellarb.jpg";
    case Ice::CrankTaken: return "images2/rooms/C2R5_cellarc.jpg";
    case Ice::Empty: return "images2/rooms/C2R5_cellard.jpg";
    case Ice::Whole: break;
    }
    return "images2/rooms/C2R5_cellar.jpg";
}

const char* closeUpPicture(Ice s) {
    switch (s) {
    case Ice::Split: return stagePicture(kLastStage);
    case Ice::CrankTaken: return "images2/closeUps/C2R5b_iceBlockCryptex.jpg";
    case Ice::Empty: return "images2/closeUps/C2R5b_iceBlockEmpty.jpg";
    case Ice::Whole: break;
    }
    return stagePicture(1);
}

Answer answer(Ice s, bool chopStarted, Hand hand) {
    switch (s) {
    case Ice::Split: return Answer::TakeCrank;
    case Ice::CrankTaken: return Answer::TakeCryptex;
    case Ice::Empty: return Answer::NothingLeft;
    case Ice::Whole: break;
    }
    // Reached only while the block is whole, so a started chop blocks further taps but never the
    // taking of the items.
    if (chopStarted) return Answer::Nothing;
    switch (hand) {
    case Hand::Axe: return Answer::Chop;
    case Hand::Other: return Answer::Refuse;
    case Hand::Empty: break;
    }
    return Answer::Frozen;
}

// The block changes at ticks 4, 9, 14, 19, 24 and 29, going from stage 2 to stage 7, so a fresh
// Chop ends at tick 29.
Tick tick(Chop& c) {
    Tick t;
    t.axeFrame = ++c.frame;
    if (c.frame == kBlockFrame) t.blockStage = ++c.stage;
    // Reset only after axeFrame has been recorded: frame 5 is still shown, and the next tick
    // starts again at 1.
    if (c.frame == kAxeFrames) c.frame = 0;
    t.last = c.stage >= kLastStage;
    return t;
}

namespace {

// Pictures numbered from 1; a number past either end shows the picture at that end.
template <std::size_t N>
const char* numbered(const char* const (&pictures)[N], int n) {
    // Clamping comes before the step to a zero-based index, so 0 gives the first picture and 9 the
    // last.
    return pictures[std::clamp(n, 1, static_cast<int>(N)) - 1];
}

}  // namespace

const char* stagePicture(int stage) {
    static const char* const pictures[] = {
        "images2/closeUps/C2R5b_iceBlock1.jpg", "images2/closeUps/C2R5b_iceBlock2.jpg",
        "images2/closeUps/C2R5b_iceBlock3.jpg", "images2/closeUps/C2R5b_iceBlock4.jpg",
        "images2/closeUps/C2R5b_iceBlock5.jpg", "images2/closeUps/C2R5b_iceBlock6.jpg",
        "images2/closeUps/C2R5b_iceBlock7.jpg",
    };
    static_assert(std::size(pictures) == kLastStage);
    return numbered(pictures, stage);
}

const char* axePicture(int frame) {
    static const char* const pictures[] = {
        "images2/extraStuff/iceAxeAnimation1.png", "images2/extraStuff/iceAxeAnimation2.png",
        "images2/extraStuff/iceAxeAnimation3.png", "images2/extraStuff/iceAxeAnimation4.png",
        "images2/extraStuff/iceAxeAnimation5.png",
    };
    static_assert(std::size(pictures) == kAxeFrames);
    return numbered(pictures, frame);
}

}  // namespace qv::ice_block

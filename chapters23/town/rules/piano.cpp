/*
 * Answers the piano's taps and computes its timed steps from the arguments alone, keeping no
 * state, so the caller must supply the saved flags and count the steps.
 */
#include "chapters23/town/rules/piano.h"

namespace qv::piano {

ScrollArea scrollArea(bool drawerOpen) { return drawerOpen ? ScrollArea::ToDrawer : ScrollArea::ToScroll; }

ScrollTap scrollTap(bool scrollOn, Hand hand) {
    if (scrollOn) return ScrollTap::Nothing;
    switch (hand) {
    case Hand::Expected: return ScrollTap::Place;
    case Hand::Other: return ScrollTap::Refuse;
    case Hand::Empty: break;
    }
    return ScrollTap::Missing;
}

Button button(bool scrollOn, bool woundUp) {
    // Both flags are tested first, so each later test can take the other one as missing.
    if (scrollOn && woundUp) return Button::Play;
    if (scrollOn) return Button::NeedsWinding;
    if (woundUp) return Button::NeedsScroll;
    return Button::Nothing;
}

CrankTap crankTap(bool crankOn, Hand hand) {
    if (crankOn) return CrankTap::Wind;
    switch (hand) {
    case Hand::Expected: return CrankTap::Fit;
    case Hand::Other: return CrankTap::Refuse;
    case Hand::Empty: break;
    }
    return CrankTap::Missing;
}

PlayStep playStep(int i) {
    if (i < kScrollFrames) return {i * kScrollFrameMs, Show::ScrollFrame, i + 1, false};
    if (i == kScrollFrames) return {kBlankAtMs, Show::BlankScroll, 0, false};
    // Step 13 is piano frame 1 at 2600 ms; step 19 is frame 7 at 5000 ms and leads to the drawer.
    const int n = i - kScrollFrames;  // piano frame 1 to 7
    return {kPianoAtMs + (n - 1) * kPianoFrameMs, Show::PianoFrame, n, n == kPianoFrames};
}

TurnStep turnStep(int i) {
    // Step 0 hides nothing; step 6 starts the second turn at 600 ms, showing frame 1 and hiding
    // frame 6.
    return {i * kTurnFrameMs, i % kTurnFrames + 1, i == 0 ? 0 : (i - 1) % kTurnFrames + 1};
}

}  // namespace qv::piano

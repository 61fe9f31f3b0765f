#pragma once

// The saloon's player piano: what each tap and touch of its close-ups answers, and the three
// timed runs (the play, the crank turn, the drawer opening) as tables of steps. Pure: the
// close-ups save, draw and time around it.

#include <cstdint>

namespace qv::piano {

// What the hand holds, as far as a spot cares: its own item, another, or nothing.
enum class Hand : std::uint8_t { Empty, Expected, Other };

// The piano close-up's scroll area: once the drawer has opened it leads to the drawer for good.
enum class ScrollArea : std::uint8_t { ToScroll, ToDrawer };
ScrollArea scrollArea(bool drawerOpen);

// The scroll spot: it acts only while the scroll is not on the piano.
enum class ScrollTap : std::uint8_t {
    Place,    // the music scroll goes on the piano
    Refuse,   // another item: the refusal
    Missing,  // empty hand: the scroll is missing
    Nothing,  // the scroll is on: nothing, whatever the hand holds
};
ScrollTap scrollTap(bool scrollOn, Hand hand);

// The piano button, when a touch begins on it, first matching; the hand and the fitted crank
// play no part.
enum class Button : std::uint8_t {
    Play,          // scroll on and wound: the piano plays
    NeedsWinding,  // scroll on, not wound
    NeedsScroll,   // wound, no scroll
    Nothing,       // neither
};
Button button(bool scrollOn, bool woundUp);

// The crank spot: the handle is fitted once, then every tap winds, whatever the hand holds.
enum class CrankTap : std::uint8_t {
    Fit,      // the crank handle goes in
    Refuse,   // another item before the handle is fitted
    Missing,  // empty hand before the handle is fitted
    Wind,     // fitted: the crank turns (an item in hand stays there)
};
CrankTap crankTap(bool crankOn, Hand hand);

// --- the play: the scroll rolls through its frames, the blank scroll returns, then the piano's
// frames cover the screen, and with the last of them the drawer close-up follows.
enum class Show : std::uint8_t { ScrollFrame, BlankScroll, PianoFrame };
struct PlayStep {
    double at = 0;  // ms from the touch
    Show show = Show::ScrollFrame;
    int frame = 0;  // the scroll or piano frame, 1-based; 0 for the blank scroll
    bool toDrawer = false;  // the game goes on to the drawer close-up with this step
};
inline constexpr int kScrollFrames = 12;
inline constexpr int kPianoFrames = 7;
inline constexpr int kPlaySteps = kScrollFrames + 1 + kPianoFrames;
inline constexpr double kScrollFrameMs = 200, kPianoFrameMs = 400;
inline constexpr double kBlankAtMs = 2400, kPianoAtMs = 2600;
// Step i, 0 to kPlaySteps - 1.
PlayStep playStep(int i);

// --- the crank turn: frames 1 to 6 one after another, three turns; the last frame stays and a
// moment later the game goes back to the piano.
struct TurnStep {
    double at = 0;
    int show = 0;  // the turn frame shown, 1 to 6
    int hide = 0;  // the one before it, hidden; 0 for none
};
inline constexpr int kTurnFrames = 6;
inline constexpr int kTurns = 3;
inline constexpr int kTurnSteps = kTurnFrames * kTurns;
inline constexpr double kTurnFrameMs = 100;
inline constexpr double kTurnBackAtMs = (kTurnSteps - 1) * kTurnFrameMs + 250;
TurnStep turnStep(int i);

// --- the drawer opening: frames 1 to 6, then the full drawer takes frame 6's place and the
// drawer counts as open.
inline constexpr int kDrawerFrames = 6;
inline constexpr double kDrawerFrameMs = 70;
inline constexpr double kDrawerOpenAtMs = kDrawerFrames * kDrawerFrameMs;
// When drawer frame n (1-based) shows.
constexpr double drawerFrameAt(int n) { return (n - 1) * kDrawerFrameMs; }

}  // namespace qv::piano

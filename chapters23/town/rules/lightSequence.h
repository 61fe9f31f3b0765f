#pragma once

// The General Store's light-sequence lock: five buttons in a pentagon that show a growing
// pattern, which the player presses back. A green step lights one button and asks for it; a red
// step lights four and asks for the one left dark. Turn r shows steps 1 to r and then asks for
// the first r presses of the answer; a wrong press costs the whole sequence, and only the reset
// button starts it again. Nothing here is saved: every visit starts afresh.
//
// Buttons are numbered 1 to 5 (upper left, lower left, lower right, upper right, top); 0 is none.

#include <array>
#include <vector>

namespace qv::lightseq {

inline constexpr int kButtons = 5;
inline constexpr int kTurns = 5;

// One step of the pattern: green (one lit, asking for it) or red (four lit, asking for the dark one).
struct Step {
    bool green;
    std::array<bool, kButtons + 1> lit;  // by button number; [0] unused
    int asks;                            // the button this step asks for
};

inline constexpr Step kSteps[kTurns] = {
    {true, {false, true, false, false, false, false}, 1},
    {true, {false, false, false, true, false, false}, 3},
    {false, {false, true, true, true, true, false}, 5},
    {true, {false, false, false, false, true, false}, 4},
    {false, {false, true, false, true, true, true}, 2},
};

// The answer, press by press: upper left, lower right, top, upper right, lower left.
constexpr int answer(int press) { return kSteps[press - 1].asks; }

// Timings of the chains, in ms.
inline constexpr double kLitMs = 500;    // a step's lights on
inline constexpr double kDarkMs = 200;   // the dark pause after steps 1 to 4
inline constexpr double kPauseMs = 500;  // after a turn's last press
inline constexpr double kFlashMs = 100;  // a blink's flash on, and off
inline constexpr int kFlashes = 5;
inline constexpr double kSolveWaitMs = 1000;

// What the release of a button was.
enum class Press {
    Counted,   // right, and the turn asks for more
    TurnDone,  // right, the turn's last press of turns 1 to 4: a pause, then the next turn's display
    Solved,    // right, the fifth press of turn 5: a pause, then the success blink
    Wrong,     // another button, or any press while none is expected: the error blink at once
};

// The puzzle's state: the turn, the presses made in it and the button the next press must be.
struct Puzzle {
    int turn = 1;
    int presses = 0;
    int expected = 0;  // none

    // A release of `button` (1 to 5), judged.
    Press press(int button) {
        if (expected == 0 || button != expected) {
            expected = 0;
            return Press::Wrong;
        }
        ++presses;
        if (presses < turn) {
            expected = answer(presses + 1);
            return Press::Counted;
        }
        if (turn < kTurns) {
            ++turn;
            presses = 0;
            expected = answer(1);
            return Press::TurnDone;
        }
        *this = Puzzle{};
        return Press::Solved;
    }
    // The reset button released: turn 1 from the start, button 1 expected.
    void reset() { *this = Puzzle{1, 0, answer(1)}; }
    // The end of a blink: turn 1, no button expected (every press blinks again until a reset).
    void afterBlink() { *this = Puzzle{}; }
    // A display has ended: no press made in the turn yet.
    void displayEnded() { presses = 0; }
};

// One beat of a timed chain: what happens now, and how long until the next beat (0: at once).
enum class Beat {
    Light,    // the step's lights on, with its sound
    Dark,     // every light out
    FlashOn,  // all five lights of the blink's colour on, with its beep
    Ready,    // the chain is over: the controls respond again
};
struct Cue {
    Beat beat;
    int step;     // for Light: 1 to 5
    double next;  // ms to the next cue
};

// The display of turn r: each step lit for 500 ms, then dark for 200 ms after steps 1 to 4;
// step 5 has no dark pause, so the controls respond the moment it goes out.
inline std::vector<Cue> display(int turn) {
    std::vector<Cue> cues;
    for (int s = 1; s <= turn; ++s) {
        cues.push_back({Beat::Light, s, kLitMs});
        cues.push_back({Beat::Dark, 0, s < kTurns ? kDarkMs : 0});
    }
    cues.push_back({Beat::Ready, 0, 0});
    return cues;
}

// A blink (error red, success green): five flashes, 100 ms on and 100 ms off.
inline std::vector<Cue> blink() {
    std::vector<Cue> cues;
    for (int i = 0; i < kFlashes; ++i) {
        cues.push_back({Beat::FlashOn, 0, kFlashMs});
        cues.push_back({Beat::Dark, 0, kFlashMs});
    }
    cues.push_back({Beat::Ready, 0, 0});
    return cues;
}

// How long a chain lasts from its first cue to its Ready.
inline double length(const std::vector<Cue>& cues) {
    double ms = 0;
    for (const Cue& c : cues) ms += c.next;
    return ms;
}

}  // namespace qv::lightseq

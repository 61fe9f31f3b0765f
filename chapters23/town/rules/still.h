#pragma once

// The moonshine still behind the saloon: chopped wood and then the matches light a fire under
// it, corn goes into its pot (with the lid off; the lid goes back on with it), and the jug under
// the barrel tap fills once fire and corn are both there. What each tap answers, from the saved
// state and the hand, and the three frame loops' counters. Pure: the scenes save and draw.

#include <cstdint>

namespace qv::still {

// What the hand holds, as far as the still cares.
enum class Hand : std::uint8_t { Empty, Wood, Matches, Corn, Jug, Other };

// The yard's keys as read.
struct Yard {
    bool woodInPit = false;
    bool fireLit = false;
    bool cornInPot = false;
    bool jugUnderTap = false;  // the empty jug waits under the barrel tap
    bool jugFull = false;
};

// The still pours while the fire burns and the corn is in; the lid plays no part in it.
constexpr bool ready(const Yard& y) { return y.fireLit && y.cornInPot; }

// --- the fire pit ----------------------------------------------------------------------------

enum class Fire : std::uint8_t {
    PutWood,       // the wood goes into the pit: "You put the wood under the pot."
    Refuse,        // "wrong": the hand empties, the item stays in the backpack
    WhereWoodGoes, // empty hand, no wood: "This looks like where the firewood goes."
    Light,         // the match: "You throw the match on the pile of wood."
    NeedSomething, // empty hand, wood but no fire: "You need to find something to start the fire."
    NotInFire,     // any item at the burning fire, which stays in hand
    Hot,           // empty hand at the burning fire
};

constexpr Fire firePit(const Yard& y, Hand h) {
    if (!y.woodInPit) {
        if (h == Hand::Wood) return Fire::PutWood;
        return h == Hand::Empty ? Fire::WhereWoodGoes : Fire::Refuse;
    }
    if (!y.fireLit) {
        if (h == Hand::Matches) return Fire::Light;
        return h == Hand::Empty ? Fire::NeedSomething : Fire::Refuse;  // the wood again too
    }
    return h == Hand::Empty ? Fire::Hot : Fire::NotInFire;
}

// --- the barrel tap --------------------------------------------------------------------------

enum class Barrel : std::uint8_t {
    PlaceJug,       // the jug goes under the tap and waits, with no line
    PlaceAndFill,   // the jug goes under the tap and fills in the same tap
    Refuse,         // "wrong"
    NeedJug,        // empty hand, no jug, ready: "You need a jug to put the moonshine in."
    NoMoonshine,    // empty hand, no jug, not ready: "There's no moonshine in the barrel."
    AlreadyFilled,  // whatever the hand: "You've already filled up your jug with moonshine."
    Fill,           // the waiting jug fills, whatever the hand
    NotYet,         // the waiting jug, not ready: "There's no moonshine in the barrel yet."
};

constexpr Barrel barrelTap(const Yard& y, Hand h) {
    if (y.jugFull) return Barrel::AlreadyFilled;  // one moonshine only
    if (!y.jugUnderTap) {
        if (h == Hand::Jug) return ready(y) ? Barrel::PlaceAndFill : Barrel::PlaceJug;
        if (h != Hand::Empty) return Barrel::Refuse;
        return ready(y) ? Barrel::NeedJug : Barrel::NoMoonshine;
    }
    return ready(y) ? Barrel::Fill : Barrel::NotYet;
}

// --- the pot (its close-up) ------------------------------------------------------------------

enum class Pot : std::uint8_t {
    LiftLid,     // the lid comes off, with no line, whatever the hand (an item stays in hand)
    LeaveAlone,  // "You already put corn in the pot. I'd leave it alone.", whatever the hand
    PutCorn,     // "You put the corn in the pot.": the lid goes back on with it
    Refuse,      // "wrong"
    PutLidBack,  // empty hand, lid off: the lid goes back on, with no line
};

constexpr Pot pot(bool lidOn, bool cornIn, Hand h) {
    if (lidOn) return cornIn ? Pot::LeaveAlone : Pot::LiftLid;
    if (h == Hand::Corn) return Pot::PutCorn;
    return h == Hand::Empty ? Pot::PutLidBack : Pot::Refuse;
}

// Whether the close-up shows its lid when it is built.
constexpr bool lidShown(bool lidOn, bool cornIn) { return lidOn || cornIn; }

// --- the frame loops -------------------------------------------------------------------------

// The fire: frames 2 to 12 and round again from 2, one every 300 ms, with the crackle each time
// frame 4 shows. The number is 1 when the yard is built, so frame 1 never shows.
inline constexpr double kFireMs = 300;
inline constexpr int kFireFirst = 1, kFireLast = 12, kFireAgain = 2, kFireSoundFrame = 4;
struct FireStep {
    int frame = 0;       // the frame to show now
    bool crackle = false;
};
constexpr FireStep fireStep(int& frame) {
    ++frame;
    const bool crackle = frame == kFireSoundFrame;
    if (frame > kFireLast) frame = kFireAgain;
    return {frame, crackle};
}

// The pour: frames 1 to 14, one every 200 ms; the step that reaches 15 (2800 ms after the fill)
// shows none, hides the jug and toggles the backpack. The step is 0 when the yard is built.
inline constexpr double kPourMs = 200;
inline constexpr int kPourEnd = 15;
struct PourStep {
    int frame = 0;  // the frame to show now, or 0 at the end
    bool last = false;
};
constexpr PourStep pourStep(int& step) {
    ++step;
    if (step < kPourEnd) return {step, false};
    return {0, true};
}

// The corn: frames 1 to 9, one every 100 ms; the step that reaches 10 (900 ms after the corn)
// shows none and puts the lid back in view. The step is 0 when the close-up is built.
inline constexpr double kCornMs = 100;
inline constexpr int kCornEnd = 10;
struct CornStep {
    int frame = 0;  // the frame to show now, or 0 at the end
    bool first = false;  // the first call hides the lid
    bool last = false;
};
constexpr CornStep cornStep(int& step) {
    const bool first = step == 0;
    ++step;
    if (step < kCornEnd) return {step, first, false};
    return {0, first, true};
}

}  // namespace qv::still

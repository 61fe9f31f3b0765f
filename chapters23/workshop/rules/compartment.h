#pragma once

// The secret compartment behind a drawing in workshop room 1 (chapter two): shut, open with the
// orange vacuum tube inside, or open and empty. Pure: the room reads its two keys, saves and
// draws around it.

#include <cstdint>

namespace qv::compartment {

enum class State : std::uint8_t {
    Shut,        // the drawing hangs in place
    TubeInside,  // the drawing moved aside, the tube in view
    Empty,       // the tube taken: the compartment stays open and empty for good
};

// `drawingMoved`: the drawing's key holds 1. `tubeTaken`: the tube has left the compartment.
// A taken tube decides alone, so that a key pair the game never writes shows a state and the
// tube is never had twice; a drawing not known to be moved counts as shut, so that the next tap
// moves it and the tube can still be had.
State state(bool drawingMoved, bool tubeTaken);

// The answer to a tap on the drawing.
enum class Tap : std::uint8_t {
    Reveal,    // move the drawing: the tube shows, nothing is taken yet
    TakeTube,  // the tube goes to the backpack
    Nothing,   // the drawing takes no taps any more
};
Tap onTap(State s);

// What the view shows for a state when it is built, and whether the drawing takes taps. An
// empty compartment shows both pictures: the empty one above covers the tube.
struct View {
    bool tubePicture = false;
    bool emptyPicture = false;
    bool reacts = true;
};
View view(State s);

}  // namespace qv::compartment

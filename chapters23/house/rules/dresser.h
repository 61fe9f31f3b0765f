#pragma once

// The dresser in chapter two's bedroom two: its top drawer holds the music scroll. Pure: the
// room saves and draws around it.

#include <cstdint>

namespace qv::dresser {

struct State {
    bool drawerOpen = false;      // opened once, for the whole game
    bool scrollInDrawer = false;  // the scroll still lies in it
};

// The answer to a tap on the dresser, first matching.
enum class Answer : std::uint8_t {
    OpenDrawer,  // a shut drawer opens, whatever lies in it
    LookInside,  // the open drawer with the scroll: its close-up
    Searched,    // the scroll is gone: nothing more to find
};
Answer answer(State s);

// Whether the room shows the drawer open: only while the scroll is still in it, so that once
// the scroll is taken the drawer looks shut again.
bool showsOpen(State s);

}  // namespace qv::dresser

#pragma once

#include "engine/core/display.h"
#include "shell/foreground.h"
#include "shell/main.h"
#include "shell/notepad.h"

namespace qv::help {

// A map's or a hint book's close button: the notepad open again over the room it was opened in,
// the touch marker at the point, and back to that room over a short cross-fade.
inline void closeToNotepad(const Tap& t) {
    constexpr double kCloseFadeMs = 100;
    makeClues();
    fingerPush(t.x, t.y);
    goBackToResumeScene(Effect::CrossFade, kCloseFadeMs);
}

}  // namespace qv::help

#pragma once

#include <functional>
#include <vector>

#include "engine/core/timers.h"
#include "engine/core/tweens.h"

namespace qv {

// Running tweens that a credits page keeps for the run; empty at start-up.
extern std::vector<TweenRef> transitionStash;
// Keep a tween in transitionStash. Handles of tweens that are over go first, so the stash holds
// no more than the tweens that still run or wait, however often a page adds its own.
void stashTransition(TweenRef tween);
// The pending step of a scene's frame animation; one slot for every scene, since one shows
// at a time, and each scene's exit cancels it.
extern TimerRef animationTimer;
// Two more slots of that kind: a second pending step (a pour) and a lock's timed or reset step.
extern TimerRef animationTimer2;
extern TimerRef StepTimer;
// The bookshelf's return to the library once the book is placed.
extern TimerRef bookOnShelfTimer;
// The pending step of a close-up's clue or drawer animation, and the routine of a drawer
// animation; the scene that fills them cancels and empties them in its exit.
extern TimerRef cluetimer;
// The pending step of a time machine's switch (the wrong date's light run, the broken machine's
// spring back); the scene that fills it cancels and empties it in its exit.
extern TimerRef wronglighttimer;
extern std::function<void()> drawerAnimate;
// The routine of a close-up's frame animation whose pending step waits in animationTimer (the
// ice block's chop, the drain pipe's removal); the scene that sets it empties it in its exit.
extern std::function<void()> pipeAnimation;
// The routine of the still's corn going into its pot (the pot's close-up); its pending step
// waits in animationTimer, and the close-up empties it in its exit.
extern std::function<void()> cornAnimation;

// Start-up: the empty stash and slots.
void loadTimers();

}  // namespace qv

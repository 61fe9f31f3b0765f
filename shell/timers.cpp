/*
 * Holds the tween stash and the timer and routine slots that scenes share, and empties them all in
 * one call.
 */
#include "shell/timers.h"

#include <utility>

namespace qv {

std::vector<TweenRef> transitionStash;
TimerRef animationTimer;
TimerRef animationTimer2;
TimerRef StepTimer;
TimerRef bookOnShelfTimer;
TimerRef cluetimer;
TimerRef wronglighttimer;
std::function<void()> drawerAnimate;
std::function<void()> pipeAnimation;
std::function<void()> cornAnimation;

void stashTransition(TweenRef tween) {
    // The sweep comes before the push, so the new tween is kept even if it is not active yet.
    std::erase_if(transitionStash, [](const TweenRef& t) { return !t.active(); });
    transitionStash.push_back(std::move(tween));
}

void loadTimers() {
    transitionStash.clear();
    animationTimer = {};
    animationTimer2 = {};
    StepTimer = {};
    bookOnShelfTimer = {};
    cluetimer = {};
    wronglighttimer = {};
    drawerAnimate = nullptr;
    pipeAnimation = nullptr;
    cornAnimation = nullptr;
}

}  // namespace qv

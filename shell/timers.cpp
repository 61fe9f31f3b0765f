#include "shell/timers.h"

namespace qv {

std::vector<TweenRef> transitionStash;
TimerRef animationTimer;
TimerRef cluetimer;
std::function<void()> drawerAnimate;

void loadTimers() {
    transitionStash.clear();
    animationTimer = {};
    cluetimer = {};
    drawerAnimate = nullptr;
}

}  // namespace qv

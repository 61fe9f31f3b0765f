#include "shell/timers.h"

namespace qv {

std::vector<TweenRef> transitionStash;
TimerRef animationTimer;

void loadTimers() {
    transitionStash.clear();
    animationTimer = {};
}

}  // namespace qv

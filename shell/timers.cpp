#include "shell/timers.h"

namespace qv {

std::vector<TweenRef> transitionStash;
TimerRef animationTimer;
TimerRef bookOnShelfTimer;

void loadTimers() {
    transitionStash.clear();
    animationTimer = {};
    bookOnShelfTimer = {};
}

}  // namespace qv

#include "shell/timers.h"

namespace qv {

std::vector<TweenRef> transitionStash;

void loadTimers() { transitionStash.clear(); }

}  // namespace qv

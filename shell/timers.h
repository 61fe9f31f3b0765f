#pragma once

#include <vector>

#include "engine/core/tweens.h"

namespace qv {

// Running tweens that a credits page keeps for the run; empty at start-up.
extern std::vector<TweenRef> transitionStash;

// Start-up: the empty stash.
void loadTimers();

}  // namespace qv

#pragma once

#include "engine/core/scene.h"

namespace qv {

// The one name-to-scene table: every scene of the game, by name.
void registerScenes(SceneRegistry& registry);

}  // namespace qv

/*
 * Registers two scenes by type, then one for each sceneTable() entry, which brings its own maker.
 */
#include "app/scenes.h"

#include "shell/cryptex.h"
#include "shell/loading.h"
#include "shell/room.h"

namespace qv {

void registerScenes(SceneRegistry& registry) {
    registry.add<Loading>(kSceneLoading);
    registry.add<Cryptex>(kSceneCryptex);
    for (const SceneEntry& e : sceneTable()) registry.add(e.name, e.make);
}

}  // namespace qv

#include "app/scenes.h"

#include "shell/cryptex.h"
#include "shell/loading.h"

namespace qv {

void registerScenes(SceneRegistry& registry) {
    registry.add<Loading>(kSceneLoading);
    registry.add<Cryptex>(kSceneCryptex);
}

}  // namespace qv

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/display.h"
#include "engine/core/particles.h"
#include "engine/core/ref.h"

namespace qv {

// The fog picture of each fog value 1 to 8 (index 0 unused; 9, snow, has none).
std::string fogPicture(int fogOn);
// The game's four particle types: "Fog", "Snow", "Snow2", "Smoke".
std::array<ParticleType, 4> particleTypes(const std::string& imagesPath);

// The particle definitions: the fog pictures and the types, and how they go on emitters.
class ParticleEffects {
public:
    // Load the seven fog pictures (kept hidden for the run) and define the four types.
    void Initialize(ParticleSystem& system, Group& pictureLayer);
    // Remove the fog pictures and forget the particle system (the end of the run).
    void Release();
    // Take every type off an emitter and put "Fog" on it.
    void AttachFog(std::string_view emitter);
    // Take every type off an emitter and put "Snow", "Snow2" and "Smoke" on it.
    void AttachSnow(std::string_view emitter);

private:
    ParticleSystem* system_ = nullptr;
    std::array<Ref<Picture>, 7> fogPictures_;
};

}  // namespace qv

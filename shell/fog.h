#pragma once

#include <memory>

#include "engine/core/display.h"
#include "engine/core/particles.h"
#include "engine/core/ref.h"
#include "engine/core/timers.h"
#include "shell/lib_particleEffects_01.h"

namespace qv {

class Game;

// Names of the two emitters.
inline constexpr const char* kFogEmitter = "MyEmitter";
inline constexpr const char* kSnowEmitter = "E1";
// Save keys of the three coils and of the mixed fog colour.
inline constexpr const char* kKeyCoilWorkshop = "C3R19_coilOn";
inline constexpr const char* kKeyCoilFieldTower = "C3R27_coilOn";
inline constexpr const char* kKeyCoilCave = "C3R41_coilOn";
inline constexpr const char* kKeyFogColor = "fogColor";

// The mixed fog: value and colour name.
struct FogMix {
    int fogOn;
    const char* color;
};
// The fog of the mix cave x 100 + field tower x 10 + workshop; false for a mix outside the table.
bool mixFog(double cave, double fieldTower, double workshop, FogMix& out);

// The emitters, the countdowns, the flash and the ghost.
struct FogState {
    std::unique_ptr<ParticleSystem> particles;
    Ref<Group> emitterLayer;
    int flashCountdown = 50;
    int ghostCountdown = 200;
    int lastFogOn = 0;
    Ref<Picture> flash;
    Ref<Picture> ghost;
    FrameRef tick;
};

// The particle definitions of the run.
extern ParticleEffects FXLibrary;

// Start-up: coil defaults, particle definitions, emitters and the per-frame tick.
void loadFog(Game& game);
// Place the fog emitter at the bottom-left corner, turned right, with the fog on it.
void setupFog();
// Stop the snow emitter and put the snow on it.
void setupSnow();
// Hide, remove and forget the ghost overlay.
void ghostClear();
// 1 shows a new flash; 0 removes it.
void lightningStrike(int on);
// 1 shows a new ghost (while Globals.GhostsOn is 1); 0 fades it out.
void ghostHaunting(int on);
// One frame of the atmosphere: flash, ghost, fog state.
void atmosphereTick();

}  // namespace qv

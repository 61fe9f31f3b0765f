#pragma once

#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/audio.h"

namespace qv {

// Open the audio device through SDL_mixer; null with a reason when there is none (or one is
// open already), and the caller then plays silently through the recorder.
std::unique_ptr<Audio> openSdlAudio(const Assets& assets, std::string& error);

}  // namespace qv

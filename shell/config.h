#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace qv {

// The content area every position is given in (480 x 320, landscape only) is the engine's
// kContentWidth x kContentHeight; the window stretches it over the whole screen. Frames run
// at the engine's 60 a second (kFrameMs), which the atmosphere counts.

// A value that is kept out of the repository (keys, store ids, addresses): the environment
// variable QUORVANE_<NAME> (upper case), else `name` in settings.json in the data folder;
// "" when neither has it.
std::string setting(const std::filesystem::path& dataDir, std::string_view name);

}  // namespace qv

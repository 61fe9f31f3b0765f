#pragma once

#include <filesystem>
#include <ostream>

#include "app/replay_script.h"
#include "engine/core/session.h"

namespace qv {

// Where a replay runs.
struct ReplayConfig {
    std::filesystem::path dataDir;         // empty: a fresh folder, removed afterwards (a first launch)
    std::filesystem::path assetsDir;
    std::filesystem::path screenshotsDir;  // relative screenshot files go here; empty: the current folder
    bool hotspots = false;                 // screenshots draw the tap areas' outlines and names
    bool verbose = false;                  // the console names every missing file
};

// Plays a script headless in virtual time. Returns 0 when every line held; at the first line
// that fails says its number, what was expected and what was found on `out` and returns 1.
int runReplay(const ReplayScript& script, const ReplayConfig& config, const GameFactory& game,
              std::ostream& out);

}  // namespace qv

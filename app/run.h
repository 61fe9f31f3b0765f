#pragma once

#include <filesystem>

#include "app/options.h"
#include "engine/core/session.h"

namespace qv {

// The game this program plays (none in a build without game scenes).
GameFactory theGame();

// The asset folder to use: the one asked for, else the source tree's, else ./assets.
std::filesystem::path assetsFolder(const Options& options);

// The exit status when there is no display to open the window on.
inline constexpr int kNoDisplay = 3;
// The exit status when another game runs on the data folder.
inline constexpr int kDataFolderInUse = 4;
// The exit status of a run that a test stopped before a file event (QUORVANE_STOP_BEFORE_FILE_EVENT).
inline constexpr int kStoppedForTest = 86;

// Plays the game in a desktop window in real time; the exit status.
int runWindow(const Options& options, const GameFactory& game);

// Plays a replay script headless; the exit status (1 at the first failing line).
int runReplayFile(const Options& options, const GameFactory& game);

}  // namespace qv

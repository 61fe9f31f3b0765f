#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/core/record.h"
#include "engine/core/services.h"
#include "engine/core/sqlite.h"
#include "shell/database.h"

namespace qv {

// The file in the data folder whose lock keeps a second game off it.
inline constexpr const char* kLockFileName = "quorvane.lock";
// What a game says when another holds its data folder.
std::string dataFolderInUse(const std::filesystem::path& dir);

// One launch of the game: the engine and the services over one data folder. The audio
// backend comes from outside (the mixer in a window, the recorder headless).
class Runtime {
public:
    // Makes an audio backend on the asset tree and the game clock; null falls back to the recorder.
    using AudioFactory = std::function<std::unique_ptr<Audio>(const Assets&, std::function<double()> clockMs)>;

    // Opens (and makes) the data folder, locks it for this run, and opens the save record and
    // the game database in it.
    Runtime(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir,
            const AudioFactory& makeAudio = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // False when the data folder or the database could not be opened; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Whether another game runs on the data folder (then nothing in it was read or written).
    bool folderInUse() const { return lock_.state() == FolderLock::State::InUse; }

    Engine& engine() { return *engine_; }
    Assets& assets() { return assets_; }
    Audio& audio() { return *audio_; }
    Platform& platform() { return *platform_; }
    Record& record() { return *record_; }
    Database& database() { return database_; }
    Services& services() { return services_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Let `ms` of game time pass, keeping the services in step with the clock.
    void step(double ms);

private:
    std::filesystem::path dataDir_;
    std::string error_;
    FolderLock lock_;  // released last, once everything that writes the folder is gone
    Assets assets_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Record> record_;
    Database database_;
    std::unique_ptr<Audio> audio_;
    Services services_;
};

}  // namespace qv

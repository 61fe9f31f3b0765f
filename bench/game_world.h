// A headless game on a fresh data folder that is removed again, with the console quiet: what
// the benchmarks that run the whole shell start from.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/runtime.h"
#include "engine/core/log.h"
#include "shell/game.h"

struct GameWorld {
    std::filesystem::path dir;
    std::unique_ptr<qv::Runtime> runtime;
    std::unique_ptr<qv::Game> game;

    // `beforeStart` runs between the runtime and the game's start-up (scenes to register).
    GameWorld(const std::filesystem::path& assets, const std::function<void(qv::Runtime&)>& beforeStart = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        qv::setConsoleSink([](std::string_view) {});
        runtime = std::make_unique<qv::Runtime>(dir, assets);
        if (beforeStart) beforeStart(*runtime);
        game = std::make_unique<qv::Game>(runtime->services());
    }
    ~GameWorld() {
        game.reset();
        runtime.reset();
        qv::setConsoleSink({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;
};

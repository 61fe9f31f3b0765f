#include "app/run.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include <time.h>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/missing_report.h"
#include "app/replay.h"
#include "app/runtime.h"
#include "app/scenes.h"
#include "engine/core/frame_pacer.h"
#include "engine/core/log.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/window.h"
#include "shell/game.h"

#ifndef QUORVANE_ASSETS_DIR
#define QUORVANE_ASSETS_DIR "assets"
#endif

namespace qv {

namespace {

// The game's folder under the user's data directory.
constexpr const char* kAppFolderName = "quorvane";

// For the start-up benchmark: with QUORVANE_FIRST_PRESENT=1 the window prints the monotonic
// clock (in nanoseconds) when its first frame is shown, and the game ends there.
bool firstPresentAsked() {
    const char* v = std::getenv("QUORVANE_FIRST_PRESENT");
    return v && std::string_view(v) == "1";
}

void reportFirstPresent() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::printf("first present %lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    std::fflush(stdout);
}

}  // namespace

GameFactory theGame() {
    return [](Services& services) {
        registerScenes(services.engine.registry());
        return std::make_unique<Game>(services);
    };
}

std::filesystem::path assetsFolder(const Options& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    std::error_code ec;
    if (std::filesystem::is_directory(QUORVANE_ASSETS_DIR, ec)) return QUORVANE_ASSETS_DIR;
    return "assets";
}

int runWindow(const Options& options, const GameFactory& game) {
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? Platform::defaultDataDir(kAppFolderName) : std::filesystem::path(options.dataDir);
    // A second game on the folder says so before it opens a window; the runtime's lock shares this one.
    std::error_code ec;
    const FolderLock lock =
        std::filesystem::is_directory(dataDir, ec) ? FolderLock(dataDir, kLockFileName) : FolderLock();
    if (lock.state() == FolderLock::State::InUse) {
        std::cerr << "quorvane: " << dataFolderInUse(dataDir) << "\n";
        return kDataFolderInUse;
    }

    const std::filesystem::path assets = assetsFolder(options);
    std::string error;
    Assets tree(assets);
    MissingReport missing(assets, options.verbose);
    missing.watch(tree);
    auto window = SdlWindow::open({options.windowWidth, options.windowHeight, options.fullscreen, "Quorvane"},
                                  tree, error);
    if (!window) {
        std::cerr << "quorvane: " << error
                  << "; without a display, play a replay script: quorvane --headless --replay FILE\n";
        return kNoDisplay;
    }
    console("window: drawing with SDL's " + window->rendererName() + " renderer");
    Runtime runtime(dataDir, assets, [](const Assets& a, std::function<double()>) {
        std::string why;
        auto audio = openSdlAudio(a, why);
        if (!audio) console("no audio device (" + why + "): playing without sound");
        return audio;
    });
    if (!runtime.ok()) {
        std::cerr << "quorvane: " << runtime.error() << "\n";
        return runtime.folderInUse() ? kDataFolderInUse : 1;
    }
    missing.watch(runtime.assets());
    Engine& engine = runtime.engine();
    connectSdlPlatform(runtime.platform(), window->window(), window->renderer(), &window->canvas());
    engine.stage().setMetrics(&window->fonts());
    engine.setEpochSeconds(static_cast<std::int64_t>(std::time(nullptr)));
    std::unique_ptr<GameSession> session = game ? game(runtime.services()) : nullptr;
    // The window draws through its own tree: it draws the placeholders as the game describes them.
    tree.setPlaceholderLooks(runtime.assets().placeholderLooks());

    // One frame a display refresh, whether or not the display waits for its vsync: the loop
    // sleeps to the next frame's deadline instead of drawing as fast as it can.
    using Clock = std::chrono::steady_clock;
    const auto epoch = Clock::now();
    const auto msNow = [epoch] { return std::chrono::duration<double, std::milli>(Clock::now() - epoch).count(); };
    FramePacer pacer(FramePacer::periodFor(window->refreshHz()));
    const bool quitAfterFirstPresent = firstPresentAsked();
    while (window->pump(engine, runtime.platform())) {
        runtime.step(pacer.frameStarts(msNow()));
        window->present(engine);
        if (quitAfterFirstPresent) {
            reportFirstPresent();
            break;
        }
        const double sleepMs = pacer.frameEnds(msNow());
        if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(sleepMs));
    }
    engine.stage().setMetrics(nullptr);
    tree.setPlaceholderLooks(nullptr);
    session.reset();
    return 0;
}

int runReplayFile(const Options& options, const GameFactory& game) {
    std::ifstream in(options.replayFile, std::ios::binary);
    if (!in) {
        std::cerr << "quorvane: cannot read the replay " << options.replayFile << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto script = parseReplay(text.str(), error);
    if (!script) {
        std::cerr << "replay " << options.replayFile << ": " << error << "\n";
        return 1;
    }
    // A replay on a folder of the player's holds it from the first line to the last, restarts
    // included. The folder is made first, so that of two replays started together on a new
    // folder the second finds the first one's lock, as on a folder that was there.
    FolderLock lock;
    if (!options.dataDir.empty()) {
        if (!Platform::prepareDataDir(options.dataDir, error)) {
            std::cerr << "quorvane: " << error << "\n";
            return 1;
        }
        lock = FolderLock(options.dataDir, kLockFileName);
    }
    if (lock.state() == FolderLock::State::InUse) {
        std::cerr << "quorvane: " << dataFolderInUse(options.dataDir) << "\n";
        return kDataFolderInUse;
    }
    ReplayConfig config{options.dataDir, assetsFolder(options), options.screenshotsDir, options.hotspots,
                        options.verbose};
    return runReplay(*script, config, game, std::cerr);
}

}  // namespace qv

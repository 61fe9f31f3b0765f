// The front end's screens drawn off-screen with every picture a placeholder: a frame of the
// main menu's long intro (the layers zooming, the sparks flickering, the controls sliding in),
// and a steady frame of each screen, with allocations per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/runtime.h"
#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/headless/offscreen.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameW = 960, kFrameH = 640;
constexpr double kLongIntroMs = 4700;  // until the last control is in place

// A game with every scene on a fresh data folder and no art.
struct World {
    fs::path dir;
    std::unique_ptr<qv::Runtime> runtime;
    std::unique_ptr<qv::Game> game;

    World() {
        std::string pattern = (fs::temp_directory_path() / "qv-bench-frontend-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        qv::setConsoleSink([](std::string_view) {});
        runtime = std::make_unique<qv::Runtime>(dir, fs::temp_directory_path() / "qv-bench-no-assets");
        qv::registerScenes(runtime->engine().registry());
        game = std::make_unique<qv::Game>(runtime->services());
        runtime->step(0);
    }
    ~World() {
        game.reset();
        runtime.reset();
        qv::setConsoleSink({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void show(const char* scene, int parallaxOn) {
        runtime->engine().invoke([&] {
            qv::Globals.parallaxOn = parallaxOn;
            runtime->engine().scenes().change(scene);
        });
        runtime->step(0);
    }
};

// One frame of the long intro: the engine step and the drawing. The menu is built again (not
// timed) each time the intro has ended.
void BM_MenuLongIntroFrame(benchmark::State& state) {
    World w;
    qv::OffscreenFrame frame(kFrameW, kFrameH, w.runtime->assets());
    if (!frame.ok()) {
        state.SkipWithError("no off-screen frame");
        return;
    }
    double introMs = 0;
    std::uint64_t counted = 0;
    for (auto _ : state) {
        if (introMs >= kLongIntroMs) {
            state.PauseTiming();
            w.show(qv::kSceneResume, 1);
            w.show(qv::kSceneMainMenu, 1);
            introMs = 0;
            state.ResumeTiming();
        }
        const std::uint64_t a0 = allocs();
        w.runtime->step(qv::kFrameMs);
        frame.render(w.runtime->engine().stage());
        counted += allocs() - a0;
        introMs += qv::kFrameMs;
    }
    state.counters["allocs"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuLongIntroFrame)->Unit(benchmark::kMillisecond)->Iterations(282);

const char* const kScreens[] = {qv::kSceneMainMenu, qv::scene::Options, qv::scene::SelectLanguage,
                                qv::scene::ResetGame, qv::kSceneResume};

// A drawn frame of a screen once everything on it has come to rest.
void BM_ScreenFrame(benchmark::State& state) {
    const char* scene = kScreens[state.range(0)];
    World w;
    w.show(qv::kSceneResume, 0);  // from another screen: the menu is showing since the start
    w.show(scene, 0);
    w.runtime->step(3000);
    qv::OffscreenFrame frame(kFrameW, kFrameH, w.runtime->assets());
    if (!frame.ok()) {
        state.SkipWithError("no off-screen frame");
        return;
    }
    frame.render(w.runtime->engine().stage());  // the placeholders are made once
    const std::uint64_t a0 = allocs();
    for (auto _ : state) {
        w.runtime->step(qv::kFrameMs);
        frame.render(w.runtime->engine().stage());
    }
    state.counters["allocs"] =
        static_cast<double>(allocs() - a0) / static_cast<double>(state.iterations());
    state.SetLabel(scene);
    if (w.runtime->engine().scenes().current() != scene) state.SkipWithError("the screen did not show");
}
BENCHMARK(BM_ScreenFrame)->Unit(benchmark::kMillisecond)->DenseRange(0, 4);

}  // namespace

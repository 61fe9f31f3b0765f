// Memory through every scene: a game with the repository's assets (every picture a placeholder)
// goes into each registered scene in turn and draws it for half a second, the main menu with its
// whole long intro first, through the SDL renderer the window uses: in a window when there is a
// display (SDL's choice of renderer, as the game makes it), else into an off-screen frame of the
// same size. Counters: the most texture bytes the canvas held at once (pictures, placeholders,
// texts), the process's peak resident memory (VmHWM) and its resident memory at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game_world.h"
#include "app/scenes.h"
#include "engine/core/time.h"
#include "engine/headless/offscreen.h"
#include "engine/sdl/window.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameW = 960, kFrameH = 640;
constexpr int kFramesPerScene = 30;
constexpr double kLongIntroMs = 4700;

// A line of /proc/self/status in MiB ("VmHWM", "VmRSS").
double statusMiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024;
    }
    return 0;
}

void BM_EveryScenePeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        GameWorld w(fs::path(QUORVANE_SOURCE_DIR) / "assets",
                    [](qv::Runtime& r) { qv::registerScenes(r.engine().registry()); });
        qv::Engine& engine = w.runtime->engine();
        std::string why;
        std::unique_ptr<qv::SdlWindow> window =
            qv::SdlWindow::open({kFrameW, kFrameH, false, "Quorvane memory"}, w.runtime->assets(), why);
        std::unique_ptr<qv::OffscreenFrame> frame;
        if (!window) frame = std::make_unique<qv::OffscreenFrame>(kFrameW, kFrameH, w.runtime->assets());
        if (window) engine.stage().setMetrics(&window->fonts());
        qv::SdlCanvas& canvas = window ? window->canvas() : frame->canvas();
        std::size_t peakBytes = 0;
        const auto draw = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                w.runtime->step(qv::kFrameMs);
                if (window) {
                    window->present(engine);
                } else {
                    frame->render(engine.stage());
                }
                peakBytes = std::max(peakBytes, canvas.heldTextureBytes());
            }
        };
        std::vector<std::string> scenes;
        for (const qv::SceneEntry& e : qv::sceneTable()) scenes.emplace_back(e.name);
        std::sort(scenes.begin(), scenes.end());
        qv::Globals.parallaxOn = 1;
        engine.invoke([&] { engine.scenes().change(qv::kSceneMainMenu); });
        draw(static_cast<int>(kLongIntroMs / qv::kFrameMs));
        int visited = 0;
        for (const std::string& s : scenes) {
            engine.invoke([&] { engine.scenes().change(s); });
            w.runtime->step(0);
            visited += engine.scenes().current() == s;
            draw(kFramesPerScene);
        }
        engine.stage().setMetrics(nullptr);
        state.counters["scenes"] = visited;
        state.counters["windowed"] = window ? 1 : 0;
        state.counters["software"] = window && window->rendererName() == "software" ? 1 : !window;
        state.counters["peak_texture_MB"] = static_cast<double>(peakBytes) / (1 << 20);
        state.counters["end_rss_MB"] = statusMiB("VmRSS");
        window.reset();
        frame.reset();
    }
    state.counters["peak_rss_MB"] = statusMiB("VmHWM");
}
BENCHMARK(BM_EveryScenePeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

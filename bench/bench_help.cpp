// The help screens under the finger, every picture missing as in the repository: a frame of
// panning the largest chapter map (every tile of chapter two visited) and a frame of scrolling a
// 43-topic hint book (every row placed again), each the engine step with one finger move and the
// drawing, with the allocations of the median frame (steady_allocs) and of the mean one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "frame_allocs.h"
#include "game_world.h"
#include "app/runtime.h"
#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/headless/offscreen.h"
#include "help/map_tiles.h"
#include "shell/database.h"
#include "shell/main.h"
#include "shell/names.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameW = 960, kFrameH = 640;

struct HelpWorld : GameWorld {
    HelpWorld() : GameWorld(fs::path(QUORVANE_SOURCE_DIR) / "assets", [](qv::Runtime& r) {
                      qv::registerScenes(r.engine().registry());
                  }) {
        runtime->step(0);
    }
    bool go(const std::string& scene) {
        qv::Engine& engine = runtime->engine();
        engine.invoke([&] { engine.scenes().change(scene); });
        runtime->step(0);
        return engine.scenes().current() == scene && !engine.scenes().changing();
    }
};

// The finger goes down at `from` and then moves back and forth along `path` one frame at a time.
void dragFrames(benchmark::State& state, const char* scene, qv::Point from, std::vector<qv::Point> path,
                void (*prepare)()) {
    HelpWorld w;
    if (prepare) prepare();
    if (!w.go(scene)) {
        state.SkipWithError("the scene did not show");
        return;
    }
    qv::OffscreenFrame frame(kFrameW, kFrameH, w.runtime->assets());
    if (!frame.ok()) {
        state.SkipWithError("no off-screen frame");
        return;
    }
    qv::Input& input = w.runtime->engine().input();
    input.press(from.x, from.y);
    // Placeholders are made at their first drawing: every marker picture once, first.
    for (int k = 0; k <= qv::help::kMarkerFrames; ++k) {
        w.runtime->step(qv::help::kMarkerStepMs);
        frame.render(w.runtime->engine().stage());
    }
    std::vector<std::uint64_t> perFrame;
    perFrame.reserve(static_cast<std::size_t>(state.max_iterations));
    std::size_t step = 0;
    for (auto _ : state) {
        const qv::Point at = path[step++ % path.size()];
        const std::uint64_t a0 = allocs();
        input.move(at.x, at.y);
        w.runtime->step(qv::kFrameMs);
        frame.render(w.runtime->engine().stage());
        perFrame.push_back(allocs() - a0);
    }
    benchmark::DoNotOptimize(frame.surface()->pixels);
    bench::countFrameAllocs(state, std::move(perFrame));
}

// A sweep of the finger and back, in 60 steps.
std::vector<qv::Point> sweep(qv::Point a, qv::Point b) {
    std::vector<qv::Point> out;
    for (int k = 0; k <= 30; ++k) out.push_back({a.x + (b.x - a.x) * k / 30, a.y + (b.y - a.y) * k / 30});
    for (int k = 29; k > 0; --k) out.push_back(out[static_cast<std::size_t>(k)]);
    return out;
}

void visitChapterTwo() {
    qv::myData.set(qv::kKeyCurrentChapter, 2);
    for (const qv::help::MapTile& t : qv::help::tilesFor(2)) qv::myData.set(t.flag, 1);
    qv::myData.set(qv::kKeyCurrentScene, "sceneC2R20_pathFork2");
    qv::myData.save();
}

void BM_MapPanFrame(benchmark::State& state) {
    dragFrames(state, qv::scene::Map2, {240, 160}, sweep({40, 40}, {440, 300}), visitChapterTwo);
}

void BM_HintBookScrollFrame(benchmark::State& state) {
    dragFrames(state, qv::scene::Hint3, {240, 300}, sweep({240, 300}, {240, 10}), nullptr);
}

}  // namespace

BENCHMARK(BM_MapPanFrame)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK(BM_HintBookScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(120);

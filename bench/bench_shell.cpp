// The running shell: one frame of engine and shell (atmosphere tick, layer order, bolts) at
// each kind of atmosphere, once it has settled, with allocations per frame; a slot tap; and a
// drawn frame of placeholders beside plain SDL drawing the same textures.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "game_world.h"
#include "app/runtime.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/headless/offscreen.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/textWindow.h"

#include "paired.h"
#include "plain_draw.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSettleMs = 25000;  // longer than a fog particle's life

// A game with one atmosphere value set, as a scene's create would, once it has settled.
struct World : GameWorld {
    explicit World(int fogOn) : GameWorld(fs::temp_directory_path() / "qv-bench-no-assets") {
        qv::Globals.fogOn = fogOn;
        qv::Globals.GhostsOn = 1;
        runtime->step(kSettleMs);
    }
};

void BM_ShellFrame(benchmark::State& state) {
    const int fogOn = static_cast<int>(state.range(0));
    World w(fogOn);
    const std::uint64_t a0 = allocs();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        w.runtime->step(qv::kFrameMs);
        ++frames;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs() - a0) / static_cast<double>(frames));
    state.counters["particles"] = static_cast<double>(w.game->fog.particles->liveParticles());
}
// 0 none (indoors), 1 white fog, 8 white mist with flashes and bolts, 9 snow.
BENCHMARK(BM_ShellFrame)->ArgName("fogOn")->Arg(0)->Arg(1)->Arg(8)->Arg(9);

constexpr int kFrameW = 960, kFrameH = 640;

// Thirty items in the backpack, then a tap on its icon and the slide to its end.
void openFullBackpack(World& w) {
    for (int i = 0; i < 30; ++i) qv::db.exec("INSERT INTO pockets (item) VALUES (?);", {qv::Value("item " + std::to_string(i))});
    w.runtime->engine().input().tap(448, 292);
    w.runtime->step(300);
}

// A slot tap on a full backpack: the click, the label, and the rebuild (count, list, seven pictures).
void BM_BackpackSlotTap(benchmark::State& state) {
    World w(0);
    openFullBackpack(w);
    qv::Engine& engine = w.runtime->engine();
    const std::uint64_t a0 = allocs();
    std::uint64_t taps = 0;
    for (auto _ : state) {
        engine.input().tap(456, 48 + 44.8 * static_cast<double>(taps % 6));
        w.runtime->step(0);
        ++taps;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs() - a0) / static_cast<double>(taps));
    if (qv::inHand == "blank") state.SkipWithError("the taps did not reach the slots");
}
BENCHMARK(BM_BackpackSlotTap);

// A frame as the window draws it, off-screen: white mist with its flashes and bolts, the full
// backpack open and a line on the info line, every picture a placeholder. Beside it, plain SDL
// makes one call per texture, rectangle and line segment the frame drew. allocs is the mean
// per frame of ours (step and drawing), steady_allocs the median frame's (the frames between
// bolts, flashes and ghosts), plain_allocs the plain side's mean.
void BM_DrawnShellFrameOverPlain(benchmark::State& state) {
    World w(8);
    openFullBackpack(w);
    qv::setInfoText("The clock on the wall has stopped at a quarter past nine.");
    w.runtime->step(qv::kFrameMs);
    qv::OffscreenFrame frame(kFrameW, kFrameH, w.runtime->assets());
    bench::PlainFrame plain(kFrameW, kFrameH, w.runtime->assets());
    if (!frame.ok() || !plain.ok()) {
        state.SkipWithError("no off-screen frame");
        return;
    }
    std::vector<std::uint64_t> oursAllocs;
    oursAllocs.reserve(static_cast<std::size_t>(state.max_iterations) + bench::kWarmRuns);
    std::uint64_t plainAllocs = 0;
    std::size_t plainRuns = 0;
    double drawMs = 0, copies = 0;
    using Clock = std::chrono::steady_clock;
    bench::timePaired(
        state,
        [&] {
            const std::uint64_t a0 = allocs();
            w.runtime->step(qv::kFrameMs);
            const auto t0 = Clock::now();
            frame.render(w.runtime->engine().stage());
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (oursAllocs.size() >= bench::kWarmRuns) drawMs += ms;
            oursAllocs.push_back(allocs() - a0);
        },
        [&] {
            const std::uint64_t a0 = allocs();
            plain.draw();
            if (++plainRuns > bench::kWarmRuns) plainAllocs += allocs() - a0;
        },
        [&] {
            plain.copy(w.runtime->engine().stage());
            copies += static_cast<double>(plain.textureCopies());
        });
    benchmark::DoNotOptimize(frame.surface()->pixels);
    benchmark::DoNotOptimize(plain.surface()->pixels);

    const std::vector<std::uint64_t> timed(oursAllocs.begin() + bench::kWarmRuns, oursAllocs.end());
    std::vector<std::uint64_t> sorted = timed;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    double total = 0;
    for (const std::uint64_t a : timed) total += static_cast<double>(a);
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = total / n;
    state.counters["steady_allocs"] = static_cast<double>(sorted[sorted.size() / 2]);
    state.counters["plain_allocs"] = static_cast<double>(plainAllocs) / n;
    state.counters["draw_ratio"] = state.counters["plain_ms"] > 0 ? drawMs / n / state.counters["plain_ms"] : 0;
    state.counters["textures"] = copies / (n + bench::kWarmRuns);
    if (w.game->bag.backpackOpen != 1) state.SkipWithError("the backpack did not open");
}
// Two seconds of game time: the info line is still showing at the end.
BENCHMARK(BM_DrawnShellFrameOverPlain)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

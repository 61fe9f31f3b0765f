// The running shell: one frame of engine and shell (atmosphere tick, layer order, bolts) at
// each kind of atmosphere, once it has settled, with allocations per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/runtime.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/game.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSettleMs = 25000;  // longer than a fog particle's life

// A game on a fresh data folder with one atmosphere value set, as a scene's create would.
struct World {
    fs::path dir;
    std::unique_ptr<qv::Runtime> runtime;
    std::unique_ptr<qv::Game> game;

    explicit World(int fogOn) {
        std::string pattern = (fs::temp_directory_path() / "qv-bench-shell-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        qv::setConsoleSink([](std::string_view) {});
        runtime = std::make_unique<qv::Runtime>(dir, fs::temp_directory_path() / "qv-bench-no-assets");
        game = std::make_unique<qv::Game>(runtime->services());
        qv::Globals.fogOn = fogOn;
        qv::Globals.GhostsOn = 1;
        runtime->step(kSettleMs);
    }
    ~World() {
        game.reset();
        runtime.reset();
        qv::setConsoleSink({});
        std::error_code ec;
        fs::remove_all(dir, ec);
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

// A slot tap on a full backpack: the click, the label, and the rebuild (count, list, seven pictures).
void BM_BackpackSlotTap(benchmark::State& state) {
    World w(0);
    for (int i = 0; i < 30; ++i) qv::db.exec("INSERT INTO pockets (item) VALUES (?);", {qv::Value("item " + std::to_string(i))});
    qv::Engine& engine = w.runtime->engine();
    engine.input().tap(448, 292);
    w.runtime->step(300);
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

}  // namespace

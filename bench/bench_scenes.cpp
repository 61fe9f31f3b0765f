// Every registered scene (rooms, close-ups, puzzles and the front end's screens), with every
// picture missing as in the repository: the change into it (load step, create and enter) with its
// allocations, and a drawn frame once it has settled, with the allocations of the median frame
// (steady_allocs) and of the mean one. Besides, a frame of the main menu's long intro, which
// draws the most that is not steady, a frame of the time machine's right-date show and a frame
// of the player piano's play.
//
// Every drawn frame is drawn beside plain SDL drawing the same list (bench/plain_draw.h: a copy
// per picture and text, SDL_RenderCopyEx for a turned one), both warm, in one loop, the order
// flipping each time: ours_ms and plain_ms are the mean frame's drawing, ratio ours over plain.
// Each frame is drawn three times a side: the means are of the medians, and worst_ms is the
// slowest frame of ours by the least of its three drawings (its own cost, not the slowest of the
// machine's hiccups), with its plain figure worst_plain_ms and their worst_ratio. The benchmark's own time is the engine step and our
// drawing of each frame, once.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "frame_allocs.h"
#include "game_world.h"
#include "plain_draw.h"
#include "app/runtime.h"
#include "app/scenes.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/headless/offscreen.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSettleMs = 25000;  // longer than a fog particle's life
constexpr int kFrameW = 960, kFrameH = 640;
constexpr const char* kHall = "bench hall";  // where each timed change starts from
constexpr double kLongIntroMs = 4700;  // until the menu's last control is in place

// An empty scene that, like every scene, removes the one it came from.
class Hall : public qv::Scene {
public:
    void enter(qv::Group&) override { qv::removePreviousScene(); }
};

// A game with the repository's assets and every scene, showing the hall.
struct World : GameWorld {
    World()
        : GameWorld(fs::path(QUORVANE_SOURCE_DIR) / "assets", [](qv::Runtime& r) {
              qv::registerScenes(r.engine().registry());
              r.engine().registry().add<Hall>(kHall);
          }) {
        runtime->step(0);
        go(kHall);
    }
    // Straight into a scene, as the replays' goto does; true once it shows.
    bool go(const std::string& scene) {
        qv::Engine& engine = runtime->engine();
        engine.invoke([&] { engine.scenes().change(scene); });
        runtime->step(0);
        return engine.scenes().current() == scene && !engine.scenes().changing();
    }
};

// A run of frames drawn by us and by plain SDL from the same list, as the head of the file says.
class PairedFrames {
public:
    PairedFrames(qv::Runtime& runtime, qv::OffscreenFrame& frame)
        : runtime_(runtime), frame_(frame), plain_(kFrameW, kFrameH, runtime.assets()) {}
    bool ok() const { return plain_.ok(); }

    // Draw the stage as it stands now, both ways.
    void draw() {
        const qv::Stage& stage = runtime_.engine().stage();
        if (!warm_) {
            for (int i = 0; i < 3; ++i) {
                frame_.render(stage);
                plain_.copy(stage);
                plain_.draw();
            }
            warm_ = true;
        }
        double ours[kRounds], plain[kRounds];
        for (int i = 0; i < kRounds; ++i) {
            const bool oursFirst = (flip_++ % 2) == 0;
            if (!oursFirst) plain[i] = timed([&] { plain_.draw(); });
            ours[i] = timed([&] { frame_.render(stage); });
            plain_.copy(stage);  // this frame's list, for the plain side
            if (oursFirst) plain[i] = timed([&] { plain_.draw(); });
        }
        oursMs_ += median(ours);
        plainMs_ += median(plain);
        ++frames_;
        // A frame's own cost is the least of its drawings: the others met the machine's hiccups.
        const double least = *std::min_element(std::begin(ours), std::end(ours));
        if (least > worstMs_) {
            worstMs_ = least;
            worstPlainMs_ = *std::min_element(std::begin(plain), std::end(plain));
        }
    }
    void report(benchmark::State& state) const {
        const double n = std::max(1, frames_);
        state.counters["ours_ms"] = oursMs_ / n;
        state.counters["plain_ms"] = plainMs_ / n;
        state.counters["ratio"] = plainMs_ > 0 ? oursMs_ / plainMs_ : 0;
        state.counters["worst_ms"] = worstMs_;
        state.counters["worst_plain_ms"] = worstPlainMs_;
        state.counters["worst_ratio"] = worstPlainMs_ > 0 ? worstMs_ / worstPlainMs_ : 0;
    }

private:
    static constexpr int kRounds = 3;
    template <class F>
    static double timed(F&& f) {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        f();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    static double median(const double (&v)[kRounds]) {
        double sorted[kRounds];
        std::copy(std::begin(v), std::end(v), sorted);
        std::sort(std::begin(sorted), std::end(sorted));
        return sorted[kRounds / 2];
    }

    qv::Runtime& runtime_;
    qv::OffscreenFrame& frame_;
    bench::PlainFrame plain_;
    bool warm_ = false;
    unsigned flip_ = 0;
    int frames_ = 0;
    double oursMs_ = 0, plainMs_ = 0, worstMs_ = 0, worstPlainMs_ = 0;
};

void BM_SceneChangeInto(benchmark::State& state, const std::string& scene) {
    World w;
    using Clock = std::chrono::steady_clock;
    std::uint64_t made = 0;
    for (auto _ : state) {
        const std::uint64_t a0 = allocs();
        const auto t0 = Clock::now();
        const bool shown = w.go(scene);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        made += allocs() - a0;
        if (!shown) {
            state.SkipWithError("the scene did not show");
            return;
        }
        w.go(kHall);
    }
    state.counters["allocs"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

void BM_SceneFrame(benchmark::State& state, const std::string& scene) {
    World w;
    if (!w.go(scene)) {
        state.SkipWithError("the scene did not show");
        return;
    }
    qv::OffscreenFrame frame(kFrameW, kFrameH, w.runtime->assets());
    if (!frame.ok()) {
        state.SkipWithError("no off-screen frame");
        return;
    }
    w.runtime->step(kSettleMs);
    frame.render(w.runtime->engine().stage());  // placeholders are made at their first drawing
    PairedFrames pairs(*w.runtime, frame);
    std::vector<std::uint64_t> perFrame;
    perFrame.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const std::uint64_t a0 = allocs();
        w.runtime->step(qv::kFrameMs);
        frame.render(w.runtime->engine().stage());
        perFrame.push_back(allocs() - a0);
        state.PauseTiming();
        pairs.draw();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(frame.surface()->pixels);
    bench::countFrameAllocs(state, std::move(perFrame));
    pairs.report(state);
    state.counters["fogOn"] = qv::Globals.fogOn;
}

// A frame of the main menu's long intro (the layers zooming, the sparks flickering, the controls
// sliding in): the engine step and the drawing, with its allocations. A zooming placeholder has
// a new pixel size every frame. The menu is built again (not timed) each time the intro has ended.
void BM_MenuLongIntroFrame(benchmark::State& state) {
    World w;
    qv::OffscreenFrame frame(kFrameW, kFrameH, w.runtime->assets());
    if (!frame.ok()) {
        state.SkipWithError("no off-screen frame");
        return;
    }
    PairedFrames pairs(*w.runtime, frame);
    double introMs = kLongIntroMs;
    std::uint64_t counted = 0;
    bool paired = false;  // the first intro makes each placeholder; the second is paired
    for (auto _ : state) {
        if (introMs >= kLongIntroMs) {
            state.PauseTiming();
            w.go(kHall);
            qv::Globals.parallaxOn = 1;  // as on the first menu of a run
            const bool shown = w.go(qv::kSceneMainMenu);
            paired = counted > 0;
            introMs = 0;
            state.ResumeTiming();
            if (!shown) {
                state.SkipWithError("the menu did not show");
                return;
            }
        }
        const std::uint64_t a0 = allocs();
        w.runtime->step(qv::kFrameMs);
        frame.render(w.runtime->engine().stage());
        counted += allocs() - a0;
        introMs += qv::kFrameMs;
        if (paired) {
            state.PauseTiming();
            pairs.draw();
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = static_cast<double>(counted) / static_cast<double>(state.iterations());
    pairs.report(state);
}

// A frame of the time machine's right-date show, from the switch tap to the chapter end 8.8 s
// later: the lights and lamps, then a new spark picture every 50 ms and the three mist layers
// turning (drawn as turned placeholders) and fading. The engine step and the drawing, with the
// allocations of the mean frame, of the median one and of the worst. The machine is built again
// (not timed) for each show.
void BM_MachineShowFrame(benchmark::State& state) {
    constexpr double kShowMs = 8800;
    constexpr int kTargetDate[] = {1, 8, 9, 9, 1, 0, 1, 0};
    World w;
    qv::OffscreenFrame frame(kFrameW, kFrameH, w.runtime->assets());
    if (!frame.ok()) {
        state.SkipWithError("no off-screen frame");
        return;
    }
    qv::Engine& engine = w.runtime->engine();
    PairedFrames pairs(*w.runtime, frame);
    int shows = 0;
    double showMs = kShowMs;
    std::vector<std::uint64_t> perFrame;
    perFrame.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        if (showMs >= kShowMs) {
            state.PauseTiming();
            w.go(kHall);
            engine.invoke([&] {
                for (std::size_t i = 0; i < std::size(kTargetDate); ++i)
                    qv::myData.set(qv::key::C1R17b_digit[i], kTargetDate[i]);
                qv::myData.save();
            });
            const bool shown = w.go(qv::scene::C1R17b_machine);
            frame.render(engine.stage());
            engine.input().tap(330, 100);  // the switch
            w.runtime->step(0);
            showMs = 0;
            ++shows;
            state.ResumeTiming();
            if (!shown) {
                state.SkipWithError("the machine did not show");
                return;
            }
        }
        const std::uint64_t a0 = allocs();
        w.runtime->step(qv::kFrameMs);
        frame.render(engine.stage());
        perFrame.push_back(allocs() - a0);
        showMs += qv::kFrameMs;
        if (shows == 2) {  // the first show makes each spark picture's placeholder
            state.PauseTiming();
            pairs.draw();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(frame.surface()->pixels);
    state.counters["max_allocs"] = static_cast<double>(bench::countFrameAllocs(state, std::move(perFrame)));
    pairs.report(state);
}

// A frame of the player piano's play, from the button's push to the change to the drawer 5 s
// later: the scroll's frames, then the piano's full-screen frames over it. The engine step and
// the drawing, with the allocations of the mean frame, of the median one and of the worst. The
// scroll close-up is built again (not timed) for each play.
void BM_PianoPlayFrame(benchmark::State& state) {
    constexpr double kPlayMs = 4980;  // the last frame before the change at 5000 ms
    World w;
    qv::OffscreenFrame frame(kFrameW, kFrameH, w.runtime->assets());
    if (!frame.ok()) {
        state.SkipWithError("no off-screen frame");
        return;
    }
    qv::Engine& engine = w.runtime->engine();
    PairedFrames pairs(*w.runtime, frame);
    int plays = 0;
    double playMs = kPlayMs;
    std::vector<std::uint64_t> perFrame;
    perFrame.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        if (playMs >= kPlayMs) {
            state.PauseTiming();
            w.go(kHall);
            engine.invoke([&] {
                for (const char* key : {qv::key::C2R36b_scrollOn, qv::key::C2R36b_crankOn, qv::key::C2R36b_woundUp})
                    qv::myData.set(key, 1);
                qv::myData.save();
            });
            const bool shown = w.go(qv::scene::C2R36c_pianoScroll);
            frame.render(engine.stage());
            engine.input().press(262, 170);  // the piano button
            engine.input().release(262, 170);
            w.runtime->step(0);
            playMs = 0;
            ++plays;
            state.ResumeTiming();
            if (!shown) {
                state.SkipWithError("the scroll close-up did not show");
                return;
            }
        }
        const std::uint64_t a0 = allocs();
        w.runtime->step(qv::kFrameMs);
        frame.render(engine.stage());
        perFrame.push_back(allocs() - a0);
        playMs += qv::kFrameMs;
        if (plays == 2) {  // the first play makes each frame's placeholder
            state.PauseTiming();
            pairs.draw();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(frame.surface()->pixels);
    state.counters["max_allocs"] = static_cast<double>(bench::countFrameAllocs(state, std::move(perFrame)));
    pairs.report(state);
}

}  // namespace

// The scenes register themselves while the program starts, so their benchmarks are made here.
int main(int argc, char** argv) {
    std::vector<std::string> scenes;
    for (const qv::SceneEntry& e : qv::sceneTable()) scenes.emplace_back(e.name);
    std::sort(scenes.begin(), scenes.end());
    for (const std::string& s : scenes)
        benchmark::RegisterBenchmark(("BM_SceneChangeInto/" + s).c_str(), BM_SceneChangeInto, s)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(100);  // each change needs a fresh game, which costs ten times the change
    // One second of game time a run.
    for (const std::string& s : scenes)
        benchmark::RegisterBenchmark(("BM_SceneFrame/" + s).c_str(), BM_SceneFrame, s)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(60);
    // The whole intro, twice: the first makes each placeholder, the second is drawn in pairs.
    benchmark::RegisterBenchmark("BM_MenuLongIntroFrame", BM_MenuLongIntroFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2 * std::lround(kLongIntroMs / qv::kFrameMs));
    // Two whole shows: the first draws each spark picture's placeholder once.
    benchmark::RegisterBenchmark("BM_MachineShowFrame", BM_MachineShowFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2 * 528);
    // Two whole plays: the first draws each frame's placeholder once.
    benchmark::RegisterBenchmark("BM_PianoPlayFrame", BM_PianoPlayFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2 * 299);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Every registered scene (rooms, close-ups, puzzles and the front end's screens), with every
// picture missing as in the repository: the change into it (load step, create and enter) with its
// allocations, and a drawn frame once it has settled, with the allocations of the median frame
// (steady_allocs) and of the mean one; the rooms near the workshop coil again with it on. Besides, a frame of the main menu's long intro, which
// draws the most that is not steady, a frame of the time machine's right-date show, and a frame
// in the middle of a few shows played on their scene's spots: the player piano's play and the
// displays of the town's three shop-door locks as each is solved.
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
#include <utility>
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
#include "shell/bag.h"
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

// Save keys written and saved as a game callback would, before a scene is entered.
void writeKeys(World& w, const std::vector<std::pair<const char*, int>>& keys) {
    w.runtime->engine().invoke([&] {
        for (const auto& [key, value] : keys) qv::myData.set(key, value);
        qv::myData.save();
    });
}

// `keys` are written before the scene is entered (a state the fresh game does not have).
void BM_SceneFrame(benchmark::State& state, const std::string& scene,
                   const std::vector<std::pair<const char*, int>>& keys) {
    World w;
    writeKeys(w, keys);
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

// A show of a scene played as a player plays it: gestures on its named live spots (each when
// its spot takes a tap and the wait after the last one has passed, so a control that answers
// only once a display is over is pressed then), and the frames until `tailMs` after the last
// gesture, just before the change that ends the show. A release goes where the press before it
// went (the spot may have stopped taking touches with the press).
struct Gesture {
    enum class Kind { Tap, Press, Release } kind;
    const char* spot;  // none for a release
    double afterMs;    // after the gesture before it (the first: after the scene shows)
};
struct Show {
    const char* scene;
    std::vector<std::pair<const char*, int>> keys;  // written before the scene is entered
    const char* hand;                               // the item in hand, or none
    std::vector<Gesture> gestures;
    double tailMs;
    const char* endScene;  // where the show leads
    const char* endKey;    // with this key then 0 (the keys above write it otherwise), or none
};

// One show's run: its frames as the loop asks for them, and whether it ended where it should.
class ShowRun {
public:
    ShowRun(World& w, qv::OffscreenFrame& frame, const Show& show) : w_(w), frame_(frame), show_(show) {}

    // The scene entered afresh with the show's keys and hand, its first frame drawn.
    bool begin() {
        qv::Engine& engine = w_.runtime->engine();
        w_.go(kHall);
        writeKeys(w_, show_.keys);
        const bool shown = w_.go(show_.scene);
        engine.invoke([&] { qv::inHand = show_.hand ? show_.hand : qv::kItemBlank; });
        frame_.render(engine.stage());
        next_ = 0;
        sinceLast_ = 0;
        return shown;
    }
    // The gestures due now, made before the frame (not counted).
    void gesture() {
        qv::Input& input = w_.runtime->engine().input();
        while (next_ < show_.gestures.size() && sinceLast_ >= show_.gestures[next_].afterMs) {
            const Gesture& g = show_.gestures[next_];
            if (g.kind != Gesture::Kind::Release) {
                const auto spot = input.liveTapSpot(g.spot);
                if (!spot) return;  // not yet: a display is still running
                at_ = spot->centre;
            }
            switch (g.kind) {
                case Gesture::Kind::Tap: input.tap(at_.x, at_.y); break;
                case Gesture::Kind::Press: input.press(at_.x, at_.y); break;
                case Gesture::Kind::Release: input.release(at_.x, at_.y); break;
            }
            ++next_;
            sinceLast_ = 0;
        }
    }
    // One frame: the engine step and our drawing.
    void frame() {
        w_.runtime->step(qv::kFrameMs);
        frame_.render(w_.runtime->engine().stage());
        sinceLast_ += qv::kFrameMs;
    }
    bool over() const { return next_ == show_.gestures.size() && sinceLast_ >= show_.tailMs; }
    // Waits for the change the show leads to; whether it came, to the right scene and key.
    bool ended() {
        qv::Engine& engine = w_.runtime->engine();
        for (double waited = 0; waited < kEndWaitMs; waited += qv::kFrameMs) {
            if (engine.scenes().current() == show_.endScene && !engine.scenes().changing()) break;
            w_.runtime->step(qv::kFrameMs);
        }
        return engine.scenes().current() == show_.endScene && !engine.scenes().changing() &&
               (!show_.endKey || qv::myData.get(show_.endKey) == qv::Value(0));
    }

private:
    static constexpr double kEndWaitMs = 5000;
    World& w_;
    qv::OffscreenFrame& frame_;
    const Show& show_;
    std::size_t next_ = 0;
    double sinceLast_ = 0;
    qv::Point at_{};
};

// A frame in the middle of a show: the engine step and the drawing, with the allocations of the
// mean frame, of the median one and of the worst. One whole show first, not timed, draws each
// picture's placeholder once and proves that the show ends where it should; then shows follow
// one another, the scene built again (not timed) for each, and every one is checked so.
void BM_ShowFrame(benchmark::State& state, const Show& show) {
    World w;
    qv::OffscreenFrame frame(kFrameW, kFrameH, w.runtime->assets());
    if (!frame.ok()) {
        state.SkipWithError("no off-screen frame");
        return;
    }
    ShowRun run(w, frame, show);
    const auto whole = [&] {
        constexpr double kLongestShowMs = 60000;  // a spot that never takes its gesture stalls a show
        if (!run.begin()) return false;
        for (double ms = 0; !run.over(); ms += qv::kFrameMs) {
            if (ms > kLongestShowMs) return false;
            run.gesture();
            run.frame();
        }
        return run.ended();
    };
    if (!whole()) {
        state.SkipWithError("the warm-up show did not end where it should");
        return;
    }
    PairedFrames pairs(*w.runtime, frame);
    std::vector<std::uint64_t> perFrame;
    perFrame.reserve(static_cast<std::size_t>(state.max_iterations));
    int shows = 0;
    bool fresh = true;
    for (auto _ : state) {
        if (fresh || run.over()) {
            state.PauseTiming();
            if (!fresh && !run.ended()) {
                state.SkipWithError("a show did not end where it should");
                return;
            }
            if (!run.begin()) {
                state.SkipWithError("the scene did not show");
                return;
            }
            fresh = false;
            ++shows;
            state.ResumeTiming();
        }
        state.PauseTiming();
        run.gesture();
        state.ResumeTiming();
        const std::uint64_t a0 = allocs();
        run.frame();
        perFrame.push_back(allocs() - a0);
        state.PauseTiming();
        pairs.draw();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(frame.surface()->pixels);
    state.counters["max_allocs"] = static_cast<double>(bench::countFrameAllocs(state, std::move(perFrame)));
    state.counters["shows"] = shows;
    pairs.report(state);
}

using Kind = Gesture::Kind;

// Chapter two's shows (the twins of chapter three are the same classes), each with about the
// frames of one show.
struct ShowCase {
    const char* name;
    Show show;
    int frames;
};
const ShowCase kShows[] = {
    // The player piano's play, from the button's push to the change to the drawer 5 s later: the
    // scroll's frames, then the piano's full-screen frames over it.
    {"BM_PianoPlayFrame",
     {qv::scene::C2R36c_pianoScroll,
      {{qv::key::C2R36b_scrollOn, 1}, {qv::key::C2R36b_crankOn, 1}, {qv::key::C2R36b_woundUp, 1}},
      nullptr,
      {{Kind::Press, "piano button", 0}, {Kind::Release, nullptr, 0}},
      4980,  // the last frame before the change at 5000 ms
      qv::scene::C2R36e_pianoDrawer,
      nullptr},
     299},
    // The General Store's light sequence solved: the reset, the five turns' displays (green
    // lamps, red groups), the presses after each, the green blinks and the wait's first second.
    {"BM_LightSequenceDisplayFrame",
     {qv::scene::C2R25b_GeneralStorePuzzle,
      {{"sceneC2R25b_doorLocked", 1}},
      nullptr,
      {{Kind::Tap, "reset button", 0},
       {Kind::Tap, "button 1", 100},
       {Kind::Tap, "button 1", 100}, {Kind::Tap, "button 3", 100},
       {Kind::Tap, "button 1", 100}, {Kind::Tap, "button 3", 100}, {Kind::Tap, "button 5", 100},
       {Kind::Tap, "button 1", 100}, {Kind::Tap, "button 3", 100}, {Kind::Tap, "button 5", 100},
       {Kind::Tap, "button 4", 100},
       {Kind::Tap, "button 1", 100}, {Kind::Tap, "button 3", 100}, {Kind::Tap, "button 5", 100},
       {Kind::Tap, "button 4", 100}, {Kind::Tap, "button 2", 100}},
      2000,  // the pause and the blinks; the door follows a second later
      qv::scene::C2R25b_GeneralStoreDoor,
      "sceneC2R25b_doorLocked"},
     1000},
    // The Meat Market's next symbol solved: the reset's start spin, and a stage spin after each
    // of the first three right picks, with the first second of the wait under the fourth light.
    {"BM_NextSymbolSpinFrame",
     {qv::scene::C2R25c_MeatMarketPuzzle,
      {{"sceneC2R25c_doorLocked", 1}},
      nullptr,
      {{Kind::Tap, "reset button", 0},
       {Kind::Tap, "white triangle", 100},
       {Kind::Tap, "black diamond", 100},
       {Kind::Tap, "white upside-down triangle", 100},
       {Kind::Tap, "black triangle", 100}},
      800,  // the door follows at 1000 ms
      qv::scene::C2R25c_MeatMarketDoor,
      "sceneC2R25c_doorLocked"},
     400},
    // The tool shop's xylophone played with the mallet: each bar held struck for 150 ms (the
    // mallet showing), the tune's last strike and the solve's green light.
    {"BM_XylophoneStrikeFrame",
     {qv::scene::C2R26b_toolShopPuzzle,
      {{"sceneC2R26b_doorLocked", 1}},
      qv::item::woodenMallet,
      {{Kind::Press, "bar 4", 0},   {Kind::Release, nullptr, 150}, {Kind::Press, "bar 1", 150},
       {Kind::Release, nullptr, 150}, {Kind::Press, "bar 2", 150},   {Kind::Release, nullptr, 150},
       {Kind::Press, "bar 3", 150},   {Kind::Release, nullptr, 150}, {Kind::Press, "bar 5", 150},
       {Kind::Release, nullptr, 150}, {Kind::Press, "bar 7", 150},   {Kind::Release, nullptr, 150},
       {Kind::Press, "bar 6", 150},   {Kind::Release, nullptr, 150}},
      800,  // the door follows at 1000 ms
      qv::scene::C2R26b_toolShopDoor,
      "sceneC2R26b_doorLocked"},
     180},
};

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
        benchmark::RegisterBenchmark(("BM_SceneFrame/" + s).c_str(), BM_SceneFrame, s,
                                     std::vector<std::pair<const char*, int>>{})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(60);
    // The rooms near the workshop coil with it on: a spark comes or goes every 100 ms.
    for (const char* s : {qv::scene::C3R15_warehouseJustIn, qv::scene::C3R19_warehouseWorkArea})
        benchmark::RegisterBenchmark((std::string("BM_SceneFrame/") + s + "/coilOn").c_str(), BM_SceneFrame,
                                     std::string(s), std::vector<std::pair<const char*, int>>{{qv::key::C3R19_coilOn, 1}})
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
    // A show's frames, about one show's worth after the warm-up show.
    for (const ShowCase& c : kShows)
        benchmark::RegisterBenchmark(c.name, BM_ShowFrame, c.show)->Unit(benchmark::kMillisecond)->Iterations(c.frames);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Engine hot paths: one frame step and its parts, scene changes, allocations per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/engine.h"

// ---------------------------------------------------------------- the scene under test

namespace {

// The count that create has to reach: background 1, groups 4, tiles 60, props 40, rects 30 and 20,
// actors 11, texts 2, hotspots 12 and 20 make 200. World::fault and BM_SceneChange report an error
// on another count, so change both together.
constexpr int kObjects = 200;
constexpr std::size_t kTweens = 50;
constexpr double kTapX = 240, kTapY = 160;  // over a stack of hotspots

// Counts draw calls by kind.
struct NullCanvas final : qv::Canvas {
    std::uint64_t pictures = 0, rects = 0, texts = 0, lines = 0;
    std::uint64_t draws() const { return pictures + rects + texts + lines; }
    void drawPicture(const qv::Picture&, const qv::Affine&, double) override { ++pictures; }
    void drawRect(const qv::Rect&, const qv::Affine&, double) override { ++rects; }
    void drawText(const qv::Text&, const qv::Affine&, double) override { ++texts; }
    void drawLine(const qv::Line&, const qv::Affine&, double) override { ++lines; }
};

// A room of exactly kObjects display objects; enter removes the scene shown before.
class RoomScene : public qv::Scene {
public:
    explicit RoomScene(std::uint64_t seed) : seed_(seed) {}

    void create(qv::Group& view) override {
        qv::Random rnd(seed_);
        auto size = [&] { return static_cast<double>(rnd.range(8, 120)); };
        auto px = [&] { return static_cast<double>(rnd.range(-40, 520)); };  // some lie off-screen
        auto py = [&] { return static_cast<double>(rnd.range(-30, 350)); };
        int made = 0;

        view.picture("rooms/hall.png", qv::kContentWidth, qv::kContentHeight, 240, 160);
        ++made;

        qv::Ref<qv::Group> floor = view.group();
        qv::Ref<qv::Group> props = view.group();
        // Turned, scaled and shifted, so that drawing its pictures and testing its hotspots goes
        // through a full transform, not a plain offset.
        props->rotation = 4;
        props->xScale = props->yScale = 0.9;
        props->x = 20;
        qv::Ref<qv::Group> actors = view.group();
        qv::Ref<qv::Group> ui = view.group();
        made += 4;

        for (int i = 0; i < 60; ++i, ++made) {
            auto p = floor->picture("floor/tile" + std::to_string(i % 7) + ".png", size(), size(), px(), py());
            if (i % 5 == 0) movers_.emplace_back(p);
        }
        for (int i = 0; i < 40; ++i, ++made) {
            auto p = props->picture("props/p" + std::to_string(i % 11) + ".png", size(), size(), px(), py());
            if (i % 13 == 0) p->blend = qv::Picture::Blend::Add;
            movers_.emplace_back(p);
        }
        for (int i = 0; i < 30; ++i, ++made) {
            auto r = props->rect(px(), py(), size(), size() / 2);
            r->fill = {40, 60, 90, 0.6};
            if (i % 10 == 0) r->visible = false;
            if (i % 3 == 0) movers_.emplace_back(r);
        }
        for (int i = 0; i < 11; ++i, ++made) {
            auto p = actors->picture("actors/a" + std::to_string(i) + ".png", 40, 90, 40.0 + 40 * i, 220);
            if (i == 0) cursor_ = p;
            else if (i == 1) tinted_ = p;
        }
        for (int i = 0; i < 20; ++i, ++made) {
            auto r = actors->rect(px(), py(), 24, 24);
            r->strokeWidth = 2;
            if (i == 0) blinker_ = r;
        }
        ui->text("Backpack", 10, 296, 14);
        ui->textBox("A dusty hall. The clock on the wall has stopped at a quarter past nine.", 300, 8, 170, 0, 11);
        made += 2;

        // Hotspots: inside the turned props group, then on top of the room; several over the tap point.
        auto passTap = [](const qv::Tap&) { return false; };
        auto passTouch = [](const qv::Touch&) { return false; };
        for (int i = 0; i < 12; ++i, ++made) {
            // The first hotspot has a fixed place, the other eleven are random. These handlers
            // count the tap and return true, unlike passTap.
            auto h = props->hotspot(i == 0 ? 200 : px(), i == 0 ? 120 : py(), 80, 80, "prop");
            h->onTap = [this](const qv::Tap&) {
                ++tapsHandled;
                return true;
            };
            if (i % 2 == 0) h->onTouch = passTouch;
        }
        for (int i = 0; i < 20; ++i, ++made) {
            const bool overTap = i % 5 == 0;  // four of them
            // The size grows by two as the corner moves back by one, which keeps the middle on the
            // tap point: i = 5 gives x 205 and width 70, so the middle is 240.
            auto h = view.hotspot(overTap ? kTapX - 30 - i : px(), overTap ? kTapY - 30 - i : py(), 60 + 2 * i, 60 + 2 * i,
                                  "spot");
            if (overTap) h->onTap = passTap;
            else h->onTap = [this](const qv::Tap&) {
                ++tapsHandled;
                return true;
            };
            if (i % 3 == 0) h->onTouch = passTouch;
        }
        objects = made;
    }

    // Without this the rooms left behind would stay loaded and add up; BM_SceneChange checks that
    // one is left.
    void enter(qv::Group&) override { engine().scenes().remove(engine().scenes().previous()); }

    int objects = 0;
    std::uint64_t tapsHandled = 0;

protected:
    // Filled with 12 tiles, then 40 props, then 10 rects: 62 entries for 50 tweens. animate takes
    // them by index, so each tween has an object of its own and the rects stay untweened.
    std::vector<qv::Ref<qv::DisplayObject>> movers_;
    // Set in create and changed by LiveRoom's timers and frame listener, which do not check them,
    // so create has to run before enter.
    qv::Ref<qv::Picture> cursor_, tinted_;
    qv::Ref<qv::Rect> blinker_;

private:
    std::uint64_t seed_;
};

// The room with kTweens tweens always live, five repeating timers and a per-frame listener.
// Churning tweens run 0.5-2 s and restart from their completion; steady ones never end.
class LiveRoom final : public RoomScene {
public:
    enum class Tweening : std::uint8_t { Churn, Steady };
    // The fixed seed gives both modes the same layout, so they differ in their tweens and not in
    // the room.
    explicit LiveRoom(Tweening t) : RoomScene(7), churn_(t == Tweening::Churn) {}

    void enter(qv::Group& view) override {
        RoomScene::enter(view);
        for (std::size_t i = 0; i < kTweens; ++i) animate(i, true);
        every(100, [this] { blinker_->visible = !blinker_->visible; });
        // The cast wraps the green value at 256: 240 + 40 becomes 24.
        every(250, [this] { tinted_->tint.g = static_cast<std::uint8_t>(tinted_->tint.g + 40); });
        every(500, [this] { ++timerFires; });
        // The shared counter doubles as the phase of the sine, so fires of the 500 ms and 1000 ms
        // timers also move it on.
        every(qv::kFrameMs, [this] { cursor_->y = 220 + 4 * std::sin(static_cast<double>(++timerFires)); });
        every(1000, [this] { ++timerFires; });
        frame_ = engine().onFrame([this] {
            cursor_->x = 240 + 60 * std::cos(0.05 * static_cast<double>(engine().frames()));
        });
    }

    // The listener captures this, so it has to be gone before the room is.
    void destroy() override { frame_.remove(); }

    // Counts the 500 ms, 1000 ms and kFrameMs timers; the 100 ms and 250 ms ones do not add to it.
    std::uint64_t timerFires = 0;
    std::uint64_t restarts = 0;

private:
    // Starts tween i, whose kind follows i % 3: a relative shift, a fade to a fixed alpha, or a
    // relative turn. Backward undoes forward, so objects do not drift over a long run: tween 3
    // shifts by 23, then by -23.
    void animate(std::size_t i, bool forward) {
        const double sign = forward ? 1 : -1;
        qv::TweenParams p;
        switch (i % 3) {
            case 0:
                p.delta = true;
                p.x = sign * static_cast<double>(20 + i);
                break;
            case 1: p.alpha = forward ? 0.3 : 1.0; break;
            default:
                p.delta = true;
                p.rotation = sign * 45;
                break;
        }
        p.easing = i % 2 ? qv::Easing::OutQuad : qv::Easing::Linear;
        if (churn_) {
            // Lengths are spread out so that restarts do not all fall together: i = 0 takes 500
            // ms, i = 40 takes 1980, and i = 41 wraps round to 517.
            p.time = 500 + static_cast<double>(i * 37 % 1500);
            // The end of one tween starts the opposite one for the same i, which keeps the live
            // number at kTweens.
            p.onComplete = [this, i, forward] {
                ++restarts;
                animate(i, !forward);
            };
        } else {
            // About eleven and a half days of game time; no onComplete is set here, so restarts
            // stays 0.
            p.time = 1e9;
        }
        engine().tween(movers_[i % movers_.size()], std::move(p));
    }

    bool churn_;
    qv::FrameRef frame_;
};

// An engine showing a LiveRoom, run for a few seconds so every buffer has its steady size.
struct World {
    explicit World(LiveRoom::Tweening t) {
        engine.registry().add("room", [t] { return std::make_unique<LiveRoom>(t); });
        engine.scenes().change("room", qv::Effect::None);
        // The cast is unchecked and relies on "room" being registered as a LiveRoom just above;
        // fault tests the pointer for null.
        room = static_cast<LiveRoom*>(engine.scenes().scene("room"));
        // The same tap, step and render as in BM_EngineStep, so that buffers grow here and not in
        // the counted loops.
        for (int i = 0; i < 240; ++i) {
            engine.input().tap(kTapX, kTapY);
            engine.step(qv::kFrameMs);
            engine.stage().render(canvas);
        }
        // Drops the warm-up draws, since the benchmarks read the draw counters as totals; for the
        // other counts they subtract a start value.
        canvas = {};
    }
    // Empty unless the set-up is what the numbers claim.
    const char* fault() const {
        if (!room || room->objects != kObjects) return "room does not hold the planned objects";
        if (engine.liveTweens() != kTweens) return "tweens did not stay live";
        return nullptr;
    }

    qv::Engine engine;
    // Owned by the engine's scenes; valid while the room stays loaded, and LiveRoom itself never
    // asks for a scene change.
    LiveRoom* room = nullptr;
    NullCanvas canvas;
};

void perStep(benchmark::State& state, const char* name, double total) {
    // The library divides the total by the iterations: 300 over 100 frames shows as 3.
    state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}

// ---------------------------------------------------------------- benchmarks

// One frame as the game runs it: a queued tap, the step, one render walk.
void BM_EngineStep(benchmark::State& state) {
    World w(LiveRoom::Tweening::Churn);
    qv::Engine& e = w.engine;
    // Start values are taken after World's warm-up, which has already moved these counts.
    const std::uint64_t taps0 = w.room->tapsHandled, restarts0 = w.room->restarts, a0 = allocs();
    for (auto _ : state) {
        e.input().tap(kTapX, kTapY);
        e.step(qv::kFrameMs);
        e.stage().render(w.canvas);
    }
    // Read straight after the loop: setting the counters below may allocate, and that must not be
    // charged to the engine.
    const double a = static_cast<double>(allocs() - a0);
    benchmark::DoNotOptimize(w.canvas.draws());
    if (const char* f = w.fault()) state.SkipWithError(f);
    state.SetItemsProcessed(state.iterations());
    perStep(state, "drawn", static_cast<double>(w.canvas.draws()));
    perStep(state, "taps", static_cast<double>(w.room->tapsHandled - taps0));
    perStep(state, "restarts", static_cast<double>(w.room->restarts - restarts0));
    perStep(state, "allocs", a);
}
BENCHMARK(BM_EngineStep);

// Timers, tweens and the frame listener only; tweens restart as in BM_EngineStep.
void BM_EngineStepNoInputNoRender(benchmark::State& state) {
    World w(LiveRoom::Tweening::Churn);
    const std::uint64_t restarts0 = w.room->restarts, a0 = allocs();
    for (auto _ : state) w.engine.step(qv::kFrameMs);
    const double a = static_cast<double>(allocs() - a0);
    if (const char* f = w.fault()) state.SkipWithError(f);
    state.SetItemsProcessed(state.iterations());
    perStep(state, "restarts", static_cast<double>(w.room->restarts - restarts0));
    perStep(state, "allocs", a);
}
BENCHMARK(BM_EngineStepNoInputNoRender);

// An idle frame: timers, never-ending tweens and the frame listener, no input, nothing new.
// The allocs counter should read 0.
void BM_EngineStepIdle(benchmark::State& state) {
    World w(LiveRoom::Tweening::Steady);
    const std::uint64_t fires0 = w.room->timerFires, a0 = allocs();
    for (auto _ : state) w.engine.step(qv::kFrameMs);
    const double a = static_cast<double>(allocs() - a0);
    if (const char* f = w.fault()) state.SkipWithError(f);
    state.SetItemsProcessed(state.iterations());
    perStep(state, "timer_fires", static_cast<double>(w.room->timerFires - fires0));
    perStep(state, "allocs", a);
}
BENCHMARK(BM_EngineStepIdle);

// One render walk of the whole stage.
void BM_Render(benchmark::State& state) {
    World w(LiveRoom::Tweening::Churn);
    const std::uint64_t a0 = allocs();
    // The engine is not stepped here, so the iterations walk a stage in the same state.
    for (auto _ : state) w.engine.stage().render(w.canvas);
    const double a = static_cast<double>(allocs() - a0);
    benchmark::DoNotOptimize(w.canvas.draws());
    state.SetItemsProcessed(state.iterations());
    perStep(state, "drawn", static_cast<double>(w.canvas.draws()));
    perStep(state, "allocs", a);
}
BENCHMARK(BM_Render);

// Hit-testing alone: the objects that would take a tap (taps:1) or a touch (taps:0) at the tap point.
void BM_HitTest(benchmark::State& state) {
    World w(LiveRoom::Tweening::Churn);
    const bool taps = state.range(0) != 0;
    std::vector<qv::Ref<qv::DisplayObject>> out;
    w.engine.input().candidates({kTapX, kTapY}, taps, out);  // out reaches its size before counting
    std::uint64_t found = 0;
    const std::uint64_t a0 = allocs();
    for (auto _ : state) {
        w.engine.input().candidates({kTapX, kTapY}, taps, out);
        found += out.size();
    }
    const double a = static_cast<double>(allocs() - a0);
    state.SetItemsProcessed(state.iterations());
    perStep(state, "candidates", static_cast<double>(found));
    perStep(state, "allocs", a);
}
BENCHMARK(BM_HitTest)->ArgName("taps")->Arg(1)->Arg(0);

// One full change with Effect::None between two rooms, alternating A -> B -> A: exit, load step,
// create with kObjects objects, enter (which removes the previous room), then the sweep.
void BM_SceneChange(benchmark::State& state) {
    qv::Engine e;
    e.registry().add("a", [] { return std::make_unique<RoomScene>(1); });
    e.registry().add("b", [] { return std::make_unique<RoomScene>(2); });
    // Both rooms are shown once before counting; b is then current, so toA starts as true and the
    // first counted change goes to the other room.
    e.scenes().change("a", qv::Effect::None);
    e.scenes().change("b", qv::Effect::None);
    bool toA = true;
    const std::uint64_t a0 = allocs();
    for (auto _ : state) {
        // No step is run in this loop, so a change has to be complete when the call returns; the
        // check below tests that for the last one.
        e.scenes().change(toA ? "a" : "b", qv::Effect::None);
        toA = !toA;
    }
    const double a = static_cast<double>(allocs() - a0);
    // dynamic_cast also gives null for a null scene, so the test below covers a change that left
    // no current room.
    const auto* now = dynamic_cast<const RoomScene*>(e.scenes().scene(e.scenes().current()));
    if (!now || now->objects != kObjects || e.scenes().loaded().size() != 1 || e.stage().removedPending() != 0)
        state.SkipWithError("the change did not leave exactly one room");
    state.SetItemsProcessed(state.iterations());
    perStep(state, "allocs", a);
}
BENCHMARK(BM_SceneChange);

}  // namespace

/*
 * Drives the engine through virtual time and checks timers, frame listeners, tweens, the frame
 * pacer and the random numbers against exact times and values. Game time moves when a test calls
 * step, and a callback run inside a step sees the moment it was due, not the end of the step.
 * Tests therefore schedule first, then step, then compare what the callbacks recorded. Tests on
 * the fixture share one engine, one group and one event log per test, while those that loop over a
 * table mostly build a fresh engine for each row so that no state carries over. The pacer tests
 * need no engine: they keep their own clock and add the sleeps the pacer asks for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_pacer.h"

namespace qv {
namespace {

using Events = std::vector<std::pair<std::string, double>>;  // what happened, at which ms

class TimingTest : public ::testing::Test {
protected:
    // Declared first because the group is made from its stage, and so destroyed last, after the
    // handles that refer into it.
    Engine engine;
    Ref<Group> layer = engine.stage().group();
    Events events;

    // A callback that records its label and the time it runs at.
    std::function<void()> mark(std::string label) {
        // The label is moved into the callback, which outlives this call. All marks write to the
        // one log, so its order is the order in which they ran.
        return [this, label = std::move(label)] { events.emplace_back(label, engine.now()); };
    }
    // Takes a point in game time, not a length: stepTo(150) at 100 ms steps 50. The point must not
    // lie behind the current time.
    void stepTo(double ms) { engine.step(ms - engine.now()); }
};

// ---------------------------------------------------------------- timers

TEST_F(TimingTest, TimersFireInTimeOrderExactlyWhenDue) {
    // Timers due at the same ms keep the order they were made in, a1 before a2, although b and c
    // were made around them.
    const Events want = {{"zero", 0}, {"a1", 100}, {"a2", 100}, {"b", 250.5}, {"c", 300}};
    // The result must not depend on the step. Steps of 7 go from 98 to 105, yet a1 must see
    // exactly 100, and steps of 1 pass over 250.5 without ever stopping there.
    for (double stepMs : {1000.0, 1.0, 7.0, 333.0}) {
        SCOPED_TRACE(stepMs);
        Engine e;
        Events got;
        auto rec = [&](const char* label) { return [&got, &e, label] { got.emplace_back(label, e.now()); }; };
        e.after(300, rec("c"));
        e.after(100, rec("a1"));
        e.after(250.5, rec("b"));
        e.after(100, rec("a2"));
        e.after(0, rec("zero"));
        while (e.now() < 1000) e.step(stepMs);
        EXPECT_EQ(got, want);
        EXPECT_EQ(e.liveTimers(), 0u);
    }
}

TEST_F(TimingTest, RepeatingTimersFireAtExactMultiples) {
    struct Case {
        double period;
        // Zero means it repeats until cancelled, any other number is how often it fires.
        int times;
        int fires;  // within 1000 ms
    };
    const Case cases[] = {{100, 0, 10}, {250, 3, 3}, {1000.0 / 60, 0, 60}, {30, 5, 5}, {400, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.period << " x" << c.times);
        Engine e;
        std::vector<double> at;
        TimerRef t = e.every(c.period, [&] { at.push_back(e.now()); }, c.times);
        for (int i = 0; i < 100; ++i) e.step(10);
        ASSERT_EQ(at.size(), static_cast<std::size_t>(c.fires));
        // The first call comes one period after the start, not at once. Each time must be a
        // multiple of the period even where it falls inside a 10 ms step, as 16.67 does, so
        // rounding to steps may not creep in.
        for (std::size_t i = 0; i < at.size(); ++i) EXPECT_DOUBLE_EQ(at[i], c.period * static_cast<double>(i + 1));
        // A counted timer is over after its last call, while an endless one still waits for the
        // next.
        EXPECT_EQ(t.pending(), c.times == 0);
    }
}

TEST_F(TimingTest, RepeatingTimerKeepsItsPlaceAmongTimersDueAtTheSameMs) {
    engine.every(100, mark("every"), 3);
    // Made at 0 ms, before the repeating timer fires at 100 and is due again at 200. If that gave
    // the repeating timer a new place in the queue, it would run behind this one. It keeps the
    // place from when it was created.
    engine.after(200, mark("after"));
    engine.step(400);
    EXPECT_EQ(events, (Events{{"every", 100}, {"every", 200}, {"after", 200}, {"every", 300}}));
}

TEST_F(TimingTest, CancellingTimers) {
    // From outside, before it is due.
    TimerRef outside = engine.after(100, mark("outside"));
    // From here on the clock stands at 50, so the timers of 100 ms made below are due at 150.
    engine.step(50);
    outside.cancel();
    EXPECT_FALSE(outside.pending());

    // A repeating timer from inside its own callback.
    int repeats = 0;
    // Declared ahead of the call so that the callback can capture it by reference. It is filled in
    // before a step can run the callback.
    TimerRef self;
    self = engine.every(100, [&] {
        if (++repeats == 3) self.cancel();
    });

    // Another timer due at the same tick, from a callback.
    TimerRef victim;
    // Made before the victim, so it runs first at 150 and cancels a timer that is already due in
    // the same tick. The victim must still not run.
    engine.after(100, [&] { victim.cancel(); });
    victim = engine.after(100, mark("victim"));
    engine.after(100, mark("survivor"));

    engine.step(1000);
    EXPECT_EQ(events, (Events{{"survivor", 150}}));
    EXPECT_EQ(repeats, 3);
    EXPECT_FALSE(self.pending());
    EXPECT_EQ(engine.liveTimers(), 0u);
}

TEST_F(TimingTest, CallbackMayStartTimers) {
    engine.after(100, [&] {
        events.emplace_back("outer", engine.now());
        // A delay of 0 does not run inside the current callback. It is queued at 100 ms behind the
        // sibling, which was scheduled earlier.
        engine.after(0, mark("now"));
        // Delays count from the callback's own time, 100, and not from the end of the big step, so
        // this one is due at 150.
        engine.after(50, mark("later"));
        engine.every(100, mark("every"), 2);
    });
    engine.after(100, mark("sibling"));  // due with the outer one, scheduled before the inner ones
    engine.step(1000);
    EXPECT_EQ(events, (Events{{"outer", 100}, {"sibling", 100}, {"now", 100}, {"later", 150}, {"every", 200},
                              {"every", 300}}));
}

TEST_F(TimingTest, EmptyFiredOrCancelledTimerRefIsNotPendingAndCancelIsHarmless) {
    TimerRef empty;
    EXPECT_FALSE(empty.pending());
    EXPECT_FALSE(empty);
    empty.cancel();

    bool pendingInside = true;
    TimerRef fired;
    // A single timer counts as over once its callback has begun, so it reports not pending from
    // the inside.
    fired = engine.after(10, [&] { pendingInside = fired.pending(); });
    TimerRef copy = fired;
    EXPECT_TRUE(fired.pending());
    EXPECT_TRUE(copy);
    engine.step(10);
    EXPECT_FALSE(pendingInside);
    EXPECT_FALSE(fired.pending());
    EXPECT_FALSE(copy.pending());

    TimerRef cancelled = engine.after(10, mark("cancelled"));
    cancelled.cancel();
    EXPECT_FALSE(cancelled.pending());

    // Started when the earlier timers are over. The old handles are cancelled once more below, and
    // if one of them could reach a newer timer, this event would be missing. It is due at 30
    // because the clock already stands at 10.
    TimerRef other = engine.after(20, mark("other"));
    fired.cancel();
    copy.cancel();
    cancelled.cancel();
    empty.cancel();
    engine.step(100);
    EXPECT_EQ(events, (Events{{"other", 30}}));
    EXPECT_FALSE(other.pending());
}

// ---------------------------------------------------------------- frames

TEST_F(TimingTest, SixtyFramesPerSecondWhateverTheStepSize) {
    // All but the last pair add up to 1000 ms, from one big step to two thousand small ones. The
    // last takes ten steps of no length, which must give no frames.
    const std::pair<double, int> steps[] = {{1000, 1}, {1, 1000}, {8, 125}, {250, 4}, {0.5, 2000}, {0, 10}};
    for (const auto& [ms, count] : steps) {
        SCOPED_TRACE(testing::Message() << count << " x " << ms << " ms");
        Engine e;
        int calls = 0;
        double lastAt = -1;
        e.onFrame([&] {
            ++calls;
            lastAt = e.now();
        });
        for (int i = 0; i < count; ++i) e.step(ms);
        const int want = ms > 0 ? 60 : 0;
        EXPECT_EQ(e.frames(), static_cast<std::uint64_t>(want));
        EXPECT_EQ(calls, want);
        if (want > 0) {
            // The sixtieth frame falls exactly on the end of the second, and is still part of it.
            EXPECT_DOUBLE_EQ(lastAt, 1000);
        }
    }
}

// The window's loop in virtual time: each frame takes its drawing time, then sleeps as the pacer
// says. Frames start on the refresh grid, never two within one refresh, a late frame is followed
// at once, a stall restarts the grid instead of a burst, and the game steps the real time between
// frame starts (a stall counted as the longest step only).
TEST(FramePacing, SleepsToTheNextDeadlineWithoutABurstAfterAStall) {
    constexpr double kPeriod = 1000.0 / 60;
    struct Case {
        const char* what;
        std::vector<double> drawMs;  // each frame's time from its start to its present
        std::vector<double> wantSleep;
    };
    // In the second case the first frame runs from 1000 to 1020 and misses the deadline at
    // 1016.67, so it sleeps 0. The next ends at 1022 and sleeps 11.33, to the grid point at
    // 1033.33. In the last case each 40 ms frame is late by more than a refresh, so the grid
    // restarts at its end and the light frame after it sleeps a normal 11.67.
    const Case cases[] = {
        {"light frames sleep the rest of the refresh", {2, 5, 0}, {kPeriod - 2, kPeriod - 5, kPeriod}},
        {"a frame late by less than a refresh is followed at once, on the grid",
         {20, 2, 2}, {0, 2 * kPeriod - 20 - 2, kPeriod - 2}},
        {"after a stall the grid starts afresh: no frames back to back", {100, 2, 2}, {0, kPeriod - 2, kPeriod - 2}},
        {"a heavy frame rate keeps no debt", {40, 40, 5}, {0, 0, kPeriod - 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(kPeriod);
        double now = 1000, gameMs = 0;
        const double firstStart = now;
        std::vector<double> starts;
        for (std::size_t i = 0; i < c.drawMs.size(); ++i) {
            // Gives the game time to step for this frame. The first start has no frame before it
            // and must add 0, or the sum would not match the real time below.
            gameMs += pacer.frameStarts(now);
            starts.push_back(now);
            now += c.drawMs[i];
            const double sleep = pacer.frameEnds(now);
            EXPECT_NEAR(sleep, c.wantSleep[i], 1e-9) << "frame " << i;
            now += sleep;
        }
        // One more start closes the last frame, whose time would otherwise be missing from both
        // the sum and the list of starts.
        gameMs += pacer.frameStarts(now);
        starts.push_back(now);
        // A frame that returns to the grid may start less than a period after a late one: in the
        // second case 1020 is followed by 1033.33. The bound is therefore the smaller of the
        // period and the earlier frame's drawing time.
        for (std::size_t i = 1; i < starts.size(); ++i)
            EXPECT_GE(starts[i] - starts[i - 1], std::min(kPeriod, c.drawMs[i - 1]) - 1e-9) << "frame " << i;
        // Past the longest step the pacer holds back real time on purpose, so the sum is compared
        // only for cases without such a frame.
        const bool stalled = *std::max_element(c.drawMs.begin(), c.drawMs.end()) > FramePacer::kLongestStepMs;
        if (!stalled) {
            EXPECT_NEAR(gameMs, now - firstStart, 1e-9) << "game time is the real time";
        }
    }
}

TEST(FramePacing, FramesNeverOutrunTheRefreshAndAStallStepsTheLongestStepOnly) {
    constexpr double kPeriod = 1000.0 / 60;
    FramePacer pacer(kPeriod);
    double now = 0;
    pacer.frameStarts(now);
    int frames = 0;
    // A second of frames of every cost from nothing to a refresh and a half: never more starts
    // than refreshes.
    for (int i = 0; now < 1000; ++i, ++frames) {
        // The costs cycle through 0, a quarter, a half and so on up to one and a half periods.
        now += (i % 7) * kPeriod / 4;
        now += pacer.frameEnds(now);
        pacer.frameStarts(now);
    }
    // Sixty periods fill the second. One more is allowed, as rounding can leave the sixtieth start
    // just short of 1000.
    EXPECT_LE(frames, 61);
    now += 5000;  // the window was dragged for five seconds
    EXPECT_DOUBLE_EQ(pacer.frameStarts(now), FramePacer::kLongestStepMs);
    // After the stall the grid begins at the late start itself, so 1 ms of drawing leaves a period
    // less 1 ms to sleep.
    EXPECT_NEAR(pacer.frameEnds(now + 1), kPeriod - 1, 1e-9);
    // A rate of 0, which SDL gives when the refresh rate is unknown, falls back to 60 per second.
    EXPECT_DOUBLE_EQ(FramePacer::periodFor(0), kPeriod);
    EXPECT_DOUBLE_EQ(FramePacer::periodFor(75), 1000.0 / 75);
}

TEST_F(TimingTest, FrameListenerMayRemoveItself) {
    int quitter = 0, stayer = 0;
    FrameRef self;
    self = engine.onFrame([&] {
        // Removes itself while the listeners are being called. The other listener must not miss a
        // frame for it, hence exactly 60 calls below.
        if (++quitter == 3) self.remove();
    });
    FrameRef other = engine.onFrame([&] { ++stayer; });
    EXPECT_TRUE(self.active());
    engine.step(1000);
    EXPECT_EQ(quitter, 3);
    EXPECT_EQ(stayer, 60);
    EXPECT_FALSE(self.active());
    EXPECT_TRUE(other.active());
    other.remove();
    engine.step(100);
    EXPECT_EQ(stayer, 60);
}

// ---------------------------------------------------------------- tweens

void setTarget(TweenParams& p, Prop prop, double v) {
    // Sets the one field and leaves the rest as they were, so a tween built from it drives no
    // other property.
    switch (prop) {
        case Prop::X: p.x = v; break;
        case Prop::Y: p.y = v; break;
        case Prop::Width: p.width = v; break;
        case Prop::Height: p.height = v; break;
        case Prop::XScale: p.xScale = v; break;
        case Prop::YScale: p.yScale = v; break;
        case Prop::Rotation: p.rotation = v; break;
        case Prop::Alpha: p.alpha = v; break;
    }
}

// Tween parameters built up one call at a time.
struct Tw : TweenParams {
    explicit Tw(double ms) { time = ms; }
    Tw& to(Prop p, double v) {
        setTarget(*this, p, v);
        return *this;
    }
    Tw& by(Prop p, double v) {
        // The flag belongs to the whole tween, not to one property, so a to() in the same chain
        // would be read as an offset as well.
        delta = true;
        return to(p, v);
    }
    Tw& wait(double ms) {
        delay = ms;
        return *this;
    }
    Tw& eased(Easing e) {
        easing = e;
        return *this;
    }
    Tw& then(std::function<void()> fn) {
        onComplete = std::move(fn);
        return *this;
    }
};

constexpr Prop kAllProps[] = {Prop::X,      Prop::Y,      Prop::Width,    Prop::Height,
                              Prop::XScale, Prop::YScale, Prop::Rotation, Prop::Alpha};

TEST_F(TimingTest, TweensDriveEachPropertyToTargetsAndByOffsets) {
    struct Case {
        const char* what;
        Prop prop;
        double start, target;  // target is an offset when delta
        bool delta;
        double end;
    };
    const Case cases[] = {
        {"x", Prop::X, 10, 110, false, 110},
        {"x by", Prop::X, 10, 100, true, 110},
        {"y", Prop::Y, 20, -80, false, -80},
        {"y by", Prop::Y, 20, -100, true, -80},
        {"width", Prop::Width, 100, 40, false, 40},
        {"width by", Prop::Width, 100, -60, true, 40},
        {"height", Prop::Height, 50, 150, false, 150},
        {"height by", Prop::Height, 50, 100, true, 150},
        {"xScale", Prop::XScale, 1, 2.5, false, 2.5},
        {"xScale by", Prop::XScale, 1, 1.5, true, 2.5},
        {"rotation", Prop::Rotation, 30, 120, false, 120},
        {"rotation by", Prop::Rotation, 30, 90, true, 120},
        {"alpha", Prop::Alpha, 1, 0.25, false, 0.25},
        {"alpha by", Prop::Alpha, 0.2, 0.6, true, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        Ref<Rect> r = e.stage().rect(0, 0, 100, 50);
        r->set(c.prop, c.start);
        double before[kPropCount];
        // Taken after the start value is set and before the tween exists, so the check at the end
        // shows whether the tween touched any property but its own.
        for (Prop p : kAllProps) before[static_cast<int>(p)] = r->get(p);

        Tw params(300);
        if (c.delta) {
            params.by(c.prop, c.target);
        } else {
            params.to(c.prop, c.target);
        }
        e.tween(*r, params);
        e.step(150);
        // With no easing given the path is linear: x from 10 to 110 stands at 60 after 150 of 300
        // ms.
        EXPECT_DOUBLE_EQ(r->get(c.prop), (c.start + c.end) / 2);
        e.step(150);
        // Compared exactly, unlike the half-way value: the tween must finish on the target itself
        // and stay there afterwards, not on a rounded neighbour.
        EXPECT_EQ(r->get(c.prop), c.end);
        e.step(100);
        EXPECT_EQ(r->get(c.prop), c.end);
        for (Prop p : kAllProps) {
            if (p != c.prop) {
                EXPECT_EQ(r->get(p), before[static_cast<int>(p)]) << "prop " << static_cast<int>(p);
            }
        }
    }
}

TEST_F(TimingTest, CompletionRunsOnceAtStartPlusDelayPlusTime) {
    Ref<Rect> r = layer->rect(0, 0, 10, 10);
    r->x = 0;
    stepTo(50);
    int runs = 0;
    double at = -1, xThen = -1;
    // Started at 50, waiting 100 and running 250, it ends at 400. That is why 399 is checked
    // first, and why the completion must see both that time and the final x.
    TweenRef t = engine.tween(r, Tw(250).wait(100).to(Prop::X, 80).then([&] {
        ++runs;
        at = engine.now();
        xThen = r->x;
    }));
    EXPECT_TRUE(t.active());
    stepTo(399);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(t.active());
    stepTo(2000);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(at, 400);
    EXPECT_EQ(xThen, 80);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(engine.liveTweens(), 0u);
}

TEST_F(TimingTest, DelayedTweenReadsItsStartValuesWhenTheDelayEnds) {
    Ref<Rect> r = layer->rect(0, 0, 10, 10);
    r->x = 0;
    r->y = 0;
    engine.tween(r, Tw(100).wait(200).to(Prop::X, 100));
    engine.tween(r, Tw(100).wait(200).by(Prop::Y, 100));
    stepTo(100);
    // Moved while both tweens wait. The first must then go from 50 to 100 and stand at 75
    // half-way, the second from 40 to 140 and stand at 90. Start values read when the tweens were
    // made would give 50 for both.
    r->x = 50;
    r->y = 40;
    stepTo(150);
    EXPECT_EQ(r->x, 50);  // untouched during the delay
    EXPECT_EQ(r->y, 40);
    stepTo(250);
    EXPECT_EQ(r->x, 75);
    EXPECT_EQ(r->y, 90);
    stepTo(1000);
    EXPECT_EQ(r->x, 100);
    EXPECT_EQ(r->y, 140);
}

TEST_F(TimingTest, OutQuadRunsAheadOfLinear) {
    Ref<Rect> lin = layer->rect(0, 0, 10, 10);
    Ref<Rect> quad = layer->rect(0, 0, 10, 10);
    lin->x = quad->x = 0;
    engine.tween(lin, Tw(400).eased(Easing::Linear).to(Prop::X, 100));
    engine.tween(quad, Tw(400).eased(Easing::OutQuad).to(Prop::X, 100));
    // Each row holds the time, the linear value and the eased one. OutQuad is 1 - (1 - t)^2, so a
    // quarter of the way gives 1 - 0.5625, or 43.75 of 100.
    const double probes[][3] = {{100, 25, 43.75}, {200, 50, 75}, {300, 75, 93.75}, {400, 100, 100}};
    for (const auto& p : probes) {
        stepTo(p[0]);
        EXPECT_DOUBLE_EQ(lin->x, p[1]) << p[0];
        EXPECT_DOUBLE_EQ(quad->x, p[2]) << p[0];
    }
}

TEST_F(TimingTest, NewerTweenOnAPropertyDecidesItsValue) {
    struct Case {
        const char* what;
        double olderTime, newerTime, newerTarget;
        double newerFrom, newerMid;  // the value when the newer starts (at 100 ms) and half-way
    };
    // In the first case the older tween has reached 25 when the newer starts, and half-way from 25
    // to -100 is -37.5. In the second it has reached 10, half-way to 50 is 30, and the older one
    // has 700 ms left when the newer is over.
    const Case cases[] = {
        {"newer ends later", 400, 400, -100, 25, -37.5},
        {"newer ends first", 1000, 200, 50, 10, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        Ref<Rect> r = e.stage().rect(0, 0, 10, 10);
        r->x = 0;
        int olderDone = 0, newerDone = 0;
        e.tween(r, Tw(c.olderTime).to(Prop::X, 100).then([&] { ++olderDone; }));
        e.step(100);
        EXPECT_DOUBLE_EQ(r->x, c.newerFrom);
        e.tween(r, Tw(c.newerTime).to(Prop::X, c.newerTarget).then([&] { ++newerDone; }));
        const double newerEnd = 100 + c.newerTime;
        std::vector<double> afterNewer;  // values written once the newer one is over
        e.onFrame([&] {
            // Watches the frames after the newer tween's end, where the older one, if still
            // running, must not take the property back.
            if (e.now() >= newerEnd) afterNewer.push_back(r->x);
        });
        e.step(c.newerTime / 2);
        EXPECT_DOUBLE_EQ(r->x, c.newerMid);
        e.step(2000);
        // The older tween loses the property but still runs to its end and calls its completion
        // once.
        EXPECT_EQ(olderDone, 1);
        EXPECT_EQ(newerDone, 1);
        EXPECT_EQ(r->x, c.newerTarget);
        // all_of is true for an empty list, so without this the next check could pass with nothing
        // recorded.
        ASSERT_FALSE(afterNewer.empty());
        EXPECT_TRUE(std::all_of(afterNewer.begin(), afterNewer.end(), [&](double v) { return v == c.newerTarget; }));
    }
}

TEST_F(TimingTest, ATweenStartingAsAnotherEndsStartsFromItsEndValueUnlessTheGameSetOne) {
    // The fade-out's start is scheduled before the fade-in's end exists, so it fires first; a timer
    // made before both fires before either.
    struct Case {
        const char* what;
        std::optional<double> setAt200;  // what a timer sets just before the fade-out starts
        double startOfFadeOut, at250;
    };
    // The fade-in runs from 100 to 200 ms and the fade-out from 200 to 300. At 250 half of the
    // starting value is left: 0.5 from 1, or 0.2 from the 0.4 the timer set.
    const Case cases[] = {
        {"untouched: the fade-in's end value", std::nullopt, 1, 0.5},
        {"set at that tick: the set value", 0.4, 0.4, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        Ref<Rect> r = e.stage().rect(0, 0, 10, 10);
        r->alpha = 0;
        if (c.setAt200) e.after(200, [&] { r->alpha = *c.setAt200; });
        int done = 0;
        e.tween(r, Tw(100).wait(100).to(Prop::Alpha, 1).then([&] { ++done; }));
        e.tween(r, Tw(100).wait(200).to(Prop::Alpha, 0));
        double peak = 0;  // from the fade-out's start on
        e.onFrame([&] {
            // The highest alpha seen from 200 ms on. In the second case it would show a flash back
            // to 1 if the ending fade-in wrote over the value just set.
            if (e.now() >= 200) peak = std::max(peak, r->alpha);
        });
        e.step(250);
        EXPECT_DOUBLE_EQ(peak, c.startOfFadeOut);
        EXPECT_DOUBLE_EQ(r->alpha, c.at250);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TimingTest, CancelledTweenStopsWhereItStandsWithoutCompletion) {
    Ref<Rect> running = layer->rect(0, 0, 10, 10);
    Ref<Rect> waiting = layer->rect(0, 0, 10, 10);
    running->x = waiting->x = 0;
    int completions = 0;
    TweenRef a = engine.tween(running, Tw(400).to(Prop::X, 100).then([&] { ++completions; }));
    TweenRef b = engine.tween(waiting, Tw(100).wait(200).to(Prop::X, 100).then([&] { ++completions; }));
    engine.step(100);
    b.cancel();
    // Set after the cancel and before the delay would have ended at 200. It stays 7 only if the
    // cancelled tween never starts.
    waiting->x = 7;
    engine.step(100);
    a.cancel();
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(b.active());
    engine.step(1000);
    EXPECT_EQ(running->x, 50);
    EXPECT_EQ(waiting->x, 7);
    EXPECT_EQ(completions, 0);
    a.cancel();  // already over
    EXPECT_EQ(engine.liveTweens(), 0u);
    EXPECT_EQ(engine.liveTimers(), 0u);
}

TEST_F(TimingTest, RemovingTheObjectEndsItsTweensSilently) {
    struct Case {
        const char* what;
        double delay, removeAt;  // the x tween runs 200 ms after its delay
        bool wholeGroup;
    };
    // The third case removes the object at 195, between the frame at 183.33 and the end at 200. No
    // frame is left to notice the removal, so the end itself must.
    const Case cases[] = {
        {"object, mid-way", 0, 100, false},
        {"object, during the delay", 300, 100, false},
        {"object, after the last frame before the end", 0, 195, false},
        {"its group", 0, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        Ref<Group> g = e.stage().group();
        Ref<Rect> r = g->rect(0, 0, 10, 10);
        int completions = 0;
        TweenRef t = e.tween(r, Tw(200).wait(c.delay).to(Prop::X, 100).then([&] { ++completions; }));
        // A second tween, on another property, shows that all tweens of the object end, not only
        // one.
        e.tween(r, Tw(600).to(Prop::Alpha, 0).then([&] { ++completions; }));
        e.after(c.removeAt, [&] {
            if (c.wholeGroup) {
                g->removeSelf();
            } else {
                r->removeSelf();
            }
        });
        e.step(2000);
        EXPECT_FALSE(r);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(t.active());
        EXPECT_EQ(e.liveTweens(), 0u);
        // The removed object must also be let go by the stage: a tween still holding on to it
        // would keep it waiting here.
        EXPECT_EQ(e.stage().removedPending(), 0u);
    }
}

TEST_F(TimingTest, CompletionMayChainTweensOnTheSameObject) {
    Ref<Rect> r = layer->rect(0, 0, 10, 10);
    r->x = 0;
    int legs = 0;
    double endedAt = -1;
    // The callback names itself by reference, so it must outlive the tweens that carry copies of
    // it.
    std::function<void()> leg = [&] {
        if (++legs < 24)
            engine.tween(r, Tw(20).by(Prop::X, 10).then(leg));
        else
            endedAt = engine.now();
    };
    engine.tween(r, Tw(20).by(Prop::X, 10).then(leg));
    engine.step(1000);
    EXPECT_EQ(legs, 24);
    // 24 legs of 20 ms make 480, and 24 offsets of 10 make 240. A leg of 20 ms does not end on a
    // frame, so starting each one at the next frame instead of at the exact end would add up to a
    // later time.
    EXPECT_EQ(endedAt, 480);
    EXPECT_EQ(r->x, 240);
    EXPECT_EQ(engine.liveTweens(), 0u);
}

TEST_F(TimingTest, CompletionMayRemoveTheObject) {
    Ref<Rect> r = layer->rect(0, 0, 10, 10);
    int others = 0;
    // Takes the object away from within its own tween's completion at 200. The alpha tween, due to
    // end at 400, must stop without completing.
    engine.tween(r, Tw(200).to(Prop::X, 100).then([&] { r->removeSelf(); }));
    engine.tween(r, Tw(400).to(Prop::Alpha, 0).then([&] { ++others; }));
    engine.step(1000);
    EXPECT_FALSE(r);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(engine.liveTweens(), 0u);
    EXPECT_EQ(engine.stage().removedPending(), 0u);
}

TEST_F(TimingTest, TweenOfAGroupsAlphaAndX) {
    Ref<Group> g = layer->group();
    Ref<Rect> child = g->rect(0, 0, 20, 20);  // centre (10, 10)
    engine.tween(g, Tw(200).to(Prop::X, 100).to(Prop::Alpha, 0.5));
    engine.step(100);
    EXPECT_DOUBLE_EQ(g->x, 50);
    EXPECT_DOUBLE_EQ(g->alpha, 0.75);
    engine.step(100);
    EXPECT_EQ(g->x, 100);
    EXPECT_EQ(g->alpha, 0.5);
    // The tween changes only the group. The child keeps its own place and alpha, and its world
    // position adds up to 100 + 10.
    EXPECT_EQ(child->x, 10);
    EXPECT_EQ(child->alpha, 1);
    EXPECT_EQ(child->worldTransform().tx, 110);
}

TEST_F(TimingTest, TweenOfAGroupsSizeScalesIt) {
    Ref<Group> g = layer->group();
    g->rect(0, 0, 100, 40);
    engine.tween(g, Tw(100).to(Prop::Width, 200).to(Prop::Height, 20));
    engine.step(100);
    // A group's size comes from its contents, here 100 by 40, so reaching 200 by 20 means a scale
    // of 2 across and 0.5 down.
    EXPECT_EQ(g->xScale, 2);
    EXPECT_EQ(g->yScale, 0.5);
    EXPECT_EQ(g->get(Prop::Width), 200);
}

TEST_F(TimingTest, TimersAndTweenEndsInterleaveInTimeOrder) {
    Ref<Rect> r = layer->rect(0, 0, 10, 10);
    // Made first but due last. Tween ends and timers run in one order by time, not by the order of
    // creation or one kind after the other.
    engine.tween(r, Tw(300).to(Prop::X, 50).then(mark("tween 300")));
    engine.after(250, mark("timer 250"));
    engine.tween(r, Tw(200).to(Prop::Y, 50).then(mark("tween 200")));
    engine.step(1000);
    EXPECT_EQ(events, (Events{{"tween 200", 200}, {"timer 250", 250}, {"tween 300", 300}}));
}

// ---------------------------------------------------------------- random

TEST_F(TimingTest, SameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<std::uint32_t> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.next());
        EXPECT_EQ(first.back(), b.next());
        // Two seeds may agree on a single number by chance, so one difference among the hundred
        // draws is enough.
        differs |= first.back() != c.next();
    }
    EXPECT_TRUE(differs);
    // Reseeding has to restart the sequence from its beginning, whatever was drawn before.
    a.reseed(42);
    for (std::uint32_t v : first) EXPECT_EQ(a.next(), v);
    for (int i = 0; i < 1000; ++i) {
        const double f = a.fraction();
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
    }
}

TEST_F(TimingTest, RangeIsInclusiveAndReachesBothEnds) {
    const std::pair<int, int> ranges[] = {{1, 10}, {0, 1}, {272, 300}, {200, 400}};
    Random rng(7);
    for (const auto& [lo, hi] : ranges) {
        SCOPED_TRACE(testing::Message() << lo << "-" << hi);
        // Both start just outside the range on the far side, so the first draw inside it replaces
        // them.
        int least = hi + 1, most = lo - 1;
        bool inside = true;
        // The widest range has 201 values, so each comes up about a hundred times. With the fixed
        // seed the outcome is the same on every run.
        for (int i = 0; i < 20000; ++i) {
            const int v = rng.range(lo, hi);
            inside &= v >= lo && v <= hi;
            least = std::min(least, v);
            most = std::max(most, v);
        }
        EXPECT_TRUE(inside);
        EXPECT_EQ(least, lo);
        EXPECT_EQ(most, hi);
    }
}

TEST_F(TimingTest, SeedFromClockRepeatsWithinOneSecondOfGameTime) {
    auto draws = [&] {
        // Seeds afresh on each call, so two lists are equal exactly when the seeds lead to the
        // same numbers, however much was drawn in between.
        engine.seedRandomFromClock();
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(engine.random().range(0, 1000000));
        return out;
    };
    stepTo(100);
    const std::vector<int> early = draws();
    // 100 and 999 lie in the same whole second of game time and 1100 in the next, so the first
    // pair must agree and the last draw must not.
    stepTo(999);
    EXPECT_EQ(draws(), early);
    stepTo(1100);
    EXPECT_NE(draws(), early);
}

}  // namespace
}  // namespace qv

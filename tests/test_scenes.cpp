// Scene manager: hook order, effects, preloading, deferred changes, input during changes, removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using Log = std::vector<std::string>;
using qv::Effect;

// Declared ahead because the hook functions in Shared take a Probe&, while Probe itself needs the
// complete Shared.
class Probe;

// What every test scene writes to and reads from.
struct Shared {
    // Also takes markers pushed by the tests themselves, such as "asked", so one comparison checks
    // their order relative to the hooks.
    Log log;    // hooks, as "A.enter"
    Log input;  // touches and taps, as "A.began", "A.tap"
    std::map<std::string, std::function<void(Probe&)>> hooks;  // extra work after a hook, by "A.exit"
    bool removePrevious = false;  // the game's usual enter
    std::string arrows;
};

const char* phaseName(qv::TouchPhase p) {
    // No default case: a value outside the listed phases leaves the switch and becomes "?".
    switch (p) {
        case qv::TouchPhase::Began: return "began";
        case qv::TouchPhase::Moved: return "moved";
        case qv::TouchPhase::Ended: return "ended";
        case qv::TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

// A scene that logs its hooks; its view holds a picture and a hotspot over the left half.
class Probe : public qv::Scene {
public:
    // The registered factory passes in only the shared state, yet the tests expect "B.load", so
    // name() must already answer while this constructor runs.
    explicit Probe(Shared& s) : s_(s) { note("load"); }

    void create(qv::Group& v) override {
        pic = v.picture("probe.png", 40, 40, 360, 160);
        // Covers x 0 to 240 over the full height: the tests' taps at (100, 100) land on it, a tap
        // at (440, 40) does not.
        spot = v.hotspot(0, 0, 240, 320, name());
        spot->onTouch = [this](const qv::Touch& t) {
            s_.input.push_back(name() + "." + phaseName(t.phase));
            // False leaves the touch unclaimed. The overlay tests rely on the same return value to
            // see one touch logged by the button and by the scene below it.
            return false;
        };
        spot->onTap = [this](const qv::Tap&) {
            s_.input.push_back(name() + ".tap");
            return false;
        };
        // Logged before the extra work runs, so whatever the hook itself adds to the log follows
        // "A.create". enter, exit and destroy keep the same order.
        note("create");
        hook("create");
    }
    void enter(qv::Group&) override {
        note("enter");
        if (s_.removePrevious) {
            // For the first scene shown previous() is empty and nothing is removed, so tests can
            // set removePrevious before start().
            const std::string prev = engine().scenes().previous();
            if (!prev.empty()) engine().scenes().remove(prev);
        }
        hook("enter");
    }
    void exit(qv::Group&) override {
        note("exit");
        hook("exit");
    }
    void destroy() override {
        note("destroy");
        hook("destroy");
    }

    // Tells a kept scene from a rebuilt one: a test sets it to 7, and a newly constructed Probe
    // has 0 again.
    int state = 0;
    // Both refs are filled in create(), so they are usable from the create hook onwards, but not
    // during construction.
    qv::Ref<qv::Picture> pic;
    qv::Ref<qv::Rect> spot;

private:
    void note(const char* what) { s_.log.push_back(name() + "." + what); }
    void hook(const char* what) {
        auto it = s_.hooks.find(name() + "." + what);
        if (it == s_.hooks.end()) return;
        auto fn = it->second;  // the hook may replace itself
        fn(*this);
    }
    Shared& s_;
};

// Console lines while alive.
struct ConsoleCapture {
    // Holds copies as strings, because a string_view handed to the sink need not stay valid after
    // the call.
    Log lines;
    ConsoleCapture() {
        qv::setConsoleSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    // The sink captured `this`; replacing it with an empty function stops later console output
    // from writing into a destroyed object.
    ~ConsoleCapture() { qv::setConsoleSink({}); }
};

// Kinds of game callback a test can run code from.
enum class Trigger { Tap, Timer, Repeat, TweenEnd, Frame, Enter, Exit };

// The result also becomes part of parameterized test names, so each kind needs a distinct name
// made of letters and digits.
const char* triggerName(Trigger t) {
    switch (t) {
        case Trigger::Tap: return "Tap";
        case Trigger::Timer: return "Timer";
        case Trigger::Repeat: return "Repeat";
        case Trigger::TweenEnd: return "TweenEnd";
        case Trigger::Frame: return "Frame";
        case Trigger::Enter: return "Enter";
        case Trigger::Exit: return "Exit";
    }
    return "?";
}

const char* effectName(Effect e) {
    switch (e) {
        case Effect::None: return "None";
        case Effect::CrossFade: return "CrossFade";
        case Effect::SlideLeft: return "SlideLeft";
        case Effect::SlideRight: return "SlideRight";
        case Effect::SlideUp: return "SlideUp";
        case Effect::SlideDown: return "SlideDown";
        case Effect::FromTop: return "FromTop";
        case Effect::FromBottom: return "FromBottom";
        case Effect::FromRight: return "FromRight";
        case Effect::ZoomOutInFade: return "ZoomOutInFade";
    }
    return "?";
}

}  // namespace

namespace qv {
// gtest finds PrintTo by argument-dependent lookup, so the overload stands in the namespace of the
// type and not among the helpers above.
static void PrintTo(Effect e, std::ostream* os) { *os << effectName(e); }
}  // namespace qv

namespace {

void PrintTo(Trigger t, std::ostream* os) { *os << triggerName(t); }

// Fixture for all tests here: five registered Probe scenes sharing one log. Tests set hooks first,
// then call start(), trigger changes and advance time by hand with engine.step(), so every moment
// checked is exact.
class Scenes : public ::testing::Test {
protected:
    Scenes() {
        // Each factory captures the fixture and runs when a scene is built by a change or a
        // preload, which is when "load" gets logged.
        for (const char* n : {"A", "B", "C", "D", "P"})
            engine.registry().add(n, [this] { return std::make_unique<Probe>(s); });
    }

    qv::SceneManager& sm() { return engine.scenes(); }
    // The unchecked cast holds because only Probes are registered. Ask again after a change
    // instead of keeping the pointer: a scene removed and shown again is a different object.
    Probe* probe(const std::string& n) { return static_cast<Probe*>(sm().scene(n)); }
    Log& log() { return s.log; }
    // Replaces any earlier hook under the same key. The key must match the logged text exactly,
    // such as "B.enter"; a misspelt one is silently ignored. A hook for the first scene's create
    // has to be set before start().
    void on(const std::string& hook, std::function<void(Probe&)> fn) { s.hooks[hook] = std::move(fn); }

    // Show a first scene and clear the log.
    void start(const std::string& n = "A") {
        ASSERT_TRUE(sm().change(n));
        ASSERT_EQ(sm().current(), n);
        // Drops "A.load", "A.create" and "A.enter", so the logs expected in the tests begin with
        // the change under test. Hooks stay registered.
        s.log.clear();
        s.input.clear();
    }
    long count(const std::string& e) const { return std::count(s.log.begin(), s.log.end(), e); }
    bool logged(const std::string& e) const { return count(e) > 0; }

    // The scene whose callback `runFrom` uses: A, or B for an enter.
    static std::string subject(Trigger t) { return t == Trigger::Enter ? "B" : "A"; }

    // Run `fn` once from the given kind of callback (A showing; exit: A's during a change to B;
    // enter: B's after that change) and let it happen.
    void runFrom(Trigger t, std::function<void()> fn) {
        // Shared through a pointer because the callback is copied into std::function objects; a
        // flag held by value would be separate in each copy. It matters for repeat timers and
        // frame listeners, which call again and again. fn often captures a test's locals by
        // reference, and the flag also stops later calls from touching them.
        auto done = std::make_shared<bool>(false);
        auto once = [fn, done] {
            if (*done) return;
            *done = true;
            // The flag is set before this call, so a change made by fn that leads back into the
            // same callback does not run it twice.
            fn();
        };
        Probe* a = probe("A");
        ASSERT_NE(a, nullptr);
        switch (t) {
            case Trigger::Tap:
                // Takes the place of the Probe's own tap handler, so "A.tap" is not recorded here.
                // Returning true claims the tap.
                a->spot->onTap = [once](const qv::Tap&) {
                    once();
                    return true;
                };
                engine.input().tap(100, 100);
                engine.step(1);
                break;
            case Trigger::Timer:
                a->after(50, once);
                // Goes past the timer's 50, so it fires within this step. The repeat case steps 30
                // for a period of 20: due once, at 20, and not yet at 40.
                engine.step(60);
                break;
            case Trigger::Repeat:
                a->every(20, once);
                engine.step(30);
                break;
            case Trigger::TweenEnd: {
                qv::TweenParams p;
                p.time = 50;
                p.x = 10;
                p.onComplete = once;
                engine.tween(a->pic, p);
                engine.step(60);
                break;
            }
            case Trigger::Frame:
                a->onFrame(once);
                engine.step(20);
                break;
            case Trigger::Enter:
                // The change is asked for outside any callback and has no effect time, so B.enter,
                // and fn with it, runs before change() returns. By then B is the current scene,
                // hence subject() answering B.
                on("B.enter", [once](Probe&) { once(); });
                sm().change("B");
                break;
            case Trigger::Exit:
                // A's exit runs before B is built, so fn sees A still current while the change to
                // B is already under way.
                on("A.exit", [once](Probe&) { once(); });
                sm().change("B");
                break;
        }
    }

    Shared s;  // outlives the engine and its scenes
    qv::Engine engine;
};

// ---------------------------------------------------------------- order of a change

TEST_F(Scenes, ChangeRunsExitLoadCreateThenEnterWhenTheEffectEnds) {
    s.removePrevious = true;
    start();
    engine.step(100);
    ASSERT_TRUE(sm().change("B", Effect::CrossFade, 400));
    // The call itself runs exit, load and create; only enter waits for the effect. current()
    // already names B although its enter is still to come.
    EXPECT_EQ(log(), (Log{"A.exit", "B.load", "B.create"}));
    EXPECT_TRUE(sm().changing());
    EXPECT_EQ(sm().current(), "B");

    engine.step(200);  // both views alive and shown through the effect
    ASSERT_EQ(sm().layer().size(), 2u);
    ASSERT_NE(probe("A"), nullptr);
    EXPECT_TRUE(probe("A")->view().visible);
    EXPECT_TRUE(probe("B")->view().visible);

    // 200 + 199 = 399, one short of the effect's 400; the following step of 2 crosses the end.
    engine.step(199);
    EXPECT_FALSE(logged("B.enter"));
    EXPECT_TRUE(sm().changing());

    engine.step(2);
    // B's enter asks for A's removal, and A's destroy is logged after that enter. A's view was
    // needed up to here because the effect still showed it.
    EXPECT_EQ(log(), (Log{"A.exit", "B.load", "B.create", "B.enter", "A.destroy"}));
    EXPECT_FALSE(sm().changing());
    EXPECT_FALSE(sm().isLoaded("A"));
    EXPECT_EQ(sm().loaded(), Log{"B"});
    EXPECT_EQ(sm().layer().size(), 1u);
}

TEST_F(Scenes, EffectNoneRunsTheWholeChangeAtOnce) {
    s.removePrevious = true;
    start();
    // The 500 is ignored for Effect::None: the whole sequence is done with no step at all.
    ASSERT_TRUE(sm().change("B", Effect::None, 500));
    EXPECT_EQ(log(), (Log{"A.exit", "B.load", "B.create", "B.enter", "A.destroy"}));
    EXPECT_FALSE(sm().changing());
}

TEST_F(Scenes, WhatTheNewSceneSetsInCreateOutlivesTheOldExit) {
    on("A.create", [&](Probe&) { s.arrows = "A"; });
    // Clears the shared value that B's create then sets. If create ran before the old scene's
    // exit, the final value would be empty instead of "B".
    on("A.exit", [&](Probe&) { s.arrows.clear(); });
    on("B.create", [&](Probe&) { s.arrows = "B"; });
    start();
    EXPECT_EQ(s.arrows, "A");
    sm().change("B", Effect::SlideLeft, 300);
    engine.step(400);
    EXPECT_EQ(s.arrows, "B");
}

TEST_F(Scenes, ComingBackToARemovedSceneBuildsItAnew) {
    s.removePrevious = true;
    start();
    probe("A")->state = 7;
    sm().change("B");
    sm().change("A");
    // Each enter removes the scene before it, so A is loaded a second time and B is destroyed in
    // turn.
    EXPECT_EQ(log(), (Log{"A.exit", "B.load", "B.create", "B.enter", "A.destroy", "B.exit", "A.load",
                          "A.create", "A.enter", "B.destroy"}));
    EXPECT_EQ(probe("A")->state, 0);
}

TEST_F(Scenes, ComingBackToASceneStillLoadedRunsOnlyItsEnter) {
    start();
    probe("A")->state = 7;
    sm().change("B");
    sm().change("A");
    // removePrevious is off here, so both scenes stay loaded and A needs neither load nor create.
    // Leaving a scene hides its view without destroying it.
    EXPECT_EQ(log(), (Log{"A.exit", "B.load", "B.create", "B.enter", "B.exit", "A.enter"}));
    EXPECT_EQ(probe("A")->state, 7);
    EXPECT_TRUE(probe("A")->view().visible);
    EXPECT_FALSE(probe("B")->view().visible);
}

TEST_F(Scenes, PreviousNamesTheSceneShownBefore) {
    EXPECT_EQ(sm().previous(), "");
    start();
    EXPECT_EQ(sm().previous(), "");
    sm().change("B", Effect::CrossFade, 100);
    EXPECT_EQ(sm().previous(), "A");  // already during the change
    engine.step(200);
    // Preloading P between two changes must not count as showing it: the next previous() is still
    // B.
    sm().preload("P");
    sm().change("C");
    EXPECT_EQ(sm().previous(), "B");
    sm().change("B");
    EXPECT_EQ(sm().previous(), "C");
}

TEST_F(Scenes, PreviousNamesASceneThatRemovedItselfOnExit) {
    on("A.exit", [&](Probe&) { sm().remove("A"); });
    start();
    sm().change("B");
    // A's destroy comes directly after its exit, before B is loaded. previous() keeps the name all
    // the same, so a name it returns need not belong to a loaded scene.
    EXPECT_EQ(log(), (Log{"A.exit", "A.destroy", "B.load", "B.create", "B.enter"}));
    EXPECT_EQ(sm().current(), "B");
    EXPECT_EQ(sm().previous(), "A");
}

// ---------------------------------------------------------------- preloading

TEST_F(Scenes, PreloadBuildsAHiddenViewThatTakesNoInputAndTheChangeRunsOnlyEnter) {
    start();
    ASSERT_TRUE(sm().preload("P"));
    EXPECT_EQ(log(), (Log{"P.load", "P.create"}));
    EXPECT_EQ(sm().current(), "A");
    ASSERT_TRUE(sm().isLoaded("P"));
    EXPECT_FALSE(probe("P")->view().visible);
    EXPECT_EQ(sm().layer().size(), 2u);

    // P's hotspot lies above A's, yet only A hears the tap.
    engine.input().tap(100, 100);
    engine.step(1);
    EXPECT_EQ(s.input, (Log{"A.began", "A.ended", "A.tap"}));

    ASSERT_TRUE(sm().preload("P"));  // loaded already: nothing
    EXPECT_EQ(log(), (Log{"P.load", "P.create"}));
    EXPECT_EQ(sm().layer().size(), 2u);

    sm().change("P", Effect::CrossFade, 200);
    engine.step(250);
    // The first two entries are left from the preload. The change adds only A's exit and P's
    // enter, using the view already built.
    EXPECT_EQ(log(), (Log{"P.load", "P.create", "A.exit", "P.enter"}));
    EXPECT_TRUE(probe("P")->view().visible);
}

TEST_F(Scenes, PreloadedSceneStaysLoadedUntilEnteredAndLeft) {
    s.removePrevious = true;
    start();
    sm().preload("P");
    sm().change("B");
    sm().change("C");
    EXPECT_EQ(sm().previous(), "B");
    // B's enter removed A and C's enter removed B, but P was never the previous scene and so
    // survived. The list is in loading order, not alphabetical: P came before C.
    EXPECT_EQ(sm().loaded(), (Log{"P", "C"}));

    sm().change("P");
    EXPECT_EQ(count("P.load"), 1);
    // P's enter has removed C. From now on P is treated like any other scene, and the next change
    // removes it.
    EXPECT_EQ(sm().loaded(), Log{"P"});

    sm().change("A");
    EXPECT_TRUE(logged("P.destroy"));
    EXPECT_EQ(sm().loaded(), Log{"A"});
}

TEST_F(Scenes, RemoveAllButCurrentLeavesOnlyTheCurrentScene) {
    start();
    sm().change("B");  // A stays loaded
    sm().preload("P");
    log().clear();
    sm().removeAllButCurrent();
    // Covers both a scene that was shown earlier and one that was only preloaded, destroyed in the
    // order they were loaded.
    EXPECT_EQ(log(), (Log{"A.destroy", "P.destroy"}));
    EXPECT_EQ(sm().loaded(), Log{"B"});
    EXPECT_EQ(sm().current(), "B");
    EXPECT_EQ(sm().layer().size(), 1u);
}

// ---------------------------------------------------------------- changes asked for in callbacks

struct CallbackRow {
    Trigger trigger;
    Log expected;
};
// Prints just the trigger, which is enough to identify a row in a failure message.
void PrintTo(const CallbackRow& r, std::ostream* os) { *os << triggerName(r.trigger); }

class SceneCallbacks : public Scenes, public ::testing::WithParamInterface<CallbackRow> {};

TEST_P(SceneCallbacks, ChangeStartsAfterTheCallbackReturns) {
    start();
    bool accepted = false;
    std::string seen;
    runFrom(GetParam().trigger, [&] {
        accepted = sm().change("C");
        // Recorded inside the callback: the name alone means that C is neither current nor loaded
        // yet, while a "+C" suffix would show that the change had begun too early.
        seen = sm().current() + (sm().isLoaded("C") ? "+C" : "");
        log().push_back("asked");
    });
    engine.step(1);
    EXPECT_TRUE(accepted);
    // change() has already returned true, though at that moment the request was only waiting.
    EXPECT_EQ(seen, subject(GetParam().trigger));
    EXPECT_EQ(log(), GetParam().expected);
    EXPECT_EQ(sm().current(), "C");
    EXPECT_FALSE(sm().changing());
}

// Shared by the five kinds in which A is current and no change is running: the marker comes first,
// then the complete change from A to C.
const Log kAskedInA{"asked", "A.exit", "C.load", "C.create", "C.enter"};

INSTANTIATE_TEST_SUITE_P(
    Kinds, SceneCallbacks,
    ::testing::Values(
        CallbackRow{Trigger::Tap, kAskedInA}, CallbackRow{Trigger::Timer, kAskedInA},
        CallbackRow{Trigger::Repeat, kAskedInA}, CallbackRow{Trigger::TweenEnd, kAskedInA},
        CallbackRow{Trigger::Frame, kAskedInA},
        CallbackRow{Trigger::Enter,
                    {"A.exit", "B.load", "B.create", "B.enter", "asked", "B.exit", "C.load", "C.create", "C.enter"}},
        CallbackRow{Trigger::Exit,
                    {"A.exit", "asked", "B.load", "B.create", "B.enter", "B.exit", "C.load", "C.create", "C.enter"}}),
    [](const auto& row) { return std::string(triggerName(row.param.trigger)); });

TEST_F(Scenes, ChangesAskedDuringAChangeWaitForItsEnterAndOnlyTheLastStarts) {
    start();
    engine.step(100);
    sm().change("B", Effect::CrossFade, 500);
    // Falls due 100 into the effect and is the first request to wait. The one for D, made at 300,
    // takes its place, which is why C is never loaded.
    engine.after(100, [&] { sm().change("C"); });
    engine.step(300);
    sm().change("D", Effect::SlideLeft, 100);  // outside any callback: waits as well
    EXPECT_EQ(log(), (Log{"A.exit", "B.load", "B.create"}));
    EXPECT_EQ(sm().current(), "B");

    // 300 + 199 = 499 of 500: the waiting request has not cut the effect short.
    engine.step(199);
    EXPECT_EQ(log(), (Log{"A.exit", "B.load", "B.create"}));

    engine.step(2);
    // D's exit, load and create phase follows B.enter within the same step, so changing() is true
    // again at once, now for D's own effect of 100.
    EXPECT_EQ(log(), (Log{"A.exit", "B.load", "B.create", "B.enter", "B.exit", "D.load", "D.create"}));
    EXPECT_EQ(sm().current(), "D");
    EXPECT_TRUE(sm().changing());

    engine.step(100);
    EXPECT_TRUE(logged("D.enter"));
    EXPECT_FALSE(sm().isLoaded("C"));
    EXPECT_FALSE(sm().changing());
}

// ---------------------------------------------------------------- input during a change

class ScenesWithOverlay : public Scenes {
protected:
    // A button above the scene layer, made once the engine runs.
    void addOverlay(double left, double top, double w, double h) {
        // Added to the stage itself, outside the scene layer, so scene changes neither hide nor
        // block it. It is the first to hear a touch, and its handlers return false to let the
        // touch go on to the scene below.
        overlay = engine.stage().group();
        button = overlay->hotspot(left, top, w, h, "button");
        button->onTouch = [this](const qv::Touch& t) {
            s.input.push_back(std::string("overlay.") + phaseName(t.phase));
            return false;
        };
        button->onTap = [this](const qv::Tap&) {
            s.input.push_back("overlay.tap");
            return false;
        };
    }
    qv::Ref<qv::Group> overlay;
    qv::Ref<qv::Rect> button;
};

TEST_F(ScenesWithOverlay, DuringAChangeOnlyObjectsOutsideTheScenesTakeInput) {
    start();
    addOverlay(400, 0, 80, 80);
    sm().change("B", Effect::CrossFade, 500);
    engine.step(100);

    engine.input().tap(100, 100);  // on both scenes' hotspots
    engine.input().press(120, 100);
    engine.input().move(150, 120);
    engine.input().release(150, 120);
    engine.input().tap(440, 40);  // on the overlay
    engine.step(1);
    // Both scenes' views are visible during the effect, yet neither logs the tap or the separate
    // press, move and release.
    EXPECT_EQ(s.input, (Log{"overlay.began", "overlay.ended", "overlay.tap"}));

    // 100 + 1 + 400 = 501 passes the effect's 500, so B has entered and takes input normally.
    engine.step(400);
    ASSERT_TRUE(logged("B.enter"));
    s.input.clear();
    engine.input().tap(100, 100);
    engine.step(1);
    EXPECT_EQ(s.input, (Log{"B.began", "B.ended", "B.tap"}));
}

TEST_F(ScenesWithOverlay, TapAfterATouchThatStartedAChangeIsDropped) {
    start();
    addOverlay(0, 0, 480, 320);
    button->onTouch = nullptr;  // touches pass through to the scene
    Probe* a = probe("A");
    // Copied before the assignment below, because the new handler calls the original to keep
    // logging "A.began" and "A.ended".
    auto plain = a->spot->onTouch;
    a->spot->onTouch = [&, plain](const qv::Touch& t) {
        plain(t);
        // The change starts between the end of the touch and the tap that would follow from it,
        // and that tap is then dropped for every object.
        if (t.phase == qv::TouchPhase::Ended) sm().change("B", Effect::CrossFade, 500);
        return true;
    };

    engine.input().tap(100, 100);
    engine.step(1);
    EXPECT_TRUE(sm().changing());
    EXPECT_EQ(s.input, (Log{"A.began", "A.ended"}));  // no tap, not even for the overlay

    engine.input().tap(100, 100);  // a fresh tap during the change reaches the overlay only
    engine.step(1);
    // The overlay has no touch handler in this test, so the second tap adds only its tap entry.
    EXPECT_EQ(s.input, (Log{"A.began", "A.ended", "overlay.tap"}));
}

// A finger held down while a timer changes the scene: the rest of that touch reaches no scene,
// only the layers above them; the next touch reaches the new scene.
TEST_F(ScenesWithOverlay, TouchBegunBeforeAChangeNeverReachesTheNextScene) {
    start();
    addOverlay(0, 0, 480, 320);
    engine.input().press(100, 100);
    engine.step(1);
    engine.after(qv::kEngineOwned, 10, [this] { sm().change("B", Effect::CrossFade, 500); });
    // Covers the timer at 10 and the effect of 500, so the finger is still down when B enters.
    engine.step(600);
    ASSERT_TRUE(logged("B.enter"));
    engine.input().move(110, 100);
    engine.input().release(110, 100);
    engine.step(1);
    // A hears the press but not the end of the touch, and B hears nothing of it although it is
    // current by the time of the move. No tap follows the release either.
    EXPECT_EQ(s.input, (Log{"overlay.began", "A.began", "overlay.moved", "overlay.ended"}));

    s.input.clear();
    engine.input().tap(100, 100);
    engine.step(1);
    EXPECT_EQ(s.input, (Log{"overlay.began", "B.began", "overlay.ended", "B.ended", "overlay.tap", "B.tap"}));
}

// ---------------------------------------------------------------- refused names

TEST_F(Scenes, UnknownOrEmptyNamesAreRefusedWithAConsoleLine) {
    EXPECT_TRUE(engine.registry().has("A"));
    EXPECT_FALSE(engine.registry().has(""));
    EXPECT_EQ(engine.registry().make("Nowhere"), nullptr);
    EXPECT_EQ(engine.registry().names(), (Log{"A", "B", "C", "D", "P"}));

    start();
    // Compared after each round: a refused name must not count as a request.
    const auto requests = sm().requests();
    ConsoleCapture console;
    // Two names times two calls give four rounds. Each clears the captured lines first, so the
    // check for exactly one line applies to that round alone.
    for (const std::string name : {"", "Nowhere"}) {
        for (const bool preload : {false, true}) {
            SCOPED_TRACE("\"" + name + "\"" + (preload ? " preload" : " change"));
            console.lines.clear();
            EXPECT_FALSE(preload ? sm().preload(name) : sm().change(name, Effect::CrossFade, 300));
            // Longer than the requested effect of 300, so a change begun by mistake would have run
            // to its end and shown up in the checks below.
            engine.step(400);
            ASSERT_EQ(console.lines.size(), 1u);
            EXPECT_NE(console.lines[0].find("\"" + name + "\""), std::string::npos) << console.lines[0];
            EXPECT_EQ(sm().current(), "A");
            EXPECT_EQ(sm().loaded(), Log{"A"});
            EXPECT_FALSE(sm().changing());
            EXPECT_EQ(sm().requests(), requests);
            EXPECT_EQ(log(), Log{});
        }
    }
}

// ---------------------------------------------------------------- removal

TEST_F(Scenes, RemovedSceneLeavesNoTimerTweenOrFrameListenerBehind) {
    s.removePrevious = true;
    start();
    Probe* a = probe("A");
    // Makes a callback that logs the given text, so anything still firing after the removal is
    // named in the log.
    auto mark = [this](std::string what) { return [this, what] { log().push_back(what); }; };
    a->after(300, mark("A.timer"));
    a->every(100, mark("A.every"));
    qv::TweenParams fade;
    fade.time = 500;
    fade.alpha = 0;
    fade.onComplete = mark("A.faded");
    engine.tween(a->pic, fade);
    // Waits until 400 and ends at 500, so at the removal it is a tween that has not yet begun
    // moving, unlike the fade, which is part way.
    qv::TweenParams later;
    later.delay = 400;
    later.time = 100;
    later.x = 50;
    later.onComplete = mark("A.moved");
    engine.tween(a->pic, later);
    a->onFrame(mark("A.frame"));
    // Sets a timer while A is already leaving; it must vanish with A just like the earlier ones.
    on("A.exit", [mark](Probe& self) { self.after(50, mark("A.exit timer")); });
    engine.after(400, mark("run-wide timer"));

    engine.step(150);
    // The repeat timer fired at 100 and is next due at 200, so 150 gives exactly one entry and
    // proves the callbacks were live before the removal.
    EXPECT_EQ(count("A.every"), 1);
    EXPECT_GT(count("A.frame"), 0);
    log().clear();

    sm().change("B");
    EXPECT_FALSE(sm().isLoaded("A"));
    engine.step(1000);
    // Time is now 1150, beyond everything A had scheduled, the latest at 500. Only the timer not
    // owned by A, due at 400, has fired.
    EXPECT_EQ(log(), (Log{"A.exit", "B.load", "B.create", "B.enter", "A.destroy", "run-wide timer"}));
    EXPECT_EQ(engine.liveTimers(), 0u);
    EXPECT_EQ(engine.liveTweens(), 0u);
}

class SceneSelfRemoval : public Scenes, public ::testing::WithParamInterface<Trigger> {};

TEST_P(SceneSelfRemoval, SceneRemovesItselfAndAsksForAChange) {
    start();
    const std::string me = subject(GetParam());
    runFrom(GetParam(), [this, me] {
        // Fetched before the removal is asked for. The pointer stays valid only until the callback
        // returns.
        Probe* self = probe(me);
        sm().remove(me);
        self->state = 1;  // still usable until the callback is over, its view too
        self->view().picture("late.png", 10, 10);
        // A scene being removed accepts no new timer: the handle that comes back is not pending,
        // and "late timer" must not turn up in the log.
        EXPECT_FALSE(self->after(10, [this] { log().push_back("late timer"); }).pending());
        log().push_back("gone " + self->name());
        sm().change("C");
    });
    engine.step(1);
    // Exactly one destroy, though the scene is both removed by itself and left by the change to C.
    EXPECT_EQ(count(me + ".destroy"), 1);
    EXPECT_TRUE(logged("gone " + me));
    EXPECT_FALSE(sm().isLoaded(me));
    EXPECT_EQ(sm().current(), "C");
    EXPECT_TRUE(logged("C.enter"));

    // Stepping well past the refused timer's 10 must add nothing to the log, not even from a
    // repeat timer or frame listener that triggered the removal.
    const Log before = log();
    engine.step(1000);
    EXPECT_EQ(log(), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SceneSelfRemoval,
                         ::testing::Values(Trigger::Tap, Trigger::Timer, Trigger::Repeat, Trigger::TweenEnd,
                                           Trigger::Frame, Trigger::Enter, Trigger::Exit),
                         [](const auto& row) { return std::string(triggerName(row.param)); });

// ---------------------------------------------------------------- effects

class SceneEffects : public Scenes, public ::testing::WithParamInterface<Effect> {};

TEST_P(SceneEffects, EnterComesAtTheEndAndTheNewViewIsLeftPlain) {
    start();
    engine.step(100);
    ASSERT_TRUE(sm().change("B", GetParam(), 310));
    // With None, enter has already run inside change(). The other effects are checked at 309 and
    // 311, either side of 310.
    if (GetParam() != Effect::None) {
        engine.step(309);
        EXPECT_FALSE(logged("B.enter"));
        EXPECT_TRUE(sm().changing());
        engine.step(2);
    }
    EXPECT_TRUE(logged("B.enter"));
    EXPECT_FALSE(sm().changing());
    const qv::Group& v = probe("B")->view();
    // Compared exactly, not with a tolerance: the end of an effect must set the final values, not
    // leave the last interpolated ones.
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.xScale, 1);
    EXPECT_EQ(v.yScale, 1);
    EXPECT_EQ(v.alpha, 1);
    EXPECT_TRUE(v.visible);
    EXPECT_FALSE(probe("A")->view().visible);
}


INSTANTIATE_TEST_SUITE_P(All, SceneEffects,
                         ::testing::Values(Effect::None, Effect::CrossFade, Effect::SlideLeft, Effect::SlideRight,
                                           Effect::SlideUp, Effect::SlideDown, Effect::FromTop, Effect::FromBottom,
                                           Effect::FromRight, Effect::ZoomOutInFade),
                         [](const auto& row) { return std::string(effectName(row.param)); });

TEST_F(Scenes, EffectsPartWayThrough) {
    struct Row {
        Effect effect;
        double at;  // share of the effect's time
        std::function<void(const qv::Group& from, const qv::Group& to)> check;
    };
    const Row rows[] = {
        {Effect::CrossFade, 0.5,
         [](const qv::Group& from, const qv::Group& to) {
             EXPECT_NEAR(from.alpha, 0.5, 1e-6);
             EXPECT_NEAR(to.alpha, 0.5, 1e-6);
         }},
        {Effect::SlideLeft, 0.5,
         [](const qv::Group& from, const qv::Group& to) {
             // The stage is 480 wide: half way, the new view has come from 480 to 240 and the old
             // one has gone from 0 to -240.
             EXPECT_NEAR(to.x, 240, 1e-6);
             EXPECT_NEAR(from.x, -240, 1e-6);
         }},
        {Effect::FromTop, 0.5,
         [](const qv::Group& from, const qv::Group& to) {
             // Only the new view moves here: from -320 it has reached -160 at half time, while the
             // old one stays in place.
             EXPECT_EQ(from.y, 0);
             EXPECT_NEAR(to.y, -160, 1e-6);
         }},
        {Effect::ZoomOutInFade, 0.25,
         [](const qv::Group& from, const qv::Group& to) {
             // At a quarter of the time the old view is already half gone and the new one still
             // fully transparent. Scaling 480 x 320 by 0.5 about its centre leaves margins of 480
             // * 0.25 = 120 and 320 * 0.25 = 80.
             EXPECT_NEAR(from.xScale, 0.5, 1e-6);
             EXPECT_NEAR(from.alpha, 0.5, 1e-6);
             EXPECT_NEAR(from.x, 120, 1e-6);  // zooms about the centre
             EXPECT_NEAR(from.y, 80, 1e-6);
             EXPECT_EQ(to.alpha, 0);
         }},
    };
    start();
    engine.step(100);
    for (const Row& r : rows) {
        SCOPED_TRACE(effectName(r.effect));
        // The rows alternate between A and B, and both stay loaded. Each row therefore also
        // depends on the effect before it having restored the positions, scale and alpha of the
        // views it reuses.
        const std::string from = sm().current(), to = from == "A" ? "B" : "A";
        sm().change(to, r.effect, 600);
        engine.step(600 * r.at);  // whole frames
        ASSERT_TRUE(sm().changing());
        r.check(probe(from)->view(), probe(to)->view());
        const qv::Group& layer = sm().layer();
        // From the second row on, the target may be the view created first, so a change has to
        // raise it above the other.
        EXPECT_EQ(&layer.at(layer.size() - 1), &probe(to)->view());  // the new view on top
        // Finishes the effect before the next row; otherwise the next change would only wait and
        // its check would look at the wrong moment.
        engine.step(600);
        ASSERT_FALSE(sm().changing());
    }
}

}  // namespace

/*
 * Checks how Input turns presses, moves, releases and taps into calls of the onTouch and onTap
 * handlers of display objects. A test places named rectangles, feeds gestures to Input, calls
 * engine.step(0) and compares a log of handler calls with the expected order. Objects made later
 * lie above earlier ones, and a handler's return value decides whether those below are asked too.
 * The first tests cover dispatch order and hit areas, the next moves, focus and several fingers,
 * then handlers that change the scene while it is being dispatched. The last ones cover the
 * queries that list live spots and place their labels.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace qv {
namespace {

using Log = std::vector<std::string>;

// The switch has no default, so a compiler can warn when a phase is added. The "?" covers a value
// outside the enum.
const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

// Objects on a layer above the scenes; handlers write "name:phase" / "name:tap" to `log`.
class InputTest : public ::testing::Test {
protected:
    // The engine must stay declared before input and layer, since both are initialised from it.
    Engine engine;
    Input& input = engine.input();
    Ref<Group> layer = engine.stage().group();
    Log log;

    // Takes the top-left corner, not the centre. The spot takes no input until a test gives it a
    // handler, and each new spot lies above the earlier ones.
    Ref<Rect> spot(const std::string& label, double left, double top, double w, double h) {
        Ref<Rect> r = layer->rect(left, top, w, h);
        r->name = label;
        return r;
    }
    // With handled false the handler still logs the event but passes it on to the next object
    // below.
    void logTouches(DisplayObject& o, bool handled = true) {
        o.onTouch = [this, &o, handled](const Touch& t) {
            log.push_back(o.name + ":" + phaseName(t.phase));
            return handled;
        };
    }
    void logTaps(DisplayObject& o, bool handled = true) {
        o.onTap = [this, &o, handled](const Tap&) {
            log.push_back(o.name + ":tap");
            return handled;
        };
    }
    void logBoth(DisplayObject& o, bool handled = true) {
        logTouches(o, handled);
        logTaps(o, handled);
    }
    // Touch handler that takes the focus on began.
    void holdFocus(DisplayObject& o) {
        o.onTouch = [this, &o](const Touch& t) {
            log.push_back(o.name + ":" + phaseName(t.phase));
            // Focus is asked for from inside the began call and for that finger only, so the later
            // phases of the same touch come here.
            if (t.phase == TouchPhase::Began) input.setFocus(&o, t.finger);
            return true;
        };
    }
    // Hands over the log and leaves it empty, so each check sees only what happened since the last
    // one.
    Log take() { return std::exchange(log, {}); }
    Log tapAt(double x, double y) {
        input.tap(x, y);
        // A step of zero time delivers the gesture without moving any clock.
        engine.step(0);
        return take();
    }
};

// ---------------------------------------------------------------- dispatch order

TEST_F(InputTest, TopMostFirstUntilAHandlerReturnsTrue) {
    struct Case {
        bool topHandles, midHandles;
        Log reached;  // per phase, top-most first
    };
    const Case cases[] = {
        {true, true, {"top"}},
        {false, true, {"top", "mid"}},
        {false, false, {"top", "mid", "low"}},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so rectangles of earlier cases do not lie underneath.
        Engine e;
        Ref<Group> g = e.stage().group();
        Log got;
        // The local Ref is dropped on return, but the rectangle lives on in its group and still
        // gets events.
        auto make = [&](const char* label, bool handles) {
            Ref<Rect> r = g->rect(0, 0, 100, 100);
            r->onTouch = [&got, label, handles](const Touch& t) {
                got.push_back(std::string(label) + ":" + phaseName(t.phase));
                return handles;
            };
            r->onTap = [&got, label, handles](const Tap&) {
                got.push_back(std::string(label) + ":tap");
                return handles;
            };
        };
        // Creation order is stacking order, so "top" has to be made last.
        make("low", true);
        make("mid", c.midHandles);
        make("top", c.topHandles);
        e.input().tap(50, 50);
        e.step(0);
        Log want;
        // Every object reached gets one phase before the next phase starts. For the second case
        // that is top:began, mid:began, top:ended, mid:ended, top:tap, mid:tap.
        for (const char* phase : {"began", "ended", "tap"})
            for (const std::string& who : c.reached) want.push_back(who + ":" + phase);
        EXPECT_EQ(got, want);
    }
}

TEST_F(InputTest, EachHandlerKindSeesOnlyItsEventsAndBareObjectsLetInputThrough) {
    // The toucher lies under both others, so it gets its phases only if objects without a touch
    // handler are passed over.
    auto toucher = spot("toucher", 0, 0, 100, 100);
    auto tapper = spot("tapper", 0, 0, 100, 100);
    auto bare = spot("bare", 0, 0, 100, 100);  // top-most, no handlers
    logTouches(*toucher);
    logTaps(*tapper);

    EXPECT_EQ(tapAt(50, 50), (Log{"toucher:began", "toucher:ended", "tapper:tap"}));

    std::vector<Ref<DisplayObject>> hits;
    // The flag chooses the kind of handler looked for: true for taps, false for touches. The
    // second call reuses the vector and still finds one entry, so the old content must be
    // replaced.
    input.candidates({50, 50}, true, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].get(), tapper.get());
    input.candidates({50, 50}, false, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].get(), toucher.get());
}

TEST_F(InputTest, QuickTapGivesBeganEndedThenTap) {
    auto r = spot("r", 10, 10, 50, 50);
    std::vector<Touch> touches;
    std::vector<Tap> taps;
    r->onTouch = [&](const Touch& t) {
        touches.push_back(t);
        return true;
    };
    r->onTap = [&](const Tap& t) {
        taps.push_back(t);
        EXPECT_EQ(touches.size(), 2u);  // the tap comes after both phases
        return true;
    };
    input.tap(20, 30);
    engine.step(0);

    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
    for (const Touch& t : touches) {
        EXPECT_EQ(t.target, r.get());
        // No finger was named in the call, so this is the default one.
        EXPECT_EQ(t.finger, 1);
        EXPECT_EQ(t.x, 20);
        EXPECT_EQ(t.yStart, 30);
    }
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].target, r.get());
    EXPECT_EQ(taps[0].x, 20);
    EXPECT_EQ(taps[0].y, 30);
    EXPECT_EQ(input.fingersDown(), 0u);
}

// ---------------------------------------------------------------- hit rules

TEST_F(InputTest, HitRulesForVisibilityAlphaAndHitTestable) {
    enum class Parent { Plain, Hidden, Transparent };
    struct Case {
        const char* what;
        bool visible;
        double alpha;
        bool hitTestable;
        Parent parent;
        bool hit;
    };
    // The rules in this table: hitTestable overrides the object's own visible and alpha, and also
    // a group with alpha 0, but not a hidden group. Without it, any of these blocks the hit, while
    // an alpha of 0.01 still counts as shown.
    const Case cases[] = {
        {"shown", true, 1, false, Parent::Plain, true},
        {"shown, hitTestable", true, 1, true, Parent::Plain, true},
        {"shown, faint", true, 0.01, false, Parent::Plain, true},
        {"hidden", false, 1, false, Parent::Plain, false},
        {"alpha 0", true, 0, false, Parent::Plain, false},
        {"hidden, hitTestable", false, 1, true, Parent::Plain, true},
        {"alpha 0, hitTestable", true, 0, true, Parent::Plain, true},
        {"in hidden group", true, 1, false, Parent::Hidden, false},
        {"hitTestable in hidden group", false, 1, true, Parent::Hidden, false},
        {"shown hitTestable in hidden group", true, 1, true, Parent::Hidden, false},
        {"in alpha-0 group", true, 1, false, Parent::Transparent, false},
        {"hitTestable in alpha-0 group", true, 1, true, Parent::Transparent, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        Ref<Group> g = e.stage().group();
        g->visible = c.parent != Parent::Hidden;
        g->alpha = c.parent == Parent::Transparent ? 0 : 1;
        Ref<Rect> r = g->rect(0, 0, 100, 100);
        r->visible = c.visible;
        r->alpha = c.alpha;
        r->hitTestable = c.hitTestable;
        int touches = 0, taps = 0;
        // Counts the call and returns true, as the counter is at least 1 by then.
        r->onTouch = [&](const Touch&) { return ++touches > 0; };
        r->onTap = [&](const Tap&) { return ++taps > 0; };
        e.input().tap(50, 50);
        e.step(0);
        // A tap brings two touch phases, began and ended, and one tap.
        EXPECT_EQ(touches, c.hit ? 2 : 0);
        EXPECT_EQ(taps, c.hit ? 1 : 0);
    }
}

TEST_F(InputTest, HotspotTakesInputWhileInvisible) {
    auto below = spot("below", 0, 0, 200, 200);
    logTaps(*below);
    // The hotspot lies above the larger spot, so a tap inside it must not reach "below", and a tap
    // outside it must.
    Ref<Rect> h = layer->hotspot(20, 20, 50, 50, "door");
    logTaps(*h);
    EXPECT_FALSE(h->visible);
    EXPECT_TRUE(h->hitTestable);
    EXPECT_EQ(tapAt(40, 40), (Log{"door:tap"}));
    EXPECT_EQ(tapAt(100, 100), (Log{"below:tap"}));
}

TEST_F(InputTest, ChildrenAreHitThroughTheirGroupsTransform) {
    Ref<Group> strip = layer->group();
    strip->x = -48;
    // With the strip moved by -48 the door covers screen x 446 to 466. A tap at 504, its centre
    // before the shift, has to miss.
    Ref<Rect> door = strip->rect(494, 150, 20, 20);  // centred at group x 504
    door->name = "door";
    logTaps(*door);
    Ref<Group> zoomed = layer->group();
    zoomed->x = 100;
    zoomed->y = 250;
    // Scaling works from the group's origin, so 10 points become 20 and the knob starts at the
    // group's own position.
    zoomed->xScale = zoomed->yScale = 2;
    Ref<Rect> knob = zoomed->rect(0, 0, 10, 10);  // screen 100..120 x 250..270
    knob->name = "knob";
    logTaps(*knob);

    const std::pair<Point, const char*> probes[] = {
        {{456, 160}, "door"}, {{504, 160}, nullptr}, {{447, 151}, "door"}, {{466, 160}, nullptr},
        {{119, 269}, "knob"}, {{105, 255}, "knob"},  {{121, 260}, nullptr}, {{95, 255}, nullptr},
    };
    for (const auto& [p, who] : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // A probe without a name expects an empty log, meaning that nothing took the tap.
        EXPECT_EQ(tapAt(p.x, p.y), who ? Log{std::string(who) + ":tap"} : Log{});
    }
}

TEST_F(InputTest, RightAndBottomEdgesLieOutside) {
    // Each pair shares an edge; the left and the upper spot are on top.
    auto right = spot("right", 100, 0, 100, 100);
    auto left = spot("left", 0, 0, 100, 100);
    auto lower = spot("lower", 300, 200, 100, 100);
    auto upper = spot("upper", 300, 100, 100, 100);
    for (auto* o : {right.get(), left.get(), lower.get(), upper.get()}) logTaps(*o);

    // An area includes its left and top edge and excludes its right and bottom one. At x 100 the
    // left spot is on top but ends there, so "right" takes the tap; at 99.999 "left" still does.
    // This way neighbours sharing an edge leave no gap and no overlap.
    const std::pair<Point, const char*> probes[] = {
        {{100, 50}, "right"},    {{99.999, 50}, "left"}, {{0, 50}, "left"},     {{200, 50}, nullptr},
        {{50, 0}, "left"},       {{50, 100}, nullptr},   {{350, 200}, "lower"}, {{350, 199.999}, "upper"},
        {{350, 100}, "upper"},   {{350, 300}, nullptr},  {{300, 150}, "upper"}, {{400, 150}, nullptr},
    };
    for (const auto& [p, who] : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(tapAt(p.x, p.y), who ? Log{std::string(who) + ":tap"} : Log{});
    }
}

TEST_F(InputTest, RotatedAreaIsHitInItsTurnedShape) {
    auto bar = spot("bar", 150, 90, 100, 20);  // centre (200, 100)
    bar->rotation = 90;                        // now covers x 190..210, y 50..150
    logTaps(*bar);
    // The points tell the turned bar from the unturned one: (200, 55) lies only in the turned
    // shape, (240, 100) only in the original one.
    const std::pair<Point, bool> probes[] = {
        {{200, 100}, true},  {{200, 55}, true},  {{205, 145}, true}, {{192, 60}, true},
        {{240, 100}, false}, {{160, 95}, false}, {{200, 45}, false}, {{200, 155}, false},
        {{215, 100}, false},
    };
    for (const auto& [p, hit] : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(tapAt(p.x, p.y), hit ? Log{"bar:tap"} : Log{});
    }
}

TEST_F(InputTest, HigherObjectWinsWhereTurnedAreasOverlap) {
    auto lowBar = spot("low", 50, 240, 100, 20);  // both centred at (100, 250)
    auto highBar = spot("high", 50, 240, 100, 20);
    // The bars cross like an X. Since y grows downwards, +45 degrees runs from upper left to lower
    // right, and (128, 278) lies on it, about 40 points from the centre and within the half length
    // of 50.
    lowBar->rotation = 45;
    highBar->rotation = -45;
    logTaps(*lowBar);
    logTaps(*highBar);
    EXPECT_EQ(tapAt(100, 250), (Log{"high:tap"}));
    EXPECT_EQ(tapAt(128, 278), (Log{"low:tap"}));   // along the low bar only
    EXPECT_EQ(tapAt(128, 222), (Log{"high:tap"}));  // along the high bar only
    // The point is 40 right of the centre, which is about 28 along and 28 across each bar, beyond
    // the half height of 10. It does lie inside the upright box around each bar, so testing that
    // box alone would give a false hit.
    EXPECT_EQ(tapAt(140, 250), (Log{}));            // inside neither turned box
}

// ---------------------------------------------------------------- moves, focus, fingers

TEST_F(InputTest, EachMoveIsItsOwnMovedPhase) {
    auto r = spot("r", 0, 0, 100, 100);
    logBoth(*r);
    input.press(50, 50);
    // Three moves arrive before a single step and must not be merged into one. The finger strays
    // less than 4 points in all, so the tap still follows.
    input.move(51, 50);
    input.move(52, 51);
    input.move(53, 52);
    input.release(53, 52);
    engine.step(0);
    EXPECT_EQ(take(), (Log{"r:began", "r:moved", "r:moved", "r:moved", "r:ended", "r:tap"}));
}

TEST_F(InputTest, TapOnlyWhileTheTouchStaysWithinTapSlop) {
    struct Case {
        std::vector<Point> path;  // offsets from the start; the release is at the last one
        double slop;
        bool tap;
    };
    // The slop is a straight distance and its limit counts as inside: (6, 8) is exactly 10 away
    // and taps, 10.5 does not. The farthest point of the path decides, not the release, so 30 out
    // and back fails at slop 10 but passes at 40.
    const Case cases[] = {
        {{}, 10, true},
        {{{10, 0}}, 10, true},
        {{{6, 8}}, 10, true},
        {{{10.5, 0}}, 10, false},
        {{{0, -30}}, 10, false},
        {{{30, 0}, {0, 0}}, 10, false},  // wandered off and came back
        {{{30, 0}, {0, 0}}, 40, true},
    };
    // Large enough to hold every point of every path, so a missing tap comes from the slop and not
    // from leaving the spot.
    auto r = spot("r", 0, 0, 200, 200);
    logTaps(*r);
    for (const Case& c : cases) {
        input.tapSlop = c.slop;
        input.press(100, 100);
        // Without moves the release falls on the starting point.
        Point last{0, 0};
        for (Point p : c.path) {
            input.move(100 + p.x, 100 + p.y);
            last = p;
        }
        input.release(100 + last.x, 100 + last.y);
        engine.step(0);
        EXPECT_EQ(take(), c.tap ? Log{"r:tap"} : Log{}) << "slop " << c.slop << ", " << c.path.size() << " moves";
    }
}

TEST_F(InputTest, FocusHolderGetsEveryPhaseWhereverTheFingerGoesEvenHidden) {
    auto holder = spot("holder", 0, 0, 100, 100);
    auto other = spot("other", 200, 0, 100, 100);
    holdFocus(*holder);
    logBoth(*other);
    std::vector<double> xs;
    // A copy of the focus-taking handler, held by value in the wrapper below, because assigning
    // onTouch replaces the one stored in the object.
    auto record = holder->onTouch;
    holder->onTouch = [&, record](const Touch& t) {
        xs.push_back(t.x);
        return record(t);
    };

    input.press(50, 50);
    input.move(250, 50);
    // Delivers began and the first move while the holder is still visible. Hiding it comes after,
    // so that the remaining phases test a hidden holder.
    engine.step(0);
    holder->visible = false;
    input.move(260, 50);
    input.move(270, 60);
    input.release(270, 60);
    engine.step(0);

    // The finger is over "other" from x 250 on, yet it gets nothing while the focus is held.
    EXPECT_EQ(take(), (Log{"holder:began", "holder:moved", "holder:moved", "holder:moved", "holder:ended"}));
    // The 270 appears twice, once for the last move and once for the release.
    EXPECT_EQ(xs, (std::vector<double>{50, 250, 260, 270, 270}));
    EXPECT_EQ(input.fingersDown(), 0u);
    EXPECT_EQ(tapAt(250, 50), (Log{"other:began", "other:ended", "other:tap"}));  // the focus went with the finger
}

TEST_F(InputTest, RemovedFocusHolderGetsNothingAndNothingElseGetsItsPhases) {
    auto under = spot("under", 0, 0, 300, 300);
    logTouches(*under);
    auto holder = spot("holder", 0, 0, 100, 100);
    holder->onTouch = [&](const Touch& t) {
        log.push_back(std::string("holder:") + phaseName(t.phase));
        if (t.phase == TouchPhase::Began) input.setFocus(holder.get(), t.finger);
        // The holder goes away in the middle of its own touch, while it still has the focus.
        if (t.phase == TouchPhase::Moved) holder->removeSelf();
        return true;
    };
    input.press(50, 50);
    input.move(60, 50);
    input.move(70, 50);
    // Here the finger is over "under" alone, which still must not receive phases of a touch it did
    // not start.
    input.move(200, 200);
    input.release(200, 200);
    engine.step(0);
    // A Ref turns false once its object has been removed.
    EXPECT_FALSE(holder);
    EXPECT_EQ(take(), (Log{"holder:began", "holder:moved"}));
    EXPECT_EQ(input.fingersDown(), 0u);
    // Only the old touch was swallowed. A new press is dispatched by position again.
    EXPECT_EQ(tapAt(150, 150), (Log{"under:began", "under:ended"}));
}

TEST_F(InputTest, SetFocusNullGivesTheFocusUp) {
    auto holder = spot("holder", 0, 0, 100, 100);
    auto other = spot("other", 200, 0, 100, 100);
    logTouches(*other);
    holder->onTouch = [&](const Touch& t) {
        log.push_back(std::string("holder:") + phaseName(t.phase));
        if (t.phase == TouchPhase::Began) input.setFocus(holder.get(), t.finger);
        // Once the focus is given up, the later phases go by position, so the move to x 250 and
        // the release reach "other". The holder sees no ended phase.
        if (t.phase == TouchPhase::Moved) input.setFocus(nullptr, t.finger);
        return true;
    };
    input.press(50, 50);
    input.move(50, 60);
    input.move(250, 50);
    input.release(250, 50);
    engine.step(0);
    EXPECT_EQ(take(), (Log{"holder:began", "holder:moved", "other:moved", "other:ended"}));
}

TEST_F(InputTest, WithoutMultitouchASecondFingerIsIgnoredEntirely) {
    auto a = spot("a", 0, 0, 100, 100);
    auto b = spot("b", 200, 0, 100, 100);
    logBoth(*a);
    logBoth(*b);
    // A single finger is the default, and the rest of the test depends on it.
    EXPECT_FALSE(input.multitouch());
    input.press(50, 50, 1);
    input.press(250, 50, 2);
    input.move(255, 50, 2);
    input.release(255, 50, 2);
    // A whole tap by finger 2 is dropped as well, because finger 1 is still down.
    input.tap(260, 50, 2);
    input.release(50, 50, 1);
    engine.step(0);
    EXPECT_EQ(take(), (Log{"a:began", "a:ended", "a:tap"}));
    // The ignored finger must not be left counted as down, or later presses would be refused.
    EXPECT_EQ(input.fingersDown(), 0u);
    input.tap(250, 50, 2);  // alone now: taken
    engine.step(0);
    EXPECT_EQ(take(), (Log{"b:began", "b:ended", "b:tap"}));
}

TEST_F(InputTest, WithMultitouchEachFingerGetsItsOwnPhases) {
    auto a = spot("a", 0, 0, 100, 100);
    auto b = spot("b", 200, 0, 100, 100);
    std::vector<int> fingersA, fingersB;
    logBoth(*a);
    logBoth(*b);
    // Puts a recorder of finger numbers in front of the existing handler. That handler is copied
    // first, since the assignment replaces it.
    auto wrap = [](DisplayObject& o, std::vector<int>& out) {
        auto inner = o.onTouch;
        o.onTouch = [inner, &out](const Touch& t) {
            out.push_back(t.finger);
            return inner(t);
        };
    };
    wrap(*a, fingersA);
    wrap(*b, fingersB);
    input.setMultitouch(true);
    input.press(50, 50, 1);
    input.press(250, 50, 2);
    engine.step(0);
    EXPECT_EQ(input.fingersDown(), 2u);
    input.move(52, 50, 1);
    input.move(252, 50, 2);
    input.release(252, 50, 2);
    input.release(52, 50, 1);
    engine.step(0);
    // The order is that of the gestures across both fingers. Finger 2 lifts first, so its ended
    // and tap come before those of finger 1.
    EXPECT_EQ(take(), (Log{"a:began", "b:began", "a:moved", "b:moved", "b:ended", "b:tap", "a:ended", "a:tap"}));
    // Three entries for began, moved and ended. The tap goes through onTap and is not recorded
    // here.
    EXPECT_EQ(fingersA, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(fingersB, (std::vector<int>{2, 2, 2}));
}

TEST_F(InputTest, EndedReachesAnObjectThatNeverSawBegan) {
    auto a = spot("a", 0, 0, 100, 100);
    auto b = spot("b", 200, 0, 100, 100);
    logBoth(*a);
    logBoth(*b);
    // Without focus each phase goes to whatever lies under the finger at that moment, so "b" gets
    // moved and ended without began. No tap comes, as the finger has travelled 200 points.
    input.press(50, 50);
    input.move(250, 50);
    input.release(250, 50);
    engine.step(0);
    EXPECT_EQ(take(), (Log{"a:began", "b:moved", "b:ended"}));
    // A release without a press still gives ended to the object at that point, but no tap.
    input.release(260, 60);  // no press at all
    engine.step(0);
    EXPECT_EQ(take(), (Log{"b:ended"}));
}

// ---------------------------------------------------------------- changes during dispatch

TEST_F(InputTest, HandlersMayRemoveOrHideObjectsDuringDispatch) {
    enum class Act { RemoveSelf, HideSelf, RemoveBelowAndPass, HideBelowAndPass, RemoveGroupOfSelf };
    struct Case {
        const char* what;
        Act act;
        Log want;
    };
    // A top object that is gone after began leaves ended and tap to the one below. In the two
    // cases that pass began on, the object below is already removed or hidden, so it must not get
    // that began, though it was under the finger when the dispatch started.
    const Case cases[] = {
        {"removes itself", Act::RemoveSelf, {"top:began", "below:ended", "below:tap"}},
        {"hides itself", Act::HideSelf, {"top:began", "below:ended", "below:tap"}},
        {"removes the one below", Act::RemoveBelowAndPass, {"top:began", "top:ended", "top:tap"}},
        {"hides the one below", Act::HideBelowAndPass, {"top:began", "top:ended", "top:tap"}},
        {"removes its own group", Act::RemoveGroupOfSelf, {"top:began", "below:ended", "below:tap"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        Ref<Group> base = e.stage().group();
        // The top has a group of its own, so removing that group leaves the object below in place.
        Ref<Group> holder = e.stage().group();
        Ref<Rect> below = base->rect(0, 0, 100, 100);
        Ref<Rect> top = holder->rect(0, 0, 100, 100);
        Log got;
        below->onTouch = [&](const Touch& t) {
            got.push_back(std::string("below:") + phaseName(t.phase));
            return true;
        };
        below->onTap = [&](const Tap&) {
            got.push_back("below:tap");
            return true;
        };
        top->onTouch = [&, act = c.act](const Touch& t) {
            got.push_back(std::string("top:") + phaseName(t.phase));
            // The change happens once, on began. Later phases are only logged and taken.
            if (t.phase != TouchPhase::Began) return true;
            switch (act) {
                case Act::RemoveSelf: top->removeSelf(); return true;
                case Act::HideSelf: top->visible = false; return true;
                case Act::RemoveBelowAndPass: below->removeSelf(); return false;
                case Act::HideBelowAndPass: below->visible = false; return false;
                // Removes the parent of the object whose handler is running, so that object has to
                // stay valid until the handler returns.
                case Act::RemoveGroupOfSelf: holder->removeSelf(); return true;
            }
            return true;
        };
        top->onTap = [&](const Tap&) {
            got.push_back("top:tap");
            return true;
        };
        e.input().tap(50, 50);
        e.step(0);
        EXPECT_EQ(got, c.want);
        // Removed objects may wait during dispatch, but none is left waiting after the step.
        EXPECT_EQ(e.stage().removedPending(), 0u);
    }
}

TEST_F(InputTest, TapHandlerMayReplaceItselfOrRemoveItsObject) {
    auto r = spot("r", 0, 0, 100, 100);
    auto cover = spot("cover", 0, 0, 100, 100);  // top-most, passes taps on
    logTaps(*cover, false);
    int first = 0, second = 0;
    const std::string tag(64, 'x');  // a capture that lives on the heap
    r->onTap = [&, tag](const Tap&) {
        ++first;
        // Assigns over the very function that is running. Its captures must stay alive until it
        // returns.
        r->onTap = [&](const Tap&) {
            ++second;
            r->removeSelf();
            return true;
        };
        // Reads the captured string after the replacement, which works only if the running handler
        // was kept alive.
        return tag.size() == 64;
    };
    // The first tap runs the first handler, the second runs its replacement, which removes the
    // object, and the third reaches the cover alone. The cover logs all three and passes them on.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tapAt(50, 50), (Log{"cover:tap"}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(r);
}

// The hotspot overlay and the replay's tapspot see only what would take a gesture now.
TEST_F(InputTest, LiveSpotsAreTheFirstTakersAtTheirCentres) {
    auto open = spot("open", 10, 10, 40, 40);
    logTaps(*open);
    open->visible = false;
    open->hitTestable = true;
    auto exitSpot = spot("exit", 100, 10, 40, 40);
    logTouches(*exitSpot);
    exitSpot->visible = false;
    exitSpot->hitTestable = true;
    // Made after the main layer and hidden as a whole, so a hotspot in it is dead although it is
    // hitTestable itself.
    auto hiddenLayer = engine.stage().group();
    hiddenLayer->visible = false;
    auto inHidden = hiddenLayer->hotspot(200, 10, 40, 40, "in hidden layer");
    logTaps(*inHidden);
    auto covered = spot("covered", 300, 10, 40, 40);
    logTaps(*covered);
    auto modal = engine.stage().rect(280, 0, 200, 100);  // drawn above, swallows taps
    modal->name = "modal";
    logTaps(*modal);
    auto faded = spot("faded", 10, 200, 40, 40);
    logTaps(*faded);
    // Unlike "open" and "exit" it is not hitTestable, so alpha 0 takes it out of the list.
    faded->alpha = 0;

    std::vector<Input::LiveSpot> spots;
    input.liveSpots(spots);
    std::vector<std::string> names;
    for (const auto& s : spots) names.push_back(s.object->name + (s.taps ? " tap" : "") + (s.touches ? " touch" : ""));
    // Spots are listed from the bottom upwards, each with the kind of input it takes. The modal
    // covers x 280 to 480 and so removes "covered", which lies at 300 to 340.
    EXPECT_EQ(names, (std::vector<std::string>{"open tap", "exit touch", "modal tap"}));

    ASSERT_TRUE(input.liveTapSpot("open"));
    // The centre of a spot 40 wide starting at 10, so 10 + 20.
    EXPECT_DOUBLE_EQ(input.liveTapSpot("open")->centre.x, 30);
    EXPECT_DOUBLE_EQ(input.liveTapSpot("open")->centre.y, 30);
    ASSERT_TRUE(input.liveTapSpot("exit"));  // touches only: a tap's touch reaches it
    EXPECT_DOUBLE_EQ(input.liveTapSpot("exit")->centre.x, 120);
    EXPECT_FALSE(input.liveTapSpot("covered"));
    EXPECT_FALSE(input.liveTapSpot("in hidden layer"));

    // The gate is asked for each object and returns whether it may take input. Refusing "open"
    // must make it dead for the query too.
    input.setGate([&](const DisplayObject& o) { return &o != open.get(); });
    EXPECT_FALSE(input.liveTapSpot("open"));
}

// A player taps only the screen: a spot beyond its edge takes nothing, and one partly on it is
// tapped on its part inside.
TEST_F(InputTest, LiveSpotsAreTappedOnTheScreen) {
    // Starts at x 500, right of the 480-point screen, so no part of it can be tapped.
    auto beyond = spot("beyond", 500, 10, 40, 40);
    logTaps(*beyond);
    beyond->hitTestable = true;
    auto halfOut = spot("half out", -30, 100, 40, 40);
    logTaps(*halfOut);
    halfOut->hitTestable = true;

    EXPECT_FALSE(input.liveTapSpot("beyond"));
    const auto half = input.liveTapSpot("half out");
    ASSERT_TRUE(half);
    // The spot runs from x -30 to 10 and its own centre is at -10. The tap point has to lie on the
    // part from 0 to 10, while the height stays at the middle, 100 + 20.
    EXPECT_GE(half->centre.x, 0);
    EXPECT_LT(half->centre.x, 10);
    EXPECT_DOUBLE_EQ(half->centre.y, 120);
}

// A spot whose centre lies under another listener is live where it shows: tapped at its point
// nearest the centre that takes the tap, beside the strip over it (which would take the tap
// there even if it then passes it on); one covered everywhere stays dead.
TEST_F(InputTest, LiveSpotsAreFoundAnywhereOnThemAndTappedNearestTheirCentre) {
    auto opening = spot("opening", 140, 15, 150, 120);
    logTaps(*opening);
    auto strip = spot("strip", 187, 20, 35, 300);
    // Passes the tap on and logs nothing, but still counts as the first taker wherever it lies.
    strip->onTap = [](const Tap&) { return false; };
    auto beam = spot("beam", 120, 0, 130, 55);
    logTaps(*beam);
    // Lies wholly under the lid made next, so there is no free point on it.
    auto buried = spot("buried", 400, 200, 20, 20);
    logTaps(*buried);
    auto lid = spot("lid", 390, 190, 40, 40);
    logTaps(*lid);

    const auto at = input.liveTapSpot("opening");
    ASSERT_TRUE(at);
    // The centre is (215, 75) and the strip covers x 187 to 222, its right edge excluded. The
    // nearest free point is therefore 222, 7 points away; on the left it would be more than 28.
    // The beam ends at y 55 and does not matter at this height.
    EXPECT_DOUBLE_EQ(at->centre.x, 222);  // just right of the strip, at the centre's height
    EXPECT_DOUBLE_EQ(at->centre.y, 75);
    EXPECT_FALSE(input.liveTapSpot("buried"));

    input.tap(at->centre.x, at->centre.y);
    engine.step(0);
    // Only one entry: the point found is clear of the strip and the beam, so a real tap there goes
    // straight to the opening.
    EXPECT_EQ(log, (Log{"opening:tap"}));
}

// Names sit where they hide no control above their spot and no other name: a spot's name avoids
// a button of a higher layer over its corner, and the names of spots sharing a corner do not overlap.
TEST_F(InputTest, LabelsAvoidHigherControlsAndEachOther) {
    auto wayBack = spot("way back", 0, 261, 480, 70);
    logTouches(*wayBack);
    auto box = spot("box", 100, 50, 200, 150);
    logTaps(*box);
    // Shares its top-left corner with the box below it, so both names would want the same place.
    auto lid = spot("lid", 100, 50, 200, 40);
    logTaps(*lid);
    auto hud = engine.stage().group();
    // Covers the lower left corner of the way back from y 270 down, and lies in a group above it.
    auto home = hud->rect(0, 270, 50, 50);
    home->name = "home";
    logTaps(*home);

    std::vector<Input::LiveSpot> spots;
    input.liveSpots(spots);
    // The spots come in stacking order: way back, box, lid, home. The indexes used below depend on
    // it.
    ASSERT_EQ(spots.size(), 4u);
    // Every label is given the same size, 60 wide and 11 high.
    const std::vector<Point> sizes(spots.size(), Point{60, 11});
    std::vector<Box> tags;
    input.placeLabels(spots, sizes, tags);
    ASSERT_EQ(tags.size(), 4u);
    const Box screen{0, 0, 480, 320};
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const std::string& name = spots[i].object->name;
        EXPECT_GE(tags[i].left, screen.left) << name;
        EXPECT_LE(tags[i].right, screen.right) << name;
        EXPECT_GE(tags[i].top, screen.top) << name;
        EXPECT_LE(tags[i].bottom, screen.bottom) << name;
        EXPECT_DOUBLE_EQ(tags[i].right - tags[i].left, 60) << name;
        // Starting at i + 1 checks each pair once and compares a label only with spots above its
        // own. A name may cover a lower spot, but not a higher one.
        for (std::size_t j = i + 1; j < tags.size(); ++j) {
            EXPECT_FALSE(tags[i].overlaps(tags[j])) << name << " and " << spots[j].object->name;
            EXPECT_FALSE(tags[i].overlaps(spots[j].bounds)) << name << " under " << spots[j].object->name;
        }
    }
    EXPECT_DOUBLE_EQ(tags[0].top, 262);  // the way back's name beside the home button, not over it
    // At the corner the label would span y 262 to 273 and run into the home button, which starts
    // at 270, so it moves right past the button's edge at x 50.
    EXPECT_GE(tags[0].left, 50);
    // The usual place is one point in from the corner, here (100, 50). The lid has nothing above
    // it, so it stays there and the box's name has to give way.
    EXPECT_DOUBLE_EQ(tags[2].left, 101);  // the top-most spot keeps its corner
    EXPECT_DOUBLE_EQ(tags[2].top, 51);
}

}  // namespace
}  // namespace qv

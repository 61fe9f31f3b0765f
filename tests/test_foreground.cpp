// The HUD layer (arrows, touch marker, home button, layer order), lightning bolts and the
// hidden-achievement sparkle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "shell/database.h"
#include "shell/fog.h"
#include "shell/foreground.h"
#include "shell/bag.h"
#include "shell/main.h"
#include "shell/notepad.h"
#include "shell/textWindow.h"
#include "shell_fixture.h"

namespace {

using qv::Globals;
using qv::Picture;

// A scene with nothing in it. It leaves the shell's overlays alone, so tests that use it see what
// their own calls do to the HUD.
class Marker : public qv::Scene {};

// Enters and leaves as a room does: removes the scene before it and the touch marker, and
// leaves the shell's overlays clean; shows an arrow while it is up.
class RoomLike : public qv::Scene {
public:
    // The arrow gives a room something in the HUD that would stay behind if a scene change did not
    // clear it.
    void create(qv::Group&) override { qv::foregroundarrow("smooth", "down", 240, 290, 75, 75); }
    // Runs once the transition has ended, so the old scene and the marker stay in view until then;
    // the marker test below counts on it.
    void enter(qv::Group&) override {
        qv::removePreviousScene();
        qv::fingerPush("clear");
    }
    void exit(qv::Group&) override {
        qv::bagMoveScene();
        qv::foregroundarrow("clear");
        qv::ghostClear();
    }
};

// The main menu, as far as scene changes go: a room without arrows.
class MenuLike : public RoomLike {
public:
    // Replaces the room's create with nothing, so an arrow still shown at the menu must have been
    // left by a room.
    void create(qv::Group&) override {}
};

class Foreground : public qv::test::ShellTest {
protected:
    void beforeStart() override {
        runtime->engine().registry().add<Marker>(qv::kSceneMainMenu);
        runtime->engine().registry().add<Marker>("room");
        runtime->engine().registry().add<Marker>("closeup");
    }
    qv::ForegroundState& fg() { return game->foreground; }
    // Every shown arrow picture, plain and highlighted.
    std::vector<const Picture*> shownArrows() {
        // Both sets are indexed by style and then by direction: first index 0 is smooth and 1
        // sharp, second index 0 is down and 2 right.
        std::vector<const Picture*> out;
        for (auto* set : {&fg().arrows, &fg().highlighted})
            for (auto& style : *set)
                for (auto& a : style)
                    if (a->visible) out.push_back(a.get());
        return out;
    }
    // The sparkle frame pictures in the HUD layer.
    std::vector<const Picture*> sparkleFrames() {
        std::vector<const Picture*> out;
        for (const auto& c : fg().hud->children()) {
            if (c->kind() != qv::DisplayObject::Kind::Picture) continue;
            const auto* p = static_cast<const Picture*>(c.get());
            if (p->path.starts_with("images/particles/sparkle")) out.push_back(p);
        }
        return out;
    }
    // Asks the input's own hit test which objects lie under the point, so a picture that is
    // visible but takes no touches gives false.
    bool takesTouchAt(const qv::DisplayObject& o, double x, double y) {
        std::vector<qv::Ref<qv::DisplayObject>> under;
        engine().input().candidates({x, y}, false, under);
        return std::any_of(under.begin(), under.end(), [&](const auto& r) { return r.get() == &o; });
    }
    std::size_t stageIndex(const qv::DisplayObject& o) {
        const auto& kids = engine().stage().children();
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == &o) return i;
        return kids.size();
    }
    const qv::Group& bolts() { return *fg().bolts; }
    // The icon moves with the backpack group when it slides, so the group's x is added to the
    // icon's place at rest. step(0) lets the tap be handled without time passing.
    void tapIcon() {
        engine().input().tap(448 + game->bag.groupBackpack->x, 292);
        step(0);
    }
    bool played(const std::vector<std::string>& plays, const std::string& path) {
        return std::find(plays.begin(), plays.end(), path) != plays.end();
    }
};

TEST_F(Foreground, BuildsTheHudLayerHiddenExceptTheHomeButton) {
    EXPECT_EQ(fg().hud->size(), 19u);
    EXPECT_TRUE(shownArrows().empty());
    EXPECT_EQ(fg().arrows[0][2]->path, "images/buttons/glassArrows_fat/Arrow2Right.png");
    EXPECT_EQ(fg().highlighted[1][0]->path, "images/buttons/glassArrows_sharp/ArrowDownHighlight.png");
    EXPECT_FALSE(fg().touchMarker->visible);
    EXPECT_TRUE(fg().homeButton->visible);
    EXPECT_TRUE(takesTouchAt(*fg().homeButton, 22, 298));
    EXPECT_FALSE(fg().homeButtonPressed->visible);
}

// The shell's rule: the game and its overlays are there for the whole run, and breaking that
// stops the run with a message in every build instead of acting on nothing.
TEST(ShellRule, TheShellWithoutAGameStopsTheRunWithAMessage) {
    // This test uses no fixture, because the fixtures here start a game. The check makes sure that
    // no earlier test left one running.
    ASSERT_FALSE(qv::Game::running());
    EXPECT_DEATH(qv::makeHomeButton("yes"), "the shell was used while no game runs");
}

TEST_F(Foreground, ASecondGameOrAnOverlayThatWentStopsTheRunWithAMessage) {
    EXPECT_DEATH(qv::Game second(runtime->services()), "a second game was started while one runs");
    struct Case {
        const char* what;
        qv::Ref<qv::DisplayObject> overlay;
        std::function<void()> use;
    };
    // The last row calls nothing after removing the pencil layer: there the stop must come from
    // the layer-order timer during step(60).
    const Case cases[] = {
        {"hud", fg().hud, [] { qv::foregroundarrow("clear"); }},
        {"touch marker", fg().touchMarker, [] { qv::fingerPush(10, 10); }},
        {"backpack", game->bag.groupBackpack, [] { qv::invisibleBackpack(true); }},
        {"notepad", game->notepad.groupNotepad, [] { qv::makeClues(); }},
        {"pencil layer, at the layer-order tick", game->notepad.groupDraw, [] {}},
    };
    for (const Case& c : cases) {
        // EXPECT_DEATH runs its block in a child process. The overlay removed there is still
        // present in this one, so each case starts from a whole game.
        EXPECT_DEATH(
            {
                act([&] { c.overlay->removeSelf(); });
                act(c.use);
                step(60);
            },
            "a handle was used after its object had gone")
            << c.what;
    }
}

TEST_F(Foreground, AnArrowIsMovedNotCopied) {
    act([] {
        qv::foregroundarrow("smooth", "down", 260, 300, 75, 75);
        qv::foregroundarrow("smooth", "down", 340, 300, 75, 75);
    });
    const auto shown = shownArrows();
    // A style and direction share one picture. Asking for the same arrow again sets that picture's
    // place and size, so the one at x 260 is now at 340 and no second is shown.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], fg().arrows[0][0].get());
    EXPECT_EQ(std::tuple(shown[0]->x, shown[0]->y, shown[0]->width), std::tuple(340.0, 300.0, 75.0));
}

TEST_F(Foreground, ShowsOnlyTheKnownArrows) {
    struct Case {
        const char* style;
        const char* direction;
        std::size_t shown;
    };
    const Case cases[] = {{"sharp", "down", 1}, {"smooth", "right", 1}, {"fancy", "down", 0},
                          {"sharp", "sideways", 0}, {"", "", 0}};
    for (const Case& c : cases) {
        act([&] {
            qv::foregroundarrow("clear");
            qv::foregroundarrow(c.style, c.direction, 30, 285, 70, 70);
        });
        EXPECT_EQ(shownArrows().size(), c.shown) << c.style << " " << c.direction;
        EXPECT_EQ(stageIndex(*fg().hud), engine().stage().size() - 1) << "raised even when nothing shows";
    }
    act([] { qv::foregroundarrow("sharp", "down", 30, 285, 70, 70); });
    EXPECT_EQ(fg().arrows[1][0]->width, 70);
}

TEST_F(Foreground, PressedTakesThePlainArrowsPlaceAndClearHidesBoth) {
    // The pressed call is given no place or size: the highlighted picture takes them from the
    // plain arrow, here 55, 45 and 120. The call with an unknown direction must leave that state
    // as it is.
    act([] {
        qv::foregroundarrow("sharp", "down", 55, 45, 120, 120);
        qv::foregroundarrowpressed("sharp", "down");
        qv::foregroundarrowpressed("sharp", "nowhere");
    });
    auto shown = shownArrows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], fg().highlighted[1][0].get());
    EXPECT_EQ(std::tuple(shown[0]->x, shown[0]->y, shown[0]->height), std::tuple(55.0, 45.0, 120.0));
    act([] { qv::foregroundarrow("clear"); });
    EXPECT_TRUE(shownArrows().empty());
}

TEST_F(Foreground, ClearEmptiesTheInfoLine) {
    act([] { qv::setInfoText("A line."); });
    act([] { qv::foregroundarrow("clear"); });
    EXPECT_EQ(game->infoLine.main->text(), "");
}

TEST_F(Foreground, TouchMarker) {
    act([] { qv::fingerPush(120, 80); });
    const Picture& m = *fg().touchMarker;
    EXPECT_TRUE(m.visible);
    EXPECT_EQ(std::tuple(m.x, m.y, m.width, m.height, m.alpha), std::tuple(120.0, 80.0, 96.0, 96.0, 0.15));
    EXPECT_FALSE(takesTouchAt(m, 120, 80));
    act([] { qv::fingerPush("clear"); });
    EXPECT_FALSE(m.visible);
}

TEST_F(Foreground, MakeHomeButton) {
    struct Case {
        const char* flag;
        bool shown;
    };
    // Only the exact word "yes" shows the button; "maybe" hides it although it was shown just
    // before.
    for (const Case c : {Case{"no", false}, Case{"yes", true}, Case{"maybe", false}}) {
        act([&] { qv::makeHomeButton(c.flag); });
        EXPECT_EQ(fg().homeButton->visible, c.shown) << c.flag;
        EXPECT_EQ(takesTouchAt(*fg().homeButton, 22, 298), c.shown) << c.flag;
        EXPECT_FALSE(fg().homeButtonPressed->visible);
    }
}

TEST_F(Foreground, HomeButtonGoesToTheMainMenu) {
    act([&] {
        engine().scenes().change("room");
        engine().scenes().preload("closeup");
    });
    step(20);
    ASSERT_EQ(engine().scenes().current(), "room");
    qv::MusicNowPlaying = "chapter1";
    // takePlayed hands over the sounds so far and empties the list, so the click found below comes
    // from the button.
    audio().takePlayed();

    // While the button is held, the pressed picture shows and parallaxOn is 1. The release must
    // put both back, or parallaxOn would stay at 1 in the menu.
    engine().input().press(22, 298);
    step(20);
    EXPECT_TRUE(fg().homeButtonPressed->visible);
    EXPECT_EQ(Globals.parallaxOn, 1);

    engine().input().release(22, 298);
    step(20);
    EXPECT_FALSE(fg().homeButtonPressed->visible);
    EXPECT_EQ(Globals.parallaxOn, 0);
    EXPECT_TRUE(played(audio().takePlayed(), "audio/sounds/bagClick.wav"));
    EXPECT_EQ(qv::MusicNowPlaying, "menu");
    EXPECT_EQ(engine().scenes().current(), qv::kSceneMainMenu);
    EXPECT_FALSE(engine().scenes().isLoaded("closeup"));
}

class Rooms : public Foreground {
protected:
    // The base registers plain markers under these names. The registrations here come after it, so
    // that a menu and rooms with enter and exit behaviour take their place.
    void beforeStart() override {
        Foreground::beforeStart();
        runtime->engine().registry().add<MenuLike>(qv::kSceneMainMenu);
        for (const char* name : {"room", "room2", "closeup"}) runtime->engine().registry().add<RoomLike>(name);
    }
    void change(const char* scene, qv::Effect effect = qv::Effect::None, double ms = 0) {
        act([&] { engine().scenes().change(scene, effect, ms); });
    }
    void pressHome() {
        engine().input().press(22, 298);
        engine().input().release(22, 298);
        step(0);
    }
};

TEST_F(Rooms, TheTouchMarkerShowsThroughTheWholeTransitionAndGoesAtEnter) {
    const qv::Effect effects[] = {qv::Effect::CrossFade, qv::Effect::SlideLeft, qv::Effect::FromBottom};
    for (const qv::Effect effect : effects) {
        SCOPED_TRACE(static_cast<int>(effect));
        change("room");
        step(20);
        act([&] {
            qv::fingerPush(300, 200);
            engine().scenes().change("room2", effect, 500);
        });
        int framesShown = 0;
        while (engine().scenes().changing()) {
            ASSERT_TRUE(fg().touchMarker->visible) << engine().now();
            ++framesShown;
            step(1000.0 / 60);
        }
        // 500 ms at 60 frames a second are 30 frames. One fewer is allowed for rounding; without
        // this check a loop that ended early would pass after few looks at the marker.
        EXPECT_GE(framesShown, 29);
        EXPECT_FALSE(fg().touchMarker->visible);
        EXPECT_EQ(engine().scenes().loaded(), std::vector<std::string>{"room2"});
    }
}

TEST_F(Rooms, AfterTheHomeButtonOnlyTheMainMenuIsLoaded) {
    struct Case {
        const char* what;
        bool preloadCloseup;
        double pressAfterMs;  // into a cross-fade from room to room2
        bool pressAgainDuringTheFadeHome;
    };
    const Case cases[] = {
        {"in a room", false, -1, false},
        {"with a close-up preloaded", true, -1, false},
        {"during a cross-fade between rooms", false, 250, false},
        {"during a cross-fade with a close-up preloaded", true, 250, false},
        {"twice, the second during the fade home", false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quit();
        launch();
        change("room");
        step(20);
        if (c.preloadCloseup) act([&] { engine().scenes().preload("closeup"); });
        // The backpack is opened so that its being closed at the end is the work of going home and
        // not its starting state.
        tapIcon();
        step(300);
        ASSERT_EQ(game->bag.backpackOpen, 1);
        if (c.pressAfterMs >= 0) {
            change("room2", qv::Effect::CrossFade, 500);
            step(c.pressAfterMs);
            ASSERT_TRUE(engine().scenes().changing());
        }
        pressHome();
        if (c.pressAgainDuringTheFadeHome) {
            step(250);
            ASSERT_TRUE(engine().scenes().changing());
            pressHome();
        }
        step(3000);
        EXPECT_EQ(engine().scenes().current(), qv::kSceneMainMenu);
        EXPECT_EQ(engine().scenes().loaded(), std::vector<std::string>{qv::kSceneMainMenu});
        EXPECT_EQ(Globals.parallaxOn, 0);
        EXPECT_EQ(game->bag.backpackOpen, 0);
        EXPECT_TRUE(shownArrows().empty());
        EXPECT_FALSE(fg().touchMarker->visible);
    }
}

TEST_F(Foreground, HomeButtonTakesNoFocus) {
    // The finger goes down on the button and comes up elsewhere. With no focus held, the button
    // gets no release, so it stays pressed and parallaxOn stays 1.
    engine().input().press(22, 298);
    engine().input().move(200, 150);
    engine().input().release(200, 150);
    step(20);
    EXPECT_TRUE(fg().homeButtonPressed->visible);
    EXPECT_EQ(Globals.parallaxOn, 1);
    // It holds no focus: a touch that begins elsewhere and ends over it goes home.
    engine().input().press(200, 150);
    engine().input().move(22, 298);
    engine().input().release(22, 298);
    step(20);
    EXPECT_FALSE(fg().homeButtonPressed->visible);
    EXPECT_EQ(Globals.parallaxOn, 0);
}

TEST_F(Foreground, LayerOrderTimerRestoresTheShellLayersOnTop) {
    // The new picture goes to the top of the stage and so covers the shell's layers, and the arrow
    // call then raises the HUD alone. Both disturb the order that the timer has to restore.
    act([&] {
        engine().stage().picture("images/flash.png", 480, 320, 240, 160);
        qv::foregroundarrow("clear");  // the HUD above the notepad until the tick
    });
    step(50);
    const qv::DisplayObject* expected[] = {fg().bolts.get(), fg().hud.get(), game->bag.groupBackpack.get(),
                                           game->notepad.groupNotepad.get(), game->notepad.groupDraw.get()};
    const std::size_t n = engine().stage().size();
    // The five layers take the last five places from bottom to top: the bolts at n - 5, the pencil
    // layer at n - 1.
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_NE(expected[i], nullptr) << i;
        EXPECT_EQ(stageIndex(*expected[i]), n - 5 + i) << i;
    }
}

TEST_F(Foreground, BoltColours) {
    // 0, 1 and 9 are fog values without a bolt colour; -1 and 10 lie outside the range. For each
    // of them boltColor returns false.
    const int none[] = {0, 1, 9, -1, 10};
    qv::Color c;
    for (int f : none) EXPECT_FALSE(qv::boltColor(f, c)) << f;
    const int colours[7][3] = {{255, 0, 0}, {255, 120, 0}, {200, 200, 0}, {0, 255, 0},
                               {0, 0, 255}, {150, 0, 255}, {230, 230, 230}};
    // Row f - 2 belongs to fog value f: 2 is row 0, red, and 8 is row 6, nearly white. Turning the
    // channels into int makes them comparable with the table and readable in a failure message.
    for (int f = 2; f <= 8; ++f) {
        ASSERT_TRUE(qv::boltColor(f, c)) << f;
        const auto& want = colours[f - 2];
        EXPECT_EQ(std::tuple(int{c.r}, int{c.g}, int{c.b}), std::tuple(want[0], want[1], want[2])) << f;
    }
}

TEST_F(Foreground, ABoltIs128SegmentsOfFiveLines) {
    act([] {
        Globals.fogOn = 7;
        qv::makeLighting();
    });
    ASSERT_EQ(bolts().size(), 640u);
    // The first four widths are 10 divided by 1, 2, 3 and 4. Towards the last line, the white core
    // of the bolt, they get thinner while the alpha rises to 0.2.
    const double widths[5] = {10, 5, 10.0 / 3, 2.5, 1};
    const double alphas[5] = {0.05, 0.1, 0.15, 0.2, 0.2};
    for (std::size_t i = 0; i < bolts().size(); ++i) {
        ASSERT_EQ(bolts().at(i).kind(), qv::DisplayObject::Kind::Line);
        const auto& line = static_cast<const qv::Line&>(bolts().at(i));
        // The five lines of a segment follow one another in the group, so the remainder by 5 gives
        // the line within the segment: index 7 is the third line of the second segment, with width
        // 10 / 3.
        const std::size_t k = i % 5;
        EXPECT_DOUBLE_EQ(line.strokeWidth, widths[k]) << i;
        EXPECT_DOUBLE_EQ(line.alpha, alphas[k]) << i;
        const bool white = k == 4;
        EXPECT_EQ(std::tuple(int{line.color.r}, int{line.color.g}, int{line.color.b}),
                  white ? std::tuple(255, 255, 255) : std::tuple(150, 0, 255))
            << i;
    }
    // The first segment starts at the left edge, low on the screen.
    const auto& first = static_cast<const qv::Line&>(bolts().at(0));
    EXPECT_EQ(first.x, 0);
    EXPECT_GE(first.y, 272);
    EXPECT_LE(first.y, 300);
    step(200);
    EXPECT_EQ(bolts().size(), 0u);
}

TEST_F(Foreground, NoBoltWithoutColouredMist) {
    // These are values for which boltColor returns false, so makeLighting has no colour to draw
    // with and adds no line.
    for (int f : {0, 1, 9}) {
        act([&] {
            Globals.fogOn = f;
            qv::makeLighting();
        });
        EXPECT_EQ(bolts().size(), 0u) << f;
    }
}

TEST_F(Foreground, BoltTimersFlickerAndClear) {
    act([] { Globals.fogOn = 3; });
    step(2990);
    EXPECT_EQ(bolts().size(), 0u);
    step(10);  // the 3000 ms timer
    EXPECT_EQ(bolts().size(), 640u);
    step(200);
    EXPECT_EQ(bolts().size(), 0u);
    // At 21000 ms the 3000 and 3500 ms timers tick together: two bolts, and the first clearing
    // takes both.
    step(21000 - engine().now());
    // 21000 is 7 times 3000 and 6 times 3500, the first moment at which the two timers meet, so
    // two bolts of 640 lines stand in the group.
    EXPECT_EQ(bolts().size(), 1280u);
    step(200);
    EXPECT_EQ(bolts().size(), 0u);
}

TEST_F(Foreground, NotSignedInASpotDoesNothingAndALaterSignedInRunFindsItOnce) {
    audio().takePlayed();
    // Without a sign-in the call must leave no trace, above all not the key: a 1 stored now would
    // count as found, and the later signed-in run could not earn the achievement.
    act([] { qv::makeSparkle("zorvek_hay", 100, 120); });
    step(500);
    EXPECT_TRUE(qv::myData.get("zorvek_hay").none());
    EXPECT_EQ(game->infoLine.main->text(), "");
    EXPECT_FALSE(played(audio().takePlayed(), "audio/sounds/itemPickUp2.wav"));
    EXPECT_FALSE(runtime->platform().gameService().achieved("zorvek_hay"));
    EXPECT_TRUE(sparkleFrames().empty());

    // A later run signs in: the same spot sparkles, once.
    quit();
    launch();
    runtime->platform().gameService().allowSignIn(true);
    act([] { qv::logMeIntoGameCenter(); });
    ASSERT_TRUE(Globals.loggedIntoGC);
    for (const bool sparkles : {true, false}) {
        audio().takePlayed();
        act([] { qv::makeSparkle("zorvek_hay", 100, 120); });
        step(100);
        EXPECT_EQ(sparkleFrames().size(), sparkles ? 1u : 0u);
        EXPECT_EQ(played(audio().takePlayed(), "audio/sounds/itemPickUp2.wav"), sparkles);
        step(1000);
        EXPECT_TRUE(sparkleFrames().empty());
    }
    EXPECT_EQ(qv::myData.get("zorvek_hay"), qv::Value(1));
    EXPECT_TRUE(runtime->platform().gameService().achieved("zorvek_hay"));
}

class SignedIn : public Foreground {
protected:
    void beforeStart() override {
        Foreground::beforeStart();
        runtime->platform().gameService().allowSignIn(true);
    }
    void SetUp() override {
        Foreground::SetUp();
        act([] { qv::logMeIntoGameCenter(); });
        ASSERT_TRUE(Globals.loggedIntoGC);
        audio().takePlayed();
    }
    // Step through a whole sparkle at (x, y), checking one frame at a time.
    void expectFramesAt(double x, double y) {
        // Must be called at the moment frame 1 appears. Each of the seven frames lasts 50 ms, so
        // after 350 ms no picture may be left. Exactly one picture per frame also proves that the
        // old frame goes when the next comes.
        for (int frame = 1; frame <= 7; ++frame) {
            const auto frames = sparkleFrames();
            ASSERT_EQ(frames.size(), 1u) << frame;
            EXPECT_TRUE(frames[0]->visible) << frame;
            EXPECT_EQ(frames[0]->path, "images/particles/sparkle" + std::to_string(frame) + ".png");
            EXPECT_EQ(std::tuple(frames[0]->x, frames[0]->y, frames[0]->width), std::tuple(x, y, 100.0));
            step(50);
        }
        EXPECT_TRUE(sparkleFrames().empty());
    }
};

TEST_F(SignedIn, FindingASpotSparklesOnce) {
    act([] { qv::makeSparkle("zorvek_hay", 100, 120); });
    EXPECT_EQ(qv::myData.get("zorvek_hay"), qv::Value(1));
    EXPECT_EQ(game->infoLine.main->text(), "You found a hidden achievement!");
    EXPECT_EQ(game->infoLine.main->color.b, qv::infoTextColor(3).b);
    EXPECT_TRUE(played(audio().takePlayed(), "audio/sounds/itemPickUp2.wav"));
    EXPECT_TRUE(runtime->platform().gameService().achieved("zorvek_hay"));
    // The picture exists from the start but stays hidden for the first 100 ms. At 99 ms it is
    // still hidden, and the next millisecond brings frame 1, from where the helper counts.
    step(99);
    ASSERT_EQ(sparkleFrames().size(), 1u);
    EXPECT_FALSE(sparkleFrames()[0]->visible);
    step(1);
    expectFramesAt(100, 120);
    step(1000);
    EXPECT_TRUE(sparkleFrames().empty());

    // Found is found, in this run and the next.
    act([] { qv::makeSparkle("zorvek_hay", 100, 120); });
    EXPECT_TRUE(sparkleFrames().empty());
    EXPECT_FALSE(played(audio().takePlayed(), "audio/sounds/itemPickUp2.wav"));
    // A new run reads the key back from the save, so the find holds across runs. The info line
    // stays empty, so the message isn't given again either.
    quit();
    launch();
    act([] {
        qv::logMeIntoGameCenter();
        qv::makeSparkle("zorvek_hay", 100, 120);
    });
    EXPECT_TRUE(Globals.loggedIntoGC);
    EXPECT_TRUE(sparkleFrames().empty());
    EXPECT_EQ(game->infoLine.main->text(), "");
}

TEST_F(SignedIn, ASecondFindMidSparkleLeavesNoFrameBehind) {
    act([] { qv::makeSparkle("zorvek_hay", 100, 120); });
    // 220 ms are the wait of 100 and two whole frames of 50, plus 20 into the third.
    step(220);  // frame 3 of the first
    act([] { qv::makeSparkle("zorvek_ship", 300, 60); });
    // The second find takes the first one's picture away and starts its own wait, hence one
    // picture, and hidden. A frame left over would make the count 2 here or in the helper.
    ASSERT_EQ(sparkleFrames().size(), 1u);
    EXPECT_FALSE(sparkleFrames()[0]->visible);
    step(100);
    expectFramesAt(300, 60);
    step(500);
    EXPECT_TRUE(sparkleFrames().empty());
    EXPECT_EQ(qv::myData.get("zorvek_ship"), qv::Value(1));
}

}  // namespace

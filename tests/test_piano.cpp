// The saloon's player piano (chapter two) and its four close-ups: the rules of the scroll, the
// button, the crank and the three timed runs; what each load writes and offers; the ways between
// them; the scroll and the crank taking their items; the button's four answers and its pushed
// picture; the play, the crank turn and the drawer opening frame by frame; leaving during each;
// the shared timer slots; and the tube taken from a drawer open or opening.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chapters23/town/rules/piano.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace scene = qv::scene;
namespace item = qv::item;
namespace key = qv::key;
namespace piano = qv::piano;

constexpr double kBackX = 55, kBackY = 265;
constexpr double kButtonX = 262, kButtonY = 170;
constexpr double kScrollX = 262, kScrollY = 75;
constexpr double kCrankX = 325, kCrankY = 150;
constexpr double kTubeX = 220, kTubeY = 225;
constexpr const char* kPianoSound = "audio/sounds/playerPiano.wav";
constexpr const char* kCrankSound = "audio/sounds/pianoCrank.wav";
constexpr const char* kOpenSound = "audio/sounds/puzzleOpen.wav";
constexpr const char* kIndoors = "audio/sounds/insideWalk.wav";
constexpr const char* kPushed = "images2/closeUps/pianoScroll/pianoButtonPushed.jpg";

// --- the rules -------------------------------------------------------------------------------

TEST(PianoRules, AnswersOfTheSpots) {
    using piano::Hand;
    const struct {
        const char* what;
        bool scrollOn, woundUp;
        piano::Button button;
    } buttons[] = {
        {"wound before the scroll is placed", false, true, piano::Button::NeedsScroll},
        {"scroll placed, not wound (crank fitted or not)", true, false, piano::Button::NeedsWinding},
        {"scroll placed and wound", true, true, piano::Button::Play},
        {"neither", false, false, piano::Button::Nothing},
    };
    for (const auto& c : buttons) EXPECT_EQ(piano::button(c.scrollOn, c.woundUp), c.button) << c.what;

    const struct {
        const char* what;
        bool on;
        Hand hand;
        piano::ScrollTap scroll;
        piano::CrankTap crank;
    } taps[] = {
        {"its item, before", false, Hand::Expected, piano::ScrollTap::Place, piano::CrankTap::Fit},
        {"another item, before", false, Hand::Other, piano::ScrollTap::Refuse, piano::CrankTap::Refuse},
        {"empty hand, before", false, Hand::Empty, piano::ScrollTap::Missing, piano::CrankTap::Missing},
        {"another item, once in place: the crank winds and the item stays", true, Hand::Other,
         piano::ScrollTap::Nothing, piano::CrankTap::Wind},
        {"its item again, once in place", true, Hand::Expected, piano::ScrollTap::Nothing, piano::CrankTap::Wind},
        {"empty hand, once in place", true, Hand::Empty, piano::ScrollTap::Nothing, piano::CrankTap::Wind},
    };
    for (const auto& c : taps) {
        EXPECT_EQ(piano::scrollTap(c.on, c.hand), c.scroll) << c.what;
        EXPECT_EQ(piano::crankTap(c.on, c.hand), c.crank) << c.what;
    }
    // Once open, the drawer for good (the tube taken or not).
    EXPECT_EQ(piano::scrollArea(false), piano::ScrollArea::ToScroll);
    EXPECT_EQ(piano::scrollArea(true), piano::ScrollArea::ToDrawer);
}

TEST(PianoRules, TheTimedRuns) {
    const struct {
        int step;
        double at;
        piano::Show show;
        int frame;
        bool toDrawer;
    } play[] = {
        {0, 0, piano::Show::ScrollFrame, 1, false},     {1, 200, piano::Show::ScrollFrame, 2, false},
        {11, 2200, piano::Show::ScrollFrame, 12, false}, {12, 2400, piano::Show::BlankScroll, 0, false},
        {13, 2600, piano::Show::PianoFrame, 1, false},   {14, 3000, piano::Show::PianoFrame, 2, false},
        {18, 4600, piano::Show::PianoFrame, 6, false},   {19, 5000, piano::Show::PianoFrame, 7, true},
    };
    EXPECT_EQ(piano::kPlaySteps, 20);
    for (const auto& c : play) {
        const piano::PlayStep s = piano::playStep(c.step);
        EXPECT_EQ(s.at, c.at) << c.step;
        EXPECT_EQ(s.show, c.show) << c.step;
        EXPECT_EQ(s.frame, c.frame) << c.step;
        EXPECT_EQ(s.toDrawer, c.toDrawer) << c.step;
    }
    // Three turns of six frames: each shows the next and hides the one before; the last stays.
    const struct {
        int step;
        double at;
        int show, hide;
    } turn[] = {{0, 0, 1, 0}, {1, 100, 2, 1}, {5, 500, 6, 5}, {6, 600, 1, 6}, {12, 1200, 1, 6}, {17, 1700, 6, 5}};
    EXPECT_EQ(piano::kTurnSteps, 18);
    for (const auto& c : turn) {
        const piano::TurnStep s = piano::turnStep(c.step);
        EXPECT_EQ(s.at, c.at) << c.step;
        EXPECT_EQ(s.show, c.show) << c.step;
        EXPECT_EQ(s.hide, c.hide) << c.step;
    }
    EXPECT_EQ(piano::kTurnBackAtMs, 1950);
    EXPECT_EQ(piano::drawerFrameAt(1), 0);
    EXPECT_EQ(piano::drawerFrameAt(6), 350);
    EXPECT_EQ(piano::kDrawerOpenAtMs, 420);
}

// --- the scenes ------------------------------------------------------------------------------

class PianoTest : public qv::test::RoomTest {
public:
    void keys(int scroll, int crank, int wound) {
        set(key::C2R36b_scrollOn, scroll);
        set(key::C2R36b_crankOn, crank);
        set(key::C2R36b_woundUp, wound);
    }
    // The run-wide slots hold nothing of a left scene.
    void expectSlotsEmpty() {
        EXPECT_FALSE(qv::animationTimer.pending());
        EXPECT_FALSE(qv::animationTimer2.pending());
        EXPECT_FALSE(qv::StepTimer.pending());
        EXPECT_FALSE(qv::pipeAnimation);
        EXPECT_FALSE(qv::drawerAnimate);
    }
    // Scroll on, wound, the button pushed and let go on it: the play runs from now.
    void startPlay() {
        keys(1, 1, 1);
        revisit(scene::C2R36c_pianoScroll);
        sounds();
        press(kButtonX, kButtonY);
        release(kButtonX, kButtonY);
        ASSERT_EQ(line(), "The piano starts to play.");
    }
};

TEST_F(PianoTest, EachLoadWritesItsKeysAndItsResumeScene) {
    const struct {
        const char* scene;
        Keys keys;  // null: absent
        const char* resume;
    } cases[] = {
        {scene::C2R36b_piano,
         {{key::C2R36b_scrollOn, 0}, {key::C2R36b_crankOn, 0}, {key::C2R36d_DrawerOpen, 0},
          {key::C2R36d_TubeInDrawer, 1}, {key::C2R36b_woundUp, Json()}, {"mapC2R36_saloon", 1}},
         scene::C2R36b_piano},
        {scene::C2R36c_pianoScroll,
         {{key::C2R36b_scrollOn, 0}, {key::C2R36b_crankOn, 0}, {key::C2R36b_woundUp, 0},
          {key::C2R36d_DrawerOpen, Json()}, {"mapC2R36_saloon", 1}},
         scene::C2R36b_piano},
        {scene::C2R36d_pianoCrank,
         {{key::C2R36b_scrollOn, 0}, {key::C2R36b_crankOn, 0}, {key::C2R36b_woundUp, 0},
          {key::C2R36d_TubeInDrawer, Json()}, {"mapC2R36_saloon", 1}},
         scene::C2R36b_piano},
        {scene::C2R36e_pianoDrawer,
         {{key::C2R36d_DrawerOpen, 0}, {key::C2R36d_TubeInDrawer, 1}, {key::C2R36b_scrollOn, Json()},
          {"mapC2R36_saloon", 1}},
         scene::C2R36e_pianoDrawer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        qv::Globals.GhostsOn = 1;
        qv::Globals.fogOn = 8;
        goTo(c.scene);
        expectLoadWrote(c.keys, c.resume, 0, 0);
        goTo(scene::C2R7_livingRoom);  // before the drawer's opening ends and writes
    }
}

TEST_F(PianoTest, EachViewOffersItsSpotsUnderTheBackArrow) {
    const struct {
        const char* scene;
        Names spots;
    } cases[] = {
        {scene::C2R36b_piano, {"back", "scroll area", "crank area"}},
        {scene::C2R36c_pianoScroll, {"back", "scroll spot", "piano button"}},
        {scene::C2R36d_pianoCrank, {"back", "crank spot"}},
        {scene::C2R36e_pianoDrawer, {"back", "tube spot"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        set(key::C2R36d_DrawerOpen, 1);
        revisit(c.scene);
        EXPECT_EQ(liveNames(), c.spots);
        EXPECT_GT(arrowsShown(), 0);
        press(kBackX, kBackY);
        EXPECT_TRUE(anyArrowHighlighted());
        cancel(300, 20);  // ends elsewhere: no walk
        step(1000);
        EXPECT_EQ(current(), c.scene);
    }
}

// Every way between the scenes, with its walk sound and its touch marker; the back ways walk at
// the end of a touch, ended or cancelled.
TEST_F(PianoTest, TheWaysBetweenTheScenes) {
    const struct {
        const char* from;
        int drawerOpen;
        double x, y;
        bool touch;
        const char* to;
        int indoors;
    } cases[] = {
        {scene::C2R36b_piano, 0, kBackX, kBackY, true, scene::C2R36_saloon, 1},
        {scene::C2R36b_piano, 0, 220, 70, false, scene::C2R36c_pianoScroll, 0},
        {scene::C2R36b_piano, 1, 220, 70, false, scene::C2R36e_pianoDrawer, 0},
        {scene::C2R36b_piano, 0, 435, 180, false, scene::C2R36d_pianoCrank, 0},
        {scene::C2R36c_pianoScroll, 0, kBackX, kBackY, true, scene::C2R36b_piano, 1},
        {scene::C2R36d_pianoCrank, 0, kBackX, kBackY, true, scene::C2R36b_piano, 0},
        {scene::C2R36e_pianoDrawer, 1, kBackX, kBackY, true, scene::C2R36b_piano, 0},
    };
    for (const bool cancelled : {false, true}) {
        for (const auto& c : cases) {
            if (cancelled && !c.touch) continue;
            SCOPED_TRACE(std::string(c.from) + " to " + c.to + (cancelled ? " cancelled" : ""));
            set(key::C2R36d_DrawerOpen, c.drawerOpen);
            revisit(c.from);
            sounds();
            if (c.touch) {
                press(c.x, c.y);
                EXPECT_EQ(heard(kIndoors), 0);
                if (cancelled) cancel(c.x, c.y);
                else release(c.x, c.y);
            } else {
                tap(c.x, c.y);
            }
            EXPECT_EQ(heard(kIndoors), c.indoors);
            EXPECT_TRUE(markerShown());
            step(1000);
            EXPECT_EQ(current(), c.to);
        }
    }
}

// The saloon's piano leads in, and the saloon's insets read what the close-ups wrote.
TEST_F(PianoTest, TheSaloonLeadsInAndShowsWhatThePianoWrote) {
    goTo(scene::C2R36_saloon);
    tapSpot("piano");
    step(1000);
    EXPECT_EQ(current(), scene::C2R36b_piano);
    set(key::C2R36d_DrawerOpen, 1);
    revisit(scene::C2R36e_pianoDrawer);
    tap(kTubeX, kTubeY);
    keys(1, 1, 1);
    revisit(scene::C2R36_saloon);
    EXPECT_TRUE(showing("images2/extraStuff/C2R36_saloonScroll.jpg"));
    EXPECT_TRUE(showing("images2/extraStuff/C2R36_saloonDrawer.jpg"));
    EXPECT_FALSE(showing("images2/extraStuff/C2R36_saloonTube.jpg"));
}

// The scroll spot takes the music scroll once; before, another item is refused and an empty hand
// told what is missing; after, a tap does nothing whatever the hand holds.
TEST_F(PianoTest, TheScrollSpotTakesTheScrollOnce) {
    const struct {
        const char* what;
        int scrollOn;
        const char* hold;  // null: empty hand
        const char* line;
        int after;
        int scrolls;  // rows of the scroll after (holding one gives one more)
    } cases[] = {
        {"the scroll", 0, item::musicScroll, "You manage to put the music scroll in place.", 1, 0},
        {"another item", 0, item::matches, "", 0, 1},
        {"empty hand", 0, nullptr, "This looks like a player piano, but the music scroll is missing.", 0, 1},
        {"the scroll again, once placed", 1, item::musicScroll, "", 1, 2},
        {"empty hand, once placed", 1, nullptr, "", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        ASSERT_EQ(game->giveItem(item::musicScroll), "");
        set(key::C2R36b_scrollOn, c.scrollOn);
        revisit(scene::C2R36c_pianoScroll);
        blank();
        if (c.hold) hold(c.hold);
        else qv::inHand = "blank";
        tap(kScrollX, kScrollY);
        if (std::string(c.what) == "another item") EXPECT_NE(line(), "");  // one of the refusals
        else EXPECT_EQ(line(), c.line);
        EXPECT_EQ(onDisk(key::C2R36b_scrollOn), c.after);
        EXPECT_EQ(held(item::musicScroll), c.scrolls);
        EXPECT_EQ(showing("images2/closeUps/pianoScroll/pianoScrollBlank.jpg"), c.after == 1);
    }
}

// The button answers when a touch begins, whatever the hand and the crank; the pushed picture
// shows at once and goes only when a touch ends on the button, so a touch that slides off leaves
// it pushed. Only the play saves nothing and takes no more touches.
TEST_F(PianoTest, TheButtonAnswersWhenATouchBeginsAndStaysPushedUntilATouchEndsOnIt) {
    const struct {
        const char* what;
        int scroll, crank, wound;
        const char* line;
    } cases[] = {
        {"wound before the scroll", 0, 1, 1, "Nothing happens.  You need to put a music scroll on first."},
        {"scroll and crank, not wound", 1, 1, 0, "You push the button, but nothing happens. You need to wind it up."},
        {"scroll only", 1, 0, 0, "You push the button, but nothing happens. You need to wind it up."},
        {"nothing done", 0, 0, 0, "Nothing happens when you push the button."},
        {"crank only", 0, 1, 0, "Nothing happens when you push the button."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        keys(c.scroll, c.crank, c.wound);
        revisit(scene::C2R36c_pianoScroll);
        hold(item::matches);
        sounds();
        press(kButtonX, kButtonY);
        EXPECT_EQ(line(), c.line);
        EXPECT_TRUE(showing(kPushed));
        move(100, 100);
        release(100, 100);  // ends off the button
        EXPECT_TRUE(showing(kPushed));
        blank();
        press(kButtonX, kButtonY);
        EXPECT_EQ(line(), c.line);  // a second answer: the button still takes touches
        release(kButtonX, kButtonY);
        EXPECT_FALSE(showing(kPushed));
        EXPECT_EQ(heard(kPianoSound), 0);
        EXPECT_EQ(onDisk(key::C2R36b_scrollOn), c.scroll);
        EXPECT_EQ(onDisk(key::C2R36b_woundUp), c.wound);
        EXPECT_EQ(held(item::matches), 1);
        step(6000);
        EXPECT_EQ(current(), scene::C2R36c_pianoScroll);
    }
}

// The play frame by frame from the touch; the pushed picture stays under it, the button takes no
// more touches, and with the last piano frame the drawer follows. It writes no key.
TEST_F(PianoTest, ThePlayRunsItsFramesAndLeadsToTheDrawer) {
    startPlay();
    EXPECT_EQ(heard(kPianoSound), 1);
    EXPECT_FALSE(live("piano button"));
    EXPECT_TRUE(qv::animationTimer.pending());
    const struct {
        double at;  // ms from the touch
        Names shown;
    } frames[] = {
        {100, {"pianoNoScroll", "pianoScroll1", "pianoButtonPushed"}},
        {300, {"pianoNoScroll", "pianoScroll2", "pianoButtonPushed"}},
        {2300, {"pianoNoScroll", "pianoScroll12", "pianoButtonPushed"}},
        {2500, {"pianoNoScroll", "pianoScrollBlank", "pianoButtonPushed"}},
        {2700, {"pianoNoScroll", "pianoScrollBlank", "pianoButtonPushed", "pianoAnimation1"}},
        {4900, {"pianoNoScroll", "pianoScrollBlank", "pianoButtonPushed", "pianoAnimation6"}},
    };
    double now = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.at);
        step(f.at - now);
        now = f.at;
        EXPECT_EQ(shown(), f.shown);
        EXPECT_EQ(current(), scene::C2R36c_pianoScroll);
        press(kButtonX, kButtonY);  // nothing answers now
        release(kButtonX, kButtonY);
        EXPECT_EQ(heard(kPianoSound), 0);
    }
    // With the last piano frame the change begins; the scroll close-up fades out showing it.
    step(5050 - now);
    EXPECT_EQ(current(), scene::C2R36e_pianoDrawer);
    const qv::Scene* leaving = engine().scenes().scene(scene::C2R36c_pianoScroll);
    ASSERT_TRUE(leaving);
    const qv::Picture* last = qv::test::findPicture(leaving->view(), "images2/closeUps/pianoScroll/pianoAnimation");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->path, "images2/closeUps/pianoScroll/pianoAnimation7.jpg");
    EXPECT_TRUE(last->visible);
    step(1000);
    EXPECT_EQ(current(), scene::C2R36e_pianoDrawer);
    EXPECT_EQ(onDisk(key::C2R36b_scrollOn), 1);
    EXPECT_EQ(onDisk(key::C2R36b_woundUp), 1);
}

// Leaving during the play saves nothing and stops its steps with their change to the drawer; the
// slots hold nothing of it, a scene that uses animationTimer next is not disturbed, and the next
// push plays again.
TEST_F(PianoTest, LeavingDuringThePlayStopsItAndTheNextPushPlaysAgain) {
    for (const double at : {100.0, 2500.0, 4900.0}) {
        SCOPED_TRACE(at);
        startPlay();
        step(at);
        press(kBackX, kBackY);
        release(kBackX, kBackY);
        expectSlotsEmpty();
        step(1000);
        EXPECT_EQ(current(), scene::C2R36b_piano);
        // Straight into the crank and winding: only the turn's steps run there.
        tap(435, 180);
        step(1000);
        ASSERT_EQ(current(), scene::C2R36d_pianoCrank);
        tap(kCrankX, kCrankY);
        step(1850);
        EXPECT_EQ(current(), scene::C2R36d_pianoCrank);
        EXPECT_FALSE(engine().scenes().changing());
        step(1100);
        EXPECT_EQ(current(), scene::C2R36b_piano);
        expectSlotsEmpty();
        EXPECT_EQ(onDisk(key::C2R36d_DrawerOpen), 0);
    }
    startPlay();
    step(6000);
    EXPECT_EQ(current(), scene::C2R36e_pianoDrawer);
}

// The crank fits the handle once; before, another item is refused and an empty hand told what is
// missing; once fitted every visit's first tap winds, whatever the hand holds, which stays held.
TEST_F(PianoTest, TheCrankFitsTheHandleThenWinds) {
    const struct {
        const char* what;
        int crankOn;
        const char* hold;  // null: empty hand
        const char* line;
        int crankAfter, woundAfter;
        int handles;           // rows of the crank handle after
        const char* handAfter;
    } cases[] = {
        {"the handle", 0, item::crankHandle, "The crank handle seems to fit in the hole just right.", 1, 0, 0, "blank"},
        {"another item", 0, item::matches, "", 0, 0, 1, "blank"},
        {"empty hand", 0, nullptr,
         "You think this is where you wind up the piano, but it looks like the handle is missing.", 0, 0, 1, "blank"},
        {"another item, fitted", 1, item::matches, "You turn the crank.", 1, 1, 1, item::matches},
        {"empty hand, fitted", 1, nullptr, "You turn the crank.", 1, 1, 1, "blank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        ASSERT_EQ(game->giveItem(item::crankHandle), "");
        keys(0, c.crankOn, 0);
        revisit(scene::C2R36d_pianoCrank);
        blank();
        if (c.hold) hold(c.hold);
        else qv::inHand = "blank";
        sounds();
        tap(kCrankX, kCrankY);
        if (std::string(c.what) == "another item") EXPECT_NE(line(), "");
        else EXPECT_EQ(line(), c.line);
        EXPECT_EQ(onDisk(key::C2R36b_crankOn), c.crankAfter);
        EXPECT_EQ(onDisk(key::C2R36b_woundUp), c.woundAfter);
        EXPECT_EQ(held(item::crankHandle), c.handles);
        EXPECT_EQ(heard(kCrankSound), c.woundAfter);
        EXPECT_EQ(qv::inHand, c.handAfter);
        EXPECT_EQ(showing("images2/closeUps/pianoCrank/C2R36d_pianoWithCrank.jpg"), c.crankAfter == 1);
        step(3000);
        EXPECT_EQ(current(), c.woundAfter ? scene::C2R36b_piano : scene::C2R36d_pianoCrank);
    }
}

// The turn: eighteen frames over the fitted crank, one at a time; taps during it do nothing; the
// last frame stays and the piano follows at 1950 ms. Winding after the play runs it the same.
TEST_F(PianoTest, TheTurnRunsItsEighteenFramesOnceAndReturns) {
    keys(1, 1, 1);
    revisit(scene::C2R36d_pianoCrank);
    sounds();
    tap(kCrankX, kCrankY);
    EXPECT_FALSE(live("crank spot"));
    const struct {
        double at;
        const char* frame;
    } frames[] = {{50, "C2R36d_pianoWithCrank1"}, {150, "C2R36d_pianoWithCrank2"}, {550, "C2R36d_pianoWithCrank6"},
                  {650, "C2R36d_pianoWithCrank1"}, {1250, "C2R36d_pianoWithCrank1"}, {1750, "C2R36d_pianoWithCrank6"},
                  {1900, "C2R36d_pianoWithCrank6"}};
    double now = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.at);
        step(f.at - now);
        now = f.at;
        EXPECT_EQ(shown(), (Names{"C2R36d_pianoNoCrank", "C2R36d_pianoWithCrank", f.frame}));
        tap(kCrankX, kCrankY);
        EXPECT_EQ(current(), scene::C2R36d_pianoCrank);
        EXPECT_FALSE(engine().scenes().changing());
    }
    EXPECT_EQ(heard(kCrankSound), 1);
    step(100);
    EXPECT_TRUE(engine().scenes().changing() || current() == scene::C2R36b_piano);
    step(1000);
    EXPECT_EQ(current(), scene::C2R36b_piano);
    EXPECT_EQ(onDisk(key::C2R36b_woundUp), 1);
}

// Leaving during the turn stops it and its return; the piano is wound all the same.
TEST_F(PianoTest, LeavingDuringTheTurnStopsItsReturn) {
    keys(0, 1, 0);
    revisit(scene::C2R36d_pianoCrank);
    tap(kCrankX, kCrankY);
    step(800);
    press(kBackX, kBackY);
    release(kBackX, kBackY);
    expectSlotsEmpty();
    step(1000);
    EXPECT_EQ(current(), scene::C2R36b_piano);
    tap(220, 70);  // to the scroll
    step(3000);
    EXPECT_EQ(current(), scene::C2R36c_pianoScroll);
    EXPECT_EQ(onDisk(key::C2R36b_woundUp), 1);
}

// The drawer slides open as the scene shows while it has never opened to its end, and only then
// gives the tube; leaving during it leaves it shut, and the play leads there again.
TEST_F(PianoTest, TheDrawerOpensOnceThenGivesTheTube) {
    goTo(scene::C2R7_livingRoom);
    sounds();
    act([] { qv::Game::current().engine.scenes().change(scene::C2R36e_pianoDrawer); });
    step(0);
    EXPECT_EQ(heard(kOpenSound), 1);
    const struct {
        double at;
        const char* frame;
        int open;
    } frames[] = {
        {30, "PianoDrawer1", 0}, {100, "PianoDrawer2", 0}, {380, "PianoDrawer6", 0}, {450, "PianoDrawerFull", 1}};
    double now = 0;
    for (const auto& f : frames) {
        SCOPED_TRACE(f.at);
        step(f.at - now);
        now = f.at;
        EXPECT_EQ(shown().back(), f.frame);
        EXPECT_EQ(onDisk(key::C2R36d_DrawerOpen), f.open);
        if (!f.open) {
            tap(kTubeX, kTubeY);  // nothing while it opens
            EXPECT_EQ(held(item::redTube), 0);
        }
    }
    EXPECT_FALSE(qv::animationTimer.pending());
    tap(kTubeX, kTubeY);
    EXPECT_EQ(line(), "You found the red vacuum tube.");
    EXPECT_EQ(held(item::redTube), 1);
    EXPECT_EQ(onDisk(key::C2R36d_TubeInDrawer), 0);
    EXPECT_EQ(shown().back(), "PianoDrawerEmpty");
    tap(kTubeX, kTubeY);
    EXPECT_EQ(held(item::redTube), 1);
}

TEST_F(PianoTest, LeavingDuringTheOpeningLeavesItShut) {
    goTo(scene::C2R36e_pianoDrawer);  // 100 ms in
    press(kBackX, kBackY);
    release(kBackX, kBackY);
    expectSlotsEmpty();
    step(1000);
    EXPECT_EQ(current(), scene::C2R36b_piano);
    EXPECT_EQ(onDisk(key::C2R36d_DrawerOpen), 0);
    tap(220, 70);
    step(1000);
    EXPECT_EQ(current(), scene::C2R36c_pianoScroll);
}

// A drawer already open shows as saved and nothing moves: full, the tube is taken at the first
// tap; empty, there is nothing to take. The piano close-up shows the same, and leads there.
TEST_F(PianoTest, AnOpenDrawerShowsAsSaved) {
    const struct {
        const char* what;
        int tube;
        const char* drawer;      // the drawer close-up's picture
        const char* pianoInset;  // the piano close-up's
    } cases[] = {
        {"with the tube", 1, "PianoDrawerFull", "C2R36_pianoTube"},
        {"empty", 0, "PianoDrawerEmpty", "C2R36_pianoDrawer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        set(key::C2R36d_DrawerOpen, 1);
        set(key::C2R36d_TubeInDrawer, c.tube);
        revisit(scene::C2R36b_piano);
        EXPECT_EQ(shown(), (Names{"C2R36b_piano", c.pianoInset}));
        sounds();
        tap(220, 70);
        step(1000);
        ASSERT_EQ(current(), scene::C2R36e_pianoDrawer);
        EXPECT_EQ(heard(kOpenSound), 0);
        EXPECT_EQ(shown(), (Names{"PianoDrawerClosed", c.drawer}));
        EXPECT_FALSE(qv::animationTimer.pending());
        tap(kTubeX, kTubeY);
        EXPECT_EQ(held(item::redTube), c.tube);
        EXPECT_EQ(onDisk(key::C2R36d_TubeInDrawer), 0);
        EXPECT_EQ(shown(), (Names{"PianoDrawerClosed", "PianoDrawerEmpty"}));
    }
}

// The piano close-up's pictures follow the keys: the crank and the scroll once in place.
TEST_F(PianoTest, ThePianoShowsWhatIsInPlace) {
    const struct {
        int scroll, crank;
        Names shown;
    } cases[] = {
        {0, 0, {"C2R36b_piano"}},
        {1, 0, {"C2R36b_piano", "C2R36b_pianoScroll"}},
        {0, 1, {"C2R36b_piano", "C2R36b_pianoCrank"}},
        {1, 1, {"C2R36b_piano", "C2R36b_pianoCrank", "C2R36b_pianoScroll"}},
    };
    for (const auto& c : cases) {
        keys(c.scroll, c.crank, 0);
        revisit(scene::C2R36b_piano);
        EXPECT_EQ(shown(), c.shown) << c.scroll << c.crank;
    }
}

// Keys holding values the game never writes: an item still in the backpack can always be put in
// place, and a drawer whose key says neither open nor shut opens, so the tube is never shut away.
TEST_F(PianoTest, DamagedKeysNeverShutTheItemsAway) {
    ASSERT_EQ(game->giveItem(item::musicScroll), "");
    ASSERT_EQ(game->giveItem(item::crankHandle), "");
    set(key::C2R36b_scrollOn, "1");
    set(key::C2R36b_crankOn, 2);
    revisit(scene::C2R36c_pianoScroll);
    hold(item::musicScroll);
    tap(kScrollX, kScrollY);
    EXPECT_EQ(onDisk(key::C2R36b_scrollOn), 1);
    revisit(scene::C2R36d_pianoCrank);
    hold(item::crankHandle);
    tap(kCrankX, kCrankY);
    EXPECT_EQ(onDisk(key::C2R36b_crankOn), 1);
    set(key::C2R36d_DrawerOpen, 2);
    set(key::C2R36d_TubeInDrawer, "yes");
    revisit(scene::C2R36e_pianoDrawer);
    step(1000);
    EXPECT_EQ(onDisk(key::C2R36d_DrawerOpen), 1);
    tap(kTubeX, kTubeY);
    EXPECT_EQ(held(item::redTube), 1);
    EXPECT_EQ(onDisk(key::C2R36d_TubeInDrawer), 0);
}

}  // namespace

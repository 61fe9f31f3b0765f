// The General Store's light-sequence lock: its rules as a table (the five turns, the green and
// red groups, wrong presses, the reset, the chains' timings), then the scene in both chapters:
// the entry, the displays, the error and success blinks, the solve wait, the touch focus of
// chapter two against chapter three's control under the finger, and leaving half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chapters23/town/rules/lightSequence.h"
#include "chapters23/town/shopLock.h"
#include "shell/bag.h"
#include "shell/cryptex.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "room_fixture.h"

namespace {

namespace ls = qv::lightseq;
using Json = nlohmann::json;
using P = ls::Press;

// --- the rules -------------------------------------------------------------------------------

// An action on the puzzle: a button 1 to 5 released, or one of these.
constexpr int kReset = 0, kBlinkEnds = -1, kDisplayEnds = -2;

struct RulesCase {
    const char* what;
    std::vector<int> actions;
    std::vector<P> presses;  // the verdict of each button released, in order
    int turn, presses_, expected;
};

const RulesCase kRules[] = {
    {"before the reset every press is wrong", {1, 5}, {P::Wrong, P::Wrong}, 1, 0, 0},
    {"the reset asks for button 1", {kReset}, {}, 1, 0, 1},
    {"turn 1 ends with button 1", {kReset, kDisplayEnds, 1}, {P::TurnDone}, 2, 0, 1},
    {"turn 2 asks for 1 then 3", {kReset, kDisplayEnds, 1, kDisplayEnds, 1, 3}, {P::TurnDone, P::Counted, P::TurnDone},
     3, 0, 1},
    {"turn 3's third press is the dark button 5",
     {kReset, kDisplayEnds, 1, kDisplayEnds, 1, 3, kDisplayEnds, 1, 3, 5},
     {P::TurnDone, P::Counted, P::TurnDone, P::Counted, P::Counted, P::TurnDone},
     4,
     0,
     1},
    {"a red-lit button in turn 3 is wrong",
     {kReset, kDisplayEnds, 1, kDisplayEnds, 1, 3, kDisplayEnds, 1, 3, 4},
     {P::TurnDone, P::Counted, P::TurnDone, P::Counted, P::Counted, P::Wrong},
     3,
     2,
     0},
    {"the five turns solve with 1 3 5 4 2",
     {kReset, kDisplayEnds, 1, kDisplayEnds, 1, 3, kDisplayEnds, 1, 3, 5, kDisplayEnds, 1, 3, 5, 4, kDisplayEnds, 1, 3,
      5, 4, 2},
     {P::TurnDone, P::Counted, P::TurnDone, P::Counted, P::Counted, P::TurnDone, P::Counted, P::Counted, P::Counted,
      P::TurnDone, P::Counted, P::Counted, P::Counted, P::Counted, P::Solved},
     1,
     0,
     0},
    {"turn 5's last press wrong", {kReset, kDisplayEnds, 1, kDisplayEnds, 1, 3, kDisplayEnds, 1, 3, 5, kDisplayEnds, 1, 3,
                                   5, 4, kDisplayEnds, 1, 3, 5, 4, 5},
     {P::TurnDone, P::Counted, P::TurnDone, P::Counted, P::Counted, P::TurnDone, P::Counted, P::Counted, P::Counted,
      P::TurnDone, P::Counted, P::Counted, P::Counted, P::Counted, P::Wrong},
     5, 4, 0},
    {"a wrong first press", {kReset, kDisplayEnds, 2}, {P::Wrong}, 1, 0, 0},
    {"after an error's blink every press is wrong", {kReset, kDisplayEnds, 2, kBlinkEnds, 1, 3, 5},
     {P::Wrong, P::Wrong, P::Wrong, P::Wrong}, 1, 0, 0},
    {"the reset after an error starts afresh", {kReset, kDisplayEnds, 2, kBlinkEnds, kReset, kDisplayEnds, 1},
     {P::Wrong, P::TurnDone}, 2, 0, 1},
    {"a reset while presses are awaited starts over", {kReset, kDisplayEnds, 1, kDisplayEnds, 1, kReset}, {P::TurnDone,
     P::Counted}, 1, 0, 1},
    {"after the solve a press is wrong",
     {kReset, kDisplayEnds, 1, kDisplayEnds, 1, 3, kDisplayEnds, 1, 3, 5, kDisplayEnds, 1, 3, 5, 4, kDisplayEnds, 1, 3,
      5, 4, 2, kBlinkEnds, 2},
     {P::TurnDone, P::Counted, P::TurnDone, P::Counted, P::Counted, P::TurnDone, P::Counted, P::Counted, P::Counted,
      P::TurnDone, P::Counted, P::Counted, P::Counted, P::Counted, P::Solved, P::Wrong},
     1,
     0,
     0},
};

class LightSequenceRules : public ::testing::TestWithParam<RulesCase> {};

TEST_P(LightSequenceRules, JudgesEachPress) {
    const RulesCase& c = GetParam();
    ls::Puzzle p;
    std::vector<P> verdicts;
    for (const int a : c.actions) {
        if (a == kReset) p.reset();
        else if (a == kBlinkEnds) p.afterBlink();
        else if (a == kDisplayEnds) p.displayEnded();
        else verdicts.push_back(p.press(a));
    }
    EXPECT_EQ(verdicts, c.presses);
    EXPECT_EQ(p.turn, c.turn);
    EXPECT_EQ(p.presses, c.presses_);
    EXPECT_EQ(p.expected, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LightSequenceRules, ::testing::ValuesIn(kRules), qv::test::CaseName{});

// A green step lights only the button it asks for; a red group lights all but it.
TEST(LightSequenceSteps, GreenLightsTheAskedButtonRedAllButIt) {
    const struct {
        bool green;
        std::vector<int> lit;
        int asks;
    } steps[] = {{true, {1}, 1}, {true, {3}, 3}, {false, {1, 2, 3, 4}, 5}, {true, {4}, 4}, {false, {1, 3, 4, 5}, 2}};
    for (int s = 1; s <= ls::kTurns; ++s) {
        SCOPED_TRACE(s);
        const ls::Step& step = ls::kSteps[s - 1];
        std::vector<int> lit;
        for (int b = 1; b <= ls::kButtons; ++b)
            if (step.lit[b]) lit.push_back(b);
        EXPECT_EQ(step.green, steps[s - 1].green);
        EXPECT_EQ(lit, steps[s - 1].lit);
        EXPECT_EQ(step.asks, steps[s - 1].asks);
        EXPECT_EQ(ls::answer(s), steps[s - 1].asks);
    }
}

// A display lasts 700 ms a step for turns 1 to 4 and 3300 ms for turn 5, whose last step has no
// dark pause; a blink is five flashes of 100 ms on and off.
TEST(LightSequenceChains, DisplaysAndBlinksLastAsTheyShould) {
    const double lengths[] = {700, 1400, 2100, 2800, 3300};
    for (int r = 1; r <= ls::kTurns; ++r) {
        SCOPED_TRACE(r);
        const std::vector<ls::Cue> cues = ls::display(r);
        EXPECT_EQ(ls::length(cues), lengths[r - 1]);
        ASSERT_EQ(cues.size(), static_cast<std::size_t>(2 * r + 1));
        for (int s = 1; s <= r; ++s) {
            EXPECT_EQ(cues[2 * (s - 1)].beat, ls::Beat::Light);
            EXPECT_EQ(cues[2 * (s - 1)].step, s);
            EXPECT_EQ(cues[2 * (s - 1)].next, 500);
            EXPECT_EQ(cues[2 * s - 1].beat, ls::Beat::Dark);
            EXPECT_EQ(cues[2 * s - 1].next, s < 5 ? 200 : 0);
        }
        EXPECT_EQ(cues.back().beat, ls::Beat::Ready);
    }
    const std::vector<ls::Cue> b = ls::blink();
    EXPECT_EQ(ls::length(b), 1000);
    EXPECT_EQ(std::count_if(b.begin(), b.end(), [](const ls::Cue& c) { return c.beat == ls::Beat::FlashOn; }), 5);
    EXPECT_EQ(b.back().beat, ls::Beat::Ready);
}

// --- the scene -------------------------------------------------------------------------------

constexpr const char* kFolder = "images2/closeUps/generalStorePuzzle/";
constexpr double kX[6] = {0, 232, 252, 320, 339, 286};  // the buttons' centres, by number
constexpr double kY[6] = {0, 127, 188, 187, 124, 91};
constexpr double kResetX = 286, kResetY = 236;
constexpr double kBackX = 80, kBackY = 240;  // clear of the home button
constexpr const char* kPhone1 = "audio/sounds/phone1.wav";
constexpr const char* kPhone2 = "audio/sounds/phone2.wav";
constexpr const char* kPhone4 = "audio/sounds/phone4.wav";
constexpr const char* kNegative = "audio/sounds/negativebeep.wav";
constexpr const char* kPositive = "audio/sounds/positivebeep.wav";
constexpr const char* kDoorSound = "audio/sounds/DOOR_2.WAV";
constexpr int kSharp = 1, kDown = 0;

const char* lockOf(int ch) {
    return ch == 2 ? qv::scene::C2R25b_GeneralStorePuzzle : qv::scene::C3R25b_GeneralStorePuzzle;
}
const char* doorOf(int ch) { return ch == 2 ? qv::scene::C2R25b_GeneralStoreDoor : qv::scene::C3R25b_GeneralStoreDoor; }
const char* keyOf(int ch) { return ch == 2 ? "sceneC2R25b_doorLocked" : "sceneC3R25b_doorLocked"; }

class LockSequenceTest : public qv::test::RoomTest {
protected:
    // The buttons whose light of this colour ("yellow", "red", "green") shows, by number.
    std::vector<int> lit(const char* colour) {
        const std::string path = std::string(kFolder) + colour + "Light.png";
        std::vector<int> out;
        for (const auto& o : view().children()) {
            if (o->kind() != qv::DisplayObject::Kind::Picture || !o->visible) continue;
            const auto& p = static_cast<const qv::Picture&>(*o);
            if (p.path != path) continue;
            for (int b = 1; b <= 5; ++b)
                if (p.x == kX[b] && p.y == kY[b]) out.push_back(b);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    bool resetShownPressed() { return showing(std::string(kFolder) + "resetPressed.png"); }
    bool buttonsLive() {
        bool all = true, none = true;
        for (int b = 1; b <= 5; ++b) {
            const bool l = live("button " + std::to_string(b));
            all = all && l;
            none = none && !l;
        }
        EXPECT_TRUE(all || none) << "the buttons respond together";
        return all;
    }
    void pressButton(int b) {
        press(kX[b], kY[b]);
        release(kX[b], kY[b]);
    }
    void pressReset() {
        press(kResetX, kResetY);
        release(kResetX, kResetY);
    }
    int count(const std::vector<std::string>& s, const char* path) {
        return static_cast<int>(std::count(s.begin(), s.end(), path));
    }
    // Fresh, in the chapter's lock.
    void enter(int ch) {
        act([] { qv::ResetGameCompletely(); });
        goTo(doorOf(ch));
        goTo(lockOf(ch));
        sounds();
    }
    // From the reset's release, turns 1 to `turns` played flawlessly; the turn after it is shown.
    void playTurns(int turns) {
        pressReset();
        for (int r = 1; r <= turns; ++r) {
            step(ls::length(ls::display(r)));
            for (int k = 1; k <= r; ++k) pressButton(ls::answer(k));
            if (r < turns) step(ls::kPauseMs);
        }
    }
};

TEST_F(LockSequenceTest, OnEntryNothingLightsAndOnlyTheResetAndBackRespond) {
    for (const int ch : {2, 3}) {
        SCOPED_TRACE(ch);
        enter(ch);
        EXPECT_EQ(shown(), std::vector<std::string>{"C2R25b_GeneralStorePuzzle"});
        EXPECT_FALSE(buttonsLive());
        EXPECT_TRUE(live("reset button"));
        EXPECT_TRUE(live("back"));
        EXPECT_EQ(line(), qv::kLockTextA);
        pressButton(1);
        EXPECT_TRUE(sounds().empty()) << "a dead button plays nothing";
        EXPECT_TRUE(lit("yellow").empty());
    }
}

TEST_F(LockSequenceTest, TheResetStartsTurnOneAndItsPressStartsTurnTwoAfterAPause) {
    for (const int ch : {2, 3}) {
        SCOPED_TRACE(ch);
        enter(ch);
        press(kResetX, kResetY);
        EXPECT_TRUE(resetShownPressed());
        release(kResetX, kResetY);
        EXPECT_FALSE(resetShownPressed());
        EXPECT_EQ(lit("green"), std::vector<int>{1});
        EXPECT_TRUE(played(kPhone1));
        EXPECT_FALSE(buttonsLive());
        EXPECT_FALSE(live("reset button"));
        step(500);
        EXPECT_TRUE(lit("green").empty());
        step(199);
        EXPECT_FALSE(buttonsLive());
        step(1);
        EXPECT_TRUE(buttonsLive());
        EXPECT_TRUE(live("reset button"));
        press(kX[1], kY[1]);
        EXPECT_EQ(lit("yellow"), std::vector<int>{1});
        EXPECT_TRUE(played(kPhone4));
        release(kX[1], kY[1]);
        EXPECT_TRUE(lit("yellow").empty());
        EXPECT_FALSE(buttonsLive());
        step(499);
        EXPECT_TRUE(lit("green").empty());
        EXPECT_TRUE(sounds().empty());
        step(1);
        EXPECT_EQ(lit("green"), std::vector<int>{1});
        EXPECT_TRUE(played(kPhone1));
    }
}

// Turn 3's red group: every button but 5 lit red with the second sound; a red-lit button is a
// wrong press: five red flashes with five beeps, then no display, a press blinks again, and the
// reset starts over from turn 1.
TEST_F(LockSequenceTest, ARedLitButtonIsWrongAndOnlyTheResetStartsAgain) {
    for (const int wrong : {1, 2, 3, 4}) {
        SCOPED_TRACE(wrong);
        enter(2);
        playTurns(2);
        step(ls::kPauseMs + 1399);  // steps 1 and 2 of turn 3
        sounds();
        step(1);
        EXPECT_EQ(lit("red"), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_TRUE(played(kPhone2));
        step(700);
        ASSERT_TRUE(buttonsLive());
        pressButton(1);
        pressButton(3);
        sounds();
        pressButton(wrong);
        EXPECT_EQ(lit("red"), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_FALSE(buttonsLive());
        EXPECT_FALSE(live("reset button"));
        step(1000);
        EXPECT_EQ(count(sounds(), kNegative), 5);
        EXPECT_TRUE(lit("red").empty());
        EXPECT_TRUE(buttonsLive());
        step(3000);
        EXPECT_TRUE(lit("green").empty() && lit("red").empty()) << "no display follows an error";
        EXPECT_TRUE(sounds().empty());
        pressButton(1);
        EXPECT_EQ(lit("red").size(), 5u);
        step(1000);
        EXPECT_EQ(count(sounds(), kNegative), 5);
        pressReset();
        EXPECT_EQ(lit("green"), std::vector<int>{1});
        EXPECT_EQ(onDisk(keyOf(2)), Json(1));
    }
}

// Turn 5's display: the buttons respond the moment the last red group goes out.
TEST_F(LockSequenceTest, TurnFivesDisplayEndsWithoutADarkPause) {
    enter(2);
    playTurns(4);
    step(ls::kPauseMs);
    step(2800);
    EXPECT_EQ(lit("red"), (std::vector<int>{1, 3, 4, 5}));
    step(499);
    EXPECT_FALSE(buttonsLive());
    step(1);
    EXPECT_TRUE(lit("red").empty());
    EXPECT_TRUE(buttonsLive());
}

TEST_F(LockSequenceTest, AResetWhilePressesAreAwaitedStartsOverFromTurnOne) {
    enter(3);
    playTurns(2);
    step(ls::kPauseMs + 2100);  // turn 3 shown, presses awaited
    ASSERT_TRUE(buttonsLive());
    pressButton(1);
    pressReset();
    EXPECT_EQ(lit("green"), std::vector<int>{1});
    step(700);
    pressButton(1);  // turn 1's only press: the pause, then turn 2
    step(ls::kPauseMs + 700);
    EXPECT_EQ(lit("green"), std::vector<int>{3});
}

// Presses and resets during a display, a pause or a blink do nothing and play nothing.
TEST_F(LockSequenceTest, PressesDuringAChainHaveNoEffect) {
    const struct {
        const char* what;
        int turns;      // played before
        double into;    // ms after the last release
        bool wrong;     // a wrong press starts the chain
    } cases[] = {{"display", 0, 300, false}, {"pause", 1, 200, false}, {"blink", 1, 1400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(2);
        if (c.turns) playTurns(c.turns);
        else pressReset();
        if (c.wrong) {
            step(ls::kPauseMs + 1400);
            pressButton(5);
            step(150);
        } else {
            step(c.into);
        }
        sounds();
        const std::vector<std::string> before = shown();
        for (int b = 1; b <= 5; ++b) pressButton(b);
        pressReset();
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(shown(), before);
        EXPECT_FALSE(resetShownPressed());
    }
}

// The whole solve: 500 ms after the last press the arrow and line go with the first of five green
// flashes; 1000 ms on the wait begins, and 1000 ms after that the door sounds and shows open.
TEST_F(LockSequenceTest, TheSolveBlinksGreenWaitsAndOpensTheDoor) {
    for (const int ch : {2, 3}) {
        SCOPED_TRACE(ch);
        enter(ch);
        playTurns(5);
        step(499);
        EXPECT_TRUE(game->foreground.arrows[kSharp][kDown]->visible);
        EXPECT_TRUE(lit("green").empty());
        step(1);
        EXPECT_EQ(lit("green"), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_FALSE(game->foreground.arrows[kSharp][kDown]->visible);
        EXPECT_EQ(line(), "");
        EXPECT_FALSE(live("back"));
        press(kBackX, kBackY);
        release(kBackX, kBackY);
        EXPECT_FALSE(anyArrowHighlighted());
        step(1000);
        EXPECT_EQ(count(sounds(), kPositive), 5);
        EXPECT_TRUE(buttonsLive());
        press(kBackX, kBackY);
        release(kBackX, kBackY);
        step(999);
        EXPECT_EQ(current(), lockOf(ch));
        EXPECT_EQ(onDisk(keyOf(ch)), Json(1));
        step(1);
        EXPECT_EQ(onDisk(keyOf(ch)), Json(0));
        EXPECT_TRUE(played(kDoorSound));
        step(1000);
        EXPECT_EQ(current(), doorOf(ch));
        EXPECT_TRUE(showing(ch == 2 ? "images2/rooms/C2R25b_GeneralStoreDoorb.jpg"
                                    : "images3/rooms/C3R25b_GeneralStoreDoorb.jpg"));
    }
}

// During the wait a press blinks red and the reset restarts the display; the door opens all the same.
TEST_F(LockSequenceTest, APressOrResetDuringTheWaitIsCutOffByTheDoor) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        enter(2);
        playTurns(5);
        step(ls::kPauseMs + 1000 + 300);
        if (reset) pressReset();
        else pressButton(4);
        const std::vector<int> want = reset ? std::vector<int>{1} : std::vector<int>{1, 2, 3, 4, 5};
        EXPECT_EQ(reset ? lit("green") : lit("red"), want);
        step(700);
        EXPECT_EQ(onDisk(keyOf(2)), Json(0));
        EXPECT_FALSE(qv::StepTimer.pending()) << "the scene change cut the chain off";
        step(1000);
        EXPECT_EQ(current(), doorOf(2));
    }
}

// Left in the middle of turn 3's display: the step dies with the visit, and the next visit is idle.
TEST_F(LockSequenceTest, LeavingMidDisplayAndComingBackFindsItIdleAndLocked) {
    enter(2);
    playTurns(2);
    step(ls::kPauseMs + 900);
    ASSERT_TRUE(qv::StepTimer.pending());
    press(kBackX, kBackY);
    release(kBackX, kBackY);
    EXPECT_FALSE(qv::StepTimer.pending());
    step(1000);
    EXPECT_EQ(current(), doorOf(2));
    goTo(lockOf(2));
    sounds();
    step(5000);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(shown(), std::vector<std::string>{"C2R25b_GeneralStorePuzzle"});
    EXPECT_FALSE(buttonsLive());
    EXPECT_EQ(onDisk(keyOf(2)), Json(1));
}

// Chapter two's button holds its touch: a press sliding off (onto another button, onto nothing)
// counts for the button pressed. Chapter three's is judged by the control under the finger at
// the end, and a touch ending off every control judges nothing and leaves the lamp lit.
TEST_F(LockSequenceTest, TouchFocusHoldsInChapterTwoAndNotInChapterThree) {
    const struct {
        const char* what;
        int chapter;
        double toX, toY;  // where the press of button 1 ends
        bool turnDone;    // judged as button 1
        bool wrong;       // judged as another button
        std::vector<int> yellowLeft;
    } cases[] = {
        {"two, onto button 3", 2, kX[3], kY[3], true, false, {}},
        {"two, onto nothing", 2, 100, 60, true, false, {}},
        {"two, onto the back", 2, kBackX, kBackY, true, false, {}},
        {"three, onto button 3", 3, kX[3], kY[3], false, true, {1}},
        {"three, onto nothing", 3, 100, 60, false, false, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enter(c.chapter);
        pressReset();
        step(700);
        press(kX[1], kY[1]);
        move(c.toX, c.toY);
        release(c.toX, c.toY);
        EXPECT_EQ(lit("yellow"), c.yellowLeft);
        EXPECT_EQ(lit("red").size(), c.wrong ? 5u : 0u);
        EXPECT_EQ(buttonsLive(), !c.turnDone && !c.wrong);
        step(ls::kPauseMs + 100);
        EXPECT_EQ(current(), lockOf(c.chapter));
        if (c.turnDone) EXPECT_EQ(lit("green"), std::vector<int>{1}) << "turn 2 is shown";
    }
}

// Chapter two's reset holds its touch too; chapter three's, released off it, starts nothing and
// keeps its pressed look, with the buttons dead until its next release.
TEST_F(LockSequenceTest, TheResetsFocusByChapter) {
    for (const int ch : {2, 3}) {
        SCOPED_TRACE(ch);
        enter(ch);
        press(kResetX, kResetY);
        move(100, 60);
        release(100, 60);
        EXPECT_EQ(resetShownPressed(), ch == 3);
        EXPECT_EQ(lit("green"), ch == 2 ? std::vector<int>{1} : std::vector<int>{});
        if (ch == 3) {
            step(1000);
            EXPECT_FALSE(buttonsLive());
            pressReset();
            EXPECT_FALSE(resetShownPressed());
            EXPECT_EQ(lit("green"), std::vector<int>{1});
        }
    }
}

// A touch that begins off the buttons and ends on a responding one is that button's press.
TEST_F(LockSequenceTest, ATouchEndingOnAButtonIsItsPress) {
    for (const int ch : {2, 3}) {
        SCOPED_TRACE(ch);
        enter(ch);
        pressReset();
        step(700);
        press(100, 60);
        move(kX[1], kY[1]);
        release(kX[1], kY[1]);
        EXPECT_FALSE(buttonsLive()) << "turn 1 done";
        step(ls::kPauseMs);
        EXPECT_EQ(lit("green"), std::vector<int>{1});
    }
}

TEST_F(LockSequenceTest, ChapterThreeStartsLockedWhateverChapterTwoDid) {
    enter(2);
    set(keyOf(2), 0);
    goTo(lockOf(3));
    EXPECT_EQ(onDisk(keyOf(3)), Json(1));
    EXPECT_EQ(onDisk("mapC3R25_town2"), Json(1));
    EXPECT_EQ(onDisk(qv::kKeyCurrentScene), Json(lockOf(3)));
}

TEST_F(LockSequenceTest, AnItemInHandChangesNothing) {
    enter(2);
    select(qv::item::matches);
    pressReset();
    EXPECT_EQ(lit("green"), std::vector<int>{1});
    step(700);
    pressButton(1);
    step(ls::kPauseMs + 100);
    EXPECT_EQ(lit("green"), std::vector<int>{1}) << "turn 2 is shown";
    EXPECT_EQ(held(qv::item::matches), 1);
}

// The lock is its own resume scene: the cryptex, closed again, comes back to it in its start
// state, whatever was under way when the player left.
TEST_F(LockSequenceTest, BackFromTheCryptexTheLockStartsIdle) {
    enter(2);
    ASSERT_EQ(game->giveItem(qv::kItemCryptex), "");
    pressReset();
    step(700);
    pressButton(1);  // turn 1 done, the pause under way
    openBackpack();
    tap(456, 48);  // the cryptex, the backpack's first slot
    step(1000);
    ASSERT_EQ(current(), qv::kSceneCryptex);
    tap(440, 40);  // its close button
    step(1500);
    ASSERT_EQ(current(), lockOf(2));
    sounds();
    step(3000);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(shown(), std::vector<std::string>{"C2R25b_GeneralStorePuzzle"});
    EXPECT_FALSE(buttonsLive());
    EXPECT_TRUE(live("reset button"));
    EXPECT_TRUE(game->foreground.arrows[kSharp][kDown]->visible);
    EXPECT_EQ(line(), qv::kLockTextA);
    EXPECT_EQ(onDisk(keyOf(2)), Json(1));
}

// Left through the home button during the solve wait: the menu shows, and the door is still locked.
class LockSequenceWithFrontEnd : public LockSequenceTest {
protected:
    bool withFrontEnd() const override { return true; }
};

TEST_F(LockSequenceWithFrontEnd, TheHomeButtonDuringTheWaitOpensNothing) {
    enter(2);
    playTurns(5);
    step(ls::kPauseMs + 1000 + 500);
    sounds();
    press(22, 298);
    release(22, 298);
    step(3000);
    EXPECT_EQ(current(), qv::kSceneMainMenu);
    EXPECT_EQ(onDisk(keyOf(2)), Json(1));
    EXPECT_EQ(count(sounds(), kDoorSound), 0);
}

}  // namespace

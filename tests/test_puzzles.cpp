// The office keypad, the grandfather clock and the door puzzle: their rules by table, and what
// their scenes leave behind when the player leaves in the middle of something.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chapter1/rules/clock.h"
#include "chapter1/rules/doorPuzzle.h"
#include "chapter1/rules/keypad.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
namespace keypad = qv::keypad;
namespace clockpuzzle = qv::clockpuzzle;
namespace doorpuzzle = qv::doorpuzzle;

// --- the rules ---------------------------------------------------------------------------------

struct KeypadCase {
    const char* keys;
    bool notepadTaken;
    const char* answers;  // one letter per "#": A accepted, R refused
    int finds;            // times 9, 1, 1 was completed
};
void PrintTo(const KeypadCase& c, std::ostream* os) { *os << c.keys << (c.notepadTaken ? " taken" : " on table"); }

class KeypadRule : public ::testing::TestWithParam<KeypadCase> {};

TEST_P(KeypadRule, AnswersAndFinds) {
    const KeypadCase& c = GetParam();
    keypad::Entry entry;
    std::string answers;
    int finds = 0;
    for (const char* k = c.keys; *k; ++k) {
        const keypad::Result r = keypad::press(entry, *k, c.notepadTaken);
        if (r.answer == keypad::Answer::Accepted) answers += 'A';
        if (r.answer == keypad::Answer::Refused) answers += 'R';
        finds += r.found911 ? 1 : 0;
        if (*k == '#') {
            EXPECT_EQ(entry.typed, "") << "every \"#\" empties the typed code";
        }
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(finds, c.finds);
}

INSTANTIATE_TEST_SUITE_P(Sequences, KeypadRule,
                         ::testing::Values(KeypadCase{"2256#", true, "A", 0},       //
                                           KeypadCase{"2256#", false, "R", 0},      // notepad still on the table
                                           KeypadCase{"12256#", true, "R", 0},      // the whole entry counts
                                           KeypadCase{"2256*#", true, "R", 0},      //
                                           KeypadCase{"#", true, "R", 0},           //
                                           KeypadCase{"2256##", true, "AR", 0},     // "#" empties the entry
                                           KeypadCase{"22#56#2256#", true, "RRA", 0},
                                           KeypadCase{"911", false, "", 1},         //
                                           KeypadCase{"94171", false, "", 1},       // other keys do not break it
                                           KeypadCase{"11", false, "", 0},          // no 9 before
                                           KeypadCase{"9191", false, "", 0},        // a 9 starts over
                                           KeypadCase{"91911", false, "", 1},       //
                                           KeypadCase{"91#1", false, "R", 1},       // "#" leaves the hunt alone
                                           KeypadCase{"91111", false, "", 3}));     // every further 1 finds again

TEST(ClockRule, PendulumsBounceBetweenTheEnds) {
    using clockpuzzle::Pendulum;
    using clockpuzzle::Swing;
    const std::pair<Pendulum, Pendulum> steps[] = {
        {{1, Swing::Up}, {2, Swing::Up}},   {{4, Swing::Up}, {5, Swing::Up}},
        {{5, Swing::Up}, {4, Swing::Down}}, {{2, Swing::Down}, {1, Swing::Down}},
        {{1, Swing::Down}, {2, Swing::Up}}, {{3, Swing::Down}, {2, Swing::Down}},
    };
    for (const auto& [from, to] : steps)
        EXPECT_EQ(clockpuzzle::swung(from), to) << from.spot << clockpuzzle::word(from.swing);

    // From the start, eight taps a cycle.
    Pendulum p;
    std::vector<int> spots;
    for (int i = 0; i < 9; ++i) spots.push_back((p = clockpuzzle::swung(p)).spot);
    EXPECT_EQ(spots, (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 1, 2}));
}

TEST(ClockRule, TheWinLooksAtSpotsOnly) {
    using clockpuzzle::Swing;
    EXPECT_TRUE(clockpuzzle::solved({{{2, Swing::Up}, {5, Swing::Up}, {3, Swing::Up}}}));
    EXPECT_TRUE(clockpuzzle::solved({{{2, Swing::Down}, {5, Swing::Down}, {3, Swing::Down}}}));
    EXPECT_FALSE(clockpuzzle::solved({{{2, Swing::Up}, {5, Swing::Up}, {4, Swing::Up}}}));
    EXPECT_FALSE(clockpuzzle::solved({{{5, Swing::Up}, {2, Swing::Up}, {3, Swing::Up}}}));

    // The fewest taps from the start: 1, 4 and 2.
    int taps = 0;
    for (int k = 0; k < clockpuzzle::kPendulums; ++k)
        for (clockpuzzle::Pendulum p; p.spot != clockpuzzle::kAnswer[k]; p = clockpuzzle::swung(p)) ++taps;
    EXPECT_EQ(taps, 7);
}

TEST(ClockRule, PicturesAndSavedWords) {
    const std::pair<int, double> heights[] = {{1, 130}, {2, 90}, {3, 50}, {4, 10}, {5, -30}};
    for (const auto& [spot, y] : heights) EXPECT_EQ(clockpuzzle::centreY(spot), y) << spot;
    EXPECT_EQ(clockpuzzle::swingOf(clockpuzzle::word(clockpuzzle::Swing::Down)), clockpuzzle::Swing::Down);
    EXPECT_EQ(clockpuzzle::swingOf(clockpuzzle::word(clockpuzzle::Swing::Up)), clockpuzzle::Swing::Up);
    for (const char* odd : {"", "Down", "sideways", "1"})
        EXPECT_EQ(clockpuzzle::swingOf(odd), clockpuzzle::Swing::Up) << odd;
}

TEST(DoorPuzzleRule, TurnsWrapAndTheFewestTapsAreTwentyThree) {
    const std::pair<int, int> turns[] = {{0, 1}, {1, 2}, {4, 5}, {5, 0}};
    for (const auto& [from, to] : turns) EXPECT_EQ(doorpuzzle::turned(from), to) << from;
    EXPECT_EQ(doorpuzzle::degrees(5), 300);

    std::array<int, doorpuzzle::kPieces> now{};
    std::vector<int> taps;
    for (int i = 0; i < doorpuzzle::kPieces; ++i) {
        int n = 0;
        for (int t = doorpuzzle::kPiece[i].start; t != 0; t = doorpuzzle::turned(t)) ++n;
        taps.push_back(n);
        now[i] = doorpuzzle::kPiece[i].start;
    }
    EXPECT_EQ(taps, (std::vector<int>{5, 3, 2, 5, 4, 1, 3}));
    EXPECT_FALSE(doorpuzzle::solved(now));
    now.fill(0);
    EXPECT_TRUE(doorpuzzle::solved(now));
    now[6] = 5;
    EXPECT_FALSE(doorpuzzle::solved(now));
}

// --- the scenes --------------------------------------------------------------------------------

constexpr double kBackX = 55, kBackY = 260;
constexpr double kPoundX = 303, kPoundY = 250;

// A bare room standing in for the library, so the door puzzle has somewhere to go back to.
class StandIn final : public qv::Scene {
    void enter(qv::Group&) override { qv::removePreviousScene(); }
};

class PuzzleScenes : public qv::test::RoomTest {
protected:
    void beforeStart() override {
        runtime->platform().gameService().allowSignIn(true);
        runtime->engine().registry().add(qv::scene::C1R13_library, [] { return std::make_unique<StandIn>(); });
    }
    void SetUp() override {
        RoomTest::SetUp();
        act([] { qv::logMeIntoGameCenter(); });
        ASSERT_TRUE(qv::Globals.loggedIntoGC);
    }

    // Tap keys by their place on the pad.
    void keys(std::string_view typed) {
        constexpr std::string_view kLayout = "123456789*0#";
        constexpr double kColumns[] = {181, 242, 303}, kRows[] = {69, 129, 190, 250};
        for (const char k : typed) {
            const std::size_t i = kLayout.find(k);
            ASSERT_NE(i, std::string_view::npos) << k;
            tap(kColumns[i % 3], kRows[i / 3]);
        }
    }
    // The object of the scene's view whose name or picture path ends so; it outlives the view.
    qv::Ref<qv::DisplayObject> find(const char* scene, std::string_view end) {
        const qv::Scene* s = engine().scenes().scene(scene);
        if (!s) return {};
        for (const auto& o : s->view().children()) {
            const std::string& label =
                o->kind() == qv::DisplayObject::Kind::Picture ? static_cast<const qv::Picture&>(*o).path : o->name;
            if (label.size() >= end.size() && label.compare(label.size() - end.size(), end.size(), end) == 0)
                return o->ref();
        }
        return {};
    }
    bool played(std::string_view file) {
        for (const std::string& p : audio().takePlayed())
            if (p == "audio/sounds/" + std::string(file)) return true;
        return false;
    }
    bool backpackAndHomeShown() const {
        return game->bag.groupBackpack->visible && game->foreground.homeButton->visible;
    }
};

// Each refusal has its own 1000 ms: the first one hides the lamp that a second lit 500 ms later.
TEST_F(PuzzleScenes, EachRefusalHidesTheLampOnItsOwnClock) {
    goTo(qv::scene::C1R6b_keypad);
    const auto red = find(qv::scene::C1R6b_keypad, "keypadRED.jpg");
    ASSERT_TRUE(red);
    tap(kPoundX, kPoundY);
    EXPECT_TRUE(red->visible);
    EXPECT_TRUE(played("negativebeep.wav"));
    step(500);
    tap(kPoundX, kPoundY);
    step(499);
    EXPECT_TRUE(red->visible);
    step(2);
    EXPECT_FALSE(red->visible) << "the first refusal's timer hides it";
    EXPECT_EQ(myData.get(qv::key::C1R6_officeOpen), Value());
}

// Leaving with both lamps' timers pending: neither fires into the fading view, no door sound
// and no second change follow, and the office stays open.
TEST_F(PuzzleScenes, LeavingTheKeypadCancelsEveryLampTimer) {
    set(qv::key::C1R9_notepadOnTable, 0);
    goTo(qv::scene::C1R6b_keypad);
    const auto red = find(qv::scene::C1R6b_keypad, "keypadRED.jpg");
    const auto green = find(qv::scene::C1R6b_keypad, "keypadGREEN.jpg");
    tap(kPoundX, kPoundY);  // refused at 0 ms
    step(300);
    keys("2256#");  // accepted at 300 ms
    ASSERT_TRUE(red->visible && green->visible);
    EXPECT_EQ(myData.get(qv::key::C1R6_officeOpen), Value(1));
    EXPECT_FALSE(backpackAndHomeShown());
    step(400);
    audio().takePlayed();
    tap(kBackX, kBackY);  // 700 ms: the back hotspot still leaves
    const auto changes = engine().scenes().requests();
    step(400);            // the red lamp's time has passed; the view still fades
    ASSERT_TRUE(red) << "the keypad's view is gone too early to tell";
    EXPECT_TRUE(red->visible);
    EXPECT_TRUE(green->visible);
    step(1500);  // and the green lamp's
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R6_foyer);
    EXPECT_EQ(engine().scenes().requests(), changes) << "a second change ran";
    EXPECT_FALSE(played("DOOR_2.WAV"));
    EXPECT_TRUE(backpackAndHomeShown());
    EXPECT_EQ(myData.get(qv::key::C1R6_officeOpen), Value(1));
}

// Keys take touch phases: the key touched lights and sounds, the key released over is entered,
// and a release away from every key enters nothing and leaves the light on.
TEST_F(PuzzleScenes, KeysLightOnTouchAndEnterOnRelease) {
    set(qv::key::C1R9_notepadOnTable, 0);
    goTo(qv::scene::C1R6b_keypad);
    const auto five = find(qv::scene::C1R6b_keypad, "b5.png");
    keys("225");
    audio().takePlayed();
    engine().input().press(242, 129);
    step(16);
    EXPECT_TRUE(five->visible);
    EXPECT_TRUE(played("phone5.wav"));
    engine().input().move(303, 129);
    step(16);
    engine().input().release(303, 129);  // 6 is entered
    step(16);
    EXPECT_FALSE(five->visible);
    engine().input().press(242, 129);
    step(16);
    engine().input().release(420, 30);  // away from every key: nothing entered
    step(16);
    EXPECT_TRUE(five->visible);
    tap(kPoundX, kPoundY);
    EXPECT_FALSE(five->visible);
    EXPECT_EQ(myData.get(qv::key::C1R6_officeOpen), Value(1)) << "2, 2, 5, then 6 by the slide";
    EXPECT_TRUE(played("positivebeep.wav"));
    step(1600);
    EXPECT_TRUE(played("DOOR_2.WAV"));
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R6_foyer);
}

// The keys stack 1 to 9, then 0, "*" and "#", whatever their places on the pad.
TEST_F(PuzzleScenes, KeysStackInTheirOrder) {
    goTo(qv::scene::C1R6b_keypad);
    std::string stacked;
    for (const auto& o : engine().scenes().scene(qv::scene::C1R6b_keypad)->view().children())
        if (o->name.starts_with("key ")) stacked += o->name.substr(4);
    EXPECT_EQ(stacked, std::string(std::begin(keypad::kKeys), std::end(keypad::kKeys)));
}

// 9, 1, 1 finds the hidden achievement; what was typed does not outlast the visit.
TEST_F(PuzzleScenes, NineOneOneIsFoundWithinOneVisit) {
    goTo(qv::scene::C1R6b_keypad);
    keys("91");
    goTo(qv::scene::C1R6_foyer);
    goTo(qv::scene::C1R6b_keypad);
    keys("1");
    EXPECT_FALSE(runtime->platform().gameService().achieved("zorvek_911"));
    keys("9#1");
    EXPECT_FALSE(runtime->platform().gameService().achieved("zorvek_911"));
    keys("1");
    EXPECT_TRUE(runtime->platform().gameService().achieved("zorvek_911"));
    EXPECT_EQ(myData.get("zorvek_911"), Value(1));
}

// The clock's drawer routine lives in a run-wide slot: leaving during the slide empties it and
// the pending step, nothing of the clock runs later, and the next visit shows the drawer out.
TEST_F(PuzzleScenes, TheClockLeavesNothingInTheSharedSlots) {
    bool foreignRan = false;
    qv::drawerAnimate = [&foreignRan] { foreignRan = true; };  // another close-up's, left behind
    set("C1R116c_GlassOpen", 1);
    set("C1R116c_pendulumSpot1", 2);
    set("C1R116c_pendulumSpot2", 5);
    set("C1R116c_pendulumSpot3", 2);
    goTo(qv::scene::C1R6c_clock);
    ASSERT_TRUE(qv::drawerAnimate);
    audio().takePlayed();
    tap(276, 130);  // pendulum 3 to spot 3
    EXPECT_EQ(myData.get("C1R116c_drawerOpen"), Value(1));
    EXPECT_TRUE(played("puzzleOpen.wav"));
    EXPECT_TRUE(qv::cluetimer.pending());
    step(50);
    tap(kBackX, kBackY);
    EXPECT_FALSE(qv::drawerAnimate) << "the slot still holds the clock's routine";
    EXPECT_FALSE(qv::cluetimer.pending());
    step(1000);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R6_foyer);
    EXPECT_EQ(engine().scenes().scene(qv::scene::C1R6c_clock), nullptr);
    EXPECT_FALSE(played("grandClock.wav"));
    EXPECT_FALSE(foreignRan);

    goTo(qv::scene::C1R6c_clock);
    EXPECT_TRUE(find(qv::scene::C1R6c_clock, "clockAnimate3.jpg")->visible);
    EXPECT_FALSE(find(qv::scene::C1R6c_clock, "clockAnimate1.jpg")->visible);
    EXPECT_TRUE(find(qv::scene::C1R6c_clock, "book")->hitTestable);
    tap(235, 290);
    EXPECT_EQ(myData.get("C1R116c_bookInDrawer"), Value(0));
    EXPECT_EQ(game->infoText(), "You take the book out of the drawer. It appears to be a regular old book.");
    // Once the drawer is out the pendulums stay where they stood.
    tap(238, 130);
    EXPECT_EQ(myData.get("C1R116c_pendulumSpot2"), Value(5));
    tap(kBackX, kBackY);
    EXPECT_FALSE(qv::drawerAnimate);
}

// The door puzzle's solve: busy mode, no more turns, the library 1500 ms later; leaving first
// goes at once and leaves no second change.
TEST_F(PuzzleScenes, TheDoorPuzzleSolvedAndLeftEarly) {
    for (int leaveAt : {0, 600}) {
        SCOPED_TRACE(leaveAt ? "left during the wait" : "waited");
        set(qv::key::C1R13_DoorPuzzleMoving, 0);
        for (int i = 1; i <= 7; ++i) set(("C1R13c_piece" + std::to_string(i)).c_str(), i == 6 ? 5 : 0);
        goTo(qv::scene::C1R13c_doorPuzzle);
        audio().takePlayed();
        tap(329, 113.75);
        EXPECT_EQ(myData.get("C1R13c_piece6"), Value(0));
        EXPECT_EQ(myData.get(qv::key::C1R13_DoorPuzzleMoving), Value(1));
        const std::vector<std::string> sounds = audio().takePlayed();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "audio/sounds/putBookOnShelf.wav"), sounds.end());
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "audio/sounds/movePainting.wav"), sounds.end());
        EXPECT_FALSE(backpackAndHomeShown());
        tap(172, 113.75);
        EXPECT_EQ(myData.get("C1R13c_piece1"), Value(0)) << "a turn after the solve";
        if (leaveAt) {
            step(leaveAt);
            tap(kBackX, kBackY);
            const auto changes = engine().scenes().requests();
            step(600);
            EXPECT_EQ(engine().scenes().current(), qv::scene::C1R13_library);
            step(1500);
            EXPECT_EQ(engine().scenes().requests(), changes) << "a second change ran";
        } else {
            step(1499);
            EXPECT_EQ(engine().scenes().current(), qv::scene::C1R13c_doorPuzzle);
            step(600);
            EXPECT_EQ(engine().scenes().current(), qv::scene::C1R13_library);
        }
        EXPECT_TRUE(backpackAndHomeShown());
    }
}

// Each piece's area is a star of three copies of its rectangle: a tap on a point of the 60 and
// of the 120 degree copy, outside the upright one, turns that piece and no other.
TEST_F(PuzzleScenes, EachPieceTakesTapsOnItsWholeStar) {
    set(qv::key::C1R13_DoorPuzzleMoving, 0);
    goTo(qv::scene::C1R13c_doorPuzzle);
    for (int i = 0; i < doorpuzzle::kPieces; ++i) {
        const doorpuzzle::Piece& p = doorpuzzle::kPiece[i];
        const double x = p.left + p.width / 2 + 32.9, y = p.top + p.height / 2;
        tap(x, y - 19);  // only in the copy turned by 60 degrees
        tap(x, y + 19);  // only in the copy turned by 120 degrees
        for (int k = 0; k < doorpuzzle::kPieces; ++k) {
            const int start = doorpuzzle::kPiece[k].start;
            EXPECT_EQ(myData.get(("C1R13c_piece" + std::to_string(k + 1)).c_str()),
                      Value(k <= i ? (start + 2) % doorpuzzle::kTurns : start))
                << "piece " << k + 1 << " after the taps on piece " << i + 1;
        }
    }
}

// A solve whose way back is refused (no library to go to) ends busy mode where it stands: the
// player keeps the backpack and the home button.
TEST_F(PuzzleScenes, ARefusedReturnGivesTheBackpackBack) {
    engine().registry().remove(qv::scene::C1R13_library);
    set(qv::key::C1R13_DoorPuzzleMoving, 0);
    for (int i = 1; i <= 7; ++i) set(("C1R13c_piece" + std::to_string(i)).c_str(), i == 6 ? 5 : 0);
    goTo(qv::scene::C1R13c_doorPuzzle);
    tap(329, 113.75);
    ASSERT_FALSE(backpackAndHomeShown());
    step(1600);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R13c_doorPuzzle);
    EXPECT_TRUE(saidOnConsole("scene change refused"));
    EXPECT_TRUE(backpackAndHomeShown());
}

// A key holding what its scene does not expect shows a defined state, from which the puzzle can
// still be solved and its item had.
struct DamagedCase {
    const char* what;
    const char* scene;
    std::vector<std::pair<const char*, Value>> keys;  // written before the scene loads
    std::vector<std::pair<double, double>> taps;
    const char* key;
    Value after;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedPuzzleKey : public PuzzleScenes, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPuzzleKey, ShowsADefinedState) {
    const DamagedCase& c = GetParam();
    for (const auto& [key, value] : c.keys) set(key, value);
    goTo(c.scene);
    for (const auto& [x, y] : c.taps) tap(x, y);
    step(100);
    EXPECT_EQ(myData.get(c.key), c.after);
}

const DamagedCase kDamagedCases[] = {
    {"notepad key as text refuses the code", qv::scene::C1R6b_keypad, {{qv::key::C1R9_notepadOnTable, Value("0")}},
     {{242, 69}, {242, 69}, {242, 129}, {303, 129}, {kPoundX, kPoundY}}, qv::key::C1R6_officeOpen, Value()},
    {"notepad key missing refuses the code", qv::scene::C1R6b_keypad, {},
     {{242, 69}, {242, 69}, {242, 129}, {303, 129}, {kPoundX, kPoundY}}, qv::key::C1R6_officeOpen, Value()},
    {"office key as text is opened", qv::scene::C1R6b_keypad,
     {{qv::key::C1R9_notepadOnTable, Value(0)}, {qv::key::C1R6_officeOpen, Value("shut")}},
     {{242, 69}, {242, 69}, {242, 129}, {303, 129}, {kPoundX, kPoundY}}, qv::key::C1R6_officeOpen, Value(1)},
    // The glass's lock counts as shut only at 0: the fancy key is gone once it opened.
    {"glass key as text counts open", qv::scene::C1R6c_clock, {{"C1R116c_GlassOpen", Value("1")}}, {{200, 130}},
     "C1R116c_pendulumSpot1", Value(2)},
    {"glass key of 2 counts open", qv::scene::C1R6c_clock, {{"C1R116c_GlassOpen", Value(2)}}, {{200, 130}},
     "C1R116c_pendulumSpot1", Value(2)},
    {"glass key missing is shut", qv::scene::C1R6c_clock, {}, {{200, 130}}, "C1R116c_pendulumSpot1", Value(1)},
    {"spot as text counts as the lowest", qv::scene::C1R6c_clock,
     {{"C1R116c_GlassOpen", Value(1)}, {"C1R116c_pendulumSpot1", Value("high")}}, {{200, 130}},
     "C1R116c_pendulumSpot1", Value(2)},
    {"spot above the highest counts as the lowest", qv::scene::C1R6c_clock,
     {{"C1R116c_GlassOpen", Value(1)}, {"C1R116c_pendulumSpot2", Value(9)}}, {{238, 130}}, "C1R116c_pendulumSpot2",
     Value(2)},
    {"odd direction counts as up", qv::scene::C1R6c_clock,
     {{"C1R116c_GlassOpen", Value(1)}, {"C1R116c_pendulumDir3", Value("sideways")}}, {{276, 130}},
     "C1R116c_pendulumDir3", Value("up")},
    {"drawer key as text lets the pendulums move", qv::scene::C1R6c_clock,
     {{"C1R116c_GlassOpen", Value(1)}, {"C1R116c_drawerOpen", Value(0.5)}}, {{200, 130}}, "C1R116c_pendulumSpot1",
     Value(2)},
    {"book key out of range leaves the book to take", qv::scene::C1R6c_clock,
     {{"C1R116c_GlassOpen", Value(1)}, {"C1R116c_drawerOpen", Value(1)}, {"C1R116c_bookInDrawer", Value(7)}},
     {{235, 290}}, "C1R116c_bookInDrawer", Value(0)},
    {"piece as text counts as its start", qv::scene::C1R13c_doorPuzzle,
     {{qv::key::C1R13_DoorPuzzleMoving, Value(0)}, {"C1R13c_piece1", Value("x")}}, {{172, 113.75}}, "C1R13c_piece1",
     Value(2)},
    {"piece out of range counts as its start", qv::scene::C1R13c_doorPuzzle,
     {{qv::key::C1R13_DoorPuzzleMoving, Value(0)}, {"C1R13c_piece6", Value(-3)}}, {{329, 113.75}}, "C1R13c_piece6",
     Value(0)},
    {"moving key as text still lets pieces turn", qv::scene::C1R13c_doorPuzzle,
     {{qv::key::C1R13_DoorPuzzleMoving, Value("1")}}, {{250.5, 159.5}}, "C1R13c_piece4", Value(2)},
};
INSTANTIATE_TEST_SUITE_P(Keys, DamagedPuzzleKey, ::testing::ValuesIn(kDamagedCases), qv::test::CaseName{});

}  // namespace

// The house entrance of chapters two and three and the broken time machine: the tube rules, the
// hand-over, the switch's spring back cut short by every way out, the study's machine waiting
// built, and damaged keys.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chapters23/house/rules/brokenMachine.h"
#include "engine/core/engine.h"
#include "shell/bag.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/loading.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
namespace rules = qv::brokenmachine;

// --- the rules --------------------------------------------------------------------------------

TEST(BrokenMachineRules, TheSlotAnswersTheHand) {
    // A tube is matched on its whole item name, letter case included: "Blue vacuum tube" and
    // "vacuum tube" are both Wrong. The number expected with a Fit is the tube's place in the
    // fixed colour order blue, red, yellow, green, purple, orange, counted from 0; any other
    // answer carries -1.
    const struct {
        const char* hand;
        rules::SlotAnswer::Kind kind;
        int tube;
    } cases[] = {
        {"blue vacuum tube", rules::SlotAnswer::Kind::Fit, 0},   {"red vacuum tube", rules::SlotAnswer::Kind::Fit, 1},
        {"yellow vacuum tube", rules::SlotAnswer::Kind::Fit, 2}, {"green vacuum tube", rules::SlotAnswer::Kind::Fit, 3},
        {"purple vacuum tube", rules::SlotAnswer::Kind::Fit, 4}, {"orange vacuum tube", rules::SlotAnswer::Kind::Fit, 5},
        {"blank", rules::SlotAnswer::Kind::EmptyHand, -1},       {"", rules::SlotAnswer::Kind::EmptyHand, -1},
        {"long silver key", rules::SlotAnswer::Kind::Wrong, -1}, {"Blue vacuum tube", rules::SlotAnswer::Kind::Wrong, -1},
        {"vacuum tube", rules::SlotAnswer::Kind::Wrong, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        // The name that stands for an empty hand is passed in by the caller, so the rule is tried
        // with the same constant the shell uses.
        const rules::SlotAnswer a = rules::tubeSlot(c.hand, qv::kItemBlank);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.tube, c.tube);
    }
}

// Stored either holds a number or nothing, and nothing counts as burnt. Negative zero passes
// because -0.0 == 0.0 in floating-point comparison, while 0.5 must not be cut down to 0 on the
// way.
TEST(BrokenMachineRules, OnlyAnExactZeroIsAReplacedTube) {
    const struct {
        const char* what;
        rules::Stored key;
        bool replaced;
    } cases[] = {{"zero", 0.0, true},       {"one", 1.0, false},  {"absent or a text", std::nullopt, false},
                 {"fraction", 0.5, false},  {"negative", -1.0, false}, {"above", 7.0, false},
                 {"negative zero", -0.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rules::replaced(c.key), c.replaced);
        // The overlay is tied to the same rule as the replaced check, so a damaged key can never
        // give a tube that is neither shown burnt nor counted as replaced.
        EXPECT_EQ(rules::burntShown(c.key), !c.replaced);
    }
    // Starts from six zeros and spoils one place at a time on a fresh copy, first with an absent
    // value and then with 1, so a check that skips any one index fails here with that index in the
    // message.
    std::array<rules::Stored, rules::kTubes> keys{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    EXPECT_TRUE(rules::allReplaced(keys));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto five = keys;
        five[i] = std::nullopt;
        EXPECT_FALSE(rules::allReplaced(five)) << i;
        five[i] = 1.0;
        EXPECT_FALSE(rules::allReplaced(five)) << i;
    }
}

// Every text of a tube follows from its colour. "Blue" gives the key C2R13b_burntBlue, the overlay
// burntTubeBlue.png, the item "blue vacuum tube" and the line "You replace the blue vacuum tube.",
// so a row with two colours mixed up is caught.
TEST(BrokenMachineRules, EachColourHasItsOwnItemKeyOverlayAndLine) {
    for (const rules::Tube& t : rules::kTube) {
        SCOPED_TRACE(t.colour);
        EXPECT_EQ(std::string(t.key), std::string("C2R13b_burnt") + t.colour);
        EXPECT_EQ(std::string(t.overlay), std::string("images2/extraStuff/burntTube") + t.colour + ".png");
        std::string word = t.colour;
        // Only the first letter is lowered. The cast to unsigned char is needed because
        // std::tolower is undefined for a negative char value.
        word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
        EXPECT_EQ(std::string(t.item), word + " vacuum tube");
        EXPECT_EQ(std::string(t.line), "You replace the " + word + " vacuum tube.");
    }
}

// --- the scenes -------------------------------------------------------------------------------

constexpr const char* kBroke = qv::scene::C2R13b_machineBroke;
constexpr const char* kMachine = qv::scene::C2R13b_machine;
constexpr const char* kStudy = qv::scene::C2R13_study;

// Adds to the room fixture the questions these tests keep asking: which sounds were played, which
// pictures a scene shows, and how many burnt tubes are left. The sound log builds up over a test,
// so call forget() before the stretch to be counted.
class HouseTest : public qv::test::RoomTest {
protected:
    const std::string& current() { return engine().scenes().current(); }
    // Sounds played since the last forget().
    int played(const std::string& file) {
        // Taking the sounds empties the engine's list, so they are kept in heard. Without that,
        // asking about a second file over the same stretch would find nothing.
        for (std::string& p : audio().takePlayed()) heard.push_back(std::move(p));
        int n = 0;
        for (const std::string& p : heard) n += p == "audio/sounds/" + file;
        return n;
    }
    // Both places must be emptied: sounds the engine still holds would otherwise be moved into
    // heard by the next played() and counted as new.
    void forget() {
        audio().takePlayed();
        heard.clear();
    }
    std::vector<std::string> heard;
    // Finds the visible pictures whose path starts with the prefix. Only direct children of the
    // scene's view are looked at, and the view's own visibility is not. A scene that is not loaded
    // gives an empty list, the same as one with no match. The pointers belong to the scene, so
    // don't keep them past a scene change.
    std::vector<const qv::Picture*> shown(const char* scene, const std::string& prefix) {
        std::vector<const qv::Picture*> found;
        const qv::Scene* s = engine().scenes().scene(scene);
        if (!s) return found;
        for (const auto& o : s->view().children())
            if (o->kind() == qv::DisplayObject::Kind::Picture && o->visible) {
                const auto& p = static_cast<const qv::Picture&>(*o);
                if (p.path.rfind(prefix, 0) == 0) found.push_back(&p);
            }
        return found;
    }
    // Counts on the broken machine's scene whichever scene is current; 0 can also mean that the
    // scene is not loaded.
    int overlays() { return static_cast<int>(shown(kBroke, "images2/extraStuff/burntTube").size()); }
    // Values go in the colour order of the tubes, blue first and orange last: {0, 0, 1, 0, 0, 0}
    // leaves only yellow burnt. The tests set them before entering the scene, so that its load
    // reads them.
    void setBurnt(std::array<Value, 6> v) {
        for (std::size_t i = 0; i < v.size(); ++i) set(qv::key::C2R13b_burnt[i], v[i]);
    }
    std::string line() { return game->infoText(); }
};

TEST_F(HouseTest, EachTubeGoesInOnTheOneSlotAndTheSixthHandsOverAtOnce) {
    goTo(kBroke);
    EXPECT_EQ(overlays(), 6);
    for (std::size_t i = 0; i < rules::kTube.size(); ++i) {
        // Runs the table backwards, from orange at index 5 to blue at index 0, to show that the
        // order of fitting does not matter.
        const rules::Tube& t = rules::kTube[5 - i];  // any order
        SCOPED_TRACE(t.colour);
        hold(t.item);
        tapSpot("tube slot");
        EXPECT_EQ(myData.get(t.key), Value(0));
        EXPECT_EQ(rows(std::string("SELECT COUNT(*) AS n FROM pockets WHERE item = '") + t.item + "';"), 0);
        EXPECT_EQ(qv::inHand, qv::kItemBlank);
        // After tube i there are 5 - i overlays left, so 5 after the first and 1 after the fifth.
        // The sixth is left out because its tap already starts the change of scene, which is
        // checked after the loop.
        if (i < 5) {
            EXPECT_EQ(line(), t.line);
            EXPECT_EQ(overlays(), static_cast<int>(5 - i));
        }
    }
    EXPECT_EQ(current(), kMachine) << "the change starts at once";
    // A step of no time is enough to complete the change, which holds only if it runs without an
    // effect.
    step(0);
    EXPECT_FALSE(engine().scenes().changing()) << "with no effect";
    EXPECT_EQ(line(), "") << "the broken machine's exit clears the line just shown";
}

TEST_F(HouseTest, FiveTubesLeaveExactlyTheSixthOverlayOnTheNextVisit) {
    setBurnt({0, 0, 1, 0, 0, 0});
    goTo(kBroke);
    ASSERT_EQ(overlays(), 1);
    EXPECT_EQ(shown(kBroke, "images2/extraStuff/burntTubeYellow.png").size(), 1u);
    hold(qv::item::yellowTube);
    tapSpot("tube slot");
    step(0);
    EXPECT_EQ(current(), kMachine);
}

TEST_F(HouseTest, AllSixAtZeroFromEditedDataShowNoOverlayAndWaitForATube) {
    setBurnt({0, 0, 0, 0, 0, 0});
    goTo(kBroke);
    EXPECT_EQ(overlays(), 0);
    tapSpot("switch");
    tapSpot("wheel 1");
    // 600 ms is well past the switch's 300 ms spring back, so neither the taps nor the timer that
    // follows them may trigger the hand-over.
    step(600);
    EXPECT_EQ(current(), kBroke) << "no hand-over until a tube is fitted";
    // A tube of a colour already fitted: dropped, its line, and the check hands over.
    hold(qv::item::redTube);
    tapSpot("tube slot");
    EXPECT_EQ(myData.get("C2R13b_burntRed"), Value(0));
    EXPECT_EQ(rows("SELECT COUNT(*) AS n FROM pockets WHERE item = 'red vacuum tube';"), 0);
    step(0);
    EXPECT_EQ(current(), kMachine);
    // The study's machine spot leads to the working machine too.
    goTo(kStudy);
    step(600);
    tapSpot("time machine");
    step(600);
    EXPECT_EQ(current(), kMachine);
}

TEST_F(HouseTest, TheSlotRefusesOtherItemsAndAnEmptyHand) {
    goTo(kBroke);
    hold(qv::item::longSilverKey);
    tapSpot("tube slot");
    // Only the selection is dropped; the key itself stays in the pockets, as the count of 1 shows.
    // The next tap therefore meets the slot with an empty hand.
    EXPECT_EQ(qv::inHand, qv::kItemBlank) << "a refusal empties the hand";
    EXPECT_EQ(rows("SELECT COUNT(*) AS n FROM pockets WHERE item = 'long silver key';"), 1);
    forget();
    tapSpot("tube slot");
    EXPECT_EQ(played("lockedDoor.wav"), 1);
    EXPECT_EQ(line(), "You need to replace all the burnt out tubes with new ones.");
    EXPECT_EQ(overlays(), 6);
}

TEST_F(HouseTest, TheSwitchAndTheWheelsLeaveASelectedItemSelected) {
    goTo(kBroke);
    hold(qv::item::blueTube);
    tapSpot("switch");
    tapSpot("wheel 3");
    // Waits past the 300 ms spring back, since the switch's line is expected once that has run.
    step(400);
    EXPECT_EQ(qv::inHand, qv::item::blueTube);
    EXPECT_EQ(line(), "You need to replace all the burnt out vacuum tubes before it will work again.");
    EXPECT_EQ(myData.get("C1R17b_digit3"), Value(0)) << "from 9";
}

// The whole game: the main menu the home button leads to and the card a suspend shows.
class HouseWithFrontEnd : public HouseTest {
protected:
    bool withFrontEnd() const override { return true; }
    // Select an item as a player would: open the backpack, page, tap its slot.
    void throughLoading(const char* book) {
        // The destination is stored before the change starts, so that the loading scene finds it
        // when it comes up.
        act([book] {
            qv::Globals.loadNext = book;
            qv::Game::current().engine.scenes().change(qv::kSceneLoading, qv::Effect::CrossFade, 100);
        });
    }
    // Asks the game for the next step towards using the item and carries it out, until the answer
    // is neither Wait nor Tap. The limit of 40 rounds keeps a route that never ends from hanging
    // the test; with waits alone that is about 667 ms, at one sixtieth of a second each. Nothing
    // reports a failure here, so the caller must check the outcome.
    void select(const std::string& item) {
        for (int i = 0; i < 40; ++i) {
            const qv::UseStep s = game->nextUseStep(item);
            if (s.kind == qv::UseStep::Kind::Wait) step(1000.0 / 60);
            else if (s.kind == qv::UseStep::Kind::Tap) tap(s.x, s.y);
            else break;
        }
    }
};

// Every way out of the machine within the 300 ms: the spring back never follows in the next
// scene, and the shared slot is left empty.
TEST_F(HouseWithFrontEnd, LeavingWithinTheSpringBackCancelsIt) {
    // Each way has a leave step, run 100 ms after the switch is tapped, and may have a before step
    // for slow preparation. The cryptex needs one: its 400 ms wait for the backpack would by
    // itself outlast the 300 ms in which the spring back must be cut short.
    const struct {
        const char* what;
        std::function<void()> leave;
        std::function<void()> before = {};
    } ways[] = {
        {"back spot", [this] { tapSpot("back"); }},
        {"home button", [this] {
             const auto& b = *game->foreground.homeButton;
             tap(b.x, b.y);
         }},
        {"suspend", [this] { act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); }); }},
        {"cryptex", [this] { select(qv::kItemCryptex); },
         [this] {
             // A failed ASSERT returns from this lambda only, so the loop carries on with the
             // switch and the leave step.
             ASSERT_EQ(game->giveItem(qv::kItemCryptex), "");
             act([] { qv::slideOutBackpack(); });
             step(400);
         }},
        {"map", [this] { throughLoading(qv::scene::Map1); }},
        {"hint book", [this] { throughLoading(qv::scene::Hint1); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.what);
        goTo(kBroke);
        if (w.before) w.before();
        // Comes after the preparation and before the switch, so the count of trunkClose.wav covers
        // this round alone.
        forget();
        tapSpot("switch");
        step(100);
        w.leave();
        // The spring back would be due 200 ms into this wait, so if it were still alive it would
        // sound and write its line well before the checks.
        step(2000);
        EXPECT_NE(current(), kBroke);
        EXPECT_EQ(played("trunkClose.wav"), 0);
        EXPECT_NE(line(), "You need to replace all the burnt out vacuum tubes before it will work again.");
        EXPECT_FALSE(qv::wronglighttimer.pending());
    }
}

// The study builds the working machine out of sight, once: it takes no tap, shows nothing and
// plays nothing while the study shows, and walking out and back builds nothing again.
TEST_F(HouseTest, TheStudysMachineWaitsBuiltAndHiddenUntilEntered) {
    goTo(kStudy);
    step(600);
    ASSERT_TRUE(engine().scenes().isLoaded(kMachine));
    // woodSlide.wav serves as the mark of a build: one at the first load of the study, none after
    // walking out and back, and one more after the machine has been entered and left.
    EXPECT_EQ(played("woodSlide.wav"), 1);
    EXPECT_FALSE(engine().scenes().scene(kMachine)->view().visible);
    EXPECT_FALSE(live("switch")) << "the hidden machine takes no tap";
    EXPECT_FALSE(live("wheel 1"));
    forget();
    step(5000);
    EXPECT_TRUE(audio().takePlayed().empty()) << "and plays nothing";
    // Building the machine ahead must not write it as the scene to resume; the study keeps that
    // place.
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(kStudy));

    tapSpot("door");  // opens
    tapSpot("door");  // leads out
    step(600);
    ASSERT_EQ(current(), qv::scene::C2R1c_sideDoor);
    EXPECT_TRUE(engine().scenes().isLoaded(kMachine));
    tapSpot("door");
    step(600);
    ASSERT_EQ(current(), kStudy);
    EXPECT_EQ(played("woodSlide.wav"), 0) << "the machine is still loaded";

    // The broken machine turns a wheel after the preload; the hand-over shows the new digit.
    setBurnt({0, 0, 0, 0, 0, 1});
    // With orange alone still burnt, the spot leads to the broken machine, and a single tube is
    // enough to hand over.
    tapSpot("time machine");
    step(600);
    ASSERT_EQ(current(), kBroke);
    tapSpot("wheel 8");
    hold(qv::item::orangeTube);
    tapSpot("tube slot");
    step(100);
    ASSERT_EQ(current(), kMachine);
    // The working machine was built before wheel 8 was turned, so it must take up the digit when
    // it is entered. The second check uses the shorter prefix to prove that the old digit's
    // picture is not left showing beside the new one.
    EXPECT_EQ(shown(kMachine, "images/closeUps/machine/MachineSlot 8_1.png").size(), 1u);
    EXPECT_EQ(shown(kMachine, "images/closeUps/machine/MachineSlot 8_").size(), 1u);

    // Coming back from the machine loads it afresh.
    forget();
    tapSpot("back");
    step(600);
    EXPECT_EQ(current(), kStudy);
    EXPECT_TRUE(engine().scenes().isLoaded(kMachine));
    EXPECT_EQ(played("woodSlide.wav"), 1);
}

TEST_F(HouseTest, TheMachineSpotLeadsToTheBrokenMachineUnlessEveryKeyIsExactlyZero) {
    // One key that is not the number 0 is enough to keep the broken machine: the text "0" is not
    // converted, 0.5 is not rounded down and -3 is not clamped.
    const struct {
        const char* what;
        std::array<Value, 6> keys;
        const char* to;
    } cases[] = {
        {"five replaced", {0, 0, 0, 0, 0, 1}, kBroke},
        {"all six", {0, 0, 0, 0, 0, 0}, kMachine},
        {"a text zero", {0, 0, "0", 0, 0, 0}, kBroke},
        {"a fraction", {0, 0.5, 0, 0, 0, 0}, kBroke},
        {"out of range", {0, 0, 0, 0, -3, 0}, kBroke},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setBurnt(c.keys);
        goTo(kStudy);
        step(600);
        forget();
        tapSpot("time machine");
        // played() returns a count, so false here means none; the forget() before the tap drops
        // what the study's own load played.
        EXPECT_FALSE(played("insideWalk.wav")) << "no walk sound";
        step(600);
        EXPECT_EQ(current(), c.to);
    }
}

// Values the diagnostic screen may write: a defined picture, and the tube is fitted once.
TEST_F(HouseTest, DamagedTubeKeysShowTheBurntTubeAndTakeItsTubeOnce) {
    // None of these is the number 0, so each counts as burnt, the text "0" and the empty value
    // included. Fitting the tube overwrites the damaged value with 0, and the other five keys at 1
    // leave five overlays.
    for (const Value& v : {Value("0"), Value(0.5), Value(9), Value("none"), Value()}) {
        SCOPED_TRACE(v.literal());
        setBurnt({v, 1, 1, 1, 1, 1});
        goTo(kBroke);
        EXPECT_EQ(shown(kBroke, "images2/extraStuff/burntTubeBlue.png").size(), 1u);
        hold(qv::item::blueTube);
        tapSpot("tube slot");
        EXPECT_EQ(myData.get("C2R13b_burntBlue"), Value(0));
        EXPECT_EQ(rows("SELECT COUNT(*) AS n FROM pockets WHERE item = 'blue vacuum tube';"), 0);
        EXPECT_EQ(overlays(), 5);
        // Leaves the machine so that the next value is set while another scene is current and is
        // read by a new entry.
        goTo(kStudy);
    }
}

TEST_F(HouseTest, DamagedDoorKeysShowAShutDoorAndTheKeyIsUsedOnce) {
    // Only the number 1 counts as open, so the text "1" and 7 both show a shut door. Opening it
    // writes a proper 1 over the damaged value. The front door uses up the silver key for this,
    // while chapter three's study door needs nothing in hand.
    for (const Value& v : {Value("1"), Value(0.5), Value(7), Value("open")}) {
        SCOPED_TRACE(v.literal());
        set("C2R1b_frontDoorOpen", v);
        goTo(qv::scene::C2R1b_frontDoor);
        EXPECT_TRUE(shown(qv::scene::C2R1b_frontDoor, "images2/closeUps/C2R1b_frontDoorb.jpg").empty());
        hold(qv::item::longSilverKey);
        tapSpot("door");
        EXPECT_EQ(myData.get("C2R1b_frontDoorOpen"), Value(1));
        EXPECT_EQ(rows("SELECT COUNT(*) AS n FROM pockets WHERE item = 'long silver key';"), 0);
        EXPECT_EQ(shown(qv::scene::C2R1b_frontDoor, "images2/closeUps/C2R1b_frontDoorb.jpg").size(), 1u);
        set("C3R13_doorOpen", v);
        goTo(qv::scene::C3R13_study);
        EXPECT_TRUE(shown(qv::scene::C3R13_study, "images3/rooms/C3R13_studyB.jpg").empty());
        tapSpot("door");
        EXPECT_EQ(myData.get("C3R13_doorOpen"), Value(1));
        EXPECT_EQ(current(), qv::scene::C3R13_study) << "the first tap only opens";
    }
}

TEST_F(HouseTest, ChapterThreeStartsFromItsOwnDoorsAndItsFrontDoorOpensWithAnyHand) {
    set("C2R13_doorOpen", 1);
    set("C2R1b_frontDoorOpen", 1);
    // Both chapter two doors were set open beforehand, so the zeros read below show that chapter
    // three keeps separate keys.
    goTo(qv::scene::C3R13_study);
    EXPECT_EQ(myData.get(qv::kKeyCurrentChapter), Value(3));
    EXPECT_EQ(myData.get("C3R13_doorOpen"), Value(0));
    EXPECT_FALSE(engine().scenes().isLoaded(kMachine)) << "chapter three preloads nothing";
    tapSpot("time machine");
    EXPECT_EQ(line(), "You feel like you've had enough of the time machine for now.");
    goTo(qv::scene::C3R1b_frontDoor);
    EXPECT_EQ(myData.get("C3R1b_frontDoorOpen"), Value(0));
    hold(qv::item::matches);
    tapSpot("door");
    EXPECT_EQ(myData.get("C3R1b_frontDoorOpen"), Value(1));
    // Unlike chapter two's front door, which takes the silver key out of the pockets, this one
    // uses nothing up.
    EXPECT_EQ(qv::inHand, qv::item::matches) << "the hand keeps what it holds";
    EXPECT_EQ(current(), qv::scene::C3R1b_frontDoor);
}

// The later front porches draw their way on a little higher and further in than chapter one's.
TEST_F(HouseTest, TheFrontPorchesShowTheirRightArrowAtTheirOwnPlace) {
    for (const char* porch : {qv::scene::C2R1_frontPorch, qv::scene::C3R1_frontPorch}) {
        SCOPED_TRACE(porch);
        goTo(porch);
        const auto& right = game->foreground.arrows[0][2];
        ASSERT_TRUE(right->visible);
        EXPECT_DOUBLE_EQ(right->x, 450);
        EXPECT_DOUBLE_EQ(right->y, 150);
    }
}

TEST_F(HouseTest, TheStudyAndTheSideDoorWriteTheChapterAtEveryLoad) {
    // The chapter is put to 1 before each visit, so the 2 or 3 found on disk can only have been
    // written by that load and not left over from the case before.
    const struct {
        const char* scene;
        int chapter;
    } cases[] = {{kStudy, 2}, {qv::scene::C2R1c_sideDoor, 2}, {qv::scene::C3R13_study, 3},
                 {qv::scene::C3R1c_sideDoor, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        set(qv::kKeyCurrentChapter, 1);
        goTo(c.scene);
        EXPECT_EQ(onDisk(qv::kKeyCurrentChapter), c.chapter);
        EXPECT_EQ(onDisk(qv::kKeyCurrentScene), c.scene);
    }
    set(qv::kKeyCurrentChapter, 1);
    goTo(kBroke);
    EXPECT_EQ(onDisk(qv::kKeyCurrentChapter), 1) << "the broken machine leaves the chapter alone";
    // A close-up names its room as the place to resume, so Continue leads to the study and not to
    // the machine.
    EXPECT_EQ(onDisk(qv::kKeyCurrentScene), kStudy);
}


// The spots carry the words of the places' own tables, so the H overlay and `tapspot` name them
// as the house's other rooms do ("bottom edge" for every way back at the bottom). The living room
// and the kitchen are read by their own tests.
TEST_F(HouseTest, EachPlaceNamesItsSpotsAsItsTableDoes) {
    using Names = std::vector<std::string>;
    // The lists are compared whole, so a spot that is extra, missing or in a different layer order
    // fails as well as one with a wrong name.
    const struct {
        const char* scene;
        Names spots;  // bottom to top
    } cases[] = {
        {kStudy, {"door", "time machine"}},
        {qv::scene::C3R13_study, {"door", "time machine"}},
        {qv::scene::C2R1_frontPorch, {"right edge", "side door", "front door"}},
        {qv::scene::C3R1_frontPorch, {"right edge", "side door", "front door"}},
        {qv::scene::C2R1b_frontDoor, {"bottom edge", "left part", "door"}},
        {qv::scene::C3R1b_frontDoor, {"bottom edge", "left part", "door"}},
        {qv::scene::C2R1c_sideDoor, {"bottom edge", "door"}},
        {qv::scene::C3R1c_sideDoor, {"bottom edge", "door"}},
        {kBroke,
         {"tube slot", "switch", "wheel 1", "wheel 2", "wheel 3", "wheel 4", "wheel 5", "wheel 6", "wheel 7", "wheel 8",
          "back"}},
        {qv::scene::C2R4_backPorch, {"kitchen", "cellar door"}},  // the wide view; the close door waits
        {qv::scene::C3R4_backPorch, {"kitchen", "cellar door", "pedestal link"}},
        {qv::scene::C2R5_cellar, {"stairs", "block of ice", "jugs and baskets", "barrels"}},
        {qv::scene::C2R5b_iceBlock, {"block", "back"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        goTo(c.scene);
        std::vector<qv::Input::LiveSpot> spots;
        engine().input().liveSpots(spots);
        const qv::Group& view = engine().scenes().scene(c.scene)->view();
        Names names;
        for (const auto& s : spots)
            if (s.object->isInside(&view)) names.push_back(s.object->name);
        EXPECT_EQ(names, c.spots);
    }
}

// A suspend while the machine waits built, then Continue: the study again.
TEST_F(HouseWithFrontEnd, ASuspendAndContinueWithTheMachinePreloadedLandsInTheStudy) {
    goTo(kStudy);
    step(600);
    ASSERT_TRUE(engine().scenes().isLoaded(kMachine));
    act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
    step(1000);
    ASSERT_EQ(current(), qv::kSceneResume);
    // This tap dismisses the card shown after the suspend, and the long step that follows leaves
    // time to reach the main menu.
    tap(240, 160);
    step(6000);
    ASSERT_EQ(current(), qv::kSceneMainMenu);
    tapSpot("Continue");
    step(3000);
    EXPECT_EQ(current(), kStudy);
    // Loading the study through Continue builds the hidden machine again, just as walking in does.
    EXPECT_TRUE(engine().scenes().isLoaded(kMachine));
}

}  // namespace

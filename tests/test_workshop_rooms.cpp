// The workshop's room 1, room 2 and work area of chapters two and three: what each load writes,
// the spots of each scene, the long silver key taken once, the secret compartment's three states
// (rule and room, keys holding what the game never writes, a kill in the middle of the pickup),
// the binary lock's box as the lock's keys leave it, the hidden achievements, the looks and their
// colours, the ways out with and without a walk sound, the yellow unit's link and lit room, and
// the work area's sparks, which end with the room and follow the coil as it stood at entry.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "chapters23/workshop/rules/binaryBox.h"
#include "chapters23/workshop/rules/compartment.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/sparkLoop.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"
#include "start_view.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace scene = qv::scene;
namespace compartment = qv::compartment;
namespace binary_box = qv::binary_box;

constexpr double kBottomX = 240, kBottomY = 290;
constexpr const char* kKeyOnTable = "C2R17_keyOnTable";
constexpr const char* kTubeVisible = "C2R17_TubeVisible";
constexpr const char* kNookVisible = "C2R17_NookVisible";
constexpr const char* kKeyPicture = "images2/extraStuff/C2R17_warehouseRm1key.jpg";
constexpr const char* kTubePicture = "images2/extraStuff/C2R17_warehouseRm1tube.jpg";
constexpr const char* kEmptyPicture = "images2/extraStuff/C2R17_warehouseRm1tubeEmpty.jpg";
constexpr const char* kBoxTube = "images2/closeUps/binaryMachine/C2R18_warehouseRm2Tube.jpg";
constexpr const char* kBoxEmpty = "images2/closeUps/binaryMachine/C2R18_warehouseRm2Empty.jpg";
constexpr const char* kRoom1Plain = "images3/rooms/C3R17_warehouseRm1.jpg";
constexpr const char* kRoom1Yellow = "images3/rooms/C3R17_warehouseRm1Yellow.jpg";
constexpr const char* kIndoors = "audio/sounds/insideWalk.wav";
constexpr const char* kPageTurn = "audio/sounds/turnPage.wav";
constexpr const char* kPickUp = "audio/sounds/itemPickUp.wav";
constexpr const char* kRevealLine = "You move one of the drawings to reveal a secret compartment.";
constexpr const char* kTubeLine = "You found the orange vacuum tube.";
constexpr const char* kKeyLine = "You find a long silver key.";
constexpr const char* kCoilLine = "Looks like a big zorvek coil.";
constexpr const char* kTableLine =
    "There's a bunch of electronic stuff on the table, but nothing seems of interest to you.";
constexpr const char* kSwitchLine = "You see a big switch on the wall, but there doesn't seem to be any power.";
constexpr const char* kFound = "You found a hidden achievement!";

// --- the compartment's rule --------------------------------------------------------------------

TEST(CompartmentRule, EachKeyPairHasOneStateAnswerAndView) {
    const struct {
        const char* what;
        bool moved, taken;
        compartment::State state;
        compartment::Tap tap;
        bool tube, empty, reacts;
    } cases[] = {
        {"shut", false, false, compartment::State::Shut, compartment::Tap::Reveal, false, false, true},
        {"open with the tube", true, false, compartment::State::TubeInside, compartment::Tap::TakeTube, true, false,
         true},
        {"open and empty", true, true, compartment::State::Empty, compartment::Tap::Nothing, true, true, false},
        // Never written by the game: the tube taken decides, so it is not had twice.
        {"taken but not moved", false, true, compartment::State::Empty, compartment::Tap::Nothing, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const compartment::State s = compartment::state(c.moved, c.taken);
        EXPECT_EQ(s, c.state);
        EXPECT_EQ(compartment::onTap(s), c.tap);
        const compartment::View v = compartment::view(s);
        EXPECT_EQ(v.tubePicture, c.tube);
        EXPECT_EQ(v.emptyPicture, c.empty);
        EXPECT_EQ(v.reacts, c.reacts);
    }
}

TEST(BinaryBoxRule, TheInsetAndTheWayToTheLock) {
    const struct {
        const char* what;
        bool codeSolved, tubeVisible;
        binary_box::Inset inset;
    } insets[] = {
        {"shut", false, false, binary_box::Inset::None},
        {"open with the tube", false, true, binary_box::Inset::Tube},
        {"emptied", true, false, binary_box::Inset::Empty},
        {"both keys, the emptied drawer first", true, true, binary_box::Inset::Empty},
    };
    for (const auto& c : insets) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(binary_box::inset(c.codeSolved, c.tubeVisible), c.inset);
    }
    const struct {
        const char* what;
        bool flagIsZero, codeSolved, leads;
    } ways[] = {
        {"flag 0, tube still in the lock", true, false, true},
        {"flag 0, tube taken", true, true, true},
        {"flag set by hand, tube still in the lock", false, false, true},
        {"flag set by hand, tube taken", false, true, false},
    };
    for (const auto& c : ways) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(binary_box::leadsToLock(c.flagIsZero, c.codeSolved), c.leads);
    }
}

// --- the rooms -----------------------------------------------------------------------------------

class WorkshopRoomsTest : public qv::test::RoomTest {
public:
    // The neighbours that come with other pieces of work: the locks, the close-ups and the unit.
    bool stillToBeBuilt(const std::string& s) const override {
        for (const char* n : {scene::C2R18b_binaryMachine, scene::C2R19b_fileCab, scene::C3R19b_fileCab,
                              scene::C2R19c_chalkBoard, scene::C3R19c_chalkBoard, scene::C3R19d_switch,
                              scene::pedestalYellow})
            if (s == n) return true;
        return false;
    }
    bool lineIs(const char* text, int colour) { return line() == text && lineColour(colour); }
};

TEST_F(WorkshopRoomsTest, EachLoadWritesItsKeysAndNamesItself) {
    const struct {
        const char* scene;
        Keys keys;  // null: absent
        int ghosts;
    } cases[] = {
        {scene::C2R17_warehouseRm1,
         {{kKeyOnTable, 1}, {kNookVisible, 0}, {kTubeVisible, 0}, {"mapC2R17_warehouseRm1", 1},
          {qv::key::Yellow_turnedOn, Json()}},
         0},
        {scene::C3R17_warehouseRm1,
         {{qv::key::Yellow_turnedOn, 0}, {"mapC3R17_warehouseRm1", 1}, {kKeyOnTable, Json()},
          {"C3R17_keyOnTable", Json()}, {"C3R17_TubeVisible", Json()}},
         1},
        {scene::C2R18_warehouseRm2,
         {{qv::key::C2R18_codeSolved, 0}, {qv::key::C2R18_tubeVisible, 0}, {qv::key::C2R18_gotTube, 0},
          {"mapC2R18_warehouseRm2", 1}},
         0},
        {scene::C3R18_warehouseRm2,
         {{"mapC3R18_warehouseRm2", 1}, {qv::key::C2R18_codeSolved, Json()}, {"C3R18_codeSolved", Json()}},
         1},
        {scene::C2R19_warehouseWorkArea, {{"mapC2R19_warehouseWorkArea", 1}}, 0},
        {scene::C3R19_warehouseWorkArea, {{"mapC3R19_warehouseWorkArea", 1}, {qv::key::C3R19_coilOn, 0}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        goTo(c.scene);
        expectLoadWrote(c.keys, c.scene, 0, c.ghosts);
    }
}

// Each scene's spots, bottom to top (the achievements last), under its one "smooth" down arrow.
TEST_F(WorkshopRoomsTest, EachSceneHasItsSpotsAndArrow) {
    const struct {
        const char* scene;
        Names spots;
    } cases[] = {
        {scene::C2R17_warehouseRm1, {"bottom edge", "key", "drawing"}},
        {scene::C3R17_warehouseRm1, {"bottom edge", "pedestal unit"}},
        {scene::C2R18_warehouseRm2, {"bottom edge", "binary lock box", "wood clock"}},
        {scene::C3R18_warehouseRm2, {"bottom edge", "wood clock", "little chalk board"}},
        {scene::C2R19_warehouseWorkArea,
         {"bottom edge", "file cabinet", "chalkboard", "big switch", "upper coil", "lower coil", "table"}},
        {scene::C3R19_warehouseWorkArea, {"bottom edge", "file cabinet", "chalkboard", "big switch", "table"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        revisit(c.scene);
        EXPECT_EQ(liveNames(), c.spots);
        int shown = 0;
        for (const auto& row : game->foreground.arrows)
            for (const auto& a : row) shown += a->visible;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(game->foreground.arrows[0][0]->visible) << "smooth, down";
    }
}

// --- room 1: the key and the compartment -------------------------------------------------------

// Taken once whatever the hand holds: the picture hides, the backpack opens with the key, the
// yellow line; later the table is empty and a tap there does nothing.
TEST_F(WorkshopRoomsTest, TheLongSilverKeyIsTakenOnce) {
    goTo(scene::C2R17_warehouseRm1);
    ASSERT_TRUE(showing(kKeyPicture));
    hold(qv::item::matches);
    sounds();
    tapSpot("key");
    EXPECT_EQ(held(qv::item::longSilverKey), 1);
    EXPECT_EQ(onDisk(kKeyOnTable), Json(0));
    EXPECT_TRUE(lineIs(kKeyLine, 0));
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_TRUE(played(kPickUp));
    step(400);
    EXPECT_EQ(game->bag.backpackOpen, 1);
    EXPECT_FALSE(showing(kKeyPicture));
    EXPECT_FALSE(live("key"));
    EXPECT_EQ(onDisk(kTubeVisible), Json(0)) << "the compartment takes no notice of the key";

    revisit(scene::C2R17_warehouseRm1);
    EXPECT_FALSE(showing(kKeyPicture));
    EXPECT_FALSE(live("key"));
    tap(375, 228);
    EXPECT_EQ(held(qv::item::longSilverKey), 1);
}

// Two taps: the first only moves the drawing (green line, page sound), the second gives the tube
// (yellow line); left between the two, the room shows the tube and one tap gives it; from then on
// the compartment shows empty and takes no taps.
TEST_F(WorkshopRoomsTest, TheCompartmentOpensThenGivesTheTubeOnce) {
    goTo(scene::C2R17_warehouseRm1);
    EXPECT_EQ(shown(), (Names{"C2R17_warehouseRm1", "C2R17_warehouseRm1key"}));
    hold(qv::item::matches);
    sounds();
    tapSpot("drawing");
    EXPECT_TRUE(played(kPageTurn));
    EXPECT_TRUE(lineIs(kRevealLine, 1));
    EXPECT_EQ(onDisk(kTubeVisible), Json(1));
    EXPECT_EQ(onDisk(kNookVisible), Json(0));
    EXPECT_TRUE(showing(kTubePicture));
    EXPECT_EQ(held(qv::item::orangeTube), 0);
    EXPECT_EQ(qv::inHand, qv::item::matches) << "a look leaves the hand";
    EXPECT_EQ(onDisk(kKeyOnTable), Json(1)) << "the key takes no notice of the compartment";

    revisit(scene::C2R17_warehouseRm1);
    EXPECT_TRUE(showing(kTubePicture));
    EXPECT_FALSE(showing(kEmptyPicture));
    sounds();
    tapSpot("drawing");
    EXPECT_EQ(held(qv::item::orangeTube), 1);
    EXPECT_EQ(onDisk(kNookVisible), Json(1));
    EXPECT_EQ(onDisk(kTubeVisible), Json(1));
    EXPECT_TRUE(lineIs(kTubeLine, 0));
    EXPECT_TRUE(played(kPickUp));
    EXPECT_FALSE(played(kPageTurn));
    EXPECT_TRUE(showing(kEmptyPicture));
    EXPECT_FALSE(showing(kTubePicture)) << "the tap hides the tube picture";
    EXPECT_FALSE(live("drawing"));

    for (int visit = 0; visit < 2; ++visit) {
        revisit(scene::C2R17_warehouseRm1);
        EXPECT_TRUE(showing(kTubePicture)) << "built, both show: the empty one covers the other";
        EXPECT_TRUE(showing(kEmptyPicture));
        EXPECT_EQ(shown().back(), "C2R17_warehouseRm1tubeEmpty");
        EXPECT_FALSE(live("drawing"));
        tap(90, 80);
        EXPECT_EQ(held(qv::item::orangeTube), 1);
    }
}

// Keys at values the game never writes: a drawing not known to be moved is shut (the next tap
// moves it); a tube key neither 0 nor 1 counts as the tube there unless the backpack holds it.
TEST_F(WorkshopRoomsTest, DamagedCompartmentKeysNeverLoseTheTubeNorGiveItTwice) {
    const struct {
        const char* what;
        Value moved, taken;
        bool holding;
        bool tubeShown, emptyShown;
        int tapsToTube;  // 0: it never comes
        int heldAfter;
    } cases[] = {
        {"moved as text", "1", 0, false, false, false, 2, 1},
        {"moved out of range", 2, 0, false, false, false, 2, 1},
        {"taken as text, tube not held", 1, "1", false, true, false, 1, 1},
        {"taken as a fraction, tube held", 1, 0.5, true, true, true, 0, 1},
        {"taken but never moved", 0, 1, false, true, true, 0, 0},
        {"moved as a whole fraction", 1.0, 0, false, true, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        if (c.holding) {
            ASSERT_EQ(game->giveItem(qv::item::orangeTube), "");
        }
        goTo(scene::C2R17_warehouseRm1);
        set(kTubeVisible, c.moved);
        set(kNookVisible, c.taken);
        revisit(scene::C2R17_warehouseRm1);
        EXPECT_EQ(showing(kTubePicture), c.tubeShown);
        EXPECT_EQ(showing(kEmptyPicture), c.emptyShown);
        for (int i = 0; i < 3; ++i) tap(90, 80);
        EXPECT_EQ(held(qv::item::orangeTube), c.heldAfter);
        if (c.tapsToTube) {
            // The same start again, counting the taps the tube takes.
            act([] { qv::ResetGameCompletely(); });
            goTo(scene::C2R17_warehouseRm1);
            set(kTubeVisible, c.moved);
            set(kNookVisible, c.taken);
            revisit(scene::C2R17_warehouseRm1);
            for (int i = 1; i < c.tapsToTube; ++i) tap(90, 80);
            EXPECT_EQ(held(qv::item::orangeTube), 0);
            tap(90, 80);
            EXPECT_EQ(held(qv::item::orangeTube), 1);
        }
    }
}

// A kill at any moment of a pickup leaves it undone or done: the item held or still there.
TEST_F(WorkshopRoomsTest, AKillDuringAPickupLeavesItUndoneOrDone) {
    goTo(scene::C2R17_warehouseRm1);
    qv::test::expectUndoneOrDone(qv::test::killRun(dir.path, kKeyOnTable, [&] { tapSpot("key"); }), 1, 0);
    tapSpot("drawing");
    qv::test::expectUndoneOrDone(qv::test::killRun(dir.path, kNookVisible, [&] { tapSpot("drawing"); }), 0, 1);
}

// --- chapter three's room 1 ------------------------------------------------------------------

// The room is lit only while the unit's key holds 1 exactly, chosen as the view is built.
TEST_F(WorkshopRoomsTest, RoomOneIsLitYellowOnlyWhileTheUnitIsOn) {
    const struct {
        const char* what;
        Value v;
        bool lit;
    } cases[] = {{"off", 0, false}, {"on", 1, true}, {"two", 2, false}, {"text", "1", false}, {"whole fraction", 1.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set(qv::key::Yellow_turnedOn, c.v);
        revisit(scene::C3R17_warehouseRm1);
        EXPECT_EQ(qv::test::findPicture(view(), kRoom1Yellow) != nullptr, c.lit);
        EXPECT_EQ(showing(kRoom1Plain), !c.lit);
        EXPECT_EQ(myData.get(qv::key::Yellow_turnedOn), c.v);
    }
}

// The link plays the indoor walk and is refused while the unit is not built: the player stays,
// with no marker; whatever the mist's colour, however its name is written.
TEST_F(WorkshopRoomsTest, ThePedestalLinkGoesWhateverTheMistsColour) {
    for (const char* fog : {"white", "White", "Yellow", "yellow"}) {
        SCOPED_TRACE(fog);
        set("fogColor", fog);
        revisit(scene::C3R17_warehouseRm1);
        consoleLines.clear();
        sounds();
        tapSpot("pedestal unit");
        EXPECT_TRUE(played(kIndoors));
        EXPECT_FALSE(engine().scenes().changing()) << "no effect";
        expectArrivedOrRefused(scene::C3R17_warehouseRm1, scene::pedestalYellow);
    }
}

class WorkshopWithYellowUnit : public WorkshopRoomsTest {
protected:
    void beforeStart() override {
        runtime->engine().registry().add(scene::pedestalYellow, [] { return std::make_unique<qv::test::CountingRoom>(); });
    }
};

TEST_F(WorkshopWithYellowUnit, ThePedestalLinkChangesAtOnce) {
    goTo(scene::C3R17_warehouseRm1);
    tapSpot("pedestal unit");
    step(0);
    EXPECT_EQ(current(), scene::pedestalYellow);
    EXPECT_FALSE(engine().scenes().changing());
}

// --- room 2: the binary lock's box -------------------------------------------------------------

// The inset follows the lock's keys as they stand, read exactly; the box leads to the lock in
// every state (refused while the lock is not built), silently, with the marker taken back.
TEST_F(WorkshopRoomsTest, TheBoxShowsTheLocksDrawerAndLeadsToTheLock) {
    const struct {
        const char* what;
        Value codeSolved, tubeVisible;
        const char* inset;  // null: none
    } cases[] = {
        {"shut", 0, 0, nullptr},
        {"open with the tube", 0, 1, kBoxTube},
        {"emptied", 1, 0, kBoxEmpty},
        {"both, the empty drawer first", 1, 1, kBoxEmpty},
        {"texts", "1", "1", nullptr},
        {"out of range", 2, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        goTo(scene::C2R18_warehouseRm2);
        set(qv::key::C2R18_codeSolved, c.codeSolved);
        set(qv::key::C2R18_tubeVisible, c.tubeVisible);
        revisit(scene::C2R18_warehouseRm2);
        EXPECT_EQ(showing(kBoxTube), c.inset == kBoxTube);
        EXPECT_EQ(showing(kBoxEmpty), c.inset == kBoxEmpty);
        consoleLines.clear();
        sounds();
        tapSpot("binary lock box");
        EXPECT_TRUE(sounds().empty()) << "no walk sound";
        expectArrivedOrRefused(scene::C2R18_warehouseRm2, scene::C2R18b_binaryMachine);
        EXPECT_EQ(myData.get(qv::key::C2R18_codeSolved), c.codeSolved) << "the room only reads the lock's keys";
    }
}

// The flag nothing sets: at 0 the box leads on; set by hand, it still leads on while the tube
// lies in the lock, so the tube is never out of reach; after the tube, the box does nothing.
TEST_F(WorkshopRoomsTest, TheBoxsFlagSetByHandNeverShutsTheTubeAway) {
    const struct {
        const char* what;
        Value gotTube, codeSolved;
        bool leads;
    } cases[] = {
        {"0, tube in the lock", 0, 0, true},
        {"0, tube taken", 0, 1, true},
        {"1, tube in the lock", 1, 0, true},
        {"text, tube in the lock", "0", 0, true},
        {"1, tube taken", 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        goTo(scene::C2R18_warehouseRm2);
        set(qv::key::C2R18_gotTube, c.gotTube);
        set(qv::key::C2R18_codeSolved, c.codeSolved);
        revisit(scene::C2R18_warehouseRm2);
        consoleLines.clear();
        tapSpot("binary lock box");
        step(1000);
        EXPECT_EQ(saidOnConsole(std::string("no scene named \"") + scene::C2R18b_binaryMachine + "\""), c.leads);
        EXPECT_FALSE(markerShown());
        EXPECT_EQ(current(), scene::C2R18_warehouseRm2);
    }
}

// Chapter three's room has no box, whatever chapter two's lock did.
TEST_F(WorkshopRoomsTest, ChapterThreesRoomTwoHasNoBox) {
    set(qv::key::C2R18_codeSolved, 1);
    goTo(scene::C3R18_warehouseRm2);
    EXPECT_EQ(qv::test::findPicture(view(), "images2/"), nullptr);
    consoleLines.clear();
    tap(95, 212);
    step(1000);
    EXPECT_EQ(current(), scene::C3R18_warehouseRm2);
    EXPECT_TRUE(consoleLines.empty());
}

// --- hidden achievements -----------------------------------------------------------------------

// Signed out, a spot only goes dead for the visit and stores nothing; signed in, its id is found
// once, with the violet line; the wood clock counts in either chapter.
TEST_F(WorkshopRoomsTest, TheAchievementsAreFoundOnceAndTurnInertForTheVisit) {
    const struct {
        const char* scene;
        const char* spot;
        const char* id;
    } cases[] = {
        {scene::C2R18_warehouseRm2, "wood clock", "zorvek_woodClock"},
        {scene::C3R18_warehouseRm2, "little chalk board", "zorvek_littleChalkBoard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spot);
        act([] { qv::Globals.loggedIntoGC = false; });
        revisit(c.scene);
        blank();
        tapSpot(c.spot);
        EXPECT_EQ(myData.get(c.id), Value());
        EXPECT_EQ(line(), "");
        EXPECT_FALSE(live(c.spot));
        revisit(c.scene);
        EXPECT_TRUE(live(c.spot));

        act([] { qv::Globals.loggedIntoGC = true; });
        tapSpot(c.spot);
        EXPECT_EQ(myData.get(c.id), Value(1));
        EXPECT_TRUE(lineIs(kFound, 3));
        EXPECT_FALSE(live(c.spot));
    }
    revisit(scene::C2R18_warehouseRm2);
    blank();
    tapSpot("wood clock");
    EXPECT_EQ(line(), "") << "found already, in the other chapter";
    EXPECT_FALSE(live("wood clock"));
}

// --- the work area ---------------------------------------------------------------------------

// Chapter two's looks and their colours, whatever the hand holds, which keeps it; chapter three
// keeps only the table's, and a tap on the coil does nothing.
TEST_F(WorkshopRoomsTest, TheWorkAreasLooks) {
    const struct {
        const char* scene;
        const char* spot;
        const char* text;
        int colour;
    } cases[] = {
        {scene::C2R19_warehouseWorkArea, "big switch", kSwitchLine, 2},
        {scene::C2R19_warehouseWorkArea, "upper coil", kCoilLine, 1},
        {scene::C2R19_warehouseWorkArea, "lower coil", kCoilLine, 1},
        {scene::C2R19_warehouseWorkArea, "table", kTableLine, 1},
        {scene::C3R19_warehouseWorkArea, "table", kTableLine, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.spot);
        revisit(c.scene);
        hold(qv::item::matches);
        tapSpot(c.spot);
        EXPECT_TRUE(lineIs(c.text, c.colour)) << line();
        EXPECT_EQ(qv::inHand, qv::item::matches);
    }
    revisit(scene::C3R19_warehouseWorkArea);
    blank();
    consoleLines.clear();
    for (const auto& [x, y] : {std::pair{430.0, 60.0}, std::pair{430.0, 190.0}}) tap(x, y);
    step(1000);
    EXPECT_EQ(line(), "");
    EXPECT_EQ(current(), scene::C3R19_warehouseWorkArea);
}

// The open backpack's strip lies over the coil's right part: the uncovered part still answers,
// and a tap on the covered part goes to the strip and does nothing here.
TEST_F(WorkshopRoomsTest, TheCoilAnswersBesideTheOpenBackpack) {
    for (const char* spot : {"upper coil", "lower coil"}) {
        SCOPED_TRACE(spot);
        ASSERT_EQ(game->giveItem(qv::item::matches), "");
        revisit(scene::C2R19_warehouseWorkArea);
        openBackpack();
        blank();
        tap(460, std::string_view(spot) == "upper coil" ? 60 : 190);
        EXPECT_EQ(line(), "");
        tapSpot(spot);
        EXPECT_TRUE(lineIs(kCoilLine, 1));
    }
}

// Every way out: its target, its walk sound, the marker at a tap exit (taken back while the
// target is not built).
TEST_F(WorkshopRoomsTest, EveryWayOutLeadsOnWithItsSound) {
    const struct {
        const char* scene;
        const char* spot;
        const char* to;
        bool indoors;
    } cases[] = {
        {scene::C2R17_warehouseRm1, "bottom edge", scene::C2R16_warehouse2Doors, true},
        {scene::C3R17_warehouseRm1, "bottom edge", scene::C3R16_warehouse2Doors, true},
        {scene::C2R18_warehouseRm2, "bottom edge", scene::C2R16_warehouse2Doors, true},
        {scene::C3R18_warehouseRm2, "bottom edge", scene::C3R16_warehouse2Doors, true},
        {scene::C2R19_warehouseWorkArea, "bottom edge", scene::C2R15_warehouseJustIn, true},
        {scene::C3R19_warehouseWorkArea, "bottom edge", scene::C3R15_warehouseJustIn, true},
        {scene::C2R19_warehouseWorkArea, "file cabinet", scene::C2R19b_fileCab, false},
        {scene::C3R19_warehouseWorkArea, "file cabinet", scene::C3R19b_fileCab, false},
        {scene::C2R19_warehouseWorkArea, "chalkboard", scene::C2R19c_chalkBoard, true},
        {scene::C3R19_warehouseWorkArea, "chalkboard", scene::C3R19c_chalkBoard, false},
        {scene::C3R19_warehouseWorkArea, "big switch", scene::C3R19d_switch, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.spot);
        revisit(c.scene);
        consoleLines.clear();
        sounds();
        if (std::string_view(c.spot) == "bottom edge") {
            press(kBottomX, kBottomY);
            EXPECT_TRUE(anyArrowHighlighted());
            release(kBottomX, kBottomY);
        } else {
            tapSpot(c.spot);
        }
        const std::vector<std::string> heard = sounds();
        EXPECT_EQ(heard, c.indoors ? Names{kIndoors} : Names{});
        expectArrivedOrRefused(c.scene, c.to);
    }
}

// A cancelled touch on the bottom edge walks as a lift does; one that ends off it does not.
TEST_F(WorkshopRoomsTest, TheBottomEdgeWalksAtATouchsEndOverIt) {
    const struct {
        const char* what;
        double endX, endY;
        bool cancelled, walks;
    } phases[] = {
        {"cancelled on it", 100, 300, true, true},
        {"ended off it", 240, 120, false, false},
    };
    for (const auto& p : phases) {
        SCOPED_TRACE(p.what);
        revisit(scene::C2R17_warehouseRm1);
        consoleLines.clear();
        sounds();
        press(kBottomX, kBottomY);
        move(p.endX, p.endY);
        if (p.cancelled) cancel(p.endX, p.endY);
        else release(p.endX, p.endY);
        EXPECT_EQ(played(kIndoors), p.walks);
        step(1000);
        EXPECT_EQ(current(), p.walks ? scene::C2R16_warehouse2Doors : scene::C2R17_warehouseRm1);
    }
}

// --- the work area's sparks --------------------------------------------------------------------

class WorkAreaSparks : public qv::test::FixedSparks<WorkshopRoomsTest> {
protected:
    void enterWorkArea(const char* s = scene::C3R19_warehouseWorkArea) { enter(s); }
    // The room's spark pictures, shown or not.
    std::vector<const qv::Picture*> sparks() { return sparkPictures(); }
};

// On at entry: the first spark shows at once, over everything, and the loop ticks every 100 ms.
// Left, nothing of it runs on and the slot is empty; the coil turned off in the meantime (as its
// switch does), the next entry shows picture 1 hidden, arms nothing and never sparks.
TEST_F(WorkAreaSparks, TheSparksEndInExitAndAnOffCoilShowsNoneAtTheNextEntry) {
    set(qv::key::C3R19_coilOn, 1);
    goTo(scene::C3R18_warehouseRm2);
    draws = {2, 4};
    enterWorkArea();
    ASSERT_EQ(sparks().size(), 1u);
    EXPECT_EQ(sparks().front()->path, "images3/sparks/warehouseCloseSparks4.png");
    EXPECT_TRUE(sparks().front()->visible);
    EXPECT_EQ(view().children().back().get(), sparks().front()) << "above every other picture";
    EXPECT_TRUE(qv::animationTimer.pending());
    draws = {1};
    step(100);
    ASSERT_EQ(sparks().size(), 1u);
    EXPECT_FALSE(sparks().front()->visible);
    draws = {2, 9};
    step(100);
    EXPECT_EQ(sparks().front()->path, "images3/sparks/warehouseCloseSparks9.png");
    // The spots beneath still take their taps.
    tapSpot("table");
    EXPECT_EQ(line(), kTableLine);

    goTo(scene::C3R18_warehouseRm2);
    EXPECT_FALSE(qv::animationTimer.pending());
    const int before = drawn();
    step(2000);
    EXPECT_EQ(drawn(), before) << "no tick after the room's exit";

    set(qv::key::C3R19_coilOn, 0);
    enterWorkArea();
    ASSERT_EQ(sparks().size(), 1u);
    EXPECT_EQ(sparks().front()->path, "images3/sparks/warehouseCloseSparks1.png");
    EXPECT_FALSE(sparks().front()->visible);
    EXPECT_FALSE(qv::animationTimer.pending());
    draws = {2, 5, 2, 5};
    step(2000);
    EXPECT_FALSE(sparks().front()->visible);
    EXPECT_EQ(drawn(), before);
}

// Only a 1 runs the loop; chapter two's work area has no sparks whatever the key holds.
TEST_F(WorkAreaSparks, OnlyACoilKeyOfOneSparksAndOnlyInChapterThree) {
    const struct {
        const char* what;
        const char* scene;
        Value coil;
        bool runs;
    } cases[] = {
        {"on", scene::C3R19_warehouseWorkArea, 1, true},
        {"off", scene::C3R19_warehouseWorkArea, 0, false},
        {"text", scene::C3R19_warehouseWorkArea, "1", false},
        {"two", scene::C3R19_warehouseWorkArea, 2, false},
        {"chapter two, on", scene::C2R19_warehouseWorkArea, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        goTo(scene::C3R18_warehouseRm2);
        set(qv::key::C3R19_coilOn, c.coil);
        calls.clear();
        draws = {2, 3};
        enterWorkArea(c.scene);
        EXPECT_EQ(qv::animationTimer.pending(), c.runs);
        EXPECT_EQ(drawn() > 0, c.runs);
        EXPECT_EQ(sparks().size(), std::string_view(c.scene) == scene::C3R19_warehouseWorkArea ? 1u : 0u);
        EXPECT_EQ(myData.get(qv::key::C3R19_coilOn), c.coil) << "the room only reads the coil";
    }
}

}  // namespace

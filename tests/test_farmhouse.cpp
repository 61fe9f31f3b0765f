// The farmhouse ground floor and the dining table close-up: what a kill in the middle of an
// action leaves on disk (chapter two's house entrance too), the notepad's page, the bath door's busy mode, damaged keys.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "room_fixture.h"
#include "shell_fixture.h"
#include "start_view.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;

constexpr double kBackX = 55, kBackY = 260;
constexpr double kNotepadX = 200, kNotepadY = 160;

class FarmhouseTest : public qv::test::RoomTest {};

// A kill at any durable file event of an action leaves it undone or done, as a start finds the
// folder: the key and the rows of both tables change together, at one commit.
struct KillCase {
    const char* what;
    const char* scene;
    std::function<void(FarmhouseTest&)> prepare;  // after entering the scene
    double x, y;                                    // the tap
    const char* key;
    int before, after;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

class KillMidAction : public FarmhouseTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillMidAction, LeavesTheActionUndoneOrDone) {
    const KillCase& c = GetParam();
    goTo(c.scene);
    if (c.prepare) c.prepare(*this);
    qv::test::expectUndoneOrDone(qv::test::killRun(dir.path, c.key, [&] { tap(c.x, c.y); }), c.before, c.after);
}

const KillCase kKillCases[] = {
    {"notepad taken by a tap", qv::scene::C1R9b_notepad, [](FarmhouseTest& t) { t.set("C1R9_clue", 1); },
     kNotepadX, kNotepadY, qv::key::C1R9_notepadOnTable, 1, 0},
    {"notepad taken by leaving", qv::scene::C1R9b_notepad, [](FarmhouseTest& t) { t.set("C1R9_clue", 1); },
     kBackX, kBackY, qv::key::C1R9_notepadOnTable, 1, 0},
    {"pencil rubbed on the notepad", qv::scene::C1R9b_notepad, [](FarmhouseTest& t) { t.hold(qv::item::pencil); },
     kNotepadX, kNotepadY, "C1R9_clue", 0, 1},
    {"pencil taken", qv::scene::C1R9b_notepad, nullptr, 400, 120, qv::key::C1R9_pencilOnTable, 1, 0},
    {"brass key taken", qv::scene::C1R7b_breadbox, [](FarmhouseTest& t) { t.set("C1R7b_breadboxOpen", 1); }, 200, 160,
     "C1R7b_keyInside", 1, 0},
    {"nail in the doorknob", qv::scene::C1R7c_bathDoor, [](FarmhouseTest& t) { t.hold(qv::item::nail); }, 200, 160,
     qv::key::C1R7c_bathroomDoorOpen, 0, 1},
    {"library door opened", qv::scene::C1R8_hallway, [](FarmhouseTest& t) { t.hold(qv::item::brassKey); }, 265, 150,
     "C1R8_libraryDoor", 0, 1},
    {"lamp shade taken", qv::scene::C1R9_diningRoom, nullptr, 135, 25, "C1R9_lampshadeOnShelf", 1, 0},
    // Chapter two's house: a tube fitted, the sixth tube's hand-over, the front door's key.
    {"tube fitted", qv::scene::C2R13b_machineBroke, [](FarmhouseTest& t) { t.hold(qv::item::greenTube); }, 225, 82,
     "C2R13b_burntGreen", 1, 0},
    {"sixth tube hands over", qv::scene::C2R13b_machineBroke,
     [](FarmhouseTest& t) {
         for (const char* k : qv::key::C2R13b_burnt) t.set(k, 0);
         t.set("C2R13b_burntPurple", 1);
         t.hold(qv::item::purpleTube);
     },
     225, 82, "C2R13b_burntPurple", 1, 0},
    {"front door opened", qv::scene::C2R1b_frontDoor, [](FarmhouseTest& t) { t.hold(qv::item::longSilverKey); }, 240,
     138, "C2R1b_frontDoorOpen", 0, 1},
    // Chapter two's cellar: the pad lock seen close, the crank handle and the cryptex from the ice.
    {"cellar pad lock opened", qv::scene::C2R4_backPorch,
     [](FarmhouseTest& t) {
         t.tap(100, 250);  // the door, close
         t.hold(qv::item::longSkeletonKey);
     },
     165, 180, "C2R4_doorUnlocked", 0, 1},
    {"crank handle from the ice", qv::scene::C2R5b_iceBlock, [](FarmhouseTest& t) { t.set("C2R5_iceChopped", 1); },
     250, 160, "C2R5_crankInIce", 1, 0},
    {"cryptex from the ice", qv::scene::C2R5b_iceBlock,
     [](FarmhouseTest& t) {
         t.set("C2R5_iceChopped", 1);
         t.set("C2R5_crankInIce", 0);
     },
     250, 160, "C2R5_cryptexInIce", 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Actions, KillMidAction, ::testing::ValuesIn(kKillCases), qv::test::CaseName{});

// The way back while the notepad lies on the dining table: the backpack closes, the help
// picture shows, only the right arrow stays, and the way back and the breadbox are off for the
// visit while the dining room and the bathroom door still lead on.
TEST_F(FarmhouseTest, KitchenSendsThePlayerToTheDiningRoom) {
    goTo(qv::scene::C1R7_kitchen);
    act([] { qv::slideOutBackpack(); });
    step(300);
    const auto& arrows = game->foreground.arrows;
    ASSERT_TRUE(arrows[0][0]->visible && arrows[0][2]->visible);
    engine().input().press(200, 290);
    step(0);
    EXPECT_EQ(game->bag.backpackOpen, 0);
    EXPECT_FALSE(arrows[0][0]->visible);
    EXPECT_TRUE(arrows[0][2]->visible);
    EXPECT_EQ(game->infoText(), "");
    bool helpShown = false;
    for (const auto& o : engine().scenes().scene(qv::scene::C1R7_kitchen)->view().children())
        if (o->kind() == qv::DisplayObject::Kind::Picture &&
            static_cast<const qv::Picture&>(*o).path.find("helpTextDiningRoom_english") != std::string::npos)
            helpShown = o->visible;
    EXPECT_TRUE(helpShown);
    engine().input().release(200, 290);
    step(1000);
    ASSERT_EQ(engine().scenes().current(), qv::scene::C1R7_kitchen);
    std::vector<std::string> live;
    std::vector<qv::Input::LiveSpot> spots;
    engine().input().liveSpots(spots);
    for (const auto& spot : spots)
        if (spot.object->isInside(&engine().scenes().scene(qv::scene::C1R7_kitchen)->view())) live.push_back(spot.object->name);
    EXPECT_EQ(live, (std::vector<std::string>{"bathroom door", "right edge", "red kettle"}));
}

// The notepad brings exactly one page, added without the pencil and without turning the notepad,
// also when the player taps it and then leaves at once.
TEST_F(FarmhouseTest, NotepadBringsOnePagePlainly) {
    set(qv::kKeyNotepadPage, 3);
    goTo(qv::scene::C1R9b_notepad);
    set("C1R9_clue", 1);
    tap(kNotepadX, kNotepadY);
    tap(kBackX, kBackY);
    step(1000);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R9_diningRoom);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM clues WHERE clue = 'clue 2256';"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM clues;"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM pockets WHERE item = 'notepad';"), 1);
    EXPECT_EQ(myData.get(qv::kKeyNotepadPage), Value(3));
    EXPECT_FALSE(game->notepad.groupDraw->visible) << "the pencil animation ran";
}

// Leaving the bath door while it swings open: the kitchen, with the backpack and the home button
// back, and no late return.
TEST_F(FarmhouseTest, BathDoorLeftDuringItsReturn) {
    goTo(qv::scene::C1R7c_bathDoor);
    hold(qv::item::nail);
    tap(200, 160);
    ASSERT_FALSE(game->bag.groupBackpack->visible);
    ASSERT_FALSE(game->foreground.homeButton->visible);
    tap(kBackX, kBackY);
    step(600);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R7_kitchen);
    EXPECT_TRUE(game->bag.groupBackpack->visible);
    EXPECT_TRUE(game->foreground.homeButton->visible);
    const std::size_t changes = consoleLines.size();
    step(4000);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C1R7_kitchen);
    EXPECT_EQ(consoleLines.size(), changes) << consoleLines.back();
}

// A key holding what its scene does not expect reads as its test says ("tests for 1" is 1 and
// nothing else), but never so that an item or the way on is lost: a taken item's key and a
// lock's key hold only at their taken and shut values.
struct DamagedCase {
    const char* key;
    Value value;
    const char* scene;
    double x, y;
    int taps;
    const char* sceneAfter;
    Value valueAfter;  // of the same key
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.key << " in " << c.scene; }

class DamagedKey : public FarmhouseTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedKey, ShowsADefinedState) {
    const DamagedCase& c = GetParam();
    set(c.key, c.value);
    goTo(c.scene);
    for (int i = 0; i < c.taps; ++i) tap(c.x, c.y);
    step(1000);
    EXPECT_EQ(engine().scenes().current(), c.sceneAfter);
    EXPECT_EQ(myData.get(c.key), c.valueAfter);
}

const DamagedCase kDamagedCases[] = {
    // The kitchen blocks its way back only while the key is 1; with nothing it writes its 1.
    {qv::key::C1R9_notepadOnTable, Value("1"), qv::scene::C1R7_kitchen, 200, 290, 1, qv::scene::C1R6_foyer, Value("1")},
    {qv::key::C1R9_notepadOnTable, Value(2), qv::scene::C1R7_kitchen, 200, 290, 1, qv::scene::C1R6_foyer, Value(2)},
    {qv::key::C1R9_notepadOnTable, Value(), qv::scene::C1R7_kitchen, 200, 290, 1, qv::scene::C1R7_kitchen, Value(1)},
    // Only 0 says the notepad is taken: the table still leads to it, to be had.
    {qv::key::C1R9_notepadOnTable, Value(7), qv::scene::C1R9_diningRoom, 330, 210, 1, qv::scene::C1R9b_notepad, Value(7)},
    {qv::key::C1R9_notepadOnTable, Value("x"), qv::scene::C1R9_diningRoom, 330, 210, 1, qv::scene::C1R9b_notepad, Value("x")},
    // Only 0 says the shade is taken: it is there to take.
    {"C1R9_lampshadeOnShelf", Value(2), qv::scene::C1R9_diningRoom, 135, 25, 1, qv::scene::C1R9_diningRoom, Value(0)},
    {"C1R9_lampshadeOnShelf", Value("x"), qv::scene::C1R9_diningRoom, 135, 25, 1, qv::scene::C1R9_diningRoom, Value(0)},
    {"C1R9_lampshadeOnShelf", Value(-1), qv::scene::C1R9_diningRoom, 135, 25, 1, qv::scene::C1R9_diningRoom, Value(0)},
    {"C1R9_lampshadeOnShelf", Value(1.5), qv::scene::C1R9_diningRoom, 135, 25, 1, qv::scene::C1R9_diningRoom, Value(0)},
    // Only 0 says a locked door is shut: the front door's key is used up once it opened.
    {"C1R2_frontDoorOpen", Value("x"), qv::scene::C1R2_frontPorch, 240, 180, 1, qv::scene::C1R6_foyer, Value("x")},
    {"C1R2_frontDoorOpen", Value(2), qv::scene::C1R2_frontPorch, 240, 180, 1, qv::scene::C1R6_foyer, Value(2)},
    // Counts as the pencil on the table: it is taken.
    {qv::key::C1R9_pencilOnTable, Value(0.5), qv::scene::C1R9b_notepad, 400, 120, 1, qv::scene::C1R9b_notepad, Value(0)},
    // Counts as the lid shut, and as the key inside: open, then take.
    {"C1R7b_breadboxOpen", Value("open"), qv::scene::C1R7b_breadbox, 380, 60, 1, qv::scene::C1R7b_breadbox, Value(1)},
    {"C1R7b_keyInside", Value(-1), qv::scene::C1R7b_breadbox, 200, 160, 2, qv::scene::C1R7b_breadbox, Value(0)},
    // Counts as shut: the door opens at a tap.
    {"C1R8_bedroom1Door", Value("1"), qv::scene::C1R8_hallway, 145, 140, 1, qv::scene::C1R8_hallway, Value(1)},
};
INSTANTIATE_TEST_SUITE_P(Keys, DamagedKey, ::testing::ValuesIn(kDamagedCases));

// The mailbox acts only on its four counts: another does nothing once the front door key has
// been had (held, or the door opened with it), so no second key comes out; before that it counts
// as shut with the key inside, so the key is never lost.
TEST_F(FarmhouseTest, AMailboxCountItDoesNotKnowGivesNoSecondKey) {
    struct Case {
        const char* what;
        Value count;
        bool keyHeld;
        Value doorOpen;
        Value countAfter;
    };
    const Case cases[] = {
        {"5, key held", Value(5), true, Value(0), Value(5)},
        {"text, door opened", Value("x"), false, Value(1), Value("x")},
        {"2.5, door damaged after opening", Value(2.5), false, Value("x"), Value(2.5)},
        {"5, key not had yet", Value(5), false, Value(0), Value(2)},
        {"text, nothing written yet", Value("x"), false, Value(), Value(2)},
        {"2, key inside", Value(2), false, Value(0), Value(3)},
    };
    for (const Case& c : cases) {
        act([] { qv::db.exec("DELETE FROM pockets;"); });
        if (c.keyHeld) hold(qv::item::frontDoorKey);
        set("C1R2_frontDoorOpen", c.doorOpen);
        set("C1R1_mailBoxCount", c.count);
        goTo(qv::scene::C1R1_driveway);
        tap(64, 248);
        EXPECT_EQ(myData.get("C1R1_mailBoxCount"), c.countAfter) << c.what;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM pockets WHERE item = 'front door key';"),
                  c.keyHeld || c.countAfter == Value(3) ? 1 : 0)
            << c.what;
        goTo(qv::scene::C1R2_frontPorch);
    }
}

}  // namespace

// The living room and the kitchen of chapters two and three: what each load writes, the
// coat-of-arms page on touch-down, the doorways that walk on release without an arrow, the back
// door's two taps, the matches taken once, keys holding what the rooms do not expect, and what a
// kill in the middle of a pickup leaves on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;

constexpr double kBottomX = 240, kBottomY = 290;
constexpr double kArmsX = 180, kArmsY = 55;
constexpr double kDoorX = 55, kDoorY = 135;
constexpr double kMatchesX = 400, kMatchesY = 200;
constexpr const char* kGotClue = "C2R7_gotClue";
constexpr const char* kMatchesKey = "C2R3_kitchenMatchesOnTable";
constexpr const char* kMatchesPicture = "images2/extraStuff/C2R3_kitchenMatches.png";

class HouseRoomsTest : public qv::test::RoomTest {
public:
};

// --- what a load writes ----------------------------------------------------------------------

TEST_F(HouseRoomsTest, EachLoadWritesItsKeysAtOnceAndNamesItself) {
    const struct {
        const char* scene;
        Keys keys;  // null: absent
        int ghosts;
    } cases[] = {
        {qv::scene::C2R7_livingRoom, {{kGotClue, 0}, {"mapC2R7_livingRoom", 1}}, 0},
        {qv::scene::C3R7_livingRoom, {{kGotClue, Json()}, {"mapC3R7_livingRoom", 1}}, 1},
        {qv::scene::C2R3_kitchen,
         {{"C2R3_kitchenDoorOpen", 0}, {kMatchesKey, 1}, {"mapC2R3_kitchen", 1}, {"C3R3_kitchenDoorOpen", Json()}},
         0},
        {qv::scene::C3R3_kitchen,
         {{"C3R3_kitchenDoorOpen", 0}, {kMatchesKey, Json()}, {"mapC3R3_kitchen", 1}, {"C2R3_kitchenDoorOpen", Json()}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        goTo(c.scene);
        expectLoadWrote(c.keys, c.scene, 0, c.ghosts);
    }
}

// --- the living room -------------------------------------------------------------------------

// The page comes on touch-down, without a line, once: later touches in the visit and in later
// visits add nothing, and the hand keeps what it held.
TEST_F(HouseRoomsTest, TheCoatOfArmsGivesItsPageOnceOnTouchDown) {
    goTo(qv::scene::C2R7_livingRoom);
    hold(qv::item::matches);
    press(kArmsX, kArmsY);
    EXPECT_EQ(pages(qv::clue::coatOfArms), 1);
    EXPECT_EQ(onDisk(kGotClue), Json(1));
    EXPECT_EQ(line(), "");
    EXPECT_EQ(qv::inHand, qv::item::matches);
    release(kArmsX, kArmsY);
    tap(kArmsX, kArmsY);
    EXPECT_EQ(pages(qv::clue::coatOfArms), 1);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C2R7_livingRoom);

    goTo(qv::scene::C2R3_kitchen);
    goTo(qv::scene::C2R7_livingRoom);
    ASSERT_EQ(liveNames(), (Names{"bottom edge", "way to the kitchen", "way to the dining room", "way to the hallway",
                             "coat of arms"}));
    tap(kArmsX, kArmsY);
    EXPECT_EQ(pages(qv::clue::coatOfArms), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM clues;"), 1);
}

// The doorways walk only on release and light no arrow; the way back lights its arrow on
// touch-down. Each plays the indoor walk; a neighbour not built yet refuses and the player stays.
TEST_F(HouseRoomsTest, DoorwaysWalkOnReleaseWithoutAnArrow) {
    const struct {
        const char* from;
        double x, y;
        const char* to;
        bool arrow;
    } cases[] = {
        {qv::scene::C2R7_livingRoom, kBottomX, kBottomY, qv::scene::C2R1b_frontDoor, true},
        {qv::scene::C2R7_livingRoom, 45, 145, qv::scene::C2R3_kitchen, false},
        {qv::scene::C2R7_livingRoom, 310, 150, qv::scene::C2R2_diningRoom, false},
        {qv::scene::C2R7_livingRoom, 440, 127, qv::scene::C2R6_hallway, false},
        {qv::scene::C3R7_livingRoom, kBottomX, kBottomY, qv::scene::C3R1b_frontDoor, true},
        {qv::scene::C3R7_livingRoom, 45, 145, qv::scene::C3R3_kitchen, false},
        {qv::scene::C3R7_livingRoom, 310, 150, qv::scene::C3R2_diningRoom, false},
        {qv::scene::C3R7_livingRoom, 440, 127, qv::scene::C3R6_hallway, false},
        {qv::scene::C2R3_kitchen, kBottomX, kBottomY, qv::scene::C2R7_livingRoom, true},
        {qv::scene::C3R3_kitchen, kBottomX, kBottomY, qv::scene::C3R7_livingRoom, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        goTo(qv::scene::C1R6_foyer);  // a fresh visit: nothing of the last case is lit
        goTo(c.from);
        audio().takePlayed();
        press(c.x, c.y);
        EXPECT_EQ(anyArrowHighlighted(), c.arrow);
        EXPECT_FALSE(played("audio/sounds/insideWalk.wav"));
        step(500);
        EXPECT_EQ(engine().scenes().current(), c.from);
        release(c.x, c.y);
        EXPECT_TRUE(played("audio/sounds/insideWalk.wav"));
        expectArrivedOrRefused(c.from, c.to);
    }
}

// Chapter three keeps only the ways: no coat of arms, no matches, and its own shut back door
// whatever chapter two left open.
TEST_F(HouseRoomsTest, ChapterThreeHasNeitherThePageNorTheMatches) {
    set("C2R3_kitchenDoorOpen", 1);
    goTo(qv::scene::C3R7_livingRoom);
    EXPECT_EQ(liveNames(), (Names{"bottom edge", "way to the kitchen", "way to the dining room", "way to the hallway"}));
    press(kArmsX, kArmsY);
    release(kArmsX, kArmsY);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM clues;"), 0);

    goTo(qv::scene::C3R3_kitchen);
    EXPECT_EQ(liveNames(), (Names{"bottom edge", "back door"}));
    EXPECT_FALSE(showing("images3/rooms/C3R3_kitchenb.jpg"));
    EXPECT_EQ(qv::test::findPicture(view(), kMatchesPicture), nullptr);
    tap(kMatchesX, kMatchesY);
    EXPECT_EQ(held(qv::item::matches), 0);
}

// --- the kitchen -----------------------------------------------------------------------------

// The first tap opens the shut door and stays, whatever the hand holds; the next walks out; the
// door shows open on later visits of that chapter.
TEST_F(HouseRoomsTest, TheBackDoorOpensThenLeadsOut) {
    const struct {
        const char* kitchen;
        const char* key;
        const char* openPicture;
        const char* porch;
    } cases[] = {
        {qv::scene::C2R3_kitchen, "C2R3_kitchenDoorOpen", "images2/rooms/C2R3_kitchenb.jpg", qv::scene::C2R4_backPorch},
        {qv::scene::C3R3_kitchen, "C3R3_kitchenDoorOpen", "images3/rooms/C3R3_kitchenb.jpg", qv::scene::C3R4_backPorch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kitchen);
        goTo(c.kitchen);
        hold(qv::item::axe);
        EXPECT_FALSE(showing(c.openPicture));
        audio().takePlayed();
        tap(kDoorX, kDoorY);
        EXPECT_EQ(onDisk(c.key), Json(1));
        EXPECT_TRUE(showing(c.openPicture));
        EXPECT_TRUE(played("audio/sounds/CREAKY_1.wav"));
        EXPECT_FALSE(played("audio/sounds/insideWalk.wav"));
        EXPECT_EQ(qv::inHand, qv::item::axe);
        step(1000);
        EXPECT_EQ(engine().scenes().current(), c.kitchen);

        goTo(c.kitchen == qv::scene::C2R3_kitchen ? qv::scene::C2R7_livingRoom : qv::scene::C3R7_livingRoom);
        goTo(c.kitchen);
        EXPECT_TRUE(showing(c.openPicture));
        tap(kDoorX, kDoorY);
        EXPECT_TRUE(played("audio/sounds/insideWalk.wav"));
        EXPECT_FALSE(played("audio/sounds/CREAKY_1.wav"));
        EXPECT_EQ(onDisk(c.key), Json(1));
        expectArrivedOrRefused(c.kitchen, c.porch);
    }
}

// The matches are taken once, with their line; the spot then takes the tap and does nothing, and
// the picture stays hidden on later visits.
TEST_F(HouseRoomsTest, TheMatchesAreTakenOnce) {
    goTo(qv::scene::C2R3_kitchen);
    ASSERT_TRUE(showing(kMatchesPicture));
    tap(kMatchesX, kMatchesY);
    EXPECT_EQ(held(qv::item::matches), 1);
    EXPECT_EQ(line(), "You find a box of matches.");
    EXPECT_EQ(onDisk(kMatchesKey), Json(0));
    EXPECT_FALSE(showing(kMatchesPicture));
    tap(kMatchesX, kMatchesY);
    EXPECT_EQ(held(qv::item::matches), 1);

    goTo(qv::scene::C2R7_livingRoom);
    goTo(qv::scene::C2R3_kitchen);
    EXPECT_FALSE(showing(kMatchesPicture));
    EXPECT_EQ(liveNames(), (Names{"bottom edge", "back door", "matches"}));
    tap(kMatchesX, kMatchesY);
    EXPECT_EQ(held(qv::item::matches), 1);
    EXPECT_EQ(engine().scenes().current(), qv::scene::C2R3_kitchen);
}

// --- damaged keys ------------------------------------------------------------------------------

// Whatever the diagnostic screen writes into a room's key (a text, a fraction, a number out of
// range, nothing), the room shows a defined state, and the page or the matches end up held
// exactly once: a value the game never writes asks the notepad or the backpack.
struct DamagedCase {
    const char* what;
    const char* key;
    Value value;
    const char* alreadyHeld;  // an item or page held before, if any
    const char* scene;
    double x, y;
    const char* picture;  // looked at before the tap, if any
    bool shownBefore;
    const char* counted;  // the item or page counted after two taps
    bool isPage;
    int count;
    Value keyAfter;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedKey : public HouseRoomsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedKey, ShowsADefinedStateAndHoldsOne) {
    const DamagedCase& c = GetParam();
    if (c.alreadyHeld) {
        if (c.isPage) {
            act([&] { qv::addClueToNotepad(c.alreadyHeld); });
        } else {
            ASSERT_EQ(game->giveItem(c.alreadyHeld), "");
        }
    }
    set(c.key, c.value);
    goTo(c.scene);
    if (c.picture) {
        EXPECT_EQ(showing(c.picture), c.shownBefore);
    }
    tap(c.x, c.y);
    tap(c.x, c.y);
    EXPECT_EQ(c.isPage ? pages(c.counted) : held(c.counted), c.count);
    EXPECT_EQ(myData.get(c.key), c.keyAfter);
}

const DamagedCase kDamagedCases[] = {
    // The page is given only while the key is exactly 0, as for every once-only page: a value
    // the game never writes gives nothing and is left alone.
    {"clue flag as text", kGotClue, Value("0"), nullptr, qv::scene::C2R7_livingRoom, kArmsX, kArmsY, nullptr, false,
     qv::clue::coatOfArms, true, 0, Value("0")},
    {"clue flag as a fraction", kGotClue, Value(0.5), nullptr, qv::scene::C2R7_livingRoom, kArmsX, kArmsY, nullptr,
     false, qv::clue::coatOfArms, true, 0, Value(0.5)},
    {"clue flag out of range", kGotClue, Value(7), nullptr, qv::scene::C2R7_livingRoom, kArmsX, kArmsY, nullptr, false,
     qv::clue::coatOfArms, true, 0, Value(7)},
    {"clue flag empty", kGotClue, Value(), nullptr, qv::scene::C2R7_livingRoom, kArmsX, kArmsY, nullptr, false,
     qv::clue::coatOfArms, true, 1, Value(1)},
    // The page held, or already replaced by the book's: nothing more, and the key is left alone.
    {"clue flag as text with the page", kGotClue, Value("1"), qv::clue::coatOfArms, qv::scene::C2R7_livingRoom, kArmsX,
     kArmsY, nullptr, false, qv::clue::coatOfArms, true, 1, Value("1")},
    {"clue flag out of range with the second page", kGotClue, Value(-3), qv::clue::coatOfArms2,
     qv::scene::C2R7_livingRoom, kArmsX, kArmsY, nullptr, false, qv::clue::coatOfArms, true, 0, Value(-3)},
    // The matches not held: they lie on the table and are taken once.
    {"matches flag as text", kMatchesKey, Value("1"), nullptr, qv::scene::C2R3_kitchen, kMatchesX, kMatchesY,
     kMatchesPicture, true, qv::item::matches, false, 1, Value(0)},
    {"matches flag as a fraction", kMatchesKey, Value(0.25), nullptr, qv::scene::C2R3_kitchen, kMatchesX, kMatchesY,
     kMatchesPicture, true, qv::item::matches, false, 1, Value(0)},
    {"matches flag empty", kMatchesKey, Value(), nullptr, qv::scene::C2R3_kitchen, kMatchesX, kMatchesY,
     kMatchesPicture, true, qv::item::matches, false, 1, Value(0)},
    // The matches held: the table is empty and the spot gives none.
    {"matches flag out of range with the matches", kMatchesKey, Value(2), qv::item::matches, qv::scene::C2R3_kitchen,
     kMatchesX, kMatchesY, kMatchesPicture, false, qv::item::matches, false, 1, Value(2)},
    // The door counts as shut: the first tap opens it, the second walks on.
    {"door flag as text", "C2R3_kitchenDoorOpen", Value("open"), nullptr, qv::scene::C2R3_kitchen, kDoorX, kDoorY,
     "images2/rooms/C2R3_kitchenb.jpg", false, qv::item::matches, false, 0, Value(1)},
    {"door flag as a fraction", "C3R3_kitchenDoorOpen", Value(0.5), nullptr, qv::scene::C3R3_kitchen, kDoorX, kDoorY,
     "images3/rooms/C3R3_kitchenb.jpg", false, qv::item::matches, false, 0, Value(1)},
};
INSTANTIATE_TEST_SUITE_P(Keys, DamagedKey, ::testing::ValuesIn(kDamagedCases), qv::test::CaseName{});

// --- a kill mid-action ---------------------------------------------------------------------------

// A kill at the database write of a pickup leaves a state from which nothing is lost: when the
// row goes in, the save file still says the thing is to be had; after the action it says taken.
struct KillCase {
    const char* what;
    const char* scene;
    double x, y;
    bool press;             // a touch-down (the coat of arms) rather than a tap
    const char* statement;  // the database write watched
    const char* key;
    int atWrite, after;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

class KillMidAction : public HouseRoomsTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillMidAction, NeverLosesAnItemOrPage) {
    const KillCase& c = GetParam();
    goTo(c.scene);
    std::vector<Json> seen;
    qv::setConsoleSink([&](std::string_view line) {
        if (line.find(c.statement) != std::string_view::npos) seen.push_back(onDisk(c.key));
    });
    if (c.press) press(c.x, c.y);
    else tap(c.x, c.y);
    qv::setConsoleSink({});
    ASSERT_FALSE(seen.empty()) << "no \"" << c.statement << "\" ran";
    for (const Json& v : seen) EXPECT_EQ(v, Json(c.atWrite)) << c.key;
    EXPECT_EQ(onDisk(c.key), Json(c.after)) << c.key;
}

const KillCase kKillCases[] = {
    {"matches taken", qv::scene::C2R3_kitchen, kMatchesX, kMatchesY, false, "INSERT INTO pockets", kMatchesKey, 1, 0},
    {"coat of arms page", qv::scene::C2R7_livingRoom, kArmsX, kArmsY, true, "INSERT INTO clues", kGotClue, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Actions, KillMidAction, ::testing::ValuesIn(kKillCases), qv::test::CaseName{});

}  // namespace

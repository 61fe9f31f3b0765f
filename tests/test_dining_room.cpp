// The dining room of chapters two and three and the candle projector close: the projector's
// rule, what each load writes, the door, the candle and the door shut for good, the page given
// once on the entry after the candle was lit, and keys holding what the rooms do not expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "chapters23/house/rules/candleProjector.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/textWindow.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace cp = qv::candle_projector;

// --- the rules -------------------------------------------------------------------------------

TEST(CandleProjectorRule, StatesOverlaysAndSteps) {
    using cp::Hand;
    using cp::State;
    using cp::Step;
    EXPECT_EQ(cp::state(false, false), State::Shut);
    EXPECT_EQ(cp::state(true, false), State::Open);
    EXPECT_EQ(cp::state(true, true), State::OpenLit);
    EXPECT_EQ(cp::state(false, true), State::ShutLit);
    EXPECT_EQ(cp::overlay(State::Shut), nullptr);
    EXPECT_STREQ(cp::overlay(State::Open), "images2/closeUps/C2R2_candleProjectorOpen.jpg");
    EXPECT_STREQ(cp::overlay(State::OpenLit), "images2/closeUps/C2R2_candleProjectorOpenLit.jpg");
    EXPECT_STREQ(cp::overlay(State::ShutLit), "images2/closeUps/C2R2_candleProjectorClosedLit.jpg");
    const struct {
        State state;
        Hand hand;
        Step step;
    } cases[] = {
        {State::Shut, Hand::Empty, Step::OpenDoor},      {State::Shut, Hand::Matches, Step::OpenDoor},
        {State::Shut, Hand::Other, Step::OpenDoor},      {State::Open, Hand::Matches, Step::Light},
        {State::Open, Hand::Other, Step::Refuse},        {State::Open, Hand::Empty, Step::NeedFire},
        {State::OpenLit, Hand::Empty, Step::ShutForGood}, {State::OpenLit, Hand::Matches, Step::ShutForGood},
        {State::OpenLit, Hand::Other, Step::ShutForGood}, {State::ShutLit, Hand::Empty, Step::Nothing},
        {State::ShutLit, Hand::Matches, Step::Nothing},  {State::ShutLit, Hand::Other, Step::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp::step(c.state, c.hand), c.step) << static_cast<int>(c.state) << static_cast<int>(c.hand);
}

// --- the scenes ------------------------------------------------------------------------------

constexpr double kBottomX = 240, kBottomY = 290;
constexpr double kProjectorSpotX = 170, kProjectorSpotY = 165;  // the dining room's
constexpr double kUpperX = 275, kUpperY = 80, kLowerX = 275, kLowerY = 240;
constexpr double kBackX = 55, kBackY = 260;

constexpr const char* kDoorOpen = "C2R2_candleDoorOpen";
constexpr const char* kLit = "C2R2_candleLit";
constexpr const char* kGotClue = "C2R2_gotClue";

class DiningRoomTest : public qv::test::RoomTest {
public:
    int pages() { return rows("SELECT COUNT(*) FROM clues WHERE clue = 'clue candle projector';"); }
};

TEST_F(DiningRoomTest, EachLoadWritesItsKeysAndNamesItsResumeScene) {
    const struct {
        const char* scene;
        Keys keys;  // null: absent
        const char* resume;
        int ghosts;
        Names spots;
    } cases[] = {
        {qv::scene::C2R2_diningRoom,
         {{kLit, 0}, {kGotClue, 0}, {kDoorOpen, Json()}, {"mapC2R2_diningRoom", 1}},
         qv::scene::C2R2_diningRoom, 0, {"bottom edge", "candle projector"}},
        {qv::scene::C3R2_diningRoom,
         {{kLit, Json()}, {kGotClue, Json()}, {"C3R2_gotClue", Json()}, {"mapC3R2_diningRoom", 1}},
         qv::scene::C3R2_diningRoom, 1, {"bottom edge"}},
        {qv::scene::C2R2b_candleProjector,
         {{kLit, 0}, {kDoorOpen, 0}, {kGotClue, Json()}, {"mapC2R2_diningRoom", 1}},
         qv::scene::C2R2_diningRoom, 0, {"back", "projector", "projector"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        goTo(c.scene);
        expectLoadWrote(c.keys, c.resume, 0, c.ghosts);
        EXPECT_EQ(liveNames(), c.spots);
    }
}

// The ways: back to the living room with the indoor walk; into the projector silently with the
// marker, in every projector state; back from it silently.
TEST_F(DiningRoomTest, TheWaysWalkWhereTheyShould) {
    for (const auto& [lit, door] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, 0}}) {
        set(kLit, lit);
        set(kDoorOpen, door);
        goTo(qv::scene::C2R2_diningRoom);
        sounds();
        tap(kProjectorSpotX, kProjectorSpotY);
        EXPECT_TRUE(game->foreground.touchMarker->visible);
        step(1000);
        EXPECT_EQ(current(), qv::scene::C2R2b_candleProjector) << lit << door;
        tap(kBackX, kBackY);
        step(1000);
        EXPECT_EQ(current(), qv::scene::C2R2_diningRoom);
        EXPECT_FALSE(played("audio/sounds/insideWalk.wav")) << "no walk sound either way";
    }
    for (const auto& [from, to] : {std::pair{qv::scene::C2R2_diningRoom, qv::scene::C2R7_livingRoom},
                                   std::pair{qv::scene::C3R2_diningRoom, qv::scene::C3R7_livingRoom}}) {
        goTo(from);
        sounds();
        tap(kBottomX, kBottomY);
        EXPECT_TRUE(played("audio/sounds/insideWalk.wav"));
        step(1000);
        EXPECT_EQ(current(), to);
    }
}

// The door opens whatever the hand holds (and the hand keeps it); the open candle asks for
// fire, refuses another item, and lights with the matches, which stay; the next tap, on either
// area, shuts the door for good, after which neither area takes a tap.
TEST_F(DiningRoomTest, TheProjectorOpensLightsAndShutsForGood) {
    goTo(qv::scene::C2R2b_candleProjector);
    EXPECT_EQ(shown(), (Names{"C2R2_candleProjectorClosed"}));
    select(qv::item::axe);
    sounds();
    tap(kUpperX, kUpperY);
    EXPECT_TRUE(played("audio/sounds/trunkOpen.wav"));
    EXPECT_EQ(onDisk(kDoorOpen), Json(1));
    EXPECT_EQ(qv::inHand, qv::item::axe) << "the door does not look at the hand";
    EXPECT_EQ(shown(), (Names{"C2R2_candleProjectorClosed", "C2R2_candleProjectorOpen"}));

    tap(kLowerX, kLowerY);  // the axe: refused, the hand empties
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_EQ(onDisk(kLit), Json(0));
    blank();
    tap(kLowerX, kLowerY);
    EXPECT_EQ(line(), "You need something to light the candle.");
    EXPECT_EQ(onDisk(kLit), Json(0));

    select(qv::item::matches);
    sounds();
    tap(kLowerX, kLowerY);
    EXPECT_TRUE(played("audio/sounds/matches.wav"));
    EXPECT_EQ(line(), "You light the candle.");
    EXPECT_EQ(onDisk(kLit), Json(1));
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_NE(game->bag.backpackOpen, 1);
    EXPECT_EQ(held(qv::item::matches), 1);
    EXPECT_EQ(shown(),
              (Names{"C2R2_candleProjectorClosed", "C2R2_candleProjectorOpen", "C2R2_candleProjectorOpenLit"}));

    tap(kUpperX, kUpperY);
    EXPECT_TRUE(played("audio/sounds/trunkClose.wav"));
    EXPECT_EQ(onDisk(kDoorOpen), Json(0));
    EXPECT_EQ(liveNames(), (Names{"back"}));
    select(qv::item::matches);
    blank();
    tap(kUpperX, kUpperY);
    tap(kLowerX, kLowerY);
    EXPECT_EQ(line(), "");
    EXPECT_EQ(qv::inHand, qv::item::matches);
    EXPECT_TRUE(sounds().empty());
}

// Each stored state comes back with its overlay; the final one with both areas inert.
TEST_F(DiningRoomTest, EachStoredStateShowsItsOverlay) {
    const struct {
        int door, lit;
        const char* overlay;
        Names spots;
    } cases[] = {
        {0, 0, nullptr, {"back", "projector", "projector"}},
        {1, 0, "C2R2_candleProjectorOpen", {"back", "projector", "projector"}},
        {1, 1, "C2R2_candleProjectorOpenLit", {"back", "projector", "projector"}},
        {0, 1, "C2R2_candleProjectorClosedLit", {"back"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.door) + std::to_string(c.lit));
        set(kDoorOpen, c.door);
        set(kLit, c.lit);
        goTo(qv::scene::C2R2b_candleProjector);
        Names expected{"C2R2_candleProjectorClosed"};
        if (c.overlay) expected.push_back(c.overlay);
        EXPECT_EQ(shown(), expected);
        EXPECT_EQ(liveNames(), c.spots);
        goTo(qv::scene::C2R2_diningRoom);
    }
}

// The room's picture follows the candle alone; the page comes on the first entry after it was
// lit (door open or shut) and never again; chapter three shows none of it.
TEST_F(DiningRoomTest, ThePageComesOnceAfterTheCandleIsLit) {
    goTo(qv::scene::C2R2_diningRoom);
    EXPECT_EQ(shown(), (Names{"C2R2_diningRoom"}));
    EXPECT_EQ(pages(), 0);
    set(kLit, 1);
    set(kDoorOpen, 1);
    goTo(qv::scene::C2R2b_candleProjector);
    goTo(qv::scene::C2R2_diningRoom);
    EXPECT_EQ(shown(), (Names{"C2R2_diningRoomClue"}));
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(onDisk(kGotClue), Json(1));
    set(kDoorOpen, 0);
    goTo(qv::scene::C2R7_livingRoom);
    goTo(qv::scene::C2R2_diningRoom);
    EXPECT_EQ(shown(), (Names{"C2R2_diningRoomClue"}));
    EXPECT_EQ(pages(), 1);
    goTo(qv::scene::C3R2_diningRoom);
    EXPECT_EQ(shown(), (Names{"C3R2_diningRoom"}));
    EXPECT_EQ(pages(), 1);
}

// A once-only key holding a value the game never writes gives the page unless the notepad
// holds it already; a candle key holding one reads as unlit and the matches light it again.
TEST_F(DiningRoomTest, DamagedKeysNeitherLoseNorDoubleThePage) {
    set(kLit, 1);
    set(kGotClue, Value("x"));
    goTo(qv::scene::C2R2_diningRoom);
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(onDisk(kGotClue), Json(1));
    set(kGotClue, Value("x"));
    goTo(qv::scene::C2R7_livingRoom);
    goTo(qv::scene::C2R2_diningRoom);
    EXPECT_EQ(pages(), 1);

    set(kLit, Value("1"));
    set(kDoorOpen, 1);
    goTo(qv::scene::C2R2b_candleProjector);
    EXPECT_EQ(shown(), (Names{"C2R2_candleProjectorClosed", "C2R2_candleProjectorOpen"}));
    select(qv::item::matches);
    tap(kUpperX, kUpperY);
    EXPECT_EQ(onDisk(kLit), Json(1));
}

}  // namespace

// The back porches, the cellar and the ice block: the rules of the cellar door and of the ice,
// the chop, what the scenes show and give, and damaged keys (a kill mid-action: test_farmhouse).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "chapters23/house/rules/cellarDoor.h"
#include "chapters23/house/rules/iceBlock.h"
#include "engine/core/log.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
namespace door = qv::cellar_door;
namespace ice = qv::ice_block;

// --- the rules -------------------------------------------------------------------------------

TEST(CellarDoorRule, AnswersByStateAndHandFirstMatching) {
    using door::Answer;
    using door::Hand;
    const struct {
        bool open, unlocked;
        Hand hand;
        Answer answer;
    } cases[] = {
        {false, false, Hand::SkeletonKey, Answer::Unlock}, {false, false, Hand::PryBar, Answer::PryBar},
        {false, false, Hand::Other, Answer::Refuse},       {false, false, Hand::Empty, Answer::PadLocked},
        {false, true, Hand::SkeletonKey, Answer::Open},    {false, true, Hand::PryBar, Answer::Open},
        {false, true, Hand::Other, Answer::Open},          {false, true, Hand::Empty, Answer::Open},
        {true, true, Hand::SkeletonKey, Answer::GoDown},   {true, true, Hand::PryBar, Answer::GoDown},
        {true, true, Hand::Other, Answer::GoDown},         {true, true, Hand::Empty, Answer::GoDown},
        // An open door leads down even while the lock still reads shut.
        {true, false, Hand::PryBar, Answer::GoDown},       {true, false, Hand::Empty, Answer::GoDown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(door::answer({c.open, c.unlocked}, c.hand), c.answer)
            << c.open << c.unlocked << static_cast<int>(c.hand);
}

TEST(IceRule, TheKeysAreReadChoppedThenCrankThenCryptex) {
    using ice::Ice;
    const struct {
        bool chopped, crank, cryptex;
        Ice ice;
    } cases[] = {
        {false, true, true, Ice::Whole},       {true, true, true, Ice::Split},
        {true, false, true, Ice::CrankTaken},  {true, false, false, Ice::Empty},
        // Not chopped is the whole block whatever the items' keys say.
        {false, false, false, Ice::Whole},     {false, false, true, Ice::Whole},
        // The crank comes out first: with it still in, the block is split.
        {true, true, false, Ice::Split},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ice::ice({c.chopped, c.crank, c.cryptex}), c.ice) << c.chopped << c.crank << c.cryptex;
}

TEST(IceRule, EachStateHasItsPictures) {
    using ice::Ice;
    const struct {
        Ice ice;
        const char* cellar;
        const char* closeUp;
    } cases[] = {
        {Ice::Whole, "images2/rooms/C2R5_cellar.jpg", "images2/closeUps/C2R5b_iceBlock1.jpg"},
        {Ice::Split, "images2/rooms/C2R5_cellarb.jpg", "images2/closeUps/C2R5b_iceBlock7.jpg"},
        {Ice::CrankTaken, "images2/rooms/C2R5_cellarc.jpg", "images2/closeUps/C2R5b_iceBlockCryptex.jpg"},
        {Ice::Empty, "images2/rooms/C2R5_cellard.jpg", "images2/closeUps/C2R5b_iceBlockEmpty.jpg"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(ice::cellarPicture(c.ice), c.cellar);
        EXPECT_STREQ(ice::closeUpPicture(c.ice), c.closeUp);
    }
}

TEST(IceRule, AnswersByStateChopAndHand) {
    using ice::Answer;
    using ice::Hand;
    using ice::Ice;
    const struct {
        Ice ice;
        bool chopStarted;
        Hand hand;
        Answer answer;
    } cases[] = {
        {Ice::Whole, false, Hand::Axe, Answer::Chop},          {Ice::Whole, false, Hand::Other, Answer::Refuse},
        {Ice::Whole, false, Hand::Empty, Answer::Frozen},      {Ice::Whole, true, Hand::Axe, Answer::Nothing},
        {Ice::Whole, true, Hand::Other, Answer::Nothing},      {Ice::Whole, true, Hand::Empty, Answer::Nothing},
        {Ice::Split, false, Hand::Axe, Answer::TakeCrank},     {Ice::Split, false, Hand::Other, Answer::TakeCrank},
        {Ice::Split, false, Hand::Empty, Answer::TakeCrank},   {Ice::Split, true, Hand::Empty, Answer::TakeCrank},
        {Ice::CrankTaken, false, Hand::Axe, Answer::TakeCryptex},
        {Ice::CrankTaken, false, Hand::Empty, Answer::TakeCryptex},
        {Ice::Empty, false, Hand::Axe, Answer::NothingLeft},   {Ice::Empty, false, Hand::Empty, Answer::NothingLeft},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ice::answer(c.ice, c.chopStarted, c.hand), c.answer)
            << static_cast<int>(c.ice) << c.chopStarted << static_cast<int>(c.hand);
}

// 29 ticks: axe frames 1 to 5 five times, then 1 to 4; block stages 2 to 7 at ticks 4, 9, 14,
// 19, 24 and 29, the last of which ends the chop.
TEST(IceRule, TheChopRunsTwentyNineTicks) {
    ice::Chop chop;
    std::vector<int> frames, stageTicks, stages;
    int ticks = 0;
    for (bool over = false; !over && ticks < 100;) {
        const ice::Tick t = ice::tick(chop);
        ++ticks;
        frames.push_back(t.axeFrame);
        if (t.blockStage) stageTicks.push_back(ticks), stages.push_back(t.blockStage);
        over = t.last;
    }
    EXPECT_EQ(ticks, 29);
    std::vector<int> expected;
    for (int round = 0; round < 5; ++round)
        for (int f = 1; f <= 5; ++f) expected.push_back(f);
    for (int f = 1; f <= 4; ++f) expected.push_back(f);
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(stageTicks, (std::vector<int>{4, 9, 14, 19, 24, 29}));
    EXPECT_EQ(stages, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ((ticks - 1) * ice::kTickMs, 1400);
    EXPECT_STREQ(ice::stagePicture(stages.back()), ice::closeUpPicture(ice::Ice::Split));
    EXPECT_STREQ(ice::axePicture(3), "images2/extraStuff/iceAxeAnimation3.png");
}

// --- the scenes ------------------------------------------------------------------------------

// Chapter-two porch: the kitchen corner, the door seen wide and seen close.
constexpr double kKitchenX = 420, kKitchenY = 55;
constexpr double kWideDoorX = 100, kWideDoorY = 250;
constexpr double kCloseDoorX = 165, kCloseDoorY = 180;
// Chapter-three porch.
constexpr double kKitchen3X = 325, kKitchen3Y = 65;
constexpr double kLinkX = 450, kLinkY = 225;
// The cellar and the close-up of the ice.
constexpr double kStairsX = 65, kStairsY = 190;
constexpr double kIceX = 320, kIceY = 180;
constexpr double kBlockX = 250, kBlockY = 160;
constexpr double kBackX = 55, kBackY = 260;

constexpr const char* kChopLine = "You use the axe to chop the ice, revealing two objects.";
constexpr const char* kPadLockLine = "There's a pad lock on the cellar door.";

class CellarTest : public qv::test::RoomTest {
public:  // the tables' set-up steps use these too
    int held(const char* item) {
        return rows(std::string("SELECT COUNT(*) FROM pockets WHERE item = '") + item + "';");
    }
    // The file names (without folder and extension) of the showing scene's visible pictures, bottom to top.
    std::vector<std::string> shown() {
        std::vector<std::string> names;
        for (const auto& o : engine().scenes().scene(engine().scenes().current())->view().children()) {
            if (o->kind() != qv::DisplayObject::Kind::Picture || !o->visible) continue;
            const std::string& path = static_cast<const qv::Picture&>(*o).path;
            const auto slash = path.rfind('/') + 1;
            names.push_back(path.substr(slash, path.rfind('.') - slash));
        }
        return names;
    }
    std::string line() const { return game->infoText(); }
    // The sounds asked for since the last look.
    std::vector<std::string> sounds() { return audio().takePlayed(); }
    bool played(std::string_view path) {
        const std::vector<std::string> paths = sounds();
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }
    std::string current() { return engine().scenes().current(); }
    // An item given and selected in the open backpack, as a player selects it.
    void select(const char* item) {
        ASSERT_EQ(game->giveItem(item), "");
        act([] { qv::slideOutBackpack(); });
        step(300);
        qv::inHand = item;
    }
    // Into the ice block's close-up with the axe in hand, and the chop started.
    void startChop() {
        goTo(qv::scene::C2R5b_iceBlock);
        select(qv::item::axe);
        tap(kBlockX, kBlockY);
    }
};

using Names = std::vector<std::string>;

// Every entry of the chapter-two porch shows it wide with the door shut, even after the door
// stood open: leaving the porch shuts it and saves that.
TEST_F(CellarTest, ThePorchOpensWideWithTheDoorShutAtEveryEntry) {
    set("C2R4_doorUnlocked", 1);
    goTo(qv::scene::C2R4_backPorch);
    EXPECT_EQ(shown(), (Names{"C2R4_backPorch"}));
    tap(kWideDoorX, kWideDoorY);
    EXPECT_EQ(shown(), (Names{"C2R4_backPorchb"}));
    EXPECT_EQ(onDisk("C2R4_doorOpen"), Json(0)) << "the close view saves nothing";
    sounds();
    tap(kCloseDoorX, kCloseDoorY);
    EXPECT_TRUE(played("audio/sounds/CREAKY_1.wav"));
    EXPECT_EQ(shown(), (Names{"C2R4_backPorchc"}));
    EXPECT_EQ(onDisk("C2R4_doorOpen"), Json(1));
    tap(kCloseDoorX, kCloseDoorY);
    step(1000);
    ASSERT_EQ(current(), qv::scene::C2R5_cellar);
    EXPECT_EQ(onDisk("C2R4_doorOpen"), Json(0));
    goTo(qv::scene::C2R4_backPorch);
    EXPECT_EQ(shown(), (Names{"C2R4_backPorch"}));
    tap(kWideDoorX, kWideDoorY);
    EXPECT_EQ(shown(), (Names{"C2R4_backPorchb"}));
}

// The close door answers the hand: the key opens the lock and the door at one tap with two
// sounds and no line; the pry bar has its own line and stays selected; once unlocked, any item
// opens it and stays.
TEST_F(CellarTest, TheCloseDoorAnswersTheHand) {
    const struct {
        const char* what;
        int unlocked;
        const char* item;  // in hand, or none
        Names sounds;
        const char* line;
        int unlockedAfter, openAfter;
        bool itemKept, itemSelected;
    } cases[] = {
        {"key opens", 0, qv::item::longSkeletonKey, {"audio/sounds/DOOR_2.WAV", "audio/sounds/CREAKY_1.wav"}, "", 1,
         1, false, false},
        {"pry bar refused", 0, qv::item::pryBar, {}, "The cellar door looks too fragile, the pry bar might break it. "
         "Find another way to open it.", 0, 0, true, true},
        {"empty hand", 0, nullptr, {"audio/sounds/trunkClose.wav"}, kPadLockLine, 0, 0, true, false},
        {"another item", 0, qv::item::axe, {}, nullptr, 0, 0, true, false},
        {"unlocked, another item", 1, qv::item::axe, {"audio/sounds/CREAKY_1.wav"}, "", 1, 1, true, true},
        {"unlocked, the pry bar", 1, qv::item::pryBar, {"audio/sounds/CREAKY_1.wav"}, "", 1, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set("C2R4_doorUnlocked", c.unlocked);
        goTo(qv::scene::C2R4_backPorch);
        tap(kWideDoorX, kWideDoorY);
        if (c.item) hold(c.item);
        act([] { qv::setInfoText(""); });
        sounds();
        tap(kCloseDoorX, kCloseDoorY);
        std::vector<std::string> heard = sounds();
        std::erase(heard, "audio/sounds/itemSelect.wav");
        if (c.item && !c.line) {
            EXPECT_NE(line(), "") << "a refusal";
            EXPECT_EQ(qv::inHand, qv::kItemBlank);
        } else {
            EXPECT_EQ(heard, c.sounds);
            EXPECT_EQ(line(), c.line);
        }
        EXPECT_EQ(myData.get("C2R4_doorUnlocked"), Value(c.unlockedAfter));
        EXPECT_EQ(myData.get("C2R4_doorOpen"), Value(c.openAfter));
        if (c.item) {
            EXPECT_EQ(held(c.item), c.itemKept ? 1 : 0);
            EXPECT_EQ(qv::inHand, c.itemSelected ? c.item : qv::kItemBlank);
        }
        EXPECT_EQ(current(), qv::scene::C2R4_backPorch);
        goTo(qv::scene::C2R5_cellar);
        act([&] {
            qv::dropItem(qv::item::longSkeletonKey);
            qv::dropItem(qv::item::pryBar);
            qv::dropItem(qv::item::axe);
        });
    }
}

// The chapter-three porch: plain while the orange unit is off, lit once it is on, whatever else
// the key holds; its cellar door is locked for good and keeps the hand; it has no door keys.
TEST_F(CellarTest, TheChapterThreePorchIsLitOnlyByAnOrangeUnitThatIsOn) {
    const struct {
        Value orange;
        const char* picture;
    } cases[] = {
        {Value(), "C3R4_backPorch"},    {Value(0), "C3R4_backPorch"},   {Value(1), "C3R4_backPorchOrange"},
        {Value("1"), "C3R4_backPorch"}, {Value(0.5), "C3R4_backPorch"}, {Value(2), "C3R4_backPorch"},
    };
    for (const auto& c : cases) {
        goTo(qv::scene::C2R4_backPorch);
        set(qv::key::Orange_turnedOn, c.orange);
        goTo(qv::scene::C3R4_backPorch);
        EXPECT_EQ(shown(), (Names{c.picture})) << c.orange.literal();
        if (c.orange.none()) {
            EXPECT_EQ(onDisk(qv::key::Orange_turnedOn), Json(0));
        }
    }
    EXPECT_FALSE(myData.has("C3R4_doorOpen"));
    EXPECT_FALSE(myData.has("C3R4_doorUnlocked"));
    for (const char* item : {qv::item::longSkeletonKey, qv::item::pryBar}) {
        hold(item);
        sounds();
        tap(kWideDoorX, kWideDoorY);
        EXPECT_TRUE(played("audio/sounds/trunkClose.wav"));
        EXPECT_EQ(line(), kPadLockLine);
        EXPECT_EQ(qv::inHand, item);
        EXPECT_EQ(held(item), 1);
    }
    EXPECT_EQ(current(), qv::scene::C3R4_backPorch);
}

// Exits to places that are not built: the change is refused with a console line and the player
// stays, with no marker left behind. The pedestal link would change at once, with no effect.
TEST_F(CellarTest, ExitsToPlacesNotBuiltLeaveThePlayerOnThePorch) {
    const struct {
        const char* porch;
        const char* target;
        double x, y;
    } cases[] = {
        {qv::scene::C2R4_backPorch, qv::scene::C2R3_kitchen, kKitchenX, kKitchenY},
        {qv::scene::C3R4_backPorch, qv::scene::C3R3_kitchen, kKitchen3X, kKitchen3Y},
        {qv::scene::C3R4_backPorch, qv::scene::pedestalOrange, kLinkX, kLinkY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        engine().registry().remove(c.target);
        goTo(c.porch);
        consoleLines.clear();
        sounds();
        tap(c.x, c.y);
        step(1000);
        EXPECT_EQ(current(), c.porch);
        EXPECT_TRUE(saidOnConsole(std::string("no scene named \"") + c.target + "\""));
        EXPECT_TRUE(played("audio/sounds/walk_snow_clip.wav"));
        EXPECT_FALSE(game->foreground.touchMarker->visible);
    }
}

// The cellar's stairs take touches with no arrow: the marker at touch-down, the walk up when the
// touch ends or is cancelled.
TEST_F(CellarTest, TheStairsWalkUpWhenTheTouchEndsOrIsCancelled) {
    for (const bool cancelled : {false, true}) {
        goTo(qv::scene::C2R5_cellar);
        engine().input().press(kStairsX, kStairsY);
        step(0);
        EXPECT_TRUE(game->foreground.touchMarker->visible);
        for (const auto& a : game->foreground.arrows)
            for (const auto& p : a) EXPECT_FALSE(p->visible);
        sounds();
        if (cancelled) engine().input().cancel(kStairsX, kStairsY);
        else engine().input().release(kStairsX, kStairsY);
        step(1000);
        EXPECT_EQ(current(), qv::scene::C2R4_backPorch) << cancelled;
    }
}

// The chop: 29 ticks 50 ms apart, the block's stages in front at every fifth, the axe gone at
// the end; the key is written only at the last tick; taps during it do nothing; the axe stays.
TEST_F(CellarTest, TheChopRunsToItsEndAndKeepsTheAxe) {
    startChop();
    EXPECT_EQ(line(), kChopLine);
    EXPECT_EQ(shown(), (Names{"C2R5b_iceBlock1", "iceAxeAnimation1"}));
    EXPECT_EQ(held(qv::item::axe), 1);
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_EQ(game->bag.backpackOpen, 0);
    step(150);  // tick 4: the block's second stage covers the axe
    EXPECT_EQ(shown(), (Names{"C2R5b_iceBlock2"}));
    step(50);
    EXPECT_EQ(shown(), (Names{"C2R5b_iceBlock2", "iceAxeAnimation5"}));
    qv::inHand = qv::item::axe;
    act([] { qv::setInfoText(""); });
    sounds();
    tap(kBlockX, kBlockY);
    EXPECT_EQ(line(), "");
    EXPECT_FALSE(played("audio/sounds/woodChop.wav")) << "no second chop";
    EXPECT_EQ(qv::inHand, qv::item::axe) << "the block took the tap and nothing else";
    step(1150);  // 1350 ms after the tap
    EXPECT_EQ(myData.get("C2R5_iceChopped"), Value(0));
    step(50);
    EXPECT_EQ(onDisk("C2R5_iceChopped"), Json(1));
    EXPECT_EQ(shown(), (Names{"C2R5b_iceBlock7"}));
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_EQ(held(qv::item::axe), 1);
}

// Leaving mid-chop, by the back spot or by a suspend: no tick follows, the block is whole again
// at the next entry and asks for the axe, which is still in the backpack.
class CellarWithFrontEnd : public CellarTest {
protected:
    bool withFrontEnd() const override { return true; }  // a suspend shows the resume card
};

TEST_F(CellarWithFrontEnd, LeavingMidChopKeepsTheBlockWhole) {
    for (const bool suspend : {false, true}) {
        SCOPED_TRACE(suspend ? "a suspend" : "the back spot");
        startChop();
        step(400);
        if (suspend) act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
        else tap(kBackX, kBackY);
        step(0);
        EXPECT_FALSE(qv::animationTimer.pending());
        EXPECT_FALSE(static_cast<bool>(qv::pipeAnimation));
        step(2000);
        EXPECT_EQ(current(), suspend ? qv::kSceneResume : qv::scene::C2R5_cellar);
        EXPECT_EQ(onDisk("C2R5_iceChopped"), Json(0));
        EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C2R5_cellar)) << "a resume opens the cellar";
        goTo(qv::scene::C2R5_cellar);
        EXPECT_EQ(shown(), (Names{"C2R5_cellar"}));
        goTo(qv::scene::C2R5b_iceBlock);
        EXPECT_EQ(shown(), (Names{"C2R5b_iceBlock1"}));
        tap(kBlockX, kBlockY);
        EXPECT_EQ(line(), "You can see something frozen in the ice.");
        EXPECT_EQ(held(qv::item::axe), 1);
        goTo(qv::scene::C2R5_cellar);
        act([] { qv::dropItem(qv::item::axe); });
    }
}

// After the chop, whatever the hand holds: the crank handle, then the cryptex, then nothing
// left, each item once; the pictures of the close-up and then of the cellar follow.
TEST_F(CellarTest, TheSplitBlockGivesTheCrankThenTheCryptexThenNothing) {
    set("C2R5_iceChopped", 1);
    goTo(qv::scene::C2R5b_iceBlock);
    hold(qv::item::axe);
    tap(kBlockX, kBlockY);
    EXPECT_EQ(line(), "You pull some sort of medal crank from out of the ice.");
    EXPECT_EQ(shown(), (Names{"C2R5b_iceBlockCryptex"}));
    tap(kBlockX, kBlockY);
    EXPECT_EQ(line(), "You pry something out of the ice that looks like a cryptex puzzle tube.");
    EXPECT_EQ(shown(), (Names{"C2R5b_iceBlockEmpty"}));
    for (int again = 0; again < 3; ++again) {
        tap(kBlockX, kBlockY);
        EXPECT_EQ(line(), "There's nothing left in the ice.");
    }
    EXPECT_EQ(held(qv::item::crankHandle), 1);
    EXPECT_EQ(held(qv::kItemCryptex), 1);
    EXPECT_EQ(held(qv::item::axe), 1);
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C2R5_cellar));
    tap(kBackX, kBackY);
    step(1000);
    ASSERT_EQ(current(), qv::scene::C2R5_cellar);
    EXPECT_EQ(shown(), (Names{"C2R5_cellard"}));
}

// A value the diagnostic screen can write in an ice key shows a defined picture in the cellar
// and the close-up, and tapping the block to its end gives each item at most once: only a 0
// says the block is whole or an item gone.
struct IceCase {
    const char* what;
    const char* key;
    Value value;
    const char* cellar;
    const char* closeUp;
    int cranks, cryptexes;  // given by tapping the block to its end
};
void PrintTo(const IceCase& c, std::ostream* os) { *os << c.what; }

class DamagedIceKey : public CellarTest, public ::testing::WithParamInterface<IceCase> {};

TEST_P(DamagedIceKey, ShowsADefinedStateAndGivesEachItemOnce) {
    const IceCase& c = GetParam();
    set("C2R5_iceChopped", 1);
    set("C2R5_crankInIce", 0);
    set(c.key, c.value);
    goTo(qv::scene::C2R5_cellar);
    EXPECT_EQ(shown(), (Names{c.cellar}));
    goTo(qv::scene::C2R5b_iceBlock);
    EXPECT_EQ(shown(), (Names{c.closeUp}));
    for (int t = 0; t < 4; ++t) tap(kBlockX, kBlockY);
    EXPECT_EQ(held(qv::item::crankHandle), c.cranks);
    EXPECT_EQ(held(qv::kItemCryptex), c.cryptexes);
}

const IceCase kIceCases[] = {
    // The chopped flag: only 0 is whole; anything else counts as chopped.
    {"chopped as text", "C2R5_iceChopped", Value("0"), "C2R5_cellarc", "C2R5b_iceBlockCryptex", 0, 1},
    {"chopped as a fraction", "C2R5_iceChopped", Value(0.5), "C2R5_cellarc", "C2R5b_iceBlockCryptex", 0, 1},
    {"chopped out of range", "C2R5_iceChopped", Value(-3), "C2R5_cellarc", "C2R5b_iceBlockCryptex", 0, 1},
    {"chopped cleared", "C2R5_iceChopped", Value(), "C2R5_cellar", "C2R5b_iceBlock1", 0, 0},
    // An item's key: only 0 says it is gone, so a damaged one leaves it to be had once.
    {"crank as text", "C2R5_crankInIce", Value("0"), "C2R5_cellarb", "C2R5b_iceBlock7", 1, 1},
    {"crank as a fraction", "C2R5_crankInIce", Value(0.25), "C2R5_cellarb", "C2R5b_iceBlock7", 1, 1},
    {"crank out of range", "C2R5_crankInIce", Value(9), "C2R5_cellarb", "C2R5b_iceBlock7", 1, 1},
    {"crank cleared", "C2R5_crankInIce", Value(), "C2R5_cellarb", "C2R5b_iceBlock7", 1, 1},
    {"cryptex as text", "C2R5_cryptexInIce", Value("gone"), "C2R5_cellarc", "C2R5b_iceBlockCryptex", 0, 1},
    {"cryptex as a fraction", "C2R5_cryptexInIce", Value(0.75), "C2R5_cellarc", "C2R5b_iceBlockCryptex", 0, 1},
    {"cryptex out of range", "C2R5_cryptexInIce", Value(-1), "C2R5_cellarc", "C2R5b_iceBlockCryptex", 0, 1},
    {"cryptex cleared", "C2R5_cryptexInIce", Value(), "C2R5_cellarc", "C2R5b_iceBlockCryptex", 0, 1},
    {"cryptex as zero", "C2R5_cryptexInIce", Value(0), "C2R5_cellard", "C2R5b_iceBlockEmpty", 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Keys, DamagedIceKey, ::testing::ValuesIn(kIceCases), qv::test::CaseName{});

// A value the diagnostic screen can write in a door key shows a defined picture and keeps the
// long skeleton key until the lock takes it: only a 0 keeps the pad lock on, only a 1 opens.
TEST_F(CellarTest, DamagedDoorKeysShowADefinedDoor) {
    const struct {
        const char* what;
        const char* key;
        Value value;
        const char* closeView;  // the picture of the door seen close
        int keysAfter;          // skeleton keys held after one tap with it in hand
    } cases[] = {
        {"unlocked as text", "C2R4_doorUnlocked", Value("1"), "C2R4_backPorchc", 1},
        {"unlocked as a fraction", "C2R4_doorUnlocked", Value(0.5), "C2R4_backPorchc", 1},
        {"unlocked out of range", "C2R4_doorUnlocked", Value(4), "C2R4_backPorchc", 1},
        {"unlocked cleared", "C2R4_doorUnlocked", Value(), "C2R4_backPorchc", 0},
        {"open as text", "C2R4_doorOpen", Value("1"), "C2R4_backPorchc", 0},
        {"open as a fraction", "C2R4_doorOpen", Value(0.5), "C2R4_backPorchc", 0},
        {"open out of range", "C2R4_doorOpen", Value(2), "C2R4_backPorchc", 0},
        {"open cleared", "C2R4_doorOpen", Value(), "C2R4_backPorchc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        goTo(qv::scene::C2R5_cellar);
        set("C2R4_doorUnlocked", 0);
        set(c.key, c.value);
        goTo(qv::scene::C2R4_backPorch);
        tap(kWideDoorX, kWideDoorY);
        EXPECT_EQ(shown(), (Names{"C2R4_backPorchb"})) << "shut until tapped";
        hold(qv::item::longSkeletonKey);
        tap(kCloseDoorX, kCloseDoorY);
        EXPECT_EQ(shown(), (Names{c.closeView}));
        EXPECT_EQ(held(qv::item::longSkeletonKey), c.keysAfter);
        EXPECT_EQ(current(), qv::scene::C2R4_backPorch);
        act([] { qv::dropItem(qv::item::longSkeletonKey); });
    }
}

}  // namespace

// The moonshine still behind the chapter-three saloon: the rules' answers row by row, what the
// yard's and the pot's loads write, the fire pit, the barrel tap and the pot for every state
// and hand, the three frame loops (one frame picture each at a time, the fire's first step with
// none shown), the pour's backpack toggle, the recipe over the whole yard, and the run-wide
// slots and routines, which hold only the shown scene's step, are emptied in exit and rely on
// the pot's exit running before the yard's create.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "chapters23/town/rules/still.h"
#include "shell/bag.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace scene = qv::scene;
namespace item = qv::item;
namespace still = qv::still;
using still::Hand;

constexpr const char* kWood = "C2R37_woodInPit";
constexpr const char* kFire = "C2R37_FireLit";
constexpr const char* kCorn = "C2R37_CornInPot";
constexpr const char* kLid = "C2R37_LidOnPot";
constexpr const char* kOnGround = "C2R37_BottleOnGround";
constexpr const char* kFull = "C2R37_BottleFull";
constexpr const char* kLit = "images2/rooms/C2R37_behindSaloonB.jpg";
constexpr const char* kJug = "images2/extraStuff/C2R37_behindSaloonJug.jpg";
constexpr const char* kWoodPicture = "images2/extraStuff/C2R37_behindSaloonWood.jpg";
constexpr const char* kFireFrame = "images2/extraStuff/C2R37_fire";
constexpr const char* kPourFrame = "images2/extraStuff/C2R37_Whiskey";
constexpr const char* kRecipe = "images2/closeUps/C2R37_moonshineRecipe.jpg";
constexpr const char* kLidPicture = "images3/closeUps/C3R37b_PotLid.jpg";
constexpr const char* kCornFrame = "images3/closeUps/C3R37b_PotCorn";
constexpr const char* kFireSound = "audio/sounds/fire.wav";

// --- the rules, row by row -------------------------------------------------------------------

TEST(StillRules, FirePitFirstMatchingRow) {
    const still::Yard none{}, wood{.woodInPit = true}, burning{.woodInPit = true, .fireLit = true};
    const struct {
        still::Yard yard;
        Hand hand;
        still::Fire answer;
    } rows[] = {
        {none, Hand::Wood, still::Fire::PutWood},
        {none, Hand::Matches, still::Fire::Refuse},  // the match before the wood
        {none, Hand::Jug, still::Fire::Refuse},
        {none, Hand::Empty, still::Fire::WhereWoodGoes},
        {wood, Hand::Matches, still::Fire::Light},
        {wood, Hand::Wood, still::Fire::Refuse},  // the wood again
        {wood, Hand::Corn, still::Fire::Refuse},
        {wood, Hand::Empty, still::Fire::NeedSomething},
        {burning, Hand::Matches, still::Fire::NotInFire},
        {burning, Hand::Wood, still::Fire::NotInFire},
        {burning, Hand::Other, still::Fire::NotInFire},
        {burning, Hand::Empty, still::Fire::Hot},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(&r - rows));
        EXPECT_EQ(still::firePit(r.yard, r.hand), r.answer);
    }
}

TEST(StillRules, BarrelTapFirstMatchingRow) {
    const still::Yard cold{}, fireOnly{.fireLit = true}, cornOnly{.cornInPot = true},
        ready{.fireLit = true, .cornInPot = true};
    auto waiting = [](still::Yard y) { return y.jugUnderTap = true, y; };
    auto filled = [](still::Yard y) { return y.jugFull = true, y; };
    const struct {
        still::Yard yard;
        Hand hand;
        still::Barrel answer;
    } rows[] = {
        {cold, Hand::Jug, still::Barrel::PlaceJug},  // placed before the fire or the corn: no line
        {fireOnly, Hand::Jug, still::Barrel::PlaceJug},
        {cornOnly, Hand::Jug, still::Barrel::PlaceJug},
        {ready, Hand::Jug, still::Barrel::PlaceAndFill},  // placed and filled in one tap
        {cold, Hand::Corn, still::Barrel::Refuse},
        {ready, Hand::Wood, still::Barrel::Refuse},
        {ready, Hand::Empty, still::Barrel::NeedJug},
        {cold, Hand::Empty, still::Barrel::NoMoonshine},
        {fireOnly, Hand::Empty, still::Barrel::NoMoonshine},
        {filled(ready), Hand::Empty, still::Barrel::AlreadyFilled},  // every tap after the fill
        {filled(ready), Hand::Jug, still::Barrel::AlreadyFilled},
        {filled(cold), Hand::Other, still::Barrel::AlreadyFilled},
        {filled(waiting(ready)), Hand::Empty, still::Barrel::AlreadyFilled},  // one moonshine only
        {waiting(ready), Hand::Empty, still::Barrel::Fill},  // the waiting jug, whatever the hand
        {waiting(ready), Hand::Matches, still::Barrel::Fill},
        {waiting(cold), Hand::Empty, still::Barrel::NotYet},
        {waiting(cornOnly), Hand::Corn, still::Barrel::NotYet},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(&r - rows));
        EXPECT_EQ(still::barrelTap(r.yard, r.hand), r.answer);
    }
    EXPECT_FALSE(still::ready(fireOnly));
    EXPECT_FALSE(still::ready(cornOnly));
    EXPECT_TRUE(still::ready(ready));
}

TEST(StillRules, PotFirstMatchingRowAndItsLid) {
    const struct {
        bool lidOn, cornIn;
        Hand hand;
        still::Pot answer;
    } rows[] = {
        {true, false, Hand::Corn, still::Pot::LiftLid},  // the corn's first tap only lifts the lid
        {true, false, Hand::Empty, still::Pot::LiftLid},
        {true, true, Hand::Corn, still::Pot::LeaveAlone},  // after the corn, whatever the hand
        {true, true, Hand::Empty, still::Pot::LeaveAlone},
        {false, false, Hand::Corn, still::Pot::PutCorn},
        {false, false, Hand::Matches, still::Pot::Refuse},
        {false, false, Hand::Empty, still::Pot::PutLidBack},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(&r - rows));
        EXPECT_EQ(still::pot(r.lidOn, r.cornIn, r.hand), r.answer);
    }
    EXPECT_TRUE(still::lidShown(true, false));
    EXPECT_TRUE(still::lidShown(false, true));  // left during the corn: the lid shows on return
    EXPECT_FALSE(still::lidShown(false, false));
}

TEST(StillRules, FrameLoopsCountAsTheyShow) {
    int fire = still::kFireFirst;
    std::vector<int> frames;
    std::vector<int> crackles;
    for (int i = 0; i < 24; ++i) {
        const still::FireStep s = still::fireStep(fire);
        frames.push_back(s.frame);
        if (s.crackle) crackles.push_back(i);
    }
    const std::vector<int> expected{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 2, 3};
    EXPECT_EQ(frames, expected);  // frame 1 never shows: a cycle of 11
    EXPECT_EQ(crackles, (std::vector<int>{2, 13}));  // 600 ms in, then every 3300 ms

    int pour = 0;
    for (int f = 1; f < still::kPourEnd; ++f) {
        const still::PourStep s = still::pourStep(pour);
        EXPECT_EQ(s.frame, f);
        EXPECT_FALSE(s.last);
    }
    const still::PourStep end = still::pourStep(pour);
    EXPECT_TRUE(end.last);
    EXPECT_EQ(end.frame, 0);
    EXPECT_DOUBLE_EQ((still::kPourEnd - 1) * still::kPourMs, 2800);

    int corn = 0;
    const still::CornStep first = still::cornStep(corn);
    EXPECT_TRUE(first.first);
    EXPECT_EQ(first.frame, 1);
    for (int f = 2; f < still::kCornEnd; ++f) {
        const still::CornStep s = still::cornStep(corn);
        EXPECT_EQ(s.frame, f);
        EXPECT_FALSE(s.first || s.last);
    }
    EXPECT_TRUE(still::cornStep(corn).last);
    EXPECT_DOUBLE_EQ((still::kCornEnd - 1) * still::kCornMs, 900);
}

// --- the scenes ------------------------------------------------------------------------------

class StillTest : public qv::test::RoomTest {
public:
    void SetUp() override {
        RoomTest::SetUp();
        set(qv::kKeyCurrentChapter, Value(3));
    }
    // The yard's pictures whose path starts with `prefix`, shown or not, and the number shown.
    int count(std::string_view prefix) {
        int n = 0;
        for (const auto& o : view().children())
            if (o->kind() == qv::DisplayObject::Kind::Picture &&
                static_cast<const qv::Picture&>(*o).path.starts_with(prefix))
                ++n;
        return n;
    }
    void lit() {
        set(kWood, Value(1));
        set(kFire, Value(1));
    }
    void ready() {
        lit();
        set(kCorn, Value(1));
        set(kLid, Value(1));
    }
    Json key(const char* k) { return onDisk(k); }
};

TEST_F(StillTest, EachLoadWritesItsKeysAtOnceAndNamesTheYard) {
    goTo(scene::C3R37_behindSaloon);
    expectLoadWrote({{kWood, 0}, {kFire, 0}, {kCorn, 0}, {kOnGround, 0}, {kFull, 0}, {kLid, Json()},
                     {"mapC3R37_behindSaloon", 1}},
                    scene::C3R37_behindSaloon, 8, 1);
    act([] { qv::ResetGameCompletely(); });
    goTo(scene::C3R37b_potLid);
    expectLoadWrote({{kCorn, 0}, {kLid, 1}, {kWood, Json()}, {kFull, Json()}, {"mapC3R37_behindSaloon", 1}},
                    scene::C3R37_behindSaloon, 0, 0);
}

TEST_F(StillTest, EachSceneHasItsSpotsAndArrows) {
    goTo(scene::C3R37_behindSaloon);
    EXPECT_EQ(liveNames(), (Names{"recipe", "way back", "fire pit", "pot", "barrel tap"}));
    EXPECT_EQ(arrowsShown(), 0);  // the yard shows no arrow
    tapSpot("recipe");
    EXPECT_EQ(liveNames(), (Names{"recipe picture"}));  // it covers every hotspot
    goTo(scene::C3R37b_potLid);
    EXPECT_EQ(liveNames(), (Names{"back", "pot"}));
    EXPECT_TRUE(game->foreground.arrows[1][0]->visible);  // sharp down
}

TEST_F(StillTest, WaysInAndOut) {
    const struct {
        const char* from;
        double x, y;
        const char* to;
        const char* walk;  // the walking sound, or null for none
    } cases[] = {
        {scene::C3R37_behindSaloon, 415, 70, scene::C3R36_saloon, "audio/sounds/walk_snow_clip.wav"},
        {scene::C3R37_behindSaloon, 100, 55, scene::C3R37b_potLid, nullptr},
        {scene::C3R37b_potLid, 55, 260, scene::C3R37_behindSaloon, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        goTo(c.from);
        sounds();
        tap(c.x, c.y);
        EXPECT_TRUE(markerShown());
        const std::vector<std::string> heardNow = sounds();
        if (c.walk) {
            EXPECT_EQ(heardNow, (std::vector<std::string>{c.walk}));
        } else {
            EXPECT_TRUE(heardNow.empty());
        }
        step(1000);
        EXPECT_EQ(current(), c.to);
    }
    // In from the saloon's open back door.
    set("C3R36_backDoorOpen", Value(1));
    goTo(scene::C3R36_saloon);
    tap(247, 170);
    step(1000);
    EXPECT_EQ(current(), scene::C3R37_behindSaloon);
}

// The fire pit for each state and hand: its line, its keys, what the backpack and hand hold
// after, and its sound.
TEST_F(StillTest, FirePitAnswersEachStateAndHand) {
    const struct {
        const char* what;
        int wood, fire;
        const char* hand;  // null: empty
        const char* line;  // "wrong": a refusal
        int woodAfter, fireAfter;
        bool handKept;    // the item stays selected
        bool itemKept;    // the item stays in the backpack
        const char* sound;
    } cases[] = {
        {"wood", 0, 0, item::choppedWood, "You put the wood under the pot.", 1, 0, false, false, "audio/sounds/dropWood.wav"},
        {"match before the wood", 0, 0, item::matches, "wrong", 0, 0, false, true, nullptr},
        {"empty before the wood", 0, 0, nullptr, "This looks like where the firewood goes.", 0, 0, false, false, nullptr},
        {"match", 1, 0, item::matches, "You throw the match on the pile of wood.", 1, 1, false, false, "audio/sounds/matches.wav"},
        {"wood again", 1, 0, item::choppedWood, "wrong", 1, 0, false, true, nullptr},
        {"empty, no fire", 1, 0, nullptr, "You need to find something to start the fire.", 1, 0, false, false, nullptr},
        {"corn at the fire", 1, 1, item::corn, "You probably don't want to put that in the fire.", 1, 1, true, true, nullptr},
        {"match at the fire", 1, 1, item::matches, "You probably don't want to put that in the fire.", 1, 1, true, true, nullptr},
        {"empty at the fire", 1, 1, nullptr, "The fire is hot, don't burn yourself.", 1, 1, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        qv::inHand = "blank";
        set(kWood, Value(c.wood));
        set(kFire, Value(c.fire));
        revisit(scene::C3R37_behindSaloon);
        if (c.hand) hold(c.hand);
        blank();
        sounds();
        tapSpot("fire pit");
        if (std::string_view(c.line) == "wrong") {
            EXPECT_NE(line(), "");
        } else {
            EXPECT_EQ(line(), c.line);
        }
        EXPECT_EQ(key(kWood), Json(c.woodAfter));
        EXPECT_EQ(key(kFire), Json(c.fireAfter));
        if (c.hand) {
            EXPECT_EQ(qv::inHand, c.handKept ? c.hand : "blank");
            EXPECT_EQ(held(c.hand), c.itemKept ? 1 : 0);
        }
        const std::vector<std::string> s = sounds();
        if (c.sound) {
            EXPECT_EQ(std::count(s.begin(), s.end(), c.sound), 1);
        }
        EXPECT_EQ(showing(kWoodPicture), c.woodAfter == 1);
        EXPECT_EQ(showing(kLit), c.fireAfter == 1);
        EXPECT_EQ(count(kFireFrame), c.fireAfter);
    }
}

// The barrel tap for each state and hand that does not fill: its line, its keys, the jug's
// picture and what the hand and backpack hold after.
TEST_F(StillTest, BarrelTapAnswersWhatDoesNotFill) {
    const struct {
        const char* what;
        int fire, corn, onGround, full;
        const char* hand;
        const char* line;  // "" none, "wrong" a refusal
        int onGroundAfter;
        bool handKept, itemKept;
    } cases[] = {
        {"jug before the fire", 0, 1, 0, 0, item::moonshineJug, "", 1, false, false},
        {"jug before the corn", 1, 0, 0, 0, item::moonshineJug, "", 1, false, false},
        {"another item", 1, 1, 0, 0, item::corn, "wrong", 0, false, true},
        {"empty, ready", 1, 1, 0, 0, nullptr, "You need a jug to put the moonshine in.", 0, false, false},
        {"empty, not ready", 1, 0, 0, 0, nullptr, "There's no moonshine in the barrel.", 0, false, false},
        {"waiting jug, not ready", 0, 1, 1, 0, nullptr, "There's no moonshine in the barrel yet.", 1, false, false},
        {"waiting jug, item, not ready", 1, 0, 1, 0, item::matches, "There's no moonshine in the barrel yet.", 1, true, true},
        {"filled, empty hand", 1, 1, 0, 1, nullptr, "You've already filled up your jug with moonshine.", 0, false, false},
        {"filled, another jug", 1, 1, 0, 1, item::moonshineJug, "You've already filled up your jug with moonshine.", 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        qv::inHand = "blank";
        set(kWood, Value(c.fire));
        set(kFire, Value(c.fire));
        set(kCorn, Value(c.corn));
        set(kOnGround, Value(c.onGround));
        set(kFull, Value(c.full));
        revisit(scene::C3R37_behindSaloon);
        if (c.hand) hold(c.hand);
        blank();
        tapSpot("barrel tap");
        if (std::string_view(c.line) == "wrong") {
            EXPECT_NE(line(), "");
        } else {
            EXPECT_EQ(line(), c.line);
        }
        EXPECT_EQ(key(kOnGround), Json(c.onGroundAfter));
        EXPECT_EQ(key(kFull), Json(c.full));
        EXPECT_EQ(showing(kJug), c.onGroundAfter == 1);
        EXPECT_EQ(held(item::moonshine), 0);
        if (c.hand) {
            EXPECT_EQ(qv::inHand, c.handKept ? c.hand : "blank");
            EXPECT_EQ(held(c.hand), c.itemKept ? 1 : 0);
        }
    }
}

// The jug in hand once fire and corn are there: placed and filled in one tap; the backpack that
// the jug's removal closed stays closed through the pickup and opens on the moonshine 2800 ms
// later, when the jug's picture goes. Later taps only say it is full.
TEST_F(StillTest, JugPlacedAndFilledInOneTapOpensTheBackpackLater) {
    ready();
    goTo(scene::C3R37_behindSaloon);
    select(item::moonshineJug);
    sounds();
    tapSpot("barrel tap");
    EXPECT_EQ(line(), "You fill up the moonshine jug.");
    EXPECT_EQ(key(kFull), Json(1));
    EXPECT_EQ(key(kOnGround), Json(0));
    EXPECT_EQ(held(item::moonshineJug), 0);
    EXPECT_EQ(held(item::moonshine), 1);
    EXPECT_EQ(heard("audio/sounds/whiskeyPour.wav"), 1);
    EXPECT_TRUE(showing(kJug));
    EXPECT_EQ(frame(kPourFrame), 1);
    step(400);
    EXPECT_EQ(game->bag.backpackOpen, 0);
    step(2300);  // 2700 ms in: the last frame still pours
    EXPECT_EQ(frame(kPourFrame), 14);
    EXPECT_EQ(count(kPourFrame), 1);
    EXPECT_TRUE(showing(kJug));
    step(100);
    EXPECT_EQ(count(kPourFrame), 0);
    EXPECT_FALSE(showing(kJug));
    step(300);
    EXPECT_EQ(game->bag.backpackOpen, 1);
    EXPECT_FALSE(qv::animationTimer2.pending());
    for (const char* hand : {static_cast<const char*>(nullptr), item::moonshine}) {
        if (hand) qv::inHand = hand;
        tapSpot("barrel tap");
        EXPECT_EQ(line(), "You've already filled up your jug with moonshine.");
        EXPECT_EQ(held(item::moonshine), 1);
    }
}

// The jug that waited under the tap: a later tap with any hand fills it; the pickup opens the
// closed backpack at once and the pour's toggle closes it again.
TEST_F(StillTest, WaitingJugFillsLaterWhateverTheHand) {
    lit();
    set(kOnGround, Value(1));
    goTo(scene::C3R37_behindSaloon);
    tapSpot("barrel tap");
    EXPECT_EQ(line(), "There's no moonshine in the barrel yet.");
    set(kCorn, Value(1));
    hold(item::corn);
    tapSpot("barrel tap");
    EXPECT_EQ(line(), "You fill up the moonshine jug.");
    EXPECT_EQ(held(item::moonshine), 1);
    EXPECT_EQ(held(item::corn), 1);
    EXPECT_EQ(qv::inHand, "blank");
    step(400);
    EXPECT_EQ(game->bag.backpackOpen, 1);
    step(2800);
    EXPECT_EQ(game->bag.backpackOpen, 0);
    EXPECT_FALSE(showing(kJug));
}

// Left during the pour: the keys say filled and the moonshine is held; the jug's picture does
// not come back and the toggle never happens; both slots are empty once the yard has gone.
TEST_F(StillTest, LeavingDuringThePourKeepsTheMoonshineAndEndsTheLoops) {
    ready();
    set(kOnGround, Value(1));
    goTo(scene::C3R37_behindSaloon);
    tapSpot("barrel tap");
    step(400);
    ASSERT_EQ(game->bag.backpackOpen, 1);
    EXPECT_TRUE(qv::animationTimer.pending());   // the fire
    EXPECT_TRUE(qv::animationTimer2.pending());  // the pour
    goTo(scene::C3R36_saloon);
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_FALSE(qv::animationTimer2.pending());
    EXPECT_FALSE(qv::StepTimer.pending());
    step(600);  // the exit closed the backpack; no toggle reopens it
    const int open = game->bag.backpackOpen;
    step(4000);
    EXPECT_EQ(game->bag.backpackOpen, open);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(key(kFull), Json(1));
    EXPECT_EQ(held(item::moonshine), 1);
    goTo(scene::C3R37_behindSaloon);
    EXPECT_FALSE(showing(kJug));
    EXPECT_EQ(count(kPourFrame), 0);
}

// The fire: frame 2 at once (its first step finds no frame to remove), one frame picture at a
// time through 12 and round again, the crackle 600 ms in and every 3300 ms; on every entry it
// starts again from frame 2, and a cold pit runs no loop at all.
TEST_F(StillTest, FireLoopsFromFrameTwoOnEveryEntry) {
    goTo(scene::C3R37_behindSaloon);
    EXPECT_EQ(count(kFireFrame), 0);
    EXPECT_FALSE(qv::animationTimer.pending());
    lit();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        revisit(scene::C3R37_behindSaloon);
        EXPECT_TRUE(showing(kLit));
        sounds();
        std::vector<int> frames{frame(kFireFrame)};
        int crackles = 0;
        for (int i = 0; i < 13; ++i) {
            step(still::kFireMs);
            EXPECT_EQ(count(kFireFrame), 1);
            frames.push_back(frame(kFireFrame));
            crackles += heard(kFireSound);
        }
        EXPECT_EQ(frames.front(), 2);
        EXPECT_EQ(frames[10], 12);
        EXPECT_EQ(frames[11], 2);
        EXPECT_EQ(crackles, 2);
        step(700);  // mid-loop when left: the next visit starts over
    }
    // Lit by the match here and now: the loop starts with it.
    act([] { qv::ResetGameCompletely(); });
    set(qv::kKeyCurrentChapter, Value(3));
    set(kWood, Value(1));
    revisit(scene::C3R37_behindSaloon);
    hold(item::matches);
    tapSpot("fire pit");
    EXPECT_EQ(frame(kFireFrame), 2);
    EXPECT_TRUE(qv::animationTimer.pending());
}

// The recipe covers the whole yard: the fire frames (and a pour's) hide beneath it, a tap
// anywhere only closes it, with no hotspot under it acting, and closing shows the frame of now.
TEST_F(StillTest, RecipeHidesTheFramesAndATapAnywhereOnlyClosesIt) {
    ready();
    set(kOnGround, Value(1));
    const struct {
        double x, y;
    } taps[] = {{415, 70}, {95, 270}, {100, 55}, {320, 215}, {205, 150}, {2, 2}, {478, 2}, {300, 310}, {240, 160}};
    goTo(scene::C3R37_behindSaloon);
    for (const auto& t : taps) {
        SCOPED_TRACE(std::to_string(t.x) + "," + std::to_string(t.y));
        tapSpot("recipe");
        EXPECT_TRUE(showing(kRecipe));
        EXPECT_FALSE(showing(kFireFrame));
        step(still::kFireMs);
        EXPECT_EQ(count(kFireFrame), 1);
        EXPECT_FALSE(showing(kFireFrame));  // made hidden while open
        hold(item::matches);
        blank();
        tap(t.x, t.y);
        EXPECT_FALSE(showing(kRecipe));
        EXPECT_FALSE(live("recipe picture"));
        EXPECT_TRUE(showing(kFireFrame));
        EXPECT_EQ(line(), "");
        EXPECT_EQ(qv::inHand, item::matches);
        EXPECT_EQ(key(kOnGround), Json(1));
        EXPECT_EQ(held(item::moonshine), 0);
        step(1000);
        EXPECT_EQ(current(), scene::C3R37_behindSaloon);
        qv::inHand = "blank";
    }
    // The pour under the open recipe: its frames hide, it runs on, and shows again on closing.
    tapSpot("barrel tap");
    EXPECT_TRUE(showing(kPourFrame));
    tapSpot("recipe");
    EXPECT_FALSE(showing(kPourFrame));
    step(still::kPourMs);
    EXPECT_EQ(frame(kPourFrame), 2);
    EXPECT_FALSE(showing(kPourFrame));
    tapSpot("recipe picture");
    EXPECT_TRUE(showing(kPourFrame));
    // The backpack above every scene keeps its own taps over the open recipe.
    tapSpot("recipe");
    step(3000);
    const int open = game->bag.backpackOpen;
    tap(448, 292);
    step(300);
    EXPECT_NE(game->bag.backpackOpen, open);
    EXPECT_TRUE(showing(kRecipe));
}

// The pot: each state and hand, its line, its keys, the lid's picture and the hand after.
TEST_F(StillTest, PotAnswersEachStateAndHand) {
    const struct {
        const char* what;
        int lid, corn;
        const char* hand;
        const char* line;  // "" none, "wrong" a refusal
        int lidAfter, cornAfter;
        bool handKept, itemKept;
    } cases[] = {
        {"corn on the lid", 1, 0, item::corn, "", 0, 0, true, true},
        {"empty on the lid", 1, 0, nullptr, "", 0, 0, false, false},
        {"corn in, empty", 1, 1, nullptr, "You already put corn in the pot. I'd leave it alone.", 1, 1, false, false},
        {"corn in, corn again", 1, 1, item::corn, "You already put corn in the pot. I'd leave it alone.", 1, 1, true, true},
        {"corn, lid off", 0, 0, item::corn, "You put the corn in the pot.", 1, 1, false, false},
        {"another item, lid off", 0, 0, item::matches, "wrong", 0, 0, false, true},
        {"empty, lid off", 0, 0, nullptr, "", 1, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([] { qv::ResetGameCompletely(); });
        qv::inHand = "blank";
        set(kLid, Value(c.lid));
        set(kCorn, Value(c.corn));
        revisit(scene::C3R37b_potLid);
        EXPECT_EQ(showing(kLidPicture), c.lid == 1 || c.corn == 1);
        if (c.hand) hold(c.hand);
        blank();
        sounds();
        tapSpot("pot");
        if (std::string_view(c.line) == "wrong") {
            EXPECT_NE(line(), "");
        } else {
            EXPECT_EQ(line(), c.line);
        }
        EXPECT_EQ(key(kLid), Json(c.lidAfter));
        EXPECT_EQ(key(kCorn), Json(c.cornAfter));
        if (c.cornAfter == c.corn) {
            EXPECT_EQ(showing(kLidPicture), c.lidAfter == 1);
        }
        if (c.hand) {
            EXPECT_EQ(qv::inHand, c.handKept ? c.hand : "blank");
            EXPECT_EQ(held(c.hand), c.itemKept ? 1 : 0);
        }
        EXPECT_TRUE(sounds().empty());  // the close-up plays no sound
    }
}

// The corn: the lid hides at once, frames 1 to 9 one at a time every 100 ms, then the lid again
// and no frame; left halfway, the keys say corn in and lid on and the lid shows on return.
TEST_F(StillTest, CornFramesThenTheLidAndTheLidOnReturn) {
    set(kLid, Value(0));
    goTo(scene::C3R37b_potLid);
    hold(item::corn);
    tapSpot("pot");
    EXPECT_FALSE(showing(kLidPicture));
    for (int f = 1; f < still::kCornEnd; ++f) {
        EXPECT_EQ(frame(kCornFrame), f);
        EXPECT_EQ(count(kCornFrame), 1);
        step(still::kCornMs);
    }
    EXPECT_EQ(count(kCornFrame), 0);
    EXPECT_TRUE(showing(kLidPicture));
    EXPECT_FALSE(qv::animationTimer.pending());

    act([] { qv::ResetGameCompletely(); });
    set(kLid, Value(0));
    revisit(scene::C3R37b_potLid);
    hold(item::corn);
    tapSpot("pot");
    step(350);
    goTo(scene::C3R36_saloon);
    EXPECT_EQ(key(kCorn), Json(1));
    EXPECT_EQ(key(kLid), Json(1));
    goTo(scene::C3R37b_potLid);
    EXPECT_TRUE(showing(kLidPicture));
    EXPECT_EQ(count(kCornFrame), 0);
}

// The slots and routines: the pot's exit empties `cornAnimation` and cancels its step, and runs
// before the yard's create, which puts the fire's step into the same `animationTimer` (the kit's
// exit also leaves alone a slot that holds another scene's pending step, so the fire would keep
// it even the other way round). Each way, the slots hold only the shown scene's step and nothing
// calls a routine that is gone.
TEST_F(StillTest, ThePotsExitRunsBeforeTheYardsCreateSoTheFireKeepsTheSlot) {
    lit();
    set(kLid, Value(0));
    goTo(scene::C3R37b_potLid);
    EXPECT_TRUE(static_cast<bool>(qv::cornAnimation));
    hold(item::corn);
    tapSpot("pot");
    ASSERT_TRUE(qv::animationTimer.pending());  // the corn's next step
    goTo(scene::C3R37_behindSaloon);             // at once, mid-corn
    EXPECT_FALSE(static_cast<bool>(qv::cornAnimation));
    EXPECT_TRUE(qv::animationTimer.pending());  // the fire's, put there by the yard's create
    EXPECT_FALSE(qv::animationTimer2.pending());
    EXPECT_EQ(frame(kFireFrame), 2);
    for (int f = 3; f <= 6; ++f) {
        step(still::kFireMs);
        EXPECT_EQ(frame(kFireFrame), f);
    }
    // And back: the yard's exit leaves the slot empty for the pot, whose corn is in by now.
    goTo(scene::C3R37b_potLid);
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_FALSE(qv::animationTimer2.pending());
    EXPECT_FALSE(qv::StepTimer.pending());
    EXPECT_TRUE(showing(kLidPicture));
    // The pot left for somewhere else with no step of its own pending: nothing is called.
    goTo(scene::C3R36_saloon);
    EXPECT_FALSE(static_cast<bool>(qv::cornAnimation));
    EXPECT_FALSE(qv::animationTimer.pending());
    step(2000);
    EXPECT_EQ(current(), scene::C3R36_saloon);
}

// A pending corn step whose run-wide routine was emptied in the meantime calls nothing: the
// step does nothing, and no frame follows.
TEST_F(StillTest, ACornStepFindingItsRoutineGoneCallsNothing) {
    set(kLid, Value(0));
    goTo(scene::C3R37b_potLid);
    hold(item::corn);
    tapSpot("pot");
    ASSERT_TRUE(qv::animationTimer.pending());
    ASSERT_EQ(frame(kCornFrame), 1);
    qv::cornAnimation = nullptr;
    step(still::kCornMs * 3);
    EXPECT_EQ(frame(kCornFrame), 1);
    EXPECT_FALSE(qv::animationTimer.pending());
    goTo(scene::C3R37_behindSaloon);
    EXPECT_EQ(current(), scene::C3R37_behindSaloon);
}

// Keys holding what the game never writes read as the state that asks for no item twice.
TEST_F(StillTest, DamagedKeysNeverAskForAnItemAgain) {
    set(kWood, Value("x"));
    set(kFire, Value(7));
    set(kCorn, Value(2));
    set(kOnGround, Value(-1));
    set(kFull, Value("full"));
    goTo(scene::C3R37_behindSaloon);
    tapSpot("fire pit");
    EXPECT_EQ(line(), "The fire is hot, don't burn yourself.");
    tapSpot("barrel tap");
    EXPECT_EQ(line(), "You fill up the moonshine jug.");
    EXPECT_EQ(held(item::moonshine), 1);
    goTo(scene::C3R37b_potLid);
    EXPECT_TRUE(showing(kLidPicture));
    tapSpot("pot");
    EXPECT_EQ(line(), "You already put corn in the pot. I'd leave it alone.");
}

}  // namespace

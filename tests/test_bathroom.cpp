// The bathroom of chapters two and three, the sink and the pipes close: the drain pipe's rule
// and the removal's ticks, what each load writes, the removal run to its end, left half-way,
// tapped again and met with a backpack the player opened meanwhile, the water closet's touch
// and its corner's achievement, and a drain key holding what the rooms do not expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "chapters23/house/rules/pipeRemoval.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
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
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace pipes = qv::pipe_removal;

// --- the rules -------------------------------------------------------------------------------

TEST(PipeRemovalRule, AnswersByKeyRemovalAndHand) {
    using pipes::Answer;
    using pipes::Hand;
    const struct {
        bool keyInSink, started;
        Hand hand;
        Answer answer;
    } cases[] = {
        {true, false, Hand::Wrench, Answer::Remove},  {true, false, Hand::Other, Answer::Refuse},
        {true, false, Hand::Empty, Answer::NeedTool}, {true, true, Hand::Wrench, Answer::Nothing},
        {true, true, Hand::Other, Answer::Nothing},   {true, true, Hand::Empty, Answer::Nothing},
        {false, false, Hand::Wrench, Answer::Nothing}, {false, false, Hand::Other, Answer::Nothing},
        {false, false, Hand::Empty, Answer::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pipes::answer(c.keyInSink, c.started, c.hand), c.answer)
            << c.keyInSink << c.started << static_cast<int>(c.hand);
}

// Ten ticks: wrench frames 1 to 5, the pipe off with no wrench, frames 6 to 8, then the key;
// 900 ms from the first to the tenth and 500 ms of growth make the removal's 1400 ms.
TEST(PipeRemovalRule, TheRemovalRunsTenTicks) {
    std::vector<int> frames, pipeOff, key;
    int ticks = 0;
    for (bool over = false; !over && ticks < 100;) {
        const pipes::Tick t = pipes::tick(++ticks);
        frames.push_back(t.wrenchFrame);
        if (t.pipeOff) pipeOff.push_back(ticks);
        if (t.key) key.push_back(ticks);
        over = t.last;
    }
    EXPECT_EQ(ticks, pipes::kTicks);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 0, 6, 7, 8, 0}));
    EXPECT_EQ(pipeOff, (std::vector<int>{6}));
    EXPECT_EQ(key, (std::vector<int>{10}));
    EXPECT_EQ((ticks - 1) * pipes::kTickMs + pipes::kGrowMs, 1400);
    EXPECT_STREQ(pipes::wrenchPicture(8), "images2/extraStuff/PipeWrenchAnmtn08.png");
}

// --- the scenes ------------------------------------------------------------------------------

constexpr double kBottomX = 240, kBottomY = 290;
constexpr double kSinkX = 170, kSinkY = 137;
constexpr double kPipesX = 170, kPipesY = 215;
constexpr double kClosetX = 440, kClosetY = 150;
constexpr double kCornerX = 455, kCornerY = 25;
constexpr double kDrainX = 195, kDrainY = 155;    // the sink close-up's
constexpr double kPipeX = 245, kPipeY = 195;      // the pipes close-up's drain pipe
constexpr double kBackX = 55, kBackY = 260;

constexpr const char* kKeyInSink = "C2R9_keyInSink";
constexpr const char* kRetrieved = "You already retrieved the key from there.";
constexpr const char* kClosetLine = "Indoor plumbing. Looks like one of those new Water Closets that are all the rave.";
constexpr const char* kRemovedLine = "You remove the pipe drain and a key falls out.";
constexpr const char* kKeyPicture = "images2/extraStuff/cellarKey300x300.png";

class BathroomTest : public qv::test::RoomTest {
public:  // the tables' set-up steps use these too
    bool bagOpen() const { return game->bag.backpackOpen == 1; }
    // Into the pipes with the wrench in hand, and the removal started.
    void startRemoval() {
        goTo(qv::scene::C2R9c_bathroomPipes);
        select(qv::item::pipeWrench);
        tap(kPipeX, kPipeY);
    }
};

TEST_F(BathroomTest, EachLoadWritesItsKeysAndNamesItsResumeScene) {
    const struct {
        const char* scene;
        Json keyInSink;
        const char* visited;
        const char* resume;
        int ghosts;
    } cases[] = {
        {qv::scene::C2R9_bathroom, 1, "mapC2R9_bathroom", qv::scene::C2R9_bathroom, 0},
        {qv::scene::C3R9_bathroom, Json(), "mapC3R9_bathroom", qv::scene::C3R9_bathroom, 1},
        {qv::scene::C2R9b_bathroomSink, 1, "mapC2R9_bathroom", qv::scene::C2R9_bathroom, 0},
        {qv::scene::C2R9c_bathroomPipes, 1, "mapC2R9_bathroom", qv::scene::C2R9_bathroom, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        goTo(c.scene);
        expectLoadWrote({{kKeyInSink, c.keyInSink}, {c.visited, Json(1)}}, c.resume, 0, c.ghosts);
    }
}

// The hotspot tables: chapter three keeps the way back and the water closet only.
TEST_F(BathroomTest, EachSceneHasTheSpotsOfItsTable) {
    const struct {
        const char* scene;
        Names spots;
    } cases[] = {
        {qv::scene::C2R9_bathroom, {"bottom edge", "sink basin", "pipes", "water closet", "top-right corner"}},
        {qv::scene::C3R9_bathroom, {"bottom edge", "water closet"}},
        {qv::scene::C2R9b_bathroomSink, {"drain", "back"}},
        {qv::scene::C2R9c_bathroomPipes, {"drain pipe", "back"}},
    };
    for (const auto& c : cases) {
        goTo(c.scene);
        EXPECT_EQ(liveNames(), c.spots) << c.scene;
    }
    goTo(qv::scene::C3R9_bathroom);
    tap(kSinkX, kSinkY);
    tap(kPipesX, kPipesY);
    step(1000);
    EXPECT_EQ(current(), qv::scene::C3R9_bathroom);
}

// The sink and the pipes open while the key is down the drain, silently, with the marker; once
// it is out both answer with the line, and the ways back walk as usual.
TEST_F(BathroomTest, TheCloseUpsOpenOnlyWhileTheKeyIsInTheDrain) {
    for (const auto& [x, y, to] : {std::tuple{kSinkX, kSinkY, qv::scene::C2R9b_bathroomSink},
                                   std::tuple{kPipesX, kPipesY, qv::scene::C2R9c_bathroomPipes}}) {
        goTo(qv::scene::C2R9_bathroom);
        sounds();
        tap(x, y);
        EXPECT_TRUE(game->foreground.touchMarker->visible);
        step(1000);
        EXPECT_EQ(current(), to);
        EXPECT_TRUE(sounds().empty()) << "no walk sound into " << to;
        tap(kBackX, kBackY);
        step(1000);
        EXPECT_EQ(current(), qv::scene::C2R9_bathroom);
        EXPECT_TRUE(sounds().empty()) << "no walk sound out of " << to;
    }
    set(kKeyInSink, 0);
    goTo(qv::scene::C2R9_bathroom);
    for (const auto& [x, y] : {std::pair{kSinkX, kSinkY}, std::pair{kPipesX, kPipesY}}) {
        blank();
        tap(x, y);
        EXPECT_EQ(line(), kRetrieved);
        step(1000);
        EXPECT_EQ(current(), qv::scene::C2R9_bathroom);
    }
}

// The water closet's line comes at touch-down and afresh at every later phase of the touch; the
// sink close-up's drain answers the same way.
TEST_F(BathroomTest, TouchSpotsSayTheirLineAtEveryPhase) {
    const struct {
        const char* scene;
        double x, y;
        const char* line;
    } cases[] = {
        {qv::scene::C2R9_bathroom, kClosetX, kClosetY, kClosetLine},
        {qv::scene::C3R9_bathroom, kClosetX, kClosetY, kClosetLine},
        {qv::scene::C2R9b_bathroomSink, kDrainX, kDrainY,
         "There's something shiny down the drain. You don't see a way to reach it though."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        goTo(c.scene);
        blank();
        engine().input().press(c.x, c.y);
        step(0);
        EXPECT_EQ(line(), c.line);
        blank();
        engine().input().move(c.x, c.y + 10);
        step(0);
        EXPECT_EQ(line(), c.line);
        blank();
        engine().input().release(c.x, c.y + 10);
        step(0);
        EXPECT_EQ(line(), c.line);
        step(1000);
        EXPECT_EQ(current(), c.scene);
    }
}

// The bathroom's way back plays the indoor walk and lands in its chapter's hallway.
TEST_F(BathroomTest, TheWayBackWalksToTheHallway) {
    for (const auto& [from, to] : {std::pair{qv::scene::C2R9_bathroom, qv::scene::C2R6_hallway},
                                   std::pair{qv::scene::C3R9_bathroom, qv::scene::C3R6_hallway}}) {
        goTo(from);
        sounds();
        tap(kBottomX, kBottomY);
        const auto played = sounds();
        EXPECT_NE(std::find(played.begin(), played.end(), "audio/sounds/insideWalk.wav"), played.end());
        step(1000);
        EXPECT_EQ(current(), to);
    }
}

// The removal: the key in and the wrench out at the tap, the backpack closed, the line; the
// wrench's frames, the pipe off at the sixth tick, the key growing from the tenth; the
// backpack opens on its first page only when the growth ends, 1400 ms after the tap.
TEST_F(BathroomTest, TheRemovalRunsToItsEndAndShowsTheKey) {
    startRemoval();
    EXPECT_EQ(held(qv::item::longSkeletonKey), 1);
    EXPECT_EQ(held(qv::item::pipeWrench), 0);
    EXPECT_EQ(onDisk(kKeyInSink), Json(0));
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_FALSE(bagOpen());
    EXPECT_EQ(line(), kRemovedLine);
    const auto played = sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "audio/sounds/itemPickUp.wav"), played.end());
    EXPECT_EQ(shown(), (Names{"C2R9_bathroomPipe", "PipeWrenchAnmtn01"}));
    step(400);
    EXPECT_EQ(shown(), (Names{"C2R9_bathroomPipe", "PipeWrenchAnmtn05"}));
    step(100);
    EXPECT_EQ(shown(), (Names{"C2R9_bathroomNoPipe"}));
    step(300);
    EXPECT_EQ(shown(), (Names{"C2R9_bathroomNoPipe", "PipeWrenchAnmtn08"}));
    step(100);  // 900 ms: the key
    EXPECT_EQ(shown(), (Names{"C2R9_bathroomNoPipe", "cellarKey300x300"}));
    const qv::Picture* key = qv::test::findPicture(view(), kKeyPicture);
    ASSERT_NE(key, nullptr);
    EXPECT_NEAR(key->width, 40, 4);
    EXPECT_NEAR(key->y, 240, 4);
    step(250);
    EXPECT_GT(key->width, 100);
    EXPECT_LT(key->width, 140);
    EXPECT_FALSE(bagOpen());
    step(300);  // past 1400 ms
    EXPECT_EQ(qv::test::findPicture(view(), kKeyPicture), nullptr);
    EXPECT_TRUE(bagOpen());
    EXPECT_EQ(game->bag.pocketsPage, 1);
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_EQ(held(qv::item::longSkeletonKey), 1);
}

// A second tap during the removal, with the wrench in hand again, another item or none, does
// nothing: no line, no sound, the hand keeps what it holds, no second key.
TEST_F(BathroomTest, ASecondTapDuringTheRemovalDoesNothing) {
    startRemoval();
    step(200);
    for (const char* item : {qv::item::pipeWrench, qv::item::matches, static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(item ? item : "empty hand");
        if (item) {
            ASSERT_EQ(game->giveItem(item), "");
        }
        qv::inHand = item ? item : qv::kItemBlank;
        blank();
        sounds();
        tap(kPipeX, kPipeY);
        EXPECT_EQ(line(), "");
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(qv::inHand, item ? item : qv::kItemBlank);
        EXPECT_EQ(held(qv::item::longSkeletonKey), 1);
    }
    step(1500);
    EXPECT_EQ(held(qv::item::longSkeletonKey), 1);
    EXPECT_EQ(held(qv::item::pipeWrench), 1) << "the second wrench was not used";
    // Afterwards, whatever the hand holds, the pipe stays as it is.
    qv::inHand = qv::item::pipeWrench;
    blank();
    tap(kPipeX, kPipeY);
    EXPECT_EQ(line(), "");
    EXPECT_EQ(held(qv::item::pipeWrench), 1);
}

// Before the removal: another item is refused and empties the hand, an empty hand gets the
// hint; neither changes anything.
TEST_F(BathroomTest, ThePipeAnswersTheHand) {
    goTo(qv::scene::C2R9c_bathroomPipes);
    select(qv::item::matches);
    tap(kPipeX, kPipeY);
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_NE(line(), "");
    EXPECT_EQ(held(qv::item::matches), 1);
    blank();
    tap(kPipeX, kPipeY);
    EXPECT_EQ(line(), "Maybe you can find something to remove the pipe drain.");
    EXPECT_EQ(onDisk(kKeyInSink), Json(1));
    EXPECT_EQ(held(qv::item::longSkeletonKey), 0);
    EXPECT_EQ(shown(), (Names{"C2R9_bathroomPipe"}));
}

// Left half-way, during the ticks or during the key's growth: the key is in the backpack and the
// wrench gone, as saved at the tap; no tick, growth, sound or line follows, and the backpack
// stays shut in the bathroom; both spots there say the key is out.
TEST_F(BathroomTest, LeavingDuringTheRemovalKeepsWhatWasSavedAndNothingFollows) {
    for (const double after : {0.0, 350.0, 1000.0, 1350.0}) {
        SCOPED_TRACE(after);
        act([] { qv::ResetGameCompletely(); });
        startRemoval();
        step(after);
        tap(kBackX, kBackY);
        step(0);
        EXPECT_FALSE(qv::animationTimer.pending());
        EXPECT_FALSE(static_cast<bool>(qv::pipeAnimation));
        sounds();
        step(100);
        const std::string left = line();
        step(2000);
        EXPECT_EQ(current(), qv::scene::C2R9_bathroom);
        EXPECT_TRUE(sounds().empty()) << "a sound followed into the bathroom";
        EXPECT_EQ(line(), left);
        EXPECT_NE(line(), kRemovedLine);
        EXPECT_FALSE(bagOpen()) << "the backpack opened in the bathroom";
        EXPECT_EQ(game->bag.backpackMoving, 0);
        EXPECT_EQ(onDisk(kKeyInSink), Json(0));
        EXPECT_EQ(held(qv::item::longSkeletonKey), 1);
        EXPECT_EQ(held(qv::item::pipeWrench), 0);
        EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C2R9_bathroom));
        tap(kPipesX, kPipesY);
        EXPECT_EQ(line(), kRetrieved);
        tap(kSinkX, kSinkY);
        EXPECT_EQ(line(), kRetrieved);
    }
}

// A suspend half-way leaves the same way: the resume card shows, nothing of the removal
// follows there, and a resume opens the bathroom with the key out of the drain.
class BathroomWithFrontEnd : public BathroomTest {
protected:
    bool withFrontEnd() const override { return true; }  // a suspend shows the resume card
};

TEST_F(BathroomWithFrontEnd, ASuspendDuringTheRemovalLeavesAsTheBackSpotDoes) {
    startRemoval();
    step(450);
    act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); });
    step(0);
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_FALSE(static_cast<bool>(qv::pipeAnimation));
    step(2000);
    EXPECT_EQ(current(), qv::kSceneResume);
    EXPECT_FALSE(bagOpen());
    EXPECT_EQ(onDisk(kKeyInSink), Json(0));
    EXPECT_EQ(held(qv::item::longSkeletonKey), 1);
    EXPECT_EQ(held(qv::item::pipeWrench), 0);
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(qv::scene::C2R9_bathroom));
}

// A backpack the player opens during the removal is still open when it ends (the toggle would
// have shut it); one left shut is opened.
TEST_F(BathroomTest, ABackpackOpenedDuringTheRemovalStaysOpen) {
    startRemoval();
    step(400);
    ASSERT_FALSE(bagOpen());
    act([] { qv::slideOutBackpack(); });
    step(300);
    ASSERT_TRUE(bagOpen());
    step(1000);
    EXPECT_TRUE(bagOpen());
    EXPECT_EQ(game->bag.backpackMoving, 0);
    EXPECT_FALSE(qv::animationTimer.pending());
}

// The backpack shown for a new item: a shut, still backpack opens on its first page; an open
// one, or one sliding either way, stays as it is.
TEST_F(BathroomTest, ShowingTheBackpackOpensOnlyAShutStillOne) {
    goTo(qv::scene::C2R9_bathroom);
    act([] { qv::showBackpack(); });
    EXPECT_TRUE(bagOpen());
    EXPECT_EQ(game->bag.pocketsPage, 1);
    step(300);
    act([] { qv::showBackpack(); });
    step(300);
    EXPECT_TRUE(bagOpen()) << "an open backpack stays open";
    act([] {
        qv::slideOutBackpack();  // closing
        qv::showBackpack();
    });
    step(300);
    EXPECT_FALSE(bagOpen()) << "a closing backpack goes on closing";
}

// A drain key holding a value the game never writes: the key counts as in the drain while the
// backpack does not hold it, so it is never lost; with the key held, the spots say it is out.
TEST_F(BathroomTest, ADamagedDrainKeyNeverLosesTheKey) {
    set(kKeyInSink, Value("yes"));
    goTo(qv::scene::C2R9_bathroom);
    tap(kPipesX, kPipesY);
    step(1000);
    ASSERT_EQ(current(), qv::scene::C2R9c_bathroomPipes);
    select(qv::item::pipeWrench);
    tap(kPipeX, kPipeY);
    EXPECT_EQ(held(qv::item::longSkeletonKey), 1);
    EXPECT_EQ(onDisk(kKeyInSink), Json(0));
    step(1500);
    set(kKeyInSink, Value("yes"));
    goTo(qv::scene::C2R9_bathroom);
    tap(kSinkX, kSinkY);
    EXPECT_EQ(line(), kRetrieved);
    step(1000);
    EXPECT_EQ(current(), qv::scene::C2R9_bathroom);
}

// Signed in: one tap in the top-right corner gives the water closet's line (its touch) and the
// achievement (its tap); the corner then takes no taps this visit and the touch still reaches
// the water closet; the next visit reports nothing twice.
class SignedInBathroom : public BathroomTest {
protected:
    void beforeStart() override { runtime->platform().gameService().allowSignIn(true); }
};

TEST_F(SignedInBathroom, TheCornerGivesTheLineAndTheAchievementOnce) {
    act([] { qv::logMeIntoGameCenter(); });
    ASSERT_TRUE(qv::Globals.loggedIntoGC);
    goTo(qv::scene::C2R9_bathroom);
    ASSERT_TRUE(live("top-right corner"));
    tap(kCornerX, kCornerY);
    EXPECT_TRUE(runtime->platform().gameService().achieved("zorvek_waterCloset"));
    EXPECT_EQ(myData.get("zorvek_waterCloset"), Value(1));
    EXPECT_FALSE(live("top-right corner"));
    step(500);
    blank();
    tap(kCornerX, kCornerY);
    EXPECT_EQ(line(), kClosetLine);
    goTo(qv::scene::C3R9_bathroom);
    EXPECT_FALSE(live("top-right corner"));
    goTo(qv::scene::C2R9_bathroom);
    EXPECT_TRUE(live("top-right corner"));
    blank();
    tap(kCornerX, kCornerY);
    step(100);
    EXPECT_EQ(line(), kClosetLine) << "reported twice";
}

}  // namespace

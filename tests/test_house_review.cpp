// The upstairs and dining rooms of chapters two and three read side by side: what each load
// writes (visited flag, resume scene, atmosphere), and the few ways of one room that show only
// where it meets another (chapter three's open door, a page that stays in chapter two, a lock
// whose door strip answers while it sparks).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "shell/bag.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/timers.h"
#include "room_fixture.h"

namespace {

using Json = nlohmann::json;
namespace scene = qv::scene;

class HouseReviewTest : public qv::test::RoomTest {
public:
    int heard(std::string_view path) {
        const std::vector<std::string> played = audio().takePlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), path));
    }
};

// Every room names itself as the resume scene and every close-up its room; each sets its own
// visited flag (a close-up its room's); the atmosphere is the room's own, and chapter two's
// bedroom two and its close-ups leave the ghosts as they found them.
TEST_F(HouseReviewTest, EachLoadWritesItsFlagItsResumeSceneAndItsAtmosphere) {
    constexpr int kLeft = -1;  // not written: the ghosts stay as they were
    const struct {
        const char* scene;
        const char* visited;
        const char* resume;
        int fog, ghosts;
    } cases[] = {
        {scene::C2R6_hallway, "mapC2R6_hallway", scene::C2R6_hallway, 0, 0},
        {scene::C3R6_hallway, "mapC3R6_hallway", scene::C3R6_hallway, 0, 1},
        {scene::C2R6b_brokenLock, "mapC2R6_hallway", scene::C2R6_hallway, 0, 0},
        {scene::C2R8_bedroom1, "mapC2R8_bedroom1", scene::C2R8_bedroom1, 0, 0},
        {scene::C3R8_bedroom1, "mapC3R8_bedroom1", scene::C3R8_bedroom1, 0, 1},
        {scene::C2R8b_musicBox, "mapC2R8_bedroom1", scene::C2R8_bedroom1, 0, 0},
        {scene::C2R9_bathroom, "mapC2R9_bathroom", scene::C2R9_bathroom, 0, 0},
        {scene::C3R9_bathroom, "mapC3R9_bathroom", scene::C3R9_bathroom, 0, 1},
        {scene::C2R9b_bathroomSink, "mapC2R9_bathroom", scene::C2R9_bathroom, 0, 0},
        {scene::C2R9c_bathroomPipes, "mapC2R9_bathroom", scene::C2R9_bathroom, 0, 0},
        {scene::C2R2_diningRoom, "mapC2R2_diningRoom", scene::C2R2_diningRoom, 0, 0},
        {scene::C3R2_diningRoom, "mapC3R2_diningRoom", scene::C3R2_diningRoom, 0, 1},
        {scene::C2R2b_candleProjector, "mapC2R2_diningRoom", scene::C2R2_diningRoom, 0, 0},
        {scene::C2R10_bedroom2, "mapC2R10_bedroom2", scene::C2R10_bedroom2, 0, kLeft},
        {scene::C3R10_bedroom2, "mapC3R10_bedroom2", scene::C3R10_bedroom2, 0, 1},
        {scene::C2R10b_scrollDrawer, "mapC2R10_bedroom2", scene::C2R10_bedroom2, 0, kLeft},
        {scene::C2R10c_book, "mapC2R10_bedroom2", scene::C2R10_bedroom2, 0, kLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        for (const int before : {0, 1}) {
            qv::Globals.fogOn = 5;
            qv::Globals.GhostsOn = before;
            goTo(c.scene);
            EXPECT_EQ(onDisk(c.visited), Json(1));
            EXPECT_EQ(onDisk(qv::kKeyCurrentScene), Json(c.resume));
            EXPECT_EQ(qv::Globals.fogOn, c.fog);
            EXPECT_EQ(qv::Globals.GhostsOn, c.ghosts == kLeft ? before : c.ghosts);
            goTo(scene::C2R7_livingRoom);
        }
    }
}

// Chapter three's keys start from their own defaults whatever chapter two did: its doors are
// shut again but bedroom two's, which leads on at the very first tap, with the walk and the
// touch marker.
TEST_F(HouseReviewTest, ChapterThreesBedroomTwoDoorLeadsOnAtTheFirstTap) {
    set("C2R6_doorBedroom1Open", 1);
    set("C2R6_doorBathroomOpen", 1);
    goTo(scene::C3R6_hallway);
    EXPECT_EQ(onDisk("C3R6_doorBedroom1Open"), Json(0));
    EXPECT_EQ(onDisk("C3R6_doorBathroomOpen"), Json(0));
    EXPECT_EQ(onDisk("C3R6_doorBedroom2Open"), Json(1));
    EXPECT_FALSE(live("statue"));
    audio().takePlayed();
    tapSpot("right door");
    EXPECT_EQ(heard("audio/sounds/insideWalk.wav"), 1);
    EXPECT_TRUE(game->foreground.touchMarker->visible);
    step(1000);
    EXPECT_EQ(current(), scene::C3R10_bedroom2);
}

// A candle lit in chapter two leaves chapter three's dining room plain: no projected picture,
// no page, no projector spot.
TEST_F(HouseReviewTest, ChapterThreesDiningRoomKeepsNoneOfTheCandle) {
    set("C2R2_candleLit", 1);
    set("C2R2_gotClue", 0);
    goTo(scene::C3R2_diningRoom);
    EXPECT_EQ(pages(qv::clue::candleProjector), 0);
    EXPECT_EQ(onDisk("C2R2_gotClue"), Json(0));
    EXPECT_FALSE(live("candle projector"));
    EXPECT_NE(qv::test::findPicture(engine().scenes().scene(current())->view(), "images3/rooms/C3R2_diningRoom.jpg"),
              nullptr);
}

// While the lock sparks, the door strip still says it is locked and the sparks run on to the
// hallway at their time.
TEST_F(HouseReviewTest, TheDoorStripAnswersWhileTheLockSparks) {
    goTo(scene::C2R6_hallway);
    goTo(scene::C2R6b_brokenLock);
    ASSERT_EQ(game->giveItem(qv::item::cattleProd), "");
    qv::inHand = qv::item::cattleProd;
    tapSpot("lock mechanism");
    step(300);
    audio().takePlayed();
    tapSpot("door");
    EXPECT_EQ(line(), "The door is locked.");
    EXPECT_EQ(heard("audio/sounds/lockedDoor.wav"), 1);
    EXPECT_TRUE(qv::animationTimer.pending());
    step(900);
    EXPECT_EQ(heard("audio/sounds/DOOR_2.WAV"), 1);
    step(1000);
    EXPECT_EQ(current(), scene::C2R6_hallway);
    EXPECT_EQ(onDisk("C2R6_doorBedroom2Open"), Json(1));
}

}  // namespace

// A second look at the workshop's scenes: behaviours that the scenes' own suites did not pin
// down, each checked in both chapters. The chalkboard's page brings the notepad's pencil 500 ms
// after the board's view even when the player has already walked back to the work area: the
// pencil's wait belongs to the notepad, not to the board. Every door of the workshop, whatever
// its keys hold (the diagnostic screen can write 0, a text or a number the game never writes),
// leads only to scenes the game has.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "shell/room.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

namespace scene = qv::scene;
using qv::Value;

constexpr double kBackX = 55, kBackY = 260;

struct Board {
    const char* board;
    const char* workArea;
    const char* page;
};
constexpr Board kBoards[] = {
    {scene::C2R19c_chalkBoard, scene::C2R19_warehouseWorkArea, qv::clue::chalkboardDate},
    {scene::C3R19c_chalkBoard, scene::C3R19_warehouseWorkArea, qv::clue::chalkboard},
};

class WorkshopReview : public qv::test::RoomTest {
protected:
    bool pencilShows() const { return game->notepad.groupDraw->visible; }
};

// Left at once by its back spot, the board has handed out its page and the pencil still comes,
// 500 ms after the view, over the work area; it comes once, and the next view brings none.
TEST_F(WorkshopReview, ABoardLeftAtOnceStillBringsThePencilAtItsTime) {
    for (const Board& b : kBoards) {
        SCOPED_TRACE(b.board);
        step(5000);  // any earlier pencil has gone home
        goTo(b.workArea);
        act([&] { qv::Game::current().engine.scenes().change(b.board); });
        step(0);
        ASSERT_EQ(current(), b.board);
        press(kBackX, kBackY);
        release(kBackX, kBackY);
        bool early = false;
        for (double ms = 0; ms < qv::kPencilDelayMs - 10; ms += 10) {
            step(10);
            early = early || pencilShows();
        }
        EXPECT_FALSE(early) << "the pencil came before its time";
        step(20);
        EXPECT_TRUE(pencilShows()) << "the page's pencil never came";
        step(5000);
        EXPECT_EQ(current(), b.workArea);
        EXPECT_FALSE(pencilShows());
        EXPECT_EQ(pages(b.page), 1);

        goTo(b.board);
        step(1000);
        EXPECT_FALSE(pencilShows());
        EXPECT_EQ(pages(b.page), 1);
    }
}

// Each door key of the workshop holding each value the game never writes, or 0: two taps on
// the door with an empty hand ask only for scenes of the game's table, whether the change is
// made or refused (a scene still to be built).
TEST_F(WorkshopReview, EveryDoorKeyLeadsOnlyToScenesTheGameHas) {
    const struct {
        const char* scene;
        const char* key;
        const char* door;
    } doors[] = {
        {scene::C2R14_warehouseDoor, "C2R14_doorOpen", "the door"},
        {scene::C2R14_warehouseDoor, "C2R14_doorLocked", "the door"},
        {scene::C3R14_warehouseDoor, "C3R14_doorOpen", "the door"},
        {scene::C3R14_warehouseDoor, "C3R14_doorLocked", "the door"},
        {scene::C2R16_warehouse2Doors, "C2R16_doorLeftOpen", "left door"},
        {scene::C2R16_warehouse2Doors, "C2R16_doorRightOpen", "right door"},
        {scene::C3R16_warehouse2Doors, "C3R16_doorLeftOpen", "left door"},
        {scene::C3R16_warehouse2Doors, "C3R16_doorRightOpen", "right door"},
    };
    const Value values[] = {Value(0), Value("0"), Value("open"), Value(2), Value(-1)};
    constexpr std::string_view kRefused = "scene change refused: no scene named \"";
    const auto known = [](const std::string& s) {
        return std::find(std::begin(qv::kGameScenes), std::end(qv::kGameScenes), s) != std::end(qv::kGameScenes);
    };
    for (const auto& d : doors) {
        for (const Value& v : values) {
            SCOPED_TRACE(std::string(d.key) + " = " + v.literal());
            act([] { qv::ResetGameCompletely(); });
            set(d.key, v);
            revisit(d.scene);
            consoleLines.clear();
            for (int tap = 0; tap < 2 && current() == d.scene; ++tap) {
                if (!live(d.door)) break;
                tapSpot(d.door);
                step(1000);
            }
            EXPECT_TRUE(known(current())) << current();
            for (const std::string& l : consoleLines)
                if (l.starts_with(kRefused))
                    EXPECT_TRUE(known(l.substr(kRefused.size(), l.size() - kRefused.size() - 1))) << l;
        }
    }
}

}  // namespace

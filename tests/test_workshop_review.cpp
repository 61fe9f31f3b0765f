// A second look at the workshop's scenes: behaviours that the scenes' own suites did not pin
// down, each checked in both chapters. The chalkboard's page brings the notepad's pencil 500 ms
// after the board's view even when the player has already walked back to the work area: the
// pencil's wait belongs to the notepad, not to the board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

namespace scene = qv::scene;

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

}  // namespace

// The town's shop-door locks, looked over again: a timed step of a lock is the one pending step,
// so that a chain started while another's step still waits replaces it instead of running beside
// it (with several fingers down, the General Store's chapter-two controls, holding their touches,
// can start a chain while another is under way).
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chapters23/town/rules/lightSequence.h"
#include "chapters23/town/shopLock.h"
#include "shell/names.h"
#include "shell/timers.h"
#include "room_fixture.h"

namespace {

namespace ls = qv::lightseq;

int firstFired = 0, secondFired = 0;

// A lock whose "first" and "second" spots each arm a step of the puzzle.
class TwoSteps final : public qv::ShopLock {
public:
    TwoSteps() : ShopLock(qv::Twin{2}, qv::kLightSequenceLock) {}

private:
    void buildPuzzle(qv::Group& view) override {
        onTap(view, "first", {200, 100, 60, 60}, [this] { step(3000, [] { ++firstFired; }); });
        onTap(view, "second", {300, 100, 60, 60}, [this] { step(1000, [] { ++secondFired; }); });
    }
};

class TownLocksReview : public qv::test::RoomTest {
protected:
    void beforeStart() override { runtime->engine().registry().add<TwoSteps>("two steps"); }

    void pressWith(int finger, double x, double y) {
        engine().input().press(x, y, finger);
        step(0);
    }
    void releaseWith(int finger, double x, double y) {
        engine().input().release(x, y, finger);
        step(0);
    }
};

TEST_F(TownLocksReview, ALocksNewStepReplacesThePendingOne) {
    firstFired = secondFired = 0;
    goTo("two steps");
    tapSpot("first");
    tapSpot("second");
    step(4000);
    EXPECT_EQ(firstFired, 0) << "the first step was replaced";
    EXPECT_EQ(secondFired, 1);
    EXPECT_FALSE(qv::StepTimer.pending());
}

// Two fingers in the chapter-two light-sequence lock: finger 1 ends turn 1 on button 1 while
// finger 2 holds the reset; turn 2's display is under way when finger 2 lets go, and from then on
// only turn 1's display runs: one step, green on button 1, and the buttons respond 700 ms later.
TEST_F(TownLocksReview, AResetReleasedDuringADisplayRunsOnlyTheNewDisplay) {
    constexpr double b1x = 232, b1y = 127, resetX = 286, resetY = 236;
    act([] { qv::ResetGameCompletely(); });
    engine().input().setMultitouch(true);
    goTo(qv::scene::C2R25b_GeneralStorePuzzle);
    press(resetX, resetY);
    release(resetX, resetY);
    step(ls::length(ls::display(1)));
    ASSERT_TRUE(live("button 1"));
    pressWith(1, b1x, b1y);
    pressWith(2, resetX, resetY);
    releaseWith(1, b1x, b1y);  // held by button 1: turn 1 done
    step(ls::kPauseMs + 1000);  // turn 2's display: its second step is lit
    sounds();
    releaseWith(2, resetX, resetY);
    const std::vector<std::string> s = sounds();
    EXPECT_EQ(std::count(s.begin(), s.end(), "audio/sounds/phone1.wav"), 1);
    EXPECT_FALSE(live("button 1"));
    step(ls::length(ls::display(1)) - 10);
    EXPECT_FALSE(live("button 1")) << "turn 1's display still runs";
    step(10);
    EXPECT_TRUE(live("button 1"));
    EXPECT_TRUE(live("reset button"));
    step(3000);
    EXPECT_TRUE(sounds().empty()) << "nothing of turn 2's display goes on";
    EXPECT_TRUE(live("button 1"));
    engine().input().setMultitouch(false);
}

// A finger already down on the back when the General Store's success blink starts (it went down
// in the pause after the last press) leads nowhere on its release: the back is off for good, and
// the door opens at the end of the wait all the same.
TEST_F(TownLocksReview, ABackTouchHeldIntoTheSuccessBlinkLeadsNowhere) {
    constexpr double bx[6] = {0, 232, 252, 320, 339, 286}, by[6] = {0, 127, 188, 187, 124, 91};
    constexpr double backX = 80, backY = 240;
    for (const int ch : {2, 3}) {
        SCOPED_TRACE(ch);
        act([] { qv::ResetGameCompletely(); });
        const char* lock = ch == 2 ? qv::scene::C2R25b_GeneralStorePuzzle : qv::scene::C3R25b_GeneralStorePuzzle;
        const char* door = ch == 2 ? qv::scene::C2R25b_GeneralStoreDoor : qv::scene::C3R25b_GeneralStoreDoor;
        goTo(lock);
        press(286, 236);
        release(286, 236);
        for (int r = 1; r <= ls::kTurns; ++r) {
            step(ls::length(ls::display(r)));
            for (int k = 1; k <= r; ++k) {
                press(bx[ls::answer(k)], by[ls::answer(k)]);
                release(bx[ls::answer(k)], by[ls::answer(k)]);
            }
            if (r < ls::kTurns) step(ls::kPauseMs);
        }
        press(backX, backY);
        EXPECT_TRUE(anyArrowHighlighted());
        step(ls::kPauseMs);  // the success blink's first flash
        EXPECT_FALSE(anyArrowHighlighted());
        release(backX, backY);
        step(900);
        EXPECT_EQ(current(), lock);
        EXPECT_EQ(onDisk(ch == 2 ? "sceneC2R25b_doorLocked" : "sceneC3R25b_doorLocked"), nlohmann::json(1));
        step(1100 + 1000);
        EXPECT_EQ(current(), door);
        EXPECT_EQ(onDisk(ch == 2 ? "sceneC2R25b_doorLocked" : "sceneC3R25b_doorLocked"), nlohmann::json(0));
    }
}

}  // namespace

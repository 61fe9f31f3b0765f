// The frame of the town's shop-door locks, over the values of its three locks in both chapters:
// what the load writes, the background, back arrow, opening line and fog, the back hotspot's
// touch, the solve and its wait opening the door, the exit cancelling the pending step, and each
// way out of the lock during the solve wait after which nothing of the solve may follow.
//
// The frame is driven through a stand-in lock per row, whose "solve" spot runs the frame's solve
// with a success display of 1000 ms, and whose "step" spot arms a puzzle step in StepTimer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chapters23/town/shopLock.h"
#include "shell/bag.h"
#include "shell/cryptex.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/loading.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "room_fixture.h"

namespace {

using qv::myData;
using Json = nlohmann::json;

constexpr const char* kDoorSound = "audio/sounds/DOOR_2.WAV";
constexpr int kSharp = 1, kDown = 0;  // the HUD's arrow tables

int stepsFired = 0;

template <int Chapter, const qv::LockFrame& Row>
class StandInLock final : public qv::ShopLock {
public:
    StandInLock() : ShopLock(qv::Twin{Chapter}, Row) {}

private:
    void buildPuzzle(qv::Group& view) override {
        onTap(view, "solve", {200, 100, 60, 60}, [this] {
            solveBegins();
            step(1000, [this] { solveWaitStarts(); });
        });
        onTap(view, "step", {300, 100, 60, 60}, [this] { step(5000, [] { ++stepsFired; }); });
    }
};

struct Row {
    const char* what;
    const char* lock;  // the stand-in's scene name
    int chapter;
    const char* door;
    const char* key;
    const char* visited;
    const char* background;
    double arrowX, arrowY;
    double backX, backY;  // inside the back hotspot
    bool marker;
    const char* opening;
};

const Row kRows[] = {
    {"light sequence two", "lock LS2", 2, "sceneC2R25b_GeneralStoreDoor", "sceneC2R25b_doorLocked", "mapC2R25_town2",
     "images2/closeUps/generalStorePuzzle/C2R25b_GeneralStorePuzzle.jpg", 55, 260, 80, 240, true, qv::kLockTextA},
    {"light sequence three", "lock LS3", 3, "sceneC3R25b_GeneralStoreDoor", "sceneC3R25b_doorLocked",
     "mapC3R25_town2", "images2/closeUps/generalStorePuzzle/C2R25b_GeneralStorePuzzle.jpg", 55, 260, 80, 240, true,
     qv::kLockTextA},
    {"next symbol two", "lock NS2", 2, "sceneC2R25c_MeatMarketDoor", "sceneC2R25c_doorLocked", "mapC2R25_town2",
     "images2/closeUps/meatMarketPuzzle/MeatMarketPuzzle.jpg", 415, 60, 450, 30, true, qv::kLockTextB},
    {"next symbol three", "lock NS3", 3, "sceneC3R25c_MeatMarketDoor", "sceneC3R25c_doorLocked", "mapC3R25_town2",
     "images2/closeUps/meatMarketPuzzle/MeatMarketPuzzle.jpg", 415, 60, 450, 30, true, qv::kLockTextB},
    {"xylophone two", "lock XY2", 2, "sceneC2R26b_toolShopDoor", "sceneC2R26b_doorLocked", "mapC2R26_town3",
     "images2/closeUps/toolShopPuzzle/ToolShopPuzzle.jpg", 55, 260, 80, 240, false, qv::kLockTextA},
    {"xylophone three", "lock XY3", 3, "sceneC3R26b_toolShopDoor", "sceneC3R26b_doorLocked", "mapC3R26_town3",
     "images2/closeUps/toolShopPuzzle/ToolShopPuzzle.jpg", 55, 260, 80, 240, false, qv::kLockTextA},
};

class ShopLockTest : public qv::test::RoomTest {
protected:
    void beforeStart() override {
        auto& reg = runtime->engine().registry();
        reg.add<StandInLock<2, qv::kLightSequenceLock>>("lock LS2");
        reg.add<StandInLock<3, qv::kLightSequenceLock>>("lock LS3");
        reg.add<StandInLock<2, qv::kNextSymbolLock>>("lock NS2");
        reg.add<StandInLock<3, qv::kNextSymbolLock>>("lock NS3");
        reg.add<StandInLock<2, qv::kXylophoneLock>>("lock XY2");
        reg.add<StandInLock<3, qv::kXylophoneLock>>("lock XY3");
    }
    const qv::Picture& backArrow() { return *game->foreground.arrows[kSharp][kDown]; }
    bool lineGreen() const {
        const qv::Color want = qv::infoTextColor(1), is = game->infoLine.main->color;
        return want.r == is.r && want.g == is.g && want.b == is.b;
    }
};

// --- the load and the view -------------------------------------------------------------------

TEST_F(ShopLockTest, EachLoadWritesTheDoorKeyTheStreetAndItselfAndShowsTheFrame) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        act([] { qv::ResetGameCompletely(); });
        qv::Globals.fogOn = 5;
        qv::Globals.GhostsOn = 1;
        goTo(r.lock);
        expectLoadWrote({{r.key, 1}, {r.visited, 1}}, r.lock, 0, 0);
        EXPECT_TRUE(showing(r.background));
        EXPECT_TRUE(backArrow().visible);
        EXPECT_EQ(backArrow().x, r.arrowX);
        EXPECT_EQ(backArrow().y, r.arrowY);
        EXPECT_EQ(backArrow().width, 120);
        EXPECT_EQ(backArrow().height, 120);
        EXPECT_EQ(line(), r.opening);
        EXPECT_TRUE(lineGreen());
        const std::vector<std::string> names = liveNames();
        EXPECT_NE(std::find(names.begin(), names.end(), "back"), names.end());
    }
}

// The load writes its defaults only: a solved door stays open, the flag as it was.
TEST_F(ShopLockTest, TheLoadKeepsWhatTheKeysHold) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        act([] { qv::ResetGameCompletely(); });
        set(r.key, 0);
        set(r.visited, 0);
        goTo(r.lock);
        EXPECT_EQ(onDisk(r.key), Json(0));
        EXPECT_EQ(onDisk(r.visited), Json(0));
    }
}

// --- the back hotspot ------------------------------------------------------------------------

TEST_F(ShopLockTest, TheBackHotspotHighlightsOnTouchAndLeadsToTheDoorSilentlyOnItsEnd) {
    for (const bool cancelled : {false, true}) {
        for (const Row& r : kRows) {
            SCOPED_TRACE(std::string(r.what) + (cancelled ? " cancelled" : " released"));
            act([] { qv::ResetGameCompletely(); });
            goTo(r.lock);
            sounds();
            press(r.backX, r.backY);
            EXPECT_TRUE(anyArrowHighlighted());
            EXPECT_EQ(current(), r.lock);
            if (cancelled) cancel(r.backX, r.backY);
            else release(r.backX, r.backY);
            EXPECT_EQ(markerShown(), r.marker);
            EXPECT_TRUE(sounds().empty()) << "no walk sound";
            step(1000);
            EXPECT_EQ(current(), r.door);
            EXPECT_EQ(onDisk(r.key), Json(1));
        }
    }
}

// The other corner is no way back.
TEST_F(ShopLockTest, OnlyTheRowsCornerLeadsBack) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        goTo(r.lock);
        const double x = r.backX < 240 ? 450 : 30, y = r.backY < 160 ? 290 : 30;
        press(x, y);
        release(x, y);
        step(1000);
        EXPECT_EQ(current(), r.lock);
    }
}

// --- the solve -------------------------------------------------------------------------------

// The back arrow and line go as the success display starts and the back hotspot is dead through
// the display and the wait; 1000 ms after the display the key is 0 on disk, the door sounds and
// the door close-up shows the door open.
TEST_F(ShopLockTest, TheSolveOpensTheDoorAfterItsWait) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        act([] { qv::ResetGameCompletely(); });
        goTo(r.lock);
        tapSpot("solve");
        EXPECT_FALSE(backArrow().visible);
        EXPECT_EQ(line(), "");
        EXPECT_FALSE(live("back"));
        press(r.backX, r.backY);
        release(r.backX, r.backY);
        EXPECT_FALSE(anyArrowHighlighted());
        step(1000);  // the success display ends, the wait begins
        sounds();
        press(r.backX, r.backY);
        release(r.backX, r.backY);
        step(990);
        EXPECT_EQ(current(), r.lock);
        EXPECT_EQ(onDisk(r.key), Json(1));
        EXPECT_TRUE(sounds().empty());
        step(10);
        EXPECT_EQ(onDisk(r.key), Json(0));
        EXPECT_TRUE(played(kDoorSound));
        step(1000);
        EXPECT_EQ(current(), r.door);
        const std::string open = std::string(r.chapter == 2 ? "images2/rooms/C2" : "images3/rooms/C3") +
                                 (r.door + 7) + "b.jpg";
        EXPECT_TRUE(showing(open)) << open;
    }
}

// --- the exit --------------------------------------------------------------------------------

TEST_F(ShopLockTest, LeavingCancelsAndEmptiesThePendingStep) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        stepsFired = 0;
        goTo(r.lock);
        tapSpot("step");
        ASSERT_TRUE(qv::StepTimer.pending());
        press(r.backX, r.backY);
        release(r.backX, r.backY);
        EXPECT_FALSE(qv::StepTimer.pending());
        step(6000);
        EXPECT_EQ(stepsFired, 0);
        EXPECT_EQ(current(), r.door);
    }
}

// --- ways out during the solve wait ----------------------------------------------------------

class ShopLockWithFrontEnd : public ShopLockTest {
public:
    void openNotepad() { act([] { qv::makeClues(); }); }
    void suspend() { act([this] { runtime->platform().raise(qv::SystemEvent::Suspend); }); }

protected:
    bool withFrontEnd() const override { return true; }  // the home button's menu, the resume card
};

// The shell's overlays still lead out during the wait: each one's scene shows, and no door key,
// door sound or change to the door follows; the door stays locked.
TEST_F(ShopLockWithFrontEnd, LeavingDuringTheSolveWaitOpensNothing) {
    using Test = ShopLockWithFrontEnd;
    const struct {
        const char* what;
        std::function<void(Test&)> leave;
        const char* arrives;
        bool backpackFirst = false;  // opened during the success display, its slides take 800 ms
    } ways[] = {
        {"home button",
         [](Test& t) {
             t.press(22, 298);
             t.release(22, 298);
         },
         qv::kSceneMainMenu},
        {"cryptex", [](Test& t) { t.tap(456, 48); },  // its slot, the backpack's first
         qv::kSceneCryptex, true},
        {"notepad map",
         [](Test& t) {
             t.openNotepad();
             t.press(40, 40);
             t.release(40, 40);
         },
         "map2"},
        {"notepad hint",
         [](Test& t) {
             t.openNotepad();
             t.press(40, 280);
             t.release(40, 280);
         },
         "hint2"},
        {"suspend", [](Test& t) { t.suspend(); },
         qv::kSceneResume},
    };
    for (const auto& w : ways) {
        for (const Row& r : kRows) {
            SCOPED_TRACE(std::string(w.what) + " from " + r.what);
            act([] { qv::ResetGameCompletely(); });
            set(qv::kKeyCurrentChapter, 2);
            ASSERT_EQ(game->giveItem(qv::kItemCryptex), "");
            goTo(r.lock);
            tapSpot("solve");
            if (w.backpackFirst) openBackpack();
            // 800 ms into the wait: its end would fall within the cross-fade away, before the
            // lock is removed, so only the exit can stop it.
            step(w.backpackFirst ? 1000 : 1800);
            sounds();
            w.leave(*this);
            step(3000);
            EXPECT_EQ(current(), w.arrives);
            EXPECT_EQ(onDisk(r.key), Json(1)) << "the door counts as locked";
            const std::vector<std::string> s = sounds();
            EXPECT_EQ(std::count(s.begin(), s.end(), kDoorSound), 0);
            EXPECT_FALSE(qv::StepTimer.pending());
        }
    }
}

}  // namespace

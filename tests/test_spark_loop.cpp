// The spark loop of the rooms near a coil: a tick's two halves, one spark picture at a time, the
// first tick at once, the interval of each room, nothing armed while the coil is off, and
// nothing of a left room running on (no tick, no timer in the shared slots, no motor loop).
// Two small rooms of the test's own carry the loop, so the piece is tried apart from any scene.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/room.h"
#include "shell/sparkLoop.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using Names = std::vector<std::string>;

constexpr const char* kNear = "sparkTestNear";  // a 100 ms room on the workshop coil
constexpr const char* kDoor = "sparkTestDoor";  // a 200 ms room on the tower coil
constexpr const char* kPlain = "sparkTestPlain";  // a room with no sparks
constexpr const char* kWorkshopCoil = "C3R19_coilOn";
constexpr const char* kTowerCoil = "C3R27_coilOn";
constexpr const char* kNearStem = "images3/sparks/testNearSparks";
constexpr const char* kDoorStem = "images3/sparks/testDoorSparks";

// A room near a coil: its picture, a floor spot under the whole view and its sparks.
class NearCoil final : public qv::Room {
public:
    NearCoil(const char* coil, qv::SparkSet set) : Room({.fog = 8, .ghosts = 0}), coil_(coil, 0), set_(set) {}
    int floorTaps = 0;

private:
    qv::SavedKey coil_;
    qv::SparkSet set_;
    void build(qv::Group& view) override {
        background(view, "images3/rooms/C3R15_warehouseJustIn.jpg");
        onTap(view, "floor", {0, 0, 480, 320}, [this] { ++floorTaps; });
        sparkLoop(view, set_);
    }
};

class Plain final : public qv::Room {
public:
    Plain() : Room({.fog = 0, .ghosts = 0}) {}

private:
    void build(qv::Group& view) override { background(view, "images2/rooms/C2R15_warehouseJustIn.jpg"); }
};

class SparkLoopTest : public qv::test::FixedSparks<qv::test::RoomTest> {
protected:
    void beforeStart() override {
        auto& reg = runtime->engine().registry();
        reg.add(kNear, [] { return std::make_unique<NearCoil>(kWorkshopCoil, qv::SparkSet{kWorkshopCoil, kNearStem, 100}); });
        reg.add(kDoor, [] { return std::make_unique<NearCoil>(kTowerCoil, qv::SparkSet{kTowerCoil, kDoorStem, 200}); });
        reg.add(kPlain, [] { return std::make_unique<Plain>(); });
    }
    void coil(const char* key, qv::Value v) { set(key, std::move(v)); }
    // Ticks so far: each draws its half first, from 1 to 2.
    int ticks() const {
        int n = 0;
        for (const auto& c : calls) n += c.lo == 1 && c.hi == 2;
        return n;
    }
    // The one spark picture's file name when shown, "" when hidden.
    std::string sparkShown() {
        const auto all = sparkPictures();
        EXPECT_EQ(all.size(), 1u) << "one spark picture at a time";
        if (all.empty() || !all.front()->visible) return "";
        return all.front()->path;
    }
    bool sparkOnTop() { return !view().children().empty() && view().children().back().get() == sparkPictures().front(); }
};

TEST_F(SparkLoopTest, ADrawIsHalfNoSparkHalfOneOfTheTenPictures) {
    struct Case {
        std::vector<int> draws;
        int expected;
        std::vector<std::pair<int, int>> ranges;
    };
    const std::vector<Case> cases{
        {{1}, 0, {{1, 2}}},
        {{2, 1}, 1, {{1, 2}, {1, 10}}},
        {{2, 7}, 7, {{1, 2}, {1, 10}}},
        {{2, 10}, 10, {{1, 2}, {1, 10}}},
    };
    for (const Case& c : cases) {
        draws.assign(c.draws.begin(), c.draws.end());
        calls.clear();
        EXPECT_EQ(qv::sparkDraw(), c.expected);
        ASSERT_EQ(calls.size(), c.ranges.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].lo, c.ranges[i].first);
            EXPECT_EQ(calls[i].hi, c.ranges[i].second);
        }
    }
    EXPECT_EQ(qv::sparkPicture(kNearStem, 4), "images3/sparks/testNearSparks4.png");
}

TEST_F(SparkLoopTest, TheEnginesGeneratorDrawsEveryOutcomeAndNothingElse) {
    qv::useSparkRandom({});
    std::vector<int> seen(qv::kSparkPictures + 1, 0);
    for (int i = 0; i < 2000; ++i) {
        const int k = qv::sparkDraw();
        ASSERT_GE(k, 0);
        ASSERT_LE(k, qv::kSparkPictures);
        ++seen[static_cast<std::size_t>(k)];
    }
    for (int k = 0; k <= qv::kSparkPictures; ++k) EXPECT_GT(seen[static_cast<std::size_t>(k)], 0) << k;
    EXPECT_GT(seen[0], 800);  // about half
    EXPECT_LT(seen[0], 1200);
}

TEST_F(SparkLoopTest, TheFirstTickRunsInCreateAndEachTickShowsOnePictureOnTop) {
    coil(kWorkshopCoil, 1);
    // Tick by tick: the draws, then what shows.
    struct Tick {
        std::vector<int> draws;
        std::string shown;
    };
    const std::vector<Tick> run{
        {{2, 3}, "images3/sparks/testNearSparks3.png"},
        {{1}, ""},
        {{2, 10}, "images3/sparks/testNearSparks10.png"},
        {{2, 10}, "images3/sparks/testNearSparks10.png"},  // drawn twice running: made anew
        {{2, 1}, "images3/sparks/testNearSparks1.png"},
        {{1}, ""},
    };
    draws.assign(run[0].draws.begin(), run[0].draws.end());
    enter(kNear);
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(sparkShown(), run[0].shown);
    EXPECT_TRUE(sparkOnTop());
    const qv::Picture* last = sparkPictures().front();
    for (std::size_t i = 1; i < run.size(); ++i) {
        draws.assign(run[i].draws.begin(), run[i].draws.end());
        step(100);
        EXPECT_EQ(ticks(), static_cast<int>(i + 1)) << i;
        EXPECT_EQ(sparkShown(), run[i].shown) << i;
        EXPECT_TRUE(sparkOnTop()) << i;
        if (!run[i].shown.empty()) {
            EXPECT_NE(sparkPictures().front(), last) << "made anew at tick " << i;
        }
        last = sparkPictures().front();
    }
    EXPECT_TRUE(qv::animationTimer.pending());
}

TEST_F(SparkLoopTest, EachRoomTicksAtItsOwnInterval) {
    struct Case {
        const char* scene;
        const char* key;
        double interval;
    };
    for (const Case& c : {Case{kNear, kWorkshopCoil, 100}, Case{kDoor, kTowerCoil, 200}}) {
        coil(c.key, 1);
        enter(kPlain);
        calls.clear();
        enter(c.scene);
        EXPECT_EQ(ticks(), 1) << c.scene;
        step(c.interval - 1);
        EXPECT_EQ(ticks(), 1) << c.scene;
        step(1);
        EXPECT_EQ(ticks(), 2) << c.scene;
        step(c.interval * 3);
        EXPECT_EQ(ticks(), 5) << c.scene;
    }
}

TEST_F(SparkLoopTest, ACoilNotAtOneArmsNothingAndShowsNoSpark) {
    // Only the whole number 1 turns the sparks on.
    for (const qv::Value& v : {qv::Value(0), qv::Value("1"), qv::Value(2), qv::Value(-1), qv::Value("on")}) {
        enter(kPlain);
        coil(kWorkshopCoil, v);
        calls.clear();
        draws.assign({2, 5, 2, 5, 2, 5});
        enter(kNear);
        EXPECT_EQ(ticks(), 0);
        EXPECT_FALSE(qv::animationTimer.pending());
        step(1000);
        EXPECT_EQ(ticks(), 0);
        ASSERT_EQ(sparkPictures().size(), 1u);
        EXPECT_EQ(sparkPictures().front()->path, "images3/sparks/testNearSparks1.png");  // made, hidden
        EXPECT_FALSE(sparkPictures().front()->visible);
    }
}

TEST_F(SparkLoopTest, NoTickRunsAfterExitAndTheSharedSlotsAreEmpty) {
    coil(kWorkshopCoil, 1);
    enter(kNear);
    step(50);  // a tick is pending
    ASSERT_TRUE(qv::animationTimer.pending());
    // The other slot is never armed by a spark room, but is emptied all the same.
    int otherFired = 0;
    act([&] { qv::animationTimer2 = engine().after(500, [&] { ++otherFired; }); });
    const int before = ticks();
    act([&] { engine().scenes().change(kPlain, qv::Effect::CrossFade, 500); });
    step(0);
    EXPECT_FALSE(qv::animationTimer.pending());
    EXPECT_FALSE(qv::animationTimer2.pending());
    step(2000);
    EXPECT_EQ(ticks(), before);
    EXPECT_EQ(otherFired, 0);
    // Coming back starts a new loop with its own first tick.
    draws.assign({2, 6});
    enter(kNear);
    EXPECT_EQ(ticks(), before + 1);
    EXPECT_EQ(sparkShown(), "images3/sparks/testNearSparks6.png");
}

TEST_F(SparkLoopTest, WalkingToAnotherSparkRoomStopsTheFirstLoopAndStartsTheSecondsOwn) {
    coil(kWorkshopCoil, 1);
    coil(kTowerCoil, 1);
    enter(kNear);
    step(150);
    draws.assign({2, 4});
    calls.clear();
    enter(kDoor);
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(sparkShown(), "images3/sparks/testDoorSparks4.png");
    step(199);
    EXPECT_EQ(ticks(), 1) << "no tick of the first room";
    step(1);
    EXPECT_EQ(ticks(), 2);
}

TEST_F(SparkLoopTest, ACoilTurnedOffElsewhereShowsNoSparkAtTheNextEntry) {
    coil(kWorkshopCoil, 1);
    draws.assign({2, 2});
    enter(kNear);
    EXPECT_NE(sparkShown(), "");
    enter(kPlain);
    coil(kWorkshopCoil, 0);  // the switch in another scene
    calls.clear();
    draws.assign({2, 2, 2, 2});
    enter(kNear);
    step(500);
    EXPECT_EQ(ticks(), 0);
    EXPECT_EQ(sparkShown(), "");
}

TEST_F(SparkLoopTest, TheSparkTakesNoTapsTheyReachTheSpotBeneath) {
    coil(kWorkshopCoil, 1);
    draws.assign({2, 8});
    enter(kNear);
    ASSERT_EQ(sparkShown(), "images3/sparks/testNearSparks8.png");
    auto* room = static_cast<NearCoil*>(engine().scenes().scene(kNear));
    tap(240, 160);
    EXPECT_EQ(room->floorTaps, 1);
}

TEST_F(SparkLoopTest, LeavingStopsTheMotorLoopAndNothingElse) {
    coil(kWorkshopCoil, 1);
    constexpr int kMotorChannel = 7;
    // The channels stopped from now on.
    const auto stopsFrom = [this](std::size_t from) {
        std::vector<int> out;
        const auto& events = audio().events();
        for (std::size_t i = from; i < events.size(); ++i)
            if (events[i].kind == qv::AudioEvent::Kind::Stop) out.push_back(events[i].channel);
        return out;
    };
    enter(kNear);
    qv::motorSound2 = qv::Channel{kMotorChannel};
    std::size_t mark = audio().events().size();
    enter(kPlain);
    EXPECT_EQ(stopsFrom(mark), std::vector<int>{kMotorChannel});
    EXPECT_FALSE(qv::motorSound2.has_value());
    // With no motor loop, leaving stops nothing.
    enter(kNear);
    mark = audio().events().size();
    enter(kPlain);
    EXPECT_EQ(stopsFrom(mark), std::vector<int>{});
}

}  // namespace

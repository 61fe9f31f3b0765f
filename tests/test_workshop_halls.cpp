// The workshop door and its two halls, in chapters two and three: what each load writes, the
// spots of each scene, the padlock's answers to each hand, a padlock without its lock flag, the
// green-lit pictures, the green unit's link, the hall doors' keys read at each tap (chapter
// three's left door, which has no lock, reading 0 or a text), the entrance hall's sparks while
// the workshop coil is on, and door keys holding what the game never writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "chapters23/workshop/rules/workshopDoors.h"
#include "shell/bag.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/sparkLoop.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace scene = qv::scene;
namespace item = qv::item;

constexpr const char* kSnow = "audio/sounds/walk_snow_clip.wav";
constexpr const char* kIndoors = "audio/sounds/insideWalk.wav";
constexpr const char* kCutChain = "audio/sounds/cutChainOpenDoor.wav";
constexpr const char* kRattle = "audio/sounds/trunkClose.wav";
constexpr const char* kLockedDoor = "audio/sounds/lockedDoor.wav";
constexpr const char* kPadLock = "There's a pad lock on the door.";
constexpr const char* kPryBarLine = "The pry bar might break the door. Try using something else to get the lock off.";
constexpr const char* kRefused = "scene change refused: no scene named \"";

// Stands in for the green unit: its back spot returns to the door at once.
class GreenUnit : public qv::Scene {
public:
    void create(qv::Group& view) override {
        qv::Globals.fogOn = 0;
        qv::Globals.GhostsOn = 0;
        auto back = view.hotspot(0, 200, 120, 120, "back");
        back->onTap = [](const qv::Tap&) {
            return qv::Game::current().engine.scenes().change(scene::C3R14_warehouseDoor), true;
        };
    }
    void enter(qv::Group&) override { qv::removePreviousScene(); }
};

class HallsTest : public qv::test::RoomTest {
public:
    // The locks, the rooms behind the halls and the green unit come with other work.
    bool stillToBeBuilt(const std::string& s) const override {
        for (const char* n : {scene::C2R16b_transistor, scene::C2R16c_orbDoor, scene::C3R16c_orbDoor,
                              scene::C2R17_warehouseRm1, scene::C3R17_warehouseRm1, scene::C2R18_warehouseRm2,
                              scene::C3R18_warehouseRm2, scene::C2R19_warehouseWorkArea,
                              scene::C3R19_warehouseWorkArea, scene::pedestalGreen})
            if (s == n) return true;
        return false;
    }
    // The 480 x 320 picture at the bottom of the view.
    std::string backgroundPath() {
        for (const auto& o : view().children())
            if (o->kind() == qv::DisplayObject::Kind::Picture) return static_cast<const qv::Picture&>(*o).path;
        return "";
    }
    int count(const std::vector<std::string>& v, std::string_view s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    bool isRefusal(const std::string& text) {
        for (int i = 1; i <= 10; ++i)
            if (text == qv::refusalText(i)) return true;
        return false;
    }
    void freshGame() {
        goTo(scene::C2R7_livingRoom);
        act([] { qv::ResetGameCompletely(); });
    }
};

// --- what a load writes ----------------------------------------------------------------------

TEST_F(HallsTest, EachLoadWritesItsKeysNamesItselfAndSetsItsAtmosphere) {
    const struct {
        const char* scene;
        Keys keys;  // null: absent
        int fog, ghosts;
    } cases[] = {
        {scene::C2R14_warehouseDoor,
         {{"C2R14_doorLocked", 1}, {"C2R14_doorOpen", 0}, {"mapC2R14_warehouseDoor", 1}, {"C3R14_doorOpen", Json()},
          {"Green_turnedOn", Json()}},
         9, 0},
        {scene::C3R14_warehouseDoor,
         {{"C3R14_doorLocked", 1}, {"C3R14_doorOpen", 0}, {"Green_turnedOn", 0}, {"mapC3R14_warehouseDoor", 1},
          {"C2R14_doorOpen", Json()}},
         8, 0},
        {scene::C2R15_warehouseJustIn, {{"mapC2R15_warehouseJustIn", 1}, {"mapC3R15_warehouseJustIn", Json()}}, 0, 0},
        {scene::C3R15_warehouseJustIn, {{"mapC3R15_warehouseJustIn", 1}, {"C3R19_coilOn", 0}}, 8, 1},
        {scene::C2R16_warehouse2Doors,
         {{"C2R16_doorLeftOpen", 0}, {"C2R16_doorRightOpen", 0}, {"mapC2R16_warehouse2Doors", 1},
          {"C3R16_doorLeftOpen", Json()}},
         0, 0},
        {scene::C3R16_warehouse2Doors,
         {{"C3R16_doorLeftOpen", 1}, {"C3R16_doorRightOpen", 0}, {"mapC3R16_warehouse2Doors", 1},
          {"C2R16_doorLeftOpen", Json()}},
         0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        freshGame();
        qv::Globals.GhostsOn = 1;
        goTo(c.scene);
        expectLoadWrote(c.keys, c.scene, c.fog, c.ghosts);
    }
}

// Defaults never overwrite: an opened door and an opened hall door stay open.
TEST_F(HallsTest, ALoadKeepsWhatIsStored) {
    set("C2R14_doorOpen", 1);
    set("C2R16_doorRightOpen", 1);
    set("C3R16_doorLeftOpen", 0);
    goTo(scene::C2R14_warehouseDoor);
    goTo(scene::C2R16_warehouse2Doors);
    goTo(scene::C3R16_warehouse2Doors);
    EXPECT_EQ(onDisk("C2R14_doorOpen"), 1);
    EXPECT_EQ(onDisk("C2R16_doorRightOpen"), 1);
    EXPECT_EQ(onDisk("C3R16_doorLeftOpen"), 0);
}

// The hotspot tables, bottom to top, and only the way back under an arrow.
TEST_F(HallsTest, EachSceneHasTheSpotsOfItsTable) {
    const struct {
        const char* scene;
        Names spots;
    } cases[] = {
        {scene::C2R14_warehouseDoor, {"the door", "bottom edge"}},
        {scene::C3R14_warehouseDoor, {"the door", "green pedestal unit", "bottom edge"}},
        {scene::C2R15_warehouseJustIn, {"two-door hall", "work area", "bottom edge"}},
        {scene::C3R15_warehouseJustIn, {"two-door hall", "work area", "bottom edge"}},
        {scene::C2R16_warehouse2Doors, {"left door", "right door", "bottom edge"}},
        {scene::C3R16_warehouse2Doors, {"left door", "right door", "bottom edge"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        goTo(c.scene);
        EXPECT_EQ(liveNames(), c.spots);
        EXPECT_EQ(arrowsShown(), 1);
    }
}

// --- the ways out ----------------------------------------------------------------------------

TEST_F(HallsTest, EveryExitWalksWithItsSoundToItsTargetOrIsRefused) {
    const struct {
        const char* from;
        const char* spot;
        const char* to;
        const char* sound;
    } cases[] = {
        {scene::C2R14_warehouseDoor, "bottom edge", scene::C2R12_pathToWarehouse1, kSnow},
        {scene::C3R14_warehouseDoor, "bottom edge", scene::C3R12_pathToWarehouse1, kSnow},
        {scene::C2R15_warehouseJustIn, "bottom edge", scene::C2R14_warehouseDoor, kSnow},
        {scene::C3R15_warehouseJustIn, "bottom edge", scene::C3R14_warehouseDoor, kSnow},
        {scene::C2R15_warehouseJustIn, "two-door hall", scene::C2R16_warehouse2Doors, kIndoors},
        {scene::C3R15_warehouseJustIn, "two-door hall", scene::C3R16_warehouse2Doors, kIndoors},
        {scene::C2R15_warehouseJustIn, "work area", scene::C2R19_warehouseWorkArea, kIndoors},
        {scene::C3R15_warehouseJustIn, "work area", scene::C3R19_warehouseWorkArea, kIndoors},
        {scene::C2R16_warehouse2Doors, "bottom edge", scene::C2R15_warehouseJustIn, kIndoors},
        {scene::C3R16_warehouse2Doors, "bottom edge", scene::C3R15_warehouseJustIn, kIndoors},
        {scene::C3R16_warehouse2Doors, "left door", scene::C3R17_warehouseRm1, kIndoors},  // open from the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " / " + c.spot);
        freshGame();
        goTo(c.from);
        sounds();
        tapSpot(c.spot);
        EXPECT_EQ(count(sounds(), c.sound), 1);
        expectArrivedOrRefused(c.from, c.to);
    }
}

// The way back walks at the end of a touch over it; touch-down only lights the arrow.
TEST_F(HallsTest, TheWayBackLightsItsArrowAndWalksAtTheLift) {
    for (const char* from : {scene::C3R14_warehouseDoor, scene::C2R15_warehouseJustIn, scene::C3R16_warehouse2Doors}) {
        SCOPED_TRACE(from);
        goTo(from);
        press(260, 295);
        EXPECT_TRUE(anyArrowHighlighted());
        step(1000);
        EXPECT_EQ(current(), from);
        release(260, 295);
        EXPECT_TRUE(markerShown());
        step(1000);
        EXPECT_NE(current(), from);
    }
}

// --- the padlock -----------------------------------------------------------------------------

TEST_F(HallsTest, ThePadlockRuleAnswersInItsOrder) {
    using qv::workshop_door::Answer;
    using qv::workshop_door::Hand;
    const struct {
        bool open, padlockOff;
        Hand hand;
        Answer answer;
    } cases[] = {
        {true, false, Hand::BoltCutters, Answer::WalkIn}, {true, true, Hand::Other, Answer::WalkIn},
        {true, false, Hand::Empty, Answer::WalkIn},       {false, true, Hand::BoltCutters, Answer::OpenFree},
        {false, true, Hand::Empty, Answer::OpenFree},     {false, false, Hand::BoltCutters, Answer::Cut},
        {false, false, Hand::PryBar, Answer::PryBar},     {false, false, Hand::Other, Answer::Refuse},
        {false, false, Hand::Empty, Answer::Rattle},
    };
    for (const auto& c : cases) EXPECT_EQ(qv::workshop_door::answer(c.open, c.padlockOff, c.hand), c.answer);
}

// Each hand on the shut door, in each chapter: the sound, the line, the door and the backpack.
TEST_F(HallsTest, EachHandGetsItsAnswerAtThePadlock) {
    const struct {
        const char* hand;  // null: empty
        const char* sound;
        const char* line;  // "wrong": one of the ten refusals
        bool opens;
        bool keptInHand, keptInBackpack;
    } hands[] = {
        {item::boltCutters, kCutChain, "", true, false, false},
        {item::pryBar, nullptr, kPryBarLine, false, true, true},
        {item::axe, nullptr, "wrong", false, false, true},
        {nullptr, kRattle, kPadLock, false, false, false},
    };
    for (const qv::Twin twin : {qv::Twin{2}, qv::Twin{3}}) {
        for (const auto& h : hands) {
            SCOPED_TRACE(std::string(twin.scene("R14_warehouseDoor")) + " / " + (h.hand ? h.hand : "empty hand"));
            freshGame();
            goTo(twin.scene("R14_warehouseDoor"));
            blank();
            if (h.hand) hold(h.hand);
            sounds();
            tapSpot("the door");
            const Names played = sounds();
            if (h.sound) {
                EXPECT_EQ(count(played, h.sound), 1);
            }
            EXPECT_EQ(count(played, kSnow), 0) << "no walk";
            if (std::string_view(h.line) == "wrong") {
                EXPECT_TRUE(isRefusal(line())) << line();
            } else {
                EXPECT_EQ(line(), h.line);
            }
            step(1000);
            EXPECT_EQ(current(), twin.scene("R14_warehouseDoor"));
            EXPECT_EQ(onDisk(twin.key("R14_doorOpen")), h.opens ? 1 : 0);
            EXPECT_EQ(onDisk(twin.key("R14_doorLocked")), 1) << "the lock flag never changes";
            const std::string door = twin.pick<std::string>("images2/rooms/C2R14_warehouseDoor",
                                                            "images3/rooms/C3R14_warehouseDoor");
            EXPECT_EQ(backgroundPath(), door + (h.opens ? "b" : "") + ".jpg");
            if (h.hand) {
                EXPECT_EQ(qv::inHand, h.keptInHand ? h.hand : "blank");
                EXPECT_EQ(held(h.hand), h.keptInBackpack ? 1 : 0);
            }
            // The other chapter's door keeps its padlock.
            EXPECT_EQ(onDisk(twin.pick("C3R14_doorOpen", "C2R14_doorOpen")), Json());
        }
    }
}

// Cut from the open backpack: it closes; the next tap walks in with the snow walk, and a later
// visit shows the open door from the start.
TEST_F(HallsTest, AfterTheCutTheNextTapWalksInAndTheDoorStaysOpen) {
    goTo(scene::C2R14_warehouseDoor);
    select(item::boltCutters);
    tapSpot("the door");
    step(400);
    EXPECT_NE(game->bag.backpackOpen, 1);
    EXPECT_EQ(held(item::boltCutters), 0);
    sounds();
    tapSpot("the door");
    EXPECT_EQ(count(sounds(), kSnow), 1);
    EXPECT_TRUE(markerShown());
    step(1000);
    EXPECT_EQ(current(), scene::C2R15_warehouseJustIn);
    goTo(scene::C2R14_warehouseDoor);
    EXPECT_EQ(backgroundPath(), "images2/rooms/C2R14_warehouseDoorb.jpg");
    hold(item::pryBar);  // whatever the hand holds, the open door leads in
    tapSpot("the door");
    step(1000);
    EXPECT_EQ(current(), scene::C2R15_warehouseJustIn);
}

// A door whose lock flag reads 0 opens at the first tap without an item and leads in at the next;
// only the number 0 takes the padlock off.
TEST_F(HallsTest, ALockFlagOfZeroOpensTheDoorWithoutAnItem) {
    const struct {
        Value locked;
        bool opensFree;
    } cases[] = {{Value(0), true}, {Value("0"), false}, {Value(2), false}, {Value(1), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked.literal());
        freshGame();
        set("C3R14_doorLocked", c.locked);
        goTo(scene::C3R14_warehouseDoor);
        blank();
        sounds();
        tapSpot("the door");
        EXPECT_EQ(count(sounds(), c.opensFree ? kCutChain : kRattle), 1);
        EXPECT_EQ(line(), c.opensFree ? "" : kPadLock);
        EXPECT_EQ(onDisk("C3R14_doorOpen"), c.opensFree ? 1 : 0);
        if (!c.opensFree) continue;
        EXPECT_EQ(backgroundPath(), "images3/rooms/C3R14_warehouseDoorb.jpg");
        tapSpot("the door");
        step(1000);
        EXPECT_EQ(current(), scene::C3R15_warehouseJustIn);
    }
}

// A door-open key holding what the game never writes: open once the cutters are gone (they took
// the padlock off), shut while the backpack still holds them, so they open it as ever.
TEST_F(HallsTest, ADamagedDoorKeyNeverShutsThePlayerOut) {
    for (const bool cuttersHeld : {false, true}) {
        for (const Value& v : {Value("1"), Value(2), Value("open")}) {
            SCOPED_TRACE(v.literal() + (cuttersHeld ? " with the cutters" : " without"));
            freshGame();
            set("C2R14_doorOpen", v);
            if (cuttersHeld) hold(item::boltCutters);
            goTo(scene::C2R14_warehouseDoor);
            EXPECT_EQ(backgroundPath(), cuttersHeld ? "images2/rooms/C2R14_warehouseDoor.jpg"
                                                    : "images2/rooms/C2R14_warehouseDoorb.jpg");
            tapSpot("the door");
            if (cuttersHeld) {
                EXPECT_EQ(onDisk("C2R14_doorOpen"), 1);
                tapSpot("the door");
            }
            step(1000);
            EXPECT_EQ(current(), scene::C2R15_warehouseJustIn);
        }
    }
}

// --- chapter three's green unit --------------------------------------------------------------

TEST_F(HallsTest, TheGreenUnitLightsBothDoorPicturesFromTheNextVisit) {
    const struct {
        Value green;
        int open;
        const char* picture;
    } cases[] = {
        {Value(0), 0, "images3/rooms/C3R14_warehouseDoor.jpg"},
        {Value(0), 1, "images3/rooms/C3R14_warehouseDoorb.jpg"},
        {Value(1), 0, "images3/rooms/C3R14_warehouseDoorGreen.jpg"},
        {Value(1), 1, "images3/rooms/C3R14_warehouseDoorGreenb.jpg"},
        {Value("1"), 0, "images3/rooms/C3R14_warehouseDoor.jpg"},  // only the number 1 lights it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        set("Green_turnedOn", c.green);
        set("C3R14_doorOpen", c.open);
        goTo(scene::C2R14_warehouseDoor);
        EXPECT_EQ(backgroundPath(), "images2/rooms/C2R14_warehouseDoor.jpg") << "chapter two never lights";
        goTo(scene::C3R14_warehouseDoor);
        EXPECT_EQ(backgroundPath(), c.picture);
    }
    // Cut while lit: the green open picture.
    set("Green_turnedOn", 1);
    set("C3R14_doorOpen", 0);
    goTo(scene::C3R14_warehouseDoor);
    hold(item::boltCutters);
    tapSpot("the door");
    EXPECT_EQ(backgroundPath(), "images3/rooms/C3R14_warehouseDoorGreenb.jpg");
}

TEST_F(HallsTest, TheGreenLinkGoesAtOnceInEveryMistAndTheBackSpotReturns) {
    engine().registry().add<GreenUnit>(scene::pedestalGreen);
    for (const int coil : {0, 1}) {
        set("C3R19_coilOn", coil);
        revisit(scene::C3R14_warehouseDoor);
        step(100);
        sounds();
        tapSpot("green pedestal unit");
        EXPECT_EQ(count(sounds(), kSnow), 1);
        EXPECT_EQ(current(), scene::pedestalGreen) << "at once";
        EXPECT_FALSE(engine().scenes().changing()) << "with no effect";
        tapSpot("back");
        step(0);
        EXPECT_EQ(current(), scene::C3R14_warehouseDoor);
    }
}

TEST_F(HallsTest, TheGreenLinkToAUnitNotBuiltIsRefused) {
    goTo(scene::C3R14_warehouseDoor);
    tapSpot("green pedestal unit");
    step(1000);
    EXPECT_EQ(current(), scene::C3R14_warehouseDoor);
    EXPECT_TRUE(saidOnConsole(std::string(kRefused) + scene::pedestalGreen + "\""));
    EXPECT_FALSE(markerShown());
}

// --- the hall doors --------------------------------------------------------------------------

TEST_F(HallsTest, TheHallDoorRuleWalksOnlyThroughAnOpenDoor) {
    using qv::hall_door::Answer;
    EXPECT_EQ(qv::hall_door::answer(true, true), Answer::WalkThrough);
    EXPECT_EQ(qv::hall_door::answer(true, false), Answer::WalkThrough);
    EXPECT_EQ(qv::hall_door::answer(false, true), Answer::ToLock);
    EXPECT_EQ(qv::hall_door::answer(false, false), Answer::Open);
}

// Each door with its key at the tap: shut leads to its lock with the locked-door sound and no
// marker, open walks through with the indoor walk; the open picture follows the key at create.
TEST_F(HallsTest, EachHallDoorGoesToItsLockWhileShutAndThroughOnceOpen) {
    const struct {
        const char* hall;
        const char* spot;
        const char* key;
        const char* picture;
        const char* lock;
        const char* room;
    } doors[] = {
        {scene::C2R16_warehouse2Doors, "left door", "C2R16_doorLeftOpen", "images2/rooms/C2R16_warehouse2DoorsB.jpg",
         scene::C2R16b_transistor, scene::C2R17_warehouseRm1},
        {scene::C2R16_warehouse2Doors, "right door", "C2R16_doorRightOpen", "images2/rooms/C2R16_warehouse2DoorsC.jpg",
         scene::C2R16c_orbDoor, scene::C2R18_warehouseRm2},
        {scene::C3R16_warehouse2Doors, "right door", "C3R16_doorRightOpen", "images3/rooms/C3R16_warehouse2DoorsC.jpg",
         scene::C3R16c_orbDoor, scene::C3R18_warehouseRm2},
    };
    for (const auto& d : doors) {
        for (const Value& v : {Value(0), Value(1), Value("1"), Value(2)}) {
            SCOPED_TRACE(std::string(d.spot) + " of " + d.hall + " at " + v.literal());
            const bool open = v.isNumber() && v == Value(1);
            set(d.key, v);
            revisit(d.hall);
            EXPECT_EQ(showing(d.picture), open);
            sounds();
            tapSpot(d.spot);
            const Names played = sounds();
            EXPECT_EQ(count(played, kLockedDoor), open ? 0 : 1);
            EXPECT_EQ(count(played, kIndoors), open ? 1 : 0);
            if (!open) {
                EXPECT_FALSE(markerShown()) << "a lock is entered without the marker";
            }
            expectArrivedOrRefused(d.hall, open ? d.room : d.lock);
            EXPECT_TRUE(myData.get(d.key) == v) << "the hall never writes a lock's key";
        }
    }
}

// The key is read at the tap: a door its lock opened while the hall shows walks through.
TEST_F(HallsTest, TheDoorKeyIsReadAtTheTap) {
    goTo(scene::C2R16_warehouse2Doors);
    set("C2R16_doorRightOpen", 1);
    sounds();
    tapSpot("right door");
    EXPECT_EQ(count(sounds(), kIndoors), 1);
    expectArrivedOrRefused(scene::C2R16_warehouse2Doors, scene::C2R18_warehouseRm2);
}

// Chapter three's left door has no lock: open from the start, and should its key read anything
// but 1 (the diagnostic screen) it shows shut, swings open at a tap (its key 1 again, saved) and
// walks into room 1 at the next; it never leads to a lock that does not exist.
TEST_F(HallsTest, ChapterThreesLeftDoorOpensAgainWhenItsKeyIsNotOne) {
    constexpr const char* kOpenLeft = "images3/rooms/C3R16_warehouse2DoorsB.jpg";
    goTo(scene::C3R16_warehouse2Doors);
    EXPECT_TRUE(showing(kOpenLeft)) << "open in a new game";
    for (const Value& v : {Value(0), Value("1"), Value("open"), Value(-1)}) {
        SCOPED_TRACE(v.literal());
        set("C3R16_doorLeftOpen", v);
        revisit(scene::C3R16_warehouse2Doors);
        EXPECT_FALSE(showing(kOpenLeft));
        sounds();
        const std::size_t lines = consoleLines.size();
        tapSpot("left door");
        step(1000);
        EXPECT_EQ(current(), scene::C3R16_warehouse2Doors);
        EXPECT_EQ(count(sounds(), kLockedDoor), 0);
        for (std::size_t i = lines; i < consoleLines.size(); ++i)
            EXPECT_FALSE(consoleLines[i].starts_with(kRefused)) << consoleLines[i];
        EXPECT_TRUE(showing(kOpenLeft));
        EXPECT_EQ(onDisk("C3R16_doorLeftOpen"), 1);
        tapSpot("left door");
        expectArrivedOrRefused(scene::C3R16_warehouse2Doors, scene::C3R17_warehouseRm1);
    }
}

// --- the entrance hall's sparks --------------------------------------------------------------

class HallSparksTest : public qv::test::FixedSparks<HallsTest> {
protected:
    std::vector<const qv::Picture*> sparks() { return sparkPictures("images3/sparks/warehouseJustInSparks"); }
};

TEST_F(HallSparksTest, WithTheCoilOnTheSparksStartAtOnceAndStopWhenLeft) {
    set("C3R19_coilOn", 1);
    draws = {2, 4};
    act([] { qv::Game::current().engine.scenes().change(scene::C3R15_warehouseJustIn); });
    step(0);
    ASSERT_EQ(sparks().size(), 1u);
    EXPECT_TRUE(sparks().front()->visible);
    EXPECT_EQ(sparks().front()->path, "images3/sparks/warehouseJustInSparks4.png");
    EXPECT_EQ(drawn(), 2);
    step(100);
    EXPECT_EQ(drawn(), 3) << "every 100 ms";
    EXPECT_FALSE(sparks().front()->visible);
    // The sparks take no taps: the spots beneath still lead on.
    draws = {2, 7, 2, 7, 2, 7};
    tapSpot("two-door hall");
    step(0);
    EXPECT_FALSE(qv::animationTimer.pending()) << "ended with the hall";
    const int atExit = drawn();
    step(1000);
    EXPECT_EQ(current(), scene::C3R16_warehouse2Doors);
    EXPECT_EQ(drawn(), atExit);
}

TEST_F(HallSparksTest, WithTheCoilOffNoSparkEverShows) {
    for (const char* hall : {scene::C3R15_warehouseJustIn, scene::C2R15_warehouseJustIn}) {
        SCOPED_TRACE(hall);
        set("C3R19_coilOn", std::string_view(hall) == scene::C3R15_warehouseJustIn ? 0 : 1);
        draws = {2, 4, 2, 4};
        goTo(hall);
        step(1000);
        EXPECT_EQ(drawn(), 0);
        for (const qv::Picture* p : sparks()) EXPECT_FALSE(p->visible);
        if (std::string_view(hall) == scene::C2R15_warehouseJustIn) {
            EXPECT_TRUE(sparks().empty());
        }
    }
}

// The coil switched off elsewhere between two visits: the next visit shows none.
TEST_F(HallSparksTest, ACoilTurnedOffElsewhereShowsNoSparkAtTheNextEntry) {
    set("C3R19_coilOn", 1);
    goTo(scene::C3R15_warehouseJustIn);
    EXPECT_GT(drawn(), 0);
    goTo(scene::C3R14_warehouseDoor);
    set("C3R19_coilOn", 0);
    const int before = drawn();
    draws = {2, 3, 2, 3};
    goTo(scene::C3R15_warehouseJustIn);
    step(500);
    EXPECT_EQ(drawn(), before);
    for (const qv::Picture* p : sparks()) EXPECT_FALSE(p->visible);
}

}  // namespace

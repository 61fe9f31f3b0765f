// The paths to the workshop and to town in chapters two and three: what each load writes, the
// hotspot tables of both chapters, every way out (into the house and the town and back; to a
// place not built yet it is refused and the player stays), the pry bar taken once, the
// achievement spots over an exit that take the first tap of a visit and then let it through,
// the purple pedestal link in any mist, and the lit picture of the middle stretch to town.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "shell/bag.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/textWindow.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace scene = qv::scene;

constexpr const char* kWalk = "audio/sounds/walk_snow_clip.wav";
constexpr const char* kFound = "You found a hidden achievement!";
constexpr const char* kPryBarLine = "You pick up a pry bar.";
constexpr const char* kPryBarPicture = "images2/closeUps/C2R12_can.jpg";
constexpr const char* kRefused = "scene change refused: no scene named \"";
// Points where an achievement spot lies over the exit beneath it.
constexpr double kWagonX = 18, kWagonY = 190;
constexpr double kSignX = 160, kSignY = 64;

class PathsTest : public qv::test::RoomTest {
public:
    int walks() {
        const std::vector<std::string> paths = audio().takePlayed();
        return static_cast<int>(std::count(paths.begin(), paths.end(), kWalk));
    }
    const qv::Picture* picture(std::string_view prefix) { return qv::test::findPicture(view(), prefix); }
    // After a walk to a place not built yet: still in `from`, said on the console, with no touch
    // marker left behind.
    void expectRefused(const std::string& from, const char* to) {
        step(1000);
        ASSERT_FALSE(engine().registry().has(to)) << to;
        EXPECT_EQ(current(), from);
        EXPECT_TRUE(saidOnConsole(std::string(kRefused) + to + "\"")) << to;
        EXPECT_FALSE(game->foreground.touchMarker->visible) << "the marker stayed in " << from;
    }
    // A tap at a point, and whether it asked for a change of scene.
    bool tapAsksForAChange(double x, double y) {
        const std::uint64_t before = engine().scenes().requests();
        const std::size_t lines = consoleLines.size();
        tap(x, y);
        bool refused = false;
        for (std::size_t i = lines; i < consoleLines.size(); ++i) refused |= consoleLines[i].starts_with(kRefused);
        return refused || engine().scenes().requests() != before;
    }
};

// --- what a load writes ----------------------------------------------------------------------

TEST_F(PathsTest, EachLoadWritesItsFlagNamesItselfAndSetsItsAtmosphere) {
    const struct {
        const char* scene;
        const char* visited;
        int fog, ghosts;
        std::vector<std::pair<const char*, Json>> keys;  // null: absent
    } cases[] = {
        {scene::C2R11_pathFork1, "mapC2R11_pathFork1", 9, 0, {{"C3R11_pathFork1", Json()}}},
        {scene::C3R11_pathFork1, "mapC3R11_pathFork1", 8, 0, {{"mapC2R11_pathFork1", Json()}}},
        {scene::C2R12_pathToWarehouse1, "mapC2R12_pathToWarehouse1", 9, 0, {{"C1R10_prybarInCan", Json()}}},
        {scene::C3R12_pathToWarehouse1, "mapC3R12_pathToWarehouse1", 8, 0, {{"C1R10_prybarInCan", Json()}}},
        {scene::C2R12b_can, "mapC2R12_pathToWarehouse1", 9, 0, {{"C1R10_prybarInCan", 1}}},
        {scene::C2R20_pathFork2, "mapC2R20_pathFork2", 9, 0, {}},
        {scene::C3R20_pathFork2, "mapC3R20_pathFork2", 8, 1, {}},
        {scene::C2R21_pathToTown1, "mapC2R21_pathToTown1", 9, 0, {}},
        {scene::C3R21_pathToTown1, "mapC3R21_pathToTown1", 8, 1, {}},
        {scene::C2R22_pathToTown2, "mapC2R22_pathToTown2", 9, 0, {{"Purple_turnedOn", Json()}}},
        {scene::C3R22_pathToTown2, "mapC3R22_pathToTown2", 8, 1, {{"Purple_turnedOn", 0}}},
        {scene::C2R23_pathToTown3, "mapC2R23_pathToTown3", 9, 0, {}},
        {scene::C3R23_pathToTown3, "mapC3R23_pathToTown3", 8, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        goTo(c.scene);
        EXPECT_EQ(onDisk(c.visited), Json(1));
        EXPECT_EQ(onDisk(qv::kKeyCurrentScene), Json(c.scene)) << "every path and the barrel resume in themselves";
        for (const auto& [key, value] : c.keys) EXPECT_EQ(onDisk(key), value) << key;
        EXPECT_EQ(qv::Globals.fogOn, c.fog);
        EXPECT_EQ(qv::Globals.GhostsOn, c.ghosts);
        EXPECT_EQ(qv::Globals.fogOn == 9 ? 0 : 1, c.scene[6] == '3' ? 1 : 0) << "snow in two, mist in three";
    }
}

// --- the hotspot tables ----------------------------------------------------------------------

TEST_F(PathsTest, EachChapterHasTheSpotsOfItsTableAndNoOthers) {
    const struct {
        const char* scene;
        Names spots;  // bottom to top
    } cases[] = {
        {scene::C2R11_pathFork1, {"bottom edge", "path on the left", "path on the right"}},
        {scene::C3R11_pathFork1, {"bottom edge", "path on the left", "path on the right"}},
        {scene::C2R12_pathToWarehouse1, {"bottom edge", "workshop door", "metal barrel"}},
        {scene::C3R12_pathToWarehouse1, {"bottom edge", "workshop door"}},
        {scene::C2R12b_can, {"back", "pry bar"}},
        {scene::C2R20_pathFork2, {"bottom edge", "left part", "right part"}},
        {scene::C3R20_pathFork2, {"bottom edge", "left part", "right part", "wagon"}},
        {scene::C2R21_pathToTown1, {"bottom edge", "ahead"}},
        {scene::C3R21_pathToTown1, {"bottom edge", "ahead"}},
        {scene::C2R22_pathToTown2, {"bottom edge", "ahead"}},
        {scene::C3R22_pathToTown2, {"bottom edge", "ahead", "pedestal link"}},
        {scene::C2R23_pathToTown3, {"bottom edge", "ahead", "town sign"}},
        {scene::C3R23_pathToTown3, {"bottom edge", "ahead", "town sign"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        goTo(c.scene);
        EXPECT_EQ(liveNames(), c.spots);
    }
}

// Only the way back shows an arrow: the smooth down one on the paths, the sharp one of the
// barrel's back spot.
TEST_F(PathsTest, OnlyTheWayBackShowsAnArrow) {
    for (const char* s : {scene::C2R11_pathFork1, scene::C3R20_pathFork2, scene::C3R22_pathToTown2,
                          scene::C2R23_pathToTown3, scene::C2R12b_can}) {
        SCOPED_TRACE(s);
        goTo(s);
        EXPECT_EQ(arrowsShown(), 1);
    }
}

// --- the ways out ----------------------------------------------------------------------------

TEST_F(PathsTest, EveryExitWalksWithTheSnowWalkToItsTargetOrIsRefused) {
    const struct {
        const char* from;
        const char* spot;
        const char* to;
        bool built = true;  // false: the cave path and the pedestal unit
    } cases[] = {
        {scene::C2R11_pathFork1, "bottom edge", scene::C2R1_frontPorch},
        {scene::C2R11_pathFork1, "path on the left", scene::C2R12_pathToWarehouse1},
        {scene::C2R11_pathFork1, "path on the right", scene::C2R20_pathFork2},
        {scene::C3R11_pathFork1, "bottom edge", scene::C3R1_frontPorch},
        {scene::C3R11_pathFork1, "path on the left", scene::C3R12_pathToWarehouse1},
        {scene::C3R11_pathFork1, "path on the right", scene::C3R20_pathFork2},
        {scene::C2R12_pathToWarehouse1, "bottom edge", scene::C2R11_pathFork1},
        {scene::C2R12_pathToWarehouse1, "workshop door", scene::C2R14_warehouseDoor},
        {scene::C2R12_pathToWarehouse1, "metal barrel", scene::C2R12b_can},
        {scene::C3R12_pathToWarehouse1, "bottom edge", scene::C3R11_pathFork1},
        {scene::C3R12_pathToWarehouse1, "workshop door", scene::C3R14_warehouseDoor},
        {scene::C2R12b_can, "back", scene::C2R12_pathToWarehouse1},
        {scene::C2R20_pathFork2, "bottom edge", scene::C2R11_pathFork1},
        {scene::C2R20_pathFork2, "left part", scene::C2R21_pathToTown1},
        {scene::C2R20_pathFork2, "right part", scene::C2R38_pathToCave1, false},
        {scene::C3R20_pathFork2, "bottom edge", scene::C3R11_pathFork1},
        {scene::C3R20_pathFork2, "left part", scene::C3R21_pathToTown1},
        {scene::C3R20_pathFork2, "right part", scene::C3R38_pathToCave1, false},
        {scene::C2R21_pathToTown1, "bottom edge", scene::C2R20_pathFork2},
        {scene::C2R21_pathToTown1, "ahead", scene::C2R22_pathToTown2},
        {scene::C3R21_pathToTown1, "bottom edge", scene::C3R20_pathFork2},
        {scene::C3R21_pathToTown1, "ahead", scene::C3R22_pathToTown2},
        {scene::C2R22_pathToTown2, "bottom edge", scene::C2R21_pathToTown1},
        {scene::C2R22_pathToTown2, "ahead", scene::C2R23_pathToTown3},
        {scene::C3R22_pathToTown2, "bottom edge", scene::C3R21_pathToTown1},
        {scene::C3R22_pathToTown2, "ahead", scene::C3R23_pathToTown3},
        {scene::C3R22_pathToTown2, "pedestal link", scene::pedestalPurple, false},
        {scene::C2R23_pathToTown3, "bottom edge", scene::C2R22_pathToTown2},
        {scene::C2R23_pathToTown3, "ahead", scene::C2R24_town1},
        {scene::C3R23_pathToTown3, "bottom edge", scene::C3R22_pathToTown2},
        {scene::C3R23_pathToTown3, "ahead", scene::C3R24_town1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " / " + c.spot);
        goTo(c.from);
        audio().takePlayed();
        tapSpot(c.spot);
        EXPECT_EQ(walks(), 1);
        if (c.built) {
            step(1000);
            EXPECT_EQ(current(), c.to);
        } else {
            expectRefused(c.from, c.to);
        }
    }
}

// The last stretch meets the town's first street: ahead lands there, and the street's way back
// lands on the same stretch.
TEST_F(PathsTest, TheLastStretchAndTheTownsFirstStreetLeadToEachOther) {
    for (const auto& [path, town] : {std::pair{scene::C2R23_pathToTown3, scene::C2R24_town1},
                                     std::pair{scene::C3R23_pathToTown3, scene::C3R24_town1}}) {
        SCOPED_TRACE(path);
        goTo(path);
        tapSpot("ahead");
        step(1000);
        ASSERT_EQ(current(), town);
        EXPECT_EQ(myData.get(std::string("map") + (town + 5)), Value(1)) << "the street's visited flag";
        tapSpot("back strip");
        step(1000);
        EXPECT_EQ(current(), path);
    }
}

// The bottom edges are touch exits: the arrow lights on touch-down and the walk comes at the
// end of the touch; a touch that ends elsewhere goes nowhere.
TEST_F(PathsTest, TheWayBackWalksAtTheEndOfATouchOverIt) {
    goTo(scene::C2R21_pathToTown1);
    audio().takePlayed();
    engine().input().press(240, 300);
    step(0);
    bool lit = false;
    for (const auto& row : game->foreground.highlighted)
        for (const auto& a : row) lit |= a->visible;
    EXPECT_TRUE(lit);
    EXPECT_EQ(walks(), 0);
    engine().input().release(240, 300);
    step(0);
    EXPECT_EQ(walks(), 1);
    step(1000);
    EXPECT_EQ(current(), scene::C2R20_pathFork2);

    engine().input().press(240, 300);
    step(0);
    engine().input().move(240, 100);
    engine().input().release(240, 100);
    step(1000);
    EXPECT_EQ(current(), scene::C2R20_pathFork2);
}

// Chapter three's path to the workshop has no barrel: the place where chapter two's stands
// answers nothing, and the barrel's key is never written.
TEST_F(PathsTest, ChapterThreeHasNoBarrel) {
    goTo(scene::C3R12_pathToWarehouse1);
    audio().takePlayed();
    EXPECT_FALSE(tapAsksForAChange(375, 217));
    EXPECT_EQ(walks(), 0);
    EXPECT_EQ(onDisk("C1R10_prybarInCan"), Json());
}

// A selected item stays selected: nothing here takes one.
TEST_F(PathsTest, NoSpotTakesAnItem) {
    goTo(scene::C3R23_pathToTown3);
    hold(qv::item::pryBar);
    tap(100, 60);  // the town sign (signed out)
    EXPECT_EQ(qv::inHand, qv::item::pryBar);
    EXPECT_EQ(line(), "");
}

// --- the pry bar -----------------------------------------------------------------------------

TEST_F(PathsTest, ThePryBarIsTakenOnceAndTheEmptyBarrelTakesNothing) {
    goTo(scene::C2R12b_can);
    ASSERT_TRUE(picture(kPryBarPicture)->visible);
    audio().takePlayed();
    tapSpot("pry bar");
    EXPECT_EQ(held(qv::item::pryBar), 1);
    EXPECT_EQ(onDisk("C1R10_prybarInCan"), Json(0));
    EXPECT_EQ(line(), kPryBarLine);
    const qv::Color yellow = qv::infoTextColor(0), is = game->infoLine.main->color;
    EXPECT_TRUE(yellow.r == is.r && yellow.g == is.g && yellow.b == is.b);
    EXPECT_FALSE(picture(kPryBarPicture)->visible);
    EXPECT_EQ(game->bag.backpackOpen, 1) << "the backpack opens to show it";
    const std::vector<std::string> sounds = audio().takePlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "audio/sounds/itemPickUp.wav"), sounds.end());
    EXPECT_EQ(liveNames(), (Names{"back"}));

    act([] { qv::bagMoveScene(); });
    step(500);
    EXPECT_FALSE(tapAsksForAChange(215, 80));
    EXPECT_EQ(held(qv::item::pryBar), 1);

    // Another visit: the empty barrel, the bar still in the backpack once.
    goTo(scene::C2R12_pathToWarehouse1);
    goTo(scene::C2R12b_can);
    EXPECT_FALSE(picture(kPryBarPicture)->visible);
    EXPECT_EQ(liveNames(), (Names{"back"}));
    EXPECT_EQ(held(qv::item::pryBar), 1);
    EXPECT_EQ(onDisk(qv::kKeyCurrentScene), Json(scene::C2R12b_can));
}

// The barrel records itself: a relaunch's Continue comes back to the close-up.
TEST_F(PathsTest, TheGameResumesInTheBarrelCloseUp) {
    goTo(scene::C2R12_pathToWarehouse1);
    goTo(scene::C2R12b_can);
    quit();
    launch();
    EXPECT_EQ(myData.get(qv::kKeyCurrentScene), Value(scene::C2R12b_can));
}

// --- the achievement spots -------------------------------------------------------------------

struct SpotCase {
    const char* what;
    const char* scene;
    const char* spot;
    const char* id;
    double x, y;       // a point over the exit beneath
    const char* exit;  // the exit's spot
    const char* to;
};
const SpotCase kSpots[] = {
    {"wagon", scene::C3R20_pathFork2, "wagon", "zorvek_wagon", kWagonX, kWagonY, "left part", scene::C3R21_pathToTown1},
    {"town sign two", scene::C2R23_pathToTown3, "town sign", "zorvek_townSign", kSignX, kSignY, "ahead", scene::C2R24_town1},
    {"town sign three", scene::C3R23_pathToTown3, "town sign", "zorvek_townSign", kSignX, kSignY, "ahead", scene::C3R24_town1},
    // The sign hangs askew: a point below the unturned strip's right end lies on the turned one.
    {"turned sign", scene::C2R23_pathToTown3, "town sign", "zorvek_townSign", 175, 86, "ahead", scene::C2R24_town1},
};

class SignedInPaths : public qv::test::SignedIn<PathsTest>, public ::testing::WithParamInterface<SpotCase> {};

// The first tap of a visit over the exit is the spot's: reported, and no walk; the next tap at
// the same place walks through the exit beneath.
TEST_P(SignedInPaths, TheSpotTakesTheFirstTapThenLetsItThrough) {
    const SpotCase& c = GetParam();
    goTo(c.scene);
    audio().takePlayed();
    EXPECT_FALSE(tapAsksForAChange(c.x, c.y));
    EXPECT_TRUE(achieved(c.id));
    EXPECT_EQ(onDisk(c.id), Json(1));
    EXPECT_EQ(line(), kFound);
    EXPECT_EQ(walks(), 0);
    EXPECT_EQ(current(), c.scene);

    EXPECT_TRUE(tapAsksForAChange(c.x, c.y));
    EXPECT_EQ(walks(), 1);
    step(1000);
    EXPECT_EQ(current(), c.to);
}

// Found once, it counts once: on a later visit the spot takes the first tap again but shows
// nothing, and then lets taps through.
TEST_P(SignedInPaths, AFoundAchievementShowsNothingOnALaterVisit) {
    const SpotCase& c = GetParam();
    act([&] {
        myData.set(c.id, 1);
        myData.save();
    });
    goTo(c.scene);
    step(2000);
    audio().takePlayed();
    EXPECT_FALSE(tapAsksForAChange(c.x, c.y));
    EXPECT_FALSE(game->foreground.sparkle);
    EXPECT_EQ(line(), "");
    EXPECT_TRUE(audio().takePlayed().empty());
    EXPECT_TRUE(tapAsksForAChange(c.x, c.y));
}

INSTANTIATE_TEST_SUITE_P(Paths, SignedInPaths, ::testing::ValuesIn(kSpots), qv::test::CaseName());

// Signed out, the spot shows nothing but still takes the first tap of the visit; each visit
// starts it afresh.
TEST_F(PathsTest, SignedOutTheSpotsTurnInertWithoutAWordAndComeBackEachVisit) {
    for (const SpotCase& c : kSpots) {
        SCOPED_TRACE(c.what);
        goTo(c.scene);
        audio().takePlayed();
        EXPECT_FALSE(tapAsksForAChange(c.x, c.y));
        EXPECT_EQ(line(), "");
        EXPECT_EQ(onDisk(c.id), Json());
        EXPECT_TRUE(audio().takePlayed().empty());
        EXPECT_FALSE(RoomTest::live(c.spot));
        EXPECT_TRUE(tapAsksForAChange(c.x, c.y));
        step(1000);
        goTo(scene::C2R11_pathFork1);
        goTo(c.scene);
        EXPECT_TRUE(RoomTest::live(c.spot));
    }
}

// The town sign found in chapter two gives nothing more in chapter three.
TEST_F(SignedInPaths, TheTownSignFoundInChapterTwoCountsOnce) {
    goTo(scene::C2R23_pathToTown3);
    tap(kSignX, kSignY);
    ASSERT_TRUE(achieved("zorvek_townSign"));
    goTo(scene::C3R23_pathToTown3);
    step(2000);
    tap(kSignX, kSignY);
    EXPECT_EQ(line(), "");
    EXPECT_FALSE(game->foreground.sparkle);
}

// --- the purple pedestal link ----------------------------------------------------------------

// A stand-in for the purple unit, so that the change can be watched; its back spot returns to
// the path at once, as the unit's does.
class PurpleUnit : public qv::Scene {
public:
    void create(qv::Group& view) override {
        qv::Globals.fogOn = 0;
        qv::Globals.GhostsOn = 0;
        auto back = view.hotspot(0, 200, 120, 120, "back");
        back->onTap = [](const qv::Tap&) {
            return qv::Game::current().engine.scenes().change(scene::C3R22_pathToTown2), true;
        };
    }
    void enter(qv::Group&) override { qv::removePreviousScene(); }
};

TEST_F(PathsTest, ThePedestalLinkGoesAtOnceInEveryMistAndTheWayBackBringsTheMist) {
    engine().registry().add<PurpleUnit>(scene::pedestalPurple);
    // No coil yet, then each mixture of the three coils.
    const int coils[][3] = {{-1, -1, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 1, 1}};
    for (const auto& k : coils) {
        SCOPED_TRACE(std::to_string(k[0]) + std::to_string(k[1]) + std::to_string(k[2]));
        act([&] {
            const char* names[] = {"C3R19_coilOn", "C3R27_coilOn", "C3R41_coilOn"};
            for (int i = 0; i < 3; ++i)
                if (k[i] >= 0) myData.set(names[i], k[i]);
            myData.save();
        });
        goTo(scene::C3R22_pathToTown2);
        step(100);  // the mixer colours the mist
        audio().takePlayed();
        tapSpot("pedestal link");
        EXPECT_EQ(walks(), 1);
        EXPECT_EQ(current(), scene::pedestalPurple) << "at once";
        EXPECT_FALSE(engine().scenes().changing()) << "with no effect";
        EXPECT_EQ(qv::Globals.fogOn, 0);

        tapSpot("back");
        step(0);
        EXPECT_EQ(current(), scene::C3R22_pathToTown2);
        EXPECT_EQ(qv::Globals.GhostsOn, 1);
        step(100);
        EXPECT_GE(qv::Globals.fogOn, 2) << "the mist is back";
        EXPECT_LE(qv::Globals.fogOn, 8);
    }
}

// Until the unit is built the change is refused with a console line and the player stays, with
// no marker left behind.
TEST_F(PathsTest, ThePedestalLinkToAUnitNotBuiltIsRefused) {
    engine().registry().remove(scene::pedestalPurple);
    goTo(scene::C3R22_pathToTown2);
    audio().takePlayed();
    tapSpot("pedestal link");
    EXPECT_EQ(walks(), 1);
    expectRefused(scene::C3R22_pathToTown2, scene::pedestalPurple);
    EXPECT_TRUE(RoomTest::live("pedestal link"));
}

// --- the lit picture ------------------------------------------------------------------------

// Plain only while the key holds 0; any other value shows the purple-lit picture, chosen at
// create. Chapter two's twin never changes.
TEST_F(PathsTest, TheMiddleStretchIsLitUnlessThePurpleKeyHoldsZero) {
    const struct {
        const char* what;
        Value key;
        bool absent;
        const char* three;
    } cases[] = {
        {"absent", Value(), true, "images3/rooms/C3R22_pathToTown2.jpg"},
        {"zero", Value(0), false, "images3/rooms/C3R22_pathToTown2.jpg"},
        {"one", Value(1), false, "images3/rooms/C3R22_pathToTown2Purple.jpg"},
        {"two", Value(2), false, "images3/rooms/C3R22_pathToTown2Purple.jpg"},
        {"a text", Value("1"), false, "images3/rooms/C3R22_pathToTown2Purple.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        act([&] {
            if (c.absent) qv::ResetGameCompletely();
            else myData.set("Purple_turnedOn", c.key);
            myData.save();
        });
        goTo(scene::C3R22_pathToTown2);
        EXPECT_EQ(picture("images3/rooms/C3R22_pathToTown2")->path, c.three);
        goTo(scene::C2R22_pathToTown2);
        EXPECT_EQ(picture("images2/rooms/")->path, "images2/rooms/C2R22_pathToTown2.jpg");
        EXPECT_EQ(picture("images3/"), nullptr);
    }
}

// Chosen when the view is built: turned on while the player stands there, the picture changes
// only at the next entry.
TEST_F(PathsTest, TheLitPictureIsChosenWhenTheViewIsBuilt) {
    goTo(scene::C3R22_pathToTown2);
    set("Purple_turnedOn", 1);
    step(100);
    EXPECT_EQ(picture("images3/rooms/")->path, "images3/rooms/C3R22_pathToTown2.jpg");
    goTo(scene::C3R21_pathToTown1);
    goTo(scene::C3R22_pathToTown2);
    EXPECT_EQ(picture("images3/rooms/")->path, "images3/rooms/C3R22_pathToTown2Purple.jpg");
}

}  // namespace

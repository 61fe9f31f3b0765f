// The town's three streets and six shop doors, in chapters two and three: what each load
// writes, where each spot leads and on which phase of a touch, the doors' states and their
// keys holding values play never writes, the gesture that changes scene acting on one scene
// only, the spots left usable under the open backpack, and chapter three's doors shut anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "help/map_tiles.h"
#include "shell/bag.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/timers.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::myData;
using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace sc = qv::scene;

constexpr const char* kSnow = "audio/sounds/walk_snow_clip.wav";
constexpr const char* kIndoors = "audio/sounds/insideWalk.wav";
constexpr const char* kLocked = "audio/sounds/lockedDoor.wav";
constexpr const char* kDoor = "audio/sounds/DOOR_2.WAV";
constexpr const char* kCreak = "audio/sounds/CREAKY_1.wav";

// The name of a chapter's scene or key: "sceneC" + digit + rest, "C" + digit + rest, ...
std::string named(const char* prefix, int chapter, const char* rest) {
    return prefix + std::to_string(chapter) + rest;
}

// A shop door as the tests see it.
struct DoorCase {
    const char* place;
    const char* street;
    const char* keyPrefix;  // "sceneC" or "C"
    const char* keyRest;
    int shut, open;
    bool locked;
    double x, y;  // inside the door hotspot
    double backX, backY;
    const char* lock;
    const char* shop;
    bool marker;  // the tap into the shop shows the touch marker
    const char* stray = nullptr;  // the second flag of the street's form it writes, which no map reads
};
const DoorCase kDoors[] = {
    {"R24b_saloonDoor", "R24_town1", "sceneC", "R24b_doorLocked", 1, 0, false, 230, 150, 250, 300, nullptr,
     "R36_saloon", false, "R25_town1"},
    {"R24c_metalShopDoor", "R24_town1", "sceneC", "R24c_doorLocked", 1, 0, false, 240, 150, 250, 300, nullptr,
     "R31_metalShop", false, "R25_town1"},
    {"R25b_GeneralStoreDoor", "R25_town2", "sceneC", "R25b_doorLocked", 1, 0, true, 280, 150, 250, 300,
     "R25b_GeneralStorePuzzle", "R35_generalStore", false},
    {"R25c_MeatMarketDoor", "R25_town2", "sceneC", "R25c_doorLocked", 1, 0, true, 225, 150, 250, 300,
     "R25c_MeatMarketPuzzle", "R32_meatMarket", false},
    {"R26b_toolShopDoor", "R26_town3", "sceneC", "R26b_doorLocked", 1, 0, true, 275, 150, 250, 300,
     "R26b_toolShopPuzzle", "R34_toolShop", false, "R25_town3"},
    {"R26c_undertakerDoor", "R26_town3", "C", "R26c_doorOpen", 0, 1, false, 210, 150, 110, 300, nullptr,
     "R33_undertaker", true},
};

class TownTest : public qv::test::RoomTest {
public:
    // A fresh visit: walk in from somewhere else at once.
    void visit(const std::string& scene) {
        goTo(sc::C1R6_foyer);
        goTo(scene.c_str());
        audio().takePlayed();
        consoleLines.clear();
    }
    // The neighbour not built yet: the field walk. Every other way leads somewhere that exists.
    bool stillToBeBuilt(const std::string& scene) const override {
        for (const char* rest : {"R27_fieldTower1"})
            for (const int ch : {2, 3})
                if (scene == named("sceneC", ch, rest)) return true;
        return false;
    }
};

const char* const kStreets[] = {"R24_town1", "R25_town2", "R26_town3"};

// --- what a load writes ----------------------------------------------------------------------

TEST_F(TownTest, EachLoadWritesItsDefaultsItsStreetsFlagAndNamesItself) {
    for (const int ch : {2, 3}) {
        for (const char* street : kStreets) {
            const std::string s = named("sceneC", ch, street);
            SCOPED_TRACE(s);
            act([] { qv::ResetGameCompletely(); });
            goTo(s.c_str());
            EXPECT_EQ(onDisk(named("mapC", ch, street).c_str()), Json(1));
            EXPECT_EQ(onDisk(qv::kKeyCurrentScene), Json(s));
            EXPECT_EQ(qv::Globals.fogOn == 9, ch == 2);  // chapter three's 8 turns into the coils' colour
            EXPECT_EQ(qv::Globals.GhostsOn, ch == 3 ? 1 : 0);
        }
        for (const DoorCase& d : kDoors) {
            const std::string s = named("sceneC", ch, d.place);
            SCOPED_TRACE(s);
            act([] { qv::ResetGameCompletely(); });
            goTo(s.c_str());
            EXPECT_EQ(onDisk(named(d.keyPrefix, ch, d.keyRest).c_str()), Json(d.shut));
            EXPECT_EQ(onDisk(named("mapC", ch, d.street).c_str()), Json(1));
            EXPECT_EQ(onDisk(qv::kKeyCurrentScene), Json(s));
            EXPECT_EQ(qv::Globals.fogOn == 9, ch == 2);
            EXPECT_EQ(qv::Globals.GhostsOn, ch == 3 ? 1 : 0);
            // Nothing of the other chapter.
            EXPECT_EQ(onDisk(named(d.keyPrefix, 5 - ch, d.keyRest).c_str()), Json());
        }
    }
}

// A door close-up marks its street's tile, the one the chapter's map reads, and puts the marker
// there. The saloon's, the metal shop's and the tool shop's close-ups also write a second flag of
// the street's form at every load, as a save file has always held it; no map reads it, so the
// map still shows the street's tile alone.
TEST_F(TownTest, ADoorCloseUpShowsItsStreetsTileOnTheMap) {
    for (const int ch : {2, 3}) {
        const std::vector<qv::help::MapTile> tiles = qv::help::tilesFor(ch);
        for (const DoorCase& d : kDoors) {
            const std::string s = named("sceneC", ch, d.place);
            SCOPED_TRACE(s);
            act([] { qv::ResetGameCompletely(); });
            goTo(s.c_str());
            const qv::help::MapTile* here = qv::help::currentTile(tiles, s);
            ASSERT_NE(here, nullptr);
            EXPECT_EQ(here->flag, named("mapC", ch, d.street));
            for (const auto& t : tiles)
                EXPECT_EQ(qv::help::visited(myData.get(t.flag)), &t == here) << t.flag;
            for (const char* stray : {"R25_town1", "R25_town3"}) {
                const std::string key = named("mapC", ch, stray);
                const bool written = d.stray && std::string_view(d.stray) == stray;
                EXPECT_EQ(onDisk(key.c_str()), written ? Json(1) : Json()) << key;
                for (const auto& t : tiles) EXPECT_NE(t.flag, key) << "no map reads " << key;
            }
            // A default, like the street's own flag: a value already there stays, and still
            // shows nothing on the map.
            if (d.stray) {
                const std::string key = named("mapC", ch, d.stray);
                set(key.c_str(), 0);
                goTo(qv::scene::C1R6_foyer);
                goTo(s.c_str());
                EXPECT_EQ(onDisk(key.c_str()), Json(0)) << key;
                for (const auto& t : tiles) EXPECT_EQ(qv::help::visited(myData.get(t.flag)), &t == here) << t.flag;
            }
        }
    }
}

// --- the streets -----------------------------------------------------------------------------

// Every way out of a street, in both chapters: the back strip lights its arrow when a touch
// begins and walks on its end; the ahead and door areas light nothing and walk on a tap (street
// 3's door areas on the end of a touch). Each plays the snow walk.
TEST_F(TownTest, EveryStreetExitWalksOnItsOwnGesture) {
    enum Gesture { Touch, Tap };
    const struct {
        int street;
        double x, y;
        const char* to;
        Gesture gesture;
        bool arrow;
    } cases[] = {
        {0, 250, 300, "R23_pathToTown3", Touch, true}, {0, 250, 150, "R25_town2", Tap, false},
        {0, 60, 150, "R24b_saloonDoor", Tap, false},  {0, 440, 150, "R24c_metalShopDoor", Tap, false},
        {1, 250, 300, "R24_town1", Touch, true},       {1, 250, 150, "R26_town3", Tap, false},
        {1, 60, 150, "R25b_GeneralStoreDoor", Tap, false}, {1, 420, 150, "R25c_MeatMarketDoor", Tap, false},
        {2, 250, 300, "R25_town2", Touch, true},       {2, 250, 150, "R27_fieldTower1", Tap, false},
        {2, 70, 150, "R26b_toolShopDoor", Touch, false}, {2, 420, 150, "R26c_undertakerDoor", Touch, false},
    };
    for (const int ch : {2, 3}) {
        for (const auto& c : cases) {
            const std::string from = named("sceneC", ch, kStreets[c.street]), to = named("sceneC", ch, c.to);
            SCOPED_TRACE(from + " to " + to);
            visit(from);
            press(c.x, c.y);
            EXPECT_EQ(anyArrowHighlighted(), c.arrow);
            EXPECT_EQ(current(), from);
            // A touch that wanders off its start is no tap: a tap area stays, a touch area walks.
            move(c.x + 30, c.y);
            release(c.x + 30, c.y);
            step(1000);
            if (c.gesture == Tap) {
                EXPECT_EQ(current(), from);
                EXPECT_TRUE(sounds().empty());
                tap(c.x, c.y);
            }
            EXPECT_TRUE(played(kSnow));
            expectArrivedOrRefused(from, to);
        }
    }
}

// A cancelled touch counts as its end: on a back strip, on a street-3 door area and on a
// locked door it leads away; on a tap area it does nothing.
TEST_F(TownTest, ACancelledTouchActsAsARelease) {
    const struct {
        const char* from;
        double x, y;
        const char* to;  // null: stays
        const char* sound;
    } cases[] = {
        {"R25_town2", 250, 300, "R24_town1", kSnow},
        {"R26_town3", 70, 150, "R26b_toolShopDoor", kSnow},
        {"R26_town3", 420, 150, "R26c_undertakerDoor", kSnow},
        {"R24b_saloonDoor", 250, 300, "R24_town1", kSnow},
        {"R26c_undertakerDoor", 110, 300, "R26_town3", kSnow},
        {"R25b_GeneralStoreDoor", 280, 150, "R25b_GeneralStorePuzzle", kLocked},
        {"R25c_MeatMarketDoor", 225, 150, "R25c_MeatMarketPuzzle", kLocked},
        {"R26b_toolShopDoor", 275, 150, "R26b_toolShopPuzzle", kLocked},
        {"R24_town1", 60, 150, nullptr, nullptr},
        {"R25_town2", 250, 150, nullptr, nullptr},
        {"R24b_saloonDoor", 230, 150, nullptr, nullptr},
    };
    for (const int ch : {2, 3}) {
        for (const auto& c : cases) {
            const std::string from = named("sceneC", ch, c.from);
            SCOPED_TRACE(from);
            visit(from);
            press(c.x, c.y);
            cancel(c.x, c.y);
            if (!c.to) {
                step(1000);
                EXPECT_EQ(current(), from);
                EXPECT_TRUE(sounds().empty());
                continue;
            }
            EXPECT_TRUE(played(c.sound));
            expectArrivedOrRefused(from, named("sceneC", ch, c.to));
        }
    }
}

// No control takes the touch's focus: its end goes to whatever lies under the finger then.
TEST_F(TownTest, ATouchEndingOnAnotherControlIsThatControlsEnd) {
    const struct {
        const char* what;
        const char* from;
        double x1, y1, x2, y2;
        const char* to;  // null: stays
    } cases[] = {
        // Begun on the back strip, ended on a street-3 door area: the door area walks.
        {"back strip to tool-shop door area", "R26_town3", 250, 300, 70, 300, "R26b_toolShopDoor"},
        // Begun on a door area, ended on the back strip: the strip walks back.
        {"undertaker door area to back strip", "R26_town3", 420, 300, 300, 300, "R25_town2"},
        // Ended on a tap area: no tap, nothing happens.
        {"back strip to ahead area", "R25_town2", 250, 300, 250, 150, nullptr},
        {"back strip to saloon door area", "R24_town1", 250, 300, 60, 300, nullptr},
        // A locked door begun and left by the back strip: the strip walks to the street.
        {"locked door to back strip", "R25b_GeneralStoreDoor", 280, 150, 280, 300, "R25_town2"},
        // Begun on the back strip, ended on the locked door: the door goes to its lock.
        {"back strip to locked door", "R26b_toolShopDoor", 250, 300, 275, 150, "R26b_toolShopPuzzle"},
        // Begun on the back strip, ended on a plain door: no tap, nothing happens.
        {"back strip to plain door", "R24c_metalShopDoor", 250, 300, 240, 150, nullptr},
    };
    for (const auto& c : cases) {
        const std::string from = named("sceneC", 2, c.from);
        SCOPED_TRACE(c.what);
        visit(from);
        press(c.x1, c.y1);
        move(c.x2, c.y2);
        release(c.x2, c.y2);
        if (!c.to) {
            step(1000);
            EXPECT_EQ(current(), from);
            continue;
        }
        expectArrivedOrRefused(from, named("sceneC", 2, c.to));
    }
}

// The tap that follows a touch which changed the scene is dropped: it never reaches the spot
// under it in the new scene, with the usual cross-fade or with none.
TEST_F(TownTest, TheTapAfterATouchExitNeverActsInTheNewScene) {
    for (const double speed : {500.0, 0.0}) {
        qv::Globals.transitionSpeed = speed;
        for (const int ch : {2, 3}) {
            // Both doors' back strips end over street 2's Meat Market door area (a tap area).
            for (const char* door : {"R25b_GeneralStoreDoor", "R25c_MeatMarketDoor"}) {
                SCOPED_TRACE(named("sceneC", ch, door) + (speed > 0 ? " with the fade" : " with none"));
                visit(named("sceneC", ch, door));
                tap(375, 300);
                step(1000);
                EXPECT_EQ(current(), named("sceneC", ch, "R25_town2"));
                EXPECT_EQ(sounds(), (std::vector<std::string>{kSnow}));
                // A new tap there is a gesture of the street's own.
                tap(375, 300);
                step(1000);
                EXPECT_EQ(current(), named("sceneC", ch, "R25c_MeatMarketDoor"));
            }
        }
    }
    qv::Globals.transitionSpeed = 500;
}

// --- the doors -------------------------------------------------------------------------------

// A plain door: the first tap plays both door sounds and shows it open, staying; the second
// walks into the shop with the indoor walk (the undertaker's with the marker). After walking away
// and back one tap walks in. An item in hand changes nothing.
TEST_F(TownTest, APlainDoorOpensOnItsFirstTapAndLeadsInOnTheNext) {
    for (const int ch : {2, 3}) {
        for (const DoorCase& d : kDoors) {
            if (d.locked) continue;
            const std::string s = named("sceneC", ch, d.place);
            const std::string open = named("images", ch, "/rooms/C") + std::to_string(ch) + d.place + "b.jpg";
            SCOPED_TRACE(s);
            act([] { qv::ResetGameCompletely(); });
            visit(s);
            hold(qv::item::matches);
            EXPECT_FALSE(showing(open));
            tap(d.x, d.y);
            EXPECT_EQ(sounds(), (std::vector<std::string>{kDoor, kCreak}));
            EXPECT_TRUE(showing(open));
            EXPECT_EQ(onDisk(named(d.keyPrefix, ch, d.keyRest).c_str()), Json(d.open));
            EXPECT_FALSE(markerShown());
            step(1000);
            EXPECT_EQ(current(), s);

            tap(d.x, d.y);
            EXPECT_EQ(sounds(), (std::vector<std::string>{kIndoors}));
            expectArrivedOrRefused(s, named("sceneC", ch, d.shop));

            visit(s);
            EXPECT_TRUE(showing(open));
            tap(d.x, d.y);
            EXPECT_TRUE(played(kIndoors));
            expectArrivedOrRefused(s, named("sceneC", ch, d.shop));
        }
    }
}

// The marker on the way into a shop: the undertaker shows it at the tap, the saloon and the
// metal shop show none (the shops stand in as plain scenes, so the marker stays through the fade).
TEST_F(TownTest, OnlyTheUndertakersDoorShowsTheMarkerOnTheWayIn) {
    for (const DoorCase& d : kDoors) {
        if (d.locked) continue;
        SCOPED_TRACE(d.place);
        const std::string shop = named("sceneC", 2, d.shop);
        engine().registry().add<qv::test::CountingRoom>(shop);
        set(named(d.keyPrefix, 2, d.keyRest).c_str(), d.open);
        visit(named("sceneC", 2, d.place));
        tap(d.x, d.y);
        EXPECT_EQ(markerShown(), d.marker);
        if (d.marker) {
            EXPECT_EQ(game->foreground.touchMarker->x, d.x);
        }
        step(1000);
        EXPECT_EQ(current(), shop);
    }
}

// A locked door: the marker when the touch begins, no arrow; on its end the locked-door sound
// and the lock, every time, while the key is 1; once the lock wrote 0, the open door and the
// indoor walk into the shop. The door close-up never writes the key.
TEST_F(TownTest, ALockedDoorLeadsToItsLockUntilTheLockOpensIt) {
    for (const int ch : {2, 3}) {
        for (const DoorCase& d : kDoors) {
            if (!d.locked) continue;
            const std::string s = named("sceneC", ch, d.place), key = named(d.keyPrefix, ch, d.keyRest);
            const std::string open = named("images", ch, "/rooms/C") + std::to_string(ch) + d.place + "b.jpg";
            SCOPED_TRACE(s);
            for (int round = 0; round < 2; ++round) {
                visit(s);
                EXPECT_FALSE(showing(open));
                press(d.x, d.y);
                EXPECT_TRUE(markerShown());
                EXPECT_FALSE(anyArrowHighlighted());
                EXPECT_TRUE(sounds().empty());
                release(d.x, d.y);
                EXPECT_EQ(sounds(), (std::vector<std::string>{kLocked}));
                expectArrivedOrRefused(s, named("sceneC", ch, d.lock));
                EXPECT_EQ(onDisk(key.c_str()), Json(1));
            }
            set(key.c_str(), 0);  // as the solved lock writes it
            visit(s);
            EXPECT_TRUE(showing(open));
            press(d.x, d.y);
            release(d.x, d.y);
            EXPECT_EQ(sounds(), (std::vector<std::string>{kIndoors}));
            expectArrivedOrRefused(s, named("sceneC", ch, d.shop));
            EXPECT_EQ(onDisk(key.c_str()), Json(0));
        }
    }
}

// A door key holding a value play never writes (the diagnostic screen can write any): the door
// shows shut and leads straight into the shop with the indoor walk, never to a lock, with no
// door sounds, and the key stays as it was.
TEST_F(TownTest, ADoorKeyOfAnotherValueShowsShutAndLeadsIntoTheShop) {
    const Value odd[] = {Value(2), Value(-1), Value(0.5), Value("1"), Value("0"), Value("open")};
    for (const DoorCase& d : kDoors) {
        for (const Value& v : odd) {
            const std::string s = named("sceneC", 2, d.place), key = named(d.keyPrefix, 2, d.keyRest);
            SCOPED_TRACE(s + " holding " + v.toString());
            set(key.c_str(), v);
            visit(s);
            EXPECT_FALSE(showing(std::string("images2/rooms/C2") + d.place + "b.jpg"));
            press(d.x, d.y);  // a quick press and release is a tap too
            release(d.x, d.y);
            EXPECT_EQ(sounds(), (std::vector<std::string>{kIndoors}));
            expectArrivedOrRefused(s, named("sceneC", 2, d.shop));
            EXPECT_EQ(myData.get(key), v);
        }
    }
}

// Chapter three begins with every door shut or locked, whatever chapter two left open.
TEST_F(TownTest, ChapterThreeStartsWithEveryDoorShutOrLocked) {
    for (const DoorCase& d : kDoors) set(named(d.keyPrefix, 2, d.keyRest).c_str(), d.open);
    for (const DoorCase& d : kDoors) {
        const std::string s = named("sceneC", 3, d.place);
        SCOPED_TRACE(s);
        visit(s);
        EXPECT_EQ(onDisk(named(d.keyPrefix, 3, d.keyRest).c_str()), Json(d.shut));
        EXPECT_FALSE(showing(std::string("images3/rooms/C3") + d.place + "b.jpg"));
        const std::string next = named("sceneC", 3, d.locked ? d.lock : d.place);
        press(d.x, d.y);  // a quick press and release is a tap too
        release(d.x, d.y);
        if (d.locked) {
            EXPECT_TRUE(played(kLocked));
            expectArrivedOrRefused(s, next);
        } else {
            EXPECT_EQ(sounds(), (std::vector<std::string>{kDoor, kCreak}));
            step(1000);
            EXPECT_EQ(current(), s);
        }
    }
    for (const DoorCase& d : kDoors) EXPECT_EQ(myData.get(named(d.keyPrefix, 2, d.keyRest)), Value(d.open));
}

// Chapter three's open door covers the screen; chapter two's is an inset over the door.
TEST_F(TownTest, TheOpenDoorIsAnInsetInChapterTwoAndFullScreenInThree) {
    const struct {
        const char* place;
        double x, y, w, h;
    } insets[] = {
        {"R24b_saloonDoor", 233, 168, 110, 270},      {"R24c_metalShopDoor", 244, 160, 120, 300},
        {"R25b_GeneralStoreDoor", 268, 163, 100, 270}, {"R25c_MeatMarketDoor", 241, 163, 104, 314},
        {"R26b_toolShopDoor", 263, 162, 120, 300},    {"R26c_undertakerDoor", 214, 150, 100, 270},
    };
    for (const int ch : {2, 3}) {
        for (const auto& i : insets) {
            visit(named("sceneC", ch, i.place));
            const std::string path = named("images", ch, "/rooms/C") + std::to_string(ch) + i.place + "b.jpg";
            const qv::Picture* p = qv::test::findPicture(view(), path);
            ASSERT_NE(p, nullptr) << path;
            const bool two = ch == 2;
            EXPECT_EQ(p->x, two ? i.x : 240) << path;
            EXPECT_EQ(p->y, two ? i.y : 160) << path;
            EXPECT_EQ(p->width, two ? i.w : 480) << path;
            EXPECT_EQ(p->height, two ? i.h : 320) << path;
            EXPECT_NE(qv::test::findPicture(view(), path.substr(0, path.size() - 5) + ".jpg"), nullptr);
        }
    }
}

// --- over the open backpack and the home button ----------------------------------------------

// With the backpack open and the home button shown, every spot of every town scene still takes
// its gesture somewhere on the screen.
TEST_F(TownTest, EverySpotStaysUsableUnderTheOpenBackpackAndTheHomeButton) {
    const Names street{"back strip", "ahead area", "left door area", "right door area"};
    const Names door{"back strip", "door"};
    for (const int ch : {2, 3}) {
        std::vector<std::pair<std::string, Names>> scenes;
        for (const char* s : kStreets) scenes.emplace_back(named("sceneC", ch, s), street);
        for (const DoorCase& d : kDoors) scenes.emplace_back(named("sceneC", ch, d.place), door);
        for (const auto& [s, names] : scenes) {
            SCOPED_TRACE(s);
            visit(s);
            act([] {
                qv::makeHomeButton("yes");
                qv::slideOutBackpack();
            });
            step(500);
            ASSERT_EQ(game->bag.backpackOpen, 1);
            EXPECT_EQ(liveNames(), names);
            act([] { qv::slideOutBackpack(); });
            step(500);
        }
    }
}

// --- what the town's neighbours offer -------------------------------------------------------

// The chapter-three back porch's pedestal link covers (390, 110, 90, 180): a tap inside walks
// to the orange unit (not built here, so refused), a tap beside it does nothing.
TEST_F(TownTest, TheBackPorchsPedestalLinkCoversItsRectangle) {
    const struct {
        double x, y;
        bool link;
    } cases[] = {{391, 111, true}, {479, 200, true}, {400, 200, true}, {450, 225, true}, {450, 300, false}, {385, 200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        visit(sc::C3R4_backPorch);
        tap(c.x, c.y);
        step(1000);
        EXPECT_EQ(current(), sc::C3R4_backPorch);
        EXPECT_EQ(saidOnConsole("no scene named \"scene_pedestalOrange\""), c.link);
        EXPECT_EQ(played(kSnow), c.link);
    }
}

// --- the run-wide timer slots -----------------------------------------------------------------

// A scene that keeps a pending step in each run-wide slot, the lock's one going on to a town
// street when it fires.
class SlotRoom final : public qv::Room {
public:
    SlotRoom() : Room({}) {}
    inline static int fired = 0;

private:
    void build(qv::Group& view) override {
        background(view, "images2/rooms/C2R24_town1.jpg");
        after(qv::animationTimer, 2000, [] { ++fired; });
        after(qv::animationTimer2, 2000, [] { ++fired; });
        after(qv::StepTimer, 2000, [this] {
            ++fired;
            leaveTo(qv::scene::C2R25_town2);
        });
    }
};

// Leaving the scene cancels each pending timer and empties its slot: none fires later, and the
// change the lock's step would have made never comes.
TEST_F(TownTest, LeavingAScenesCancelsAndEmptiesEveryTimerSlot) {
    engine().registry().add<SlotRoom>("slot room");
    SlotRoom::fired = 0;
    goTo("slot room");
    for (const qv::TimerRef* slot : {&qv::animationTimer, &qv::animationTimer2, &qv::StepTimer})
        EXPECT_TRUE(slot->pending());
    goTo(sc::C2R24_town1);
    for (const qv::TimerRef* slot : {&qv::animationTimer, &qv::animationTimer2, &qv::StepTimer})
        EXPECT_FALSE(slot->pending());
    step(5000);
    EXPECT_EQ(SlotRoom::fired, 0);
    EXPECT_EQ(current(), sc::C2R24_town1);
}

}  // namespace

// The town's tool shop, general store, shelf box and saloon of chapters two and three: what each
// load writes, the hotspots each view offers, the pickups (once a chapter, whatever the hand
// held), the shelf box's four taps, the touch phases of the ways out, the spots that stay usable
// under the open backpack and the home button, the chapter-two piano insets for every value a
// key may be given, both back doors, and the hidden achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chapters23/town/rules/shelfBox.h"
#include "shell/bag.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

using qv::Value;
using Json = nlohmann::json;
using Names = std::vector<std::string>;
namespace scene = qv::scene;
namespace item = qv::item;

constexpr double kBackX = 260, kBackY = 300;
constexpr double kBoxX = 230, kBoxY = 215;
constexpr double kBoxBackX = 70, kBoxBackY = 250;
constexpr double kStripX = 380, kStripY = 150;  // the tool shop's way out
constexpr double kDoorX = 247, kDoorY = 170;    // both saloons' back door
constexpr double kPianoX = 387, kPianoY = 175;
constexpr const char* kBoxOpen = "C2R35b_boxOpen";
constexpr const char* kTubeInBox = "C2R35b_tubeInBox";
constexpr const char* kBoxOpenPicture = "images2/closeUps/C2R35b_generalStoreBoxOpen.jpg";
constexpr const char* kBoxTubePicture = "images2/closeUps/C2R35b_generalStoreBoxTube.png";
constexpr const char* kInsideWalk = "audio/sounds/insideWalk.wav";

class TownShopsTest : public qv::test::RoomTest {
public:
    int played(std::string_view path) {
        const std::vector<std::string> paths = audio().takePlayed();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    // Every neighbour of these shops is built now: a refused change is a fault.
    bool stillToBeBuilt(const std::string& /*scene*/) const override { return false; }
    // Whether a change to `to` was refused since the mark.
    bool refusedSince(const char* to) const {
        const std::string line = std::string("scene change refused: no scene named \"") + to + "\"";
        for (std::size_t i = consoleMark; i < consoleLines.size(); ++i)
            if (consoleLines[i].find(line) != std::string::npos) return true;
        return false;
    }
    std::size_t consoleMark = 0;
    // Whether the walk just begun ends in `to`, refused by nothing on the way.
    bool arrivedIn(const char* to) {
        step(1000);
        return current() == to && !refusedSince(to);
    }
};

// --- what a load writes ----------------------------------------------------------------------

TEST_F(TownShopsTest, EachLoadWritesItsKeysAtOnceAndNamesItself) {
    const struct {
        const char* scene;
        Keys keys;  // null: absent
        int ghosts;
    } cases[] = {
        {scene::C2R34_toolShop, {{"sceneC2R34_wrenchVisible", 1}, {"mapC2R34_toolShop", 1}, {"sceneC3R34_wrenchVisible", Json()}}, 0},
        {scene::C3R34_toolShop, {{"sceneC3R34_wrenchVisible", 1}, {"mapC3R34_toolShop", 1}, {"sceneC2R34_wrenchVisible", Json()}}, 1},
        {scene::C2R35_generalStore, {{"C2R35_axeInStore", 1}, {"mapC2R35_generalStore", 1}, {"C3R35_NoCorn", Json()}}, 0},
        {scene::C3R35_generalStore, {{"C3R35_NoCorn", 0}, {"mapC3R35_generalStore", 1}, {"C2R35_axeInStore", Json()}}, 1},
        {scene::C2R35b_generalStoreBox, {{kBoxOpen, 0}, {kTubeInBox, 1}, {"mapC2R35_generalStore", 1}}, 0},
        {scene::C2R36_saloon,
         {{"C2R36b_scrollOn", 0}, {"C2R36d_DrawerOpen", 0}, {"C2R36d_TubeInDrawer", 1}, {"mapC2R36_saloon", 1},
          {"C3R36_jugOnCounter", Json()}},
         0},
        {scene::C3R36_saloon,
         {{"C3R36_jugOnCounter", 1}, {"C3R36_backDoorOpen", 0}, {"mapC3R36_saloon", 1}, {"C2R36b_scrollOn", Json()}},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        goTo(c.scene);
        expectLoadWrote(c.keys, c.scene, 0, c.ghosts);
    }
}

// Each view offers its hotspot table, bottom to top, the achievement spots on top; the tool
// shop alone shows no arrow.
TEST_F(TownShopsTest, EachViewOffersItsSpotsAndArrows) {
    const struct {
        const char* scene;
        Names spots;
        bool arrow;
    } cases[] = {
        {scene::C2R34_toolShop, {"pipe wrench", "way out", "big nickel"}, false},
        {scene::C3R34_toolShop, {"wrench", "way out", "big nickel"}, false},
        {scene::C2R35_generalStore, {"back strip", "shelf box", "axe", "coffee"}, true},
        {scene::C3R35_generalStore, {"back strip", "corn", "coffee"}, true},
        {scene::C2R35b_generalStoreBox, {"back", "box"}, true},
        {scene::C2R36_saloon, {"back strip", "back door", "piano", "star"}, true},
        {scene::C3R36_saloon, {"back strip", "back door", "moonshine jug", "piano", "star", "little chalk board"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        revisit(c.scene);
        EXPECT_EQ(liveNames(), c.spots);
        EXPECT_EQ(arrowsShown() > 0, c.arrow);
    }
}

// --- pickups ---------------------------------------------------------------------------------

struct PickupCase {
    const char* scene;
    double x, y;
    const char* item;
    const char* key;
    int taken;
    const char* line;          // empty: the axe comes without a word
    const char* picture;       // hidden once taken
};
const PickupCase kPickups[] = {
    {scene::C2R34_toolShop, 139, 114, item::pipeWrench, "sceneC2R34_wrenchVisible", 0, "You pick up a pipe wrench.",
     "images2/rooms/C2R34b_wrench.png"},
    {scene::C3R34_toolShop, 139, 114, item::wrench, "sceneC3R34_wrenchVisible", 0, "You pick up a wrench.",
     "images3/rooms/C3R34b_wrench.png"},
    {scene::C2R35_generalStore, 215, 245, item::axe, "C2R35_axeInStore", 0, "", "images2/rooms/C2R35_axe.jpg"},
    {scene::C3R35_generalStore, 60, 230, item::corn, "C3R35_NoCorn", 1, "You found some corn.",
     "images3/rooms/C3R35_generalStore.jpg"},
    {scene::C3R36_saloon, 150, 145, item::moonshineJug, "C3R36_jugOnCounter", 0, "You find an old moonshine jug.",
     "images3/rooms/C3R36_saloonC.jpg"},
};

// Taken with another item in hand exactly as with an empty one: the hand is empty afterwards,
// the backpack opens with the pickup sound, the line (none for the axe) shows; a second tap in
// the visit or on a later one gives nothing, and the picture stays hidden.
TEST_F(TownShopsTest, EachItemIsTakenOnceWhateverTheHandHeld) {
    for (const PickupCase& c : kPickups) {
        SCOPED_TRACE(c.scene);
        act([] { qv::ResetGameCompletely(); });
        revisit(c.scene);
        EXPECT_TRUE(showing(c.picture));
        hold(item::matches);
        audio().takePlayed();
        tap(c.x, c.y);
        EXPECT_EQ(held(c.item), 1);
        EXPECT_EQ(onDisk(c.key), Json(c.taken));
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(qv::inHand, qv::kItemBlank);
        EXPECT_EQ(played("audio/sounds/itemPickUp.wav"), 1);
        step(400);
        EXPECT_EQ(game->bag.backpackOpen, 1);
        EXPECT_FALSE(showing(c.picture));
        tap(c.x, c.y);
        revisit(c.scene);
        EXPECT_FALSE(showing(c.picture));
        tap(c.x, c.y);
        EXPECT_EQ(held(c.item), 1);
        EXPECT_EQ(current(), c.scene);
    }
}

// The corn's shelf shows empty once taken, at once and on later visits.
TEST_F(TownShopsTest, TheCornLeavesTheShelfEmpty) {
    goTo(scene::C3R35_generalStore);
    EXPECT_FALSE(showing("images3/rooms/C3R35_generalStoreNoCorn.jpg"));
    tap(60, 230);
    EXPECT_TRUE(showing("images3/rooms/C3R35_generalStoreNoCorn.jpg"));
    EXPECT_FALSE(showing("images3/rooms/C3R35_generalStore.jpg"));
    revisit(scene::C3R35_generalStore);
    EXPECT_TRUE(showing("images3/rooms/C3R35_generalStoreNoCorn.jpg"));
    EXPECT_FALSE(showing("images3/rooms/C3R35_generalStore.jpg"));
}

// Chapter three offers its own item whatever chapter two did with its twin; the tool shop
// gives "wrench", never "pipe wrench", and neither chapter has the other's item.
TEST_F(TownShopsTest, ChapterThreeOffersItsItemAgainWhateverChapterTwoDid) {
    for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{
             {"sceneC2R34_wrenchVisible", 0}, {"C2R35_axeInStore", 0}, {kTubeInBox, 0}, {kBoxOpen, 1}})
        set(key, value);
    for (const PickupCase& c : kPickups) {
        if (std::string_view(c.scene).starts_with("sceneC2")) continue;
        SCOPED_TRACE(c.scene);
        revisit(c.scene);
        EXPECT_TRUE(showing(c.picture));
        tap(c.x, c.y);
        EXPECT_EQ(held(c.item), 1);
    }
    EXPECT_EQ(held(item::pipeWrench), 0);
    EXPECT_EQ(held(item::axe), 0);
    EXPECT_EQ(held(item::blueTube), 0);
    // Chapter three's store has no shelf box and no axe.
    revisit(scene::C3R35_generalStore);
    tap(320, 85);
    tap(215, 245);
    step(1000);
    EXPECT_EQ(current(), scene::C3R35_generalStore);
    EXPECT_EQ(held(item::axe), 0);
}

// A key holding a value the game never writes shows the item while the backpack lacks it, so
// it is never lost, and gives nothing twice once the backpack holds it.
TEST_F(TownShopsTest, ADamagedPickupKeyNeverLosesTheItem) {
    for (const PickupCase& c : kPickups) {
        for (const Value& damaged : {Value(7), Value("1"), Value(0.5)}) {
            SCOPED_TRACE(std::string(c.scene) + " " + damaged.literal());
            act([] { qv::ResetGameCompletely(); });
            set(c.key, damaged);
            revisit(c.scene);
            EXPECT_TRUE(showing(c.picture));
            tap(c.x, c.y);
            EXPECT_EQ(held(c.item), 1);
            EXPECT_EQ(onDisk(c.key), Json(c.taken));
            set(c.key, damaged);
            revisit(c.scene);
            EXPECT_FALSE(showing(c.picture));
            tap(c.x, c.y);
            EXPECT_EQ(held(c.item), 1);
        }
    }
}

// --- the shelf box ---------------------------------------------------------------------------

TEST(ShelfBoxRules, TheFirstRuleThatHoldsDecides) {
    using qv::shelfbox::Tap;
    EXPECT_EQ(qv::shelfbox::onTap(true, true), Tap::Open);
    EXPECT_EQ(qv::shelfbox::onTap(true, false), Tap::Open);
    EXPECT_EQ(qv::shelfbox::onTap(false, true), Tap::TakeTube);
    EXPECT_EQ(qv::shelfbox::onTap(false, false), Tap::Shut);
}

// Tap 1 opens it with the tube in view, tap 2 takes the tube, tap 3 shuts it, tap 4 opens it
// empty; each step's pictures, keys, sounds and line agree, and left open it shows open again.
TEST_F(TownShopsTest, TheShelfBoxsFourTaps) {
    goTo(scene::C2R35b_generalStoreBox);
    EXPECT_FALSE(showing(kBoxOpenPicture));
    EXPECT_FALSE(showing(kBoxTubePicture));
    const struct {
        int open, tube;
        bool openShown, tubeShown;
        const char* sound;
        const char* line;
        int tubes;
    } taps[] = {
        {1, 1, true, true, "audio/sounds/trunkOpen.wav", "", 0},
        {1, 0, true, false, "audio/sounds/itemPickUp.wav", "You find the blue vacuum tube.", 1},
        {0, 0, false, false, "audio/sounds/trunkClose.wav", "", 1},
        {1, 0, true, false, "audio/sounds/trunkOpen.wav", "", 1},
    };
    int n = 0;
    for (const auto& t : taps) {
        SCOPED_TRACE("tap " + std::to_string(++n));
        act([] { qv::setInfoText(""); });
        audio().takePlayed();
        if (game->bag.backpackOpen) {  // the pickup opened it: put it away as a player would
            act([] { qv::slideOutBackpack(); });
            step(400);
        }
        audio().takePlayed();
        tap(kBoxX, kBoxY);
        EXPECT_EQ(onDisk(kBoxOpen), Json(t.open));
        EXPECT_EQ(onDisk(kTubeInBox), Json(t.tube));
        EXPECT_EQ(showing(kBoxOpenPicture), t.openShown);
        EXPECT_EQ(showing(kBoxTubePicture), t.tubeShown);
        EXPECT_EQ(played(t.sound), 1);
        EXPECT_EQ(line(), t.line);
        EXPECT_EQ(held(item::blueTube), t.tubes);
    }
    goTo(scene::C2R35_generalStore);
    goTo(scene::C2R35b_generalStoreBox);
    EXPECT_TRUE(showing(kBoxOpenPicture));
    EXPECT_FALSE(showing(kBoxTubePicture));
}

// Left open with the tube still inside, the box shows both on the way back in; the back spot
// walks to the store on release with the indoor walk.
TEST_F(TownShopsTest, TheShelfBoxKeepsItsStateAndLeadsBack) {
    goTo(scene::C2R35b_generalStoreBox);
    tap(kBoxX, kBoxY);
    press(kBoxBackX, kBoxBackY);
    EXPECT_TRUE(anyArrowHighlighted());
    EXPECT_EQ(current(), scene::C2R35b_generalStoreBox);
    audio().takePlayed();
    release(kBoxBackX, kBoxBackY);
    EXPECT_EQ(played(kInsideWalk), 1);
    step(1000);
    EXPECT_EQ(current(), scene::C2R35_generalStore);
    EXPECT_EQ(onDisk(qv::kKeyCurrentScene), Json(scene::C2R35_generalStore));
    tap(320, 85);
    step(1000);
    ASSERT_EQ(current(), scene::C2R35b_generalStoreBox);
    EXPECT_TRUE(showing(kBoxOpenPicture));
    EXPECT_TRUE(showing(kBoxTubePicture));
}

// --- touch phases ------------------------------------------------------------------------------

// The tool shop's strip: the touch's beginning shows the marker and stays; its end (or a
// cancel) over the strip leaves with no walk sound; a touch that began on it and ends
// elsewhere does nothing there; then street 3.
TEST_F(TownShopsTest, TheToolShopsStripLeavesOnTheEndOfATouchWithoutAWalk) {
    for (const bool cancelled : {false, true}) {
        for (const char* shop : {scene::C2R34_toolShop, scene::C3R34_toolShop}) {
            SCOPED_TRACE(std::string(shop) + (cancelled ? " cancelled" : " ended"));
            revisit(shop);
            audio().takePlayed();
            press(kStripX, kStripY);
            EXPECT_TRUE(markerShown());
            EXPECT_FALSE(anyArrowHighlighted());
            step(600);
            EXPECT_EQ(current(), shop);
            engine().input().move(200, 200);
            step(0);
            release(200, 200);
            step(1000);
            EXPECT_EQ(current(), shop);
            press(kStripX, kStripY);
            if (cancelled) cancel(kStripX + 20, kStripY);
            else release(kStripX + 20, kStripY);
            EXPECT_EQ(played(kInsideWalk), 0);
            expectArrivedOrRefused(shop, shop == scene::C2R34_toolShop ? scene::C2R26_town3 : scene::C3R26_town3);
        }
    }
}

// The back strips light their arrow when the touch begins and walk, with the indoor walk, when
// it ends or is cancelled, into the streets, the box and the piano's close-up.
TEST_F(TownShopsTest, TheWaysOutWalkAtTheEndOfATouch) {
    const struct {
        const char* from;
        double x, y;
        const char* to;
        bool tap;  // a tap exit rather than a touch exit
    } cases[] = {
        {scene::C2R35_generalStore, kBackX, kBackY, scene::C2R25_town2, false},
        {scene::C3R35_generalStore, kBackX, kBackY, scene::C3R25_town2, false},
        {scene::C2R36_saloon, kBackX, kBackY, scene::C2R24_town1, false},
        {scene::C3R36_saloon, kBackX, kBackY, scene::C3R24_town1, false},
        {scene::C2R35_generalStore, 320, 85, scene::C2R35b_generalStoreBox, true},
        {scene::C2R36_saloon, kPianoX, kPianoY, scene::C2R36b_piano, true},
    };
    for (const bool cancelled : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.from) + " to " + c.to + (cancelled ? " cancelled" : ""));
            revisit(c.from);
            audio().takePlayed();
            if (c.tap) {
                if (cancelled) continue;
                tap(c.x, c.y);
            } else {
                press(c.x, c.y);
                EXPECT_TRUE(anyArrowHighlighted());
                EXPECT_EQ(played(kInsideWalk), 0);
                if (cancelled) cancel(c.x, c.y);
                else release(c.x, c.y);
            }
            EXPECT_EQ(played(kInsideWalk), 1);
            expectArrivedOrRefused(c.from, c.to);
        }
    }
}

// --- the backpack and the home button ---------------------------------------------------------

// With the backpack open (its strip down the right edge) every spot of every view still takes a
// tap somewhere, and a tap there acts on the spot, not on what lies over the rest of it; the
// home button's corner leaves the back spots usable as well.
TEST_F(TownShopsTest, SpotsStayUsableUnderTheOpenBackpackAndTheHomeButton) {
    const struct {
        const char* scene;
        const char* spot;
        std::function<bool(TownShopsTest&)> acted;
    } cases[] = {
        {scene::C2R34_toolShop, "way out", [](TownShopsTest& t) { return t.arrivedIn(scene::C2R26_town3); }},
        {scene::C2R35_generalStore, "coffee", [](TownShopsTest& t) { return !t.live("coffee"); }},
        {scene::C3R35_generalStore, "coffee", [](TownShopsTest& t) { return !t.live("coffee"); }},
        {scene::C2R36_saloon, "piano", [](TownShopsTest& t) { return t.played(kInsideWalk) == 1; }},
        {scene::C3R36_saloon, "piano",
         [](TownShopsTest& t) { return t.line() == "There's no time to play with the piano."; }},
        {scene::C2R35b_generalStoreBox, "back", [](TownShopsTest& t) { return t.played(kInsideWalk) == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.spot);
        act([] { qv::ResetGameCompletely(); });
        ASSERT_EQ(game->giveItem(item::matches), "");
        revisit(c.scene);
        openBackpack();
        for (const std::string& name : liveNames()) EXPECT_TRUE(live(name)) << name;
        const auto spot = engine().input().liveTapSpot(c.spot);
        ASSERT_TRUE(spot);
        EXPECT_LT(spot->centre.x, 432) << "under the backpack's strip";
        audio().takePlayed();
        consoleMark = consoleLines.size();
        tap(spot->centre.x, spot->centre.y);
        EXPECT_TRUE(c.acted(*this));
        step(1000);
    }
}

// --- the chapter-two saloon's piano insets ------------------------------------------------------

// Every value the diagnostic screen may write into the piano's keys: the insets show only for
// the exact number 1 (and the tube's inset, the empty drawer's, only for anything but 1).
TEST_F(TownShopsTest, ThePianoInsetsReadThePianosKeysExactly) {
    const std::vector<Value> values = {Value(0), Value(1), Value(2), Value(-1), Value(0.5), Value("1"), Value("yes"),
                                       Value("")};
    const auto isOne = [](const Value& v) { return v.isNumber() && v == Value(1); };
    for (const Value& scroll : values) {
        SCOPED_TRACE("scroll " + scroll.literal());
        set(qv::key::C2R36b_scrollOn, scroll);
        revisit(scene::C2R36_saloon);
        EXPECT_EQ(showing("images2/extraStuff/C2R36_saloonScroll.jpg"), isOne(scroll));
    }
    for (const Value& drawer : values) {
        for (const Value& tube : values) {
            SCOPED_TRACE("drawer " + drawer.literal() + ", tube " + tube.literal());
            set(qv::key::C2R36d_DrawerOpen, drawer);
            set(qv::key::C2R36d_TubeInDrawer, tube);
            revisit(scene::C2R36_saloon);
            EXPECT_EQ(showing("images2/extraStuff/C2R36_saloonDrawer.jpg"), isOne(drawer) && !isOne(tube));
            EXPECT_EQ(showing("images2/extraStuff/C2R36_saloonTube.jpg"), isOne(drawer) && isOne(tube));
            // The saloon never changes them.
            EXPECT_EQ(qv::myData.get(qv::key::C2R36d_DrawerOpen), drawer);
            EXPECT_EQ(qv::myData.get(qv::key::C2R36d_TubeInDrawer), tube);
        }
    }
}

// The insets in play order: none, the scroll, the drawer with the tube, the empty drawer.
TEST_F(TownShopsTest, ThePianoInsetsFollowThePlay) {
    const struct {
        const char* what;
        int scroll, drawer, tube;
        bool scrollShown, tubeShown, emptyShown;
    } steps[] = {
        {"nothing done", 0, 0, 1, false, false, false},
        {"scroll placed", 1, 0, 1, true, false, false},
        {"drawer opened", 1, 1, 1, true, true, false},
        {"tube taken", 1, 1, 0, true, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        set(qv::key::C2R36b_scrollOn, s.scroll);
        set(qv::key::C2R36d_DrawerOpen, s.drawer);
        set(qv::key::C2R36d_TubeInDrawer, s.tube);
        revisit(scene::C2R36_saloon);
        EXPECT_EQ(showing("images2/extraStuff/C2R36_saloonScroll.jpg"), s.scrollShown);
        EXPECT_EQ(showing("images2/extraStuff/C2R36_saloonTube.jpg"), s.tubeShown);
        EXPECT_EQ(showing("images2/extraStuff/C2R36_saloonDrawer.jpg"), s.emptyShown);
    }
}

// --- the back doors --------------------------------------------------------------------------

// Chapter two's back door never opens: every tap, whatever the hand holds, the locked-door sound
// and the same line, and the player stays.
TEST_F(TownShopsTest, ChapterTwosBackDoorNeverOpens) {
    goTo(scene::C2R36_saloon);
    for (const char* hand : {qv::kItemBlank, item::axe}) {
        SCOPED_TRACE(hand);
        if (std::string_view(hand) != qv::kItemBlank) hold(hand);
        for (int i = 0; i < 2; ++i) {
            audio().takePlayed();
            act([] { qv::setInfoText(""); });
            tap(kDoorX, kDoorY);
            EXPECT_EQ(played("audio/sounds/lockedDoor.wav"), 1);
            EXPECT_EQ(line(), "That door is locked.");
            step(1000);
            EXPECT_EQ(current(), scene::C2R36_saloon);
        }
    }
}

// Chapter three's: the first tap opens it with both door sounds and stays; the next walks to
// the yard; on a later visit it is drawn open and one tap goes.
TEST_F(TownShopsTest, ChapterThreesBackDoorOpensThenLeadsToTheYard) {
    constexpr const char* kOpen = "images3/rooms/C3R36_saloonB.jpg";
    goTo(scene::C3R36_saloon);
    EXPECT_FALSE(showing(kOpen));
    hold(item::axe);
    audio().takePlayed();
    tap(kDoorX, kDoorY);
    const std::vector<std::string> sounds = audio().takePlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/sounds/CREAKY_1.wav"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audio/sounds/DOOR_2.WAV"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kInsideWalk), 0);
    EXPECT_EQ(onDisk("C3R36_backDoorOpen"), Json(1));
    EXPECT_TRUE(showing(kOpen));
    step(1000);
    EXPECT_EQ(current(), scene::C3R36_saloon);
    tap(kDoorX, kDoorY);
    EXPECT_EQ(played(kInsideWalk), 1);
    expectArrivedOrRefused(scene::C3R36_saloon, scene::C3R37_behindSaloon);

    revisit(scene::C3R36_saloon);
    EXPECT_TRUE(showing(kOpen));
    audio().takePlayed();
    tap(kDoorX, kDoorY);
    EXPECT_EQ(played("audio/sounds/CREAKY_1.wav"), 0);
    expectArrivedOrRefused(scene::C3R36_saloon, scene::C3R37_behindSaloon);
}

// --- hidden achievements -----------------------------------------------------------------------

struct AchievementCase {
    const char* scene;
    const char* spot;
    const char* id;
};
const AchievementCase kAchievements[] = {
    {scene::C2R34_toolShop, "big nickel", "zorvek_bigNickel"},
    {scene::C3R34_toolShop, "big nickel", "zorvek_bigNickel"},
    {scene::C2R35_generalStore, "coffee", "zorvek_coffee"},
    {scene::C3R35_generalStore, "coffee", "zorvek_coffee"},
    {scene::C2R36_saloon, "star", "zorvek_star"},
    {scene::C3R36_saloon, "star", "zorvek_star"},
    {scene::C3R36_saloon, "little chalk board", "zorvek_littleChalkBoard"},
};

// Not signed in: nothing happens and the spot stays dead until the scene is entered again.
TEST_F(TownShopsTest, AnAchievementSpotTappedWhileNotSignedInDoesNothingThenRests) {
    for (const auto& c : kAchievements) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.spot);
        revisit(c.scene);
        audio().takePlayed();
        tapSpot(c.spot);
        EXPECT_EQ(onDisk(c.id), Json());
        EXPECT_EQ(played("audio/sounds/itemPickUp2.wav"), 0);
        EXPECT_FALSE(live(c.spot));
        revisit(c.scene);
        EXPECT_TRUE(live(c.spot));
    }
}

// Signed in: the first find, in either chapter, counts once; its twin then does nothing.
TEST_F(TownShopsTest, AnAchievementIsFoundOnceInEitherChapter) {
    signIn();
    for (const auto& c : kAchievements) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.spot);
        revisit(c.scene);
        audio().takePlayed();
        const bool first = onDisk(c.id).is_null();
        tapSpot(c.spot);
        EXPECT_EQ(onDisk(c.id), Json(1));
        EXPECT_EQ(played("audio/sounds/itemPickUp2.wav"), first ? 1 : 0);
        if (first) {
            EXPECT_EQ(line(), "You found a hidden achievement!");
        }
        EXPECT_FALSE(live(c.spot));
        EXPECT_EQ(runtime->platform().gameService().achieved(c.id), true);
    }
}

}  // namespace

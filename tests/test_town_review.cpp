// The town's shops, checked across all of them: every pickup spot stops once its item is taken
// (at once, and on every later visit), so a later tap reaches nothing; and every shop's way back
// carries one name, "back strip", the word the H overlay and `tapspot` show. A locked door's
// touch marker, shown where the touch began, never stays behind on a door that is still shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"
#include "room_fixture.h"

namespace {

namespace scene = qv::scene;

class TownReviewTest : public qv::test::RoomTest {
public:
};

// Each pickup spot takes its item once; then it stops, and it is made stopped again whenever the
// shop is entered with the item gone, whatever the hand holds.
TEST_F(TownReviewTest, APickupSpotStopsOnceItsItemIsTaken) {
    const struct {
        const char* scene;
        const char* spot;
        const char* item;
    } cases[] = {
        {scene::C2R31_metalShop, "bolt cutters", qv::item::boltCutters},
        {scene::C3R31_metalShop, "bolt cutters", qv::item::boltCutters},
        {scene::C2R32_meatMarket, "cattle prod", qv::item::cattleProd},
        {scene::C2R35_generalStore, "axe", qv::item::axe},
        {scene::C3R35_generalStore, "corn", qv::item::corn},
        {scene::C3R36_saloon, "moonshine jug", qv::item::moonshineJug},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.spot);
        act([] { qv::ResetGameCompletely(); });
        revisit(c.scene);
        ASSERT_TRUE(live(c.spot));
        tapSpot(c.spot);
        EXPECT_EQ(held(c.item), 1);
        EXPECT_FALSE(live(c.spot));
        revisit(c.scene);
        EXPECT_FALSE(live(c.spot));
        hold(qv::item::matches);
        revisit(c.scene);
        EXPECT_FALSE(live(c.spot));
        EXPECT_EQ(held(c.item), 1);
    }
}

// Every shop with a strip along the bottom calls it "back strip".
TEST_F(TownReviewTest, EveryShopsWayBackIsTheBackStrip) {
    for (const char* s : {scene::C2R31_metalShop, scene::C3R31_metalShop, scene::C2R32_meatMarket,
                          scene::C3R32_meatMarket, scene::C2R33_undertaker, scene::C3R33_undertaker,
                          scene::C2R35_generalStore, scene::C3R35_generalStore, scene::C2R36_saloon,
                          scene::C3R36_saloon}) {
        SCOPED_TRACE(s);
        revisit(s);
        EXPECT_TRUE(live("back strip"));
        EXPECT_FALSE(live("back"));
    }
}

// A locked door: the marker at touch-down, the walk sound at the end (the locked-door sound while
// locked, the indoor walk once open); a refused change leaves no marker on the door still shown.
TEST_F(TownReviewTest, ALockedDoorsMarkerGoesWhenItsChangeIsRefused) {
    const struct {
        const char* door;
        const char* key;
        double x, y;
        const char* lock;
        const char* shop;
    } doors[] = {
        {scene::C2R25b_GeneralStoreDoor, "sceneC2R25b_doorLocked", 280, 150, "sceneC2R25b_GeneralStorePuzzle",
         scene::C2R35_generalStore},
        {scene::C3R25c_MeatMarketDoor, "sceneC3R25c_doorLocked", 225, 150, "sceneC3R25c_MeatMarketPuzzle",
         scene::C3R32_meatMarket},
        {scene::C2R26b_toolShopDoor, "sceneC2R26b_doorLocked", 275, 150, "sceneC2R26b_toolShopPuzzle",
         scene::C2R34_toolShop},
    };
    for (const auto& d : doors) {
        for (const int value : {1, 0}) {
            SCOPED_TRACE(std::string(d.door) + " key " + std::to_string(value));
            act([] { qv::ResetGameCompletely(); });
            set(d.key, value);
            revisit(d.door);
            const std::string to = value == 1 ? d.lock : d.shop;
            if (value == 0) engine().registry().remove(to);  // a shop not there: the change is refused
            audio().takePlayed();
            engine().input().press(d.x, d.y);
            step(0);
            EXPECT_TRUE(game->foreground.touchMarker->visible);
            engine().input().release(d.x, d.y);
            step(0);
            const std::vector<std::string> sounds = audio().takePlayed();
            const char* walk = value == 1 ? "audio/sounds/lockedDoor.wav" : "audio/sounds/insideWalk.wav";
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), walk), 1);
            step(1000);
            if (engine().registry().has(to)) continue;
            EXPECT_EQ(engine().scenes().current(), d.door);
            EXPECT_FALSE(game->foreground.touchMarker->visible);
        }
    }
}

}  // namespace

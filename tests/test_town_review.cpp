// The town's shops, checked across all of them: every pickup spot stops once its item is taken
// (at once, and on every later visit), so a later tap reaches nothing; and every shop's way back
// carries one name, "back strip", the word the H overlay and `tapspot` show.
#include <gtest/gtest.h>

#include <string>

#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"
#include "room_fixture.h"

namespace {

namespace scene = qv::scene;

class TownReviewTest : public qv::test::RoomTest {
public:
    int held(const char* it) { return rows(std::string("SELECT COUNT(*) FROM pockets WHERE item = '") + it + "';"); }
    // A fresh visit: the last visit's dead spots are gone.
    void revisit(const char* s) {
        goTo(scene::C2R7_livingRoom);
        goTo(s);
    }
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

}  // namespace

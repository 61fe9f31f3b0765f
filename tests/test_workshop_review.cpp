// A second look at the workshop's scenes: every door of the workshop, whatever its keys hold (the
// diagnostic screen can write 0, a text or a number the game never writes), leads only to scenes
// the game has.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"
#include "room_fixture.h"
#include "shell_fixture.h"

namespace {

namespace scene = qv::scene;
using qv::Value;


class WorkshopReview : public qv::test::RoomTest {};

// Each door key of the workshop holding each value the game never writes, or 0: two taps on
// the door with an empty hand ask only for scenes of the game's table, whether the change is
// made or refused (a scene still to be built).
TEST_F(WorkshopReview, EveryDoorKeyLeadsOnlyToScenesTheGameHas) {
    const struct {
        const char* scene;
        const char* key;
        const char* door;
    } doors[] = {
        {scene::C2R14_warehouseDoor, "C2R14_doorOpen", "the door"},
        {scene::C2R14_warehouseDoor, "C2R14_doorLocked", "the door"},
        {scene::C3R14_warehouseDoor, "C3R14_doorOpen", "the door"},
        {scene::C3R14_warehouseDoor, "C3R14_doorLocked", "the door"},
        {scene::C2R16_warehouse2Doors, "C2R16_doorLeftOpen", "left door"},
        {scene::C2R16_warehouse2Doors, "C2R16_doorRightOpen", "right door"},
        {scene::C3R16_warehouse2Doors, "C3R16_doorLeftOpen", "left door"},
        {scene::C3R16_warehouse2Doors, "C3R16_doorRightOpen", "right door"},
    };
    const Value values[] = {Value(0), Value("0"), Value("open"), Value(2), Value(-1)};
    constexpr std::string_view kRefused = "scene change refused: no scene named \"";
    const auto known = [](const std::string& s) {
        return std::find(std::begin(qv::kGameScenes), std::end(qv::kGameScenes), s) != std::end(qv::kGameScenes);
    };
    for (const auto& d : doors) {
        for (const Value& v : values) {
            SCOPED_TRACE(std::string(d.key) + " = " + v.literal());
            act([] { qv::ResetGameCompletely(); });
            set(d.key, v);
            revisit(d.scene);
            consoleLines.clear();
            for (int tap = 0; tap < 2 && current() == d.scene; ++tap) {
                if (!live(d.door)) break;
                tapSpot(d.door);
                step(1000);
            }
            EXPECT_TRUE(known(current())) << current();
            for (const std::string& l : consoleLines) {
                if (l.starts_with(kRefused)) {
                    EXPECT_TRUE(known(l.substr(kRefused.size(), l.size() - kRefused.size() - 1))) << l;
                }
            }
        }
    }
}

}  // namespace

// The bathroom sink, close (chapter two): the key glints down the drain, out of reach. Nothing
// here ever changes; the pipes beneath are where the key comes out.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kDrain{140, 110, 110, 90};  // left of the middle

class BathroomSink final : public Room {
public:
    BathroomSink()
        : Room({.visited = "mapC2R9_bathroom", .resume = Resume::Room, .resumeRoom = scene::C2R9_bathroom, .fog = 0,
                .ghosts = 0}) {}

private:
    SavedKey keyInSink{key::C2R9_keyInSink, 1};

    void build(Group& view) override {
        background(view, "images2/closeUps/C2R9_bathroomDownSink.jpg");
        // The line comes at touch-down and afresh at every later phase of the touch.
        onTouch(view, "drain", kDrain, [](const Touch&) {
            say({"There's something shiny down the drain. You don't see a way to reach it though.", 2});
        });
        backSpot(view, scene::C2R9_bathroom);
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R9b_bathroomSink, BathroomSink);
}  // namespace qv

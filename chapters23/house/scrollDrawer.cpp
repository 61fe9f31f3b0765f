// The top drawer of the dresser in chapter two's bedroom two, seen close: the music scroll lies
// in it until it is taken.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class ScrollDrawer final : public Room {
public:
    ScrollDrawer()
        : Room({.visited = "mapC2R10_bedroom2",
                .resume = Resume::Room,
                .resumeRoom = scene::C2R10_bedroom2,
                .fog = 0,
                .ghosts = kGhostsUnwritten}) {}

private:
    SavedKey scrollInDrawer{"C2R10_scrollInDrawer", 1};

    void build(Group& view) override {
        background(view, "images2/closeUps/C2R10b_drawerEmpty.jpg");
        backSpot(view, scene::C2R10_bedroom2);
        // The scroll's picture is its own spot; once taken it hides and takes no taps.
        lyingItem(view, "scroll", "images2/closeUps/C2R10b_drawerScroll.jpg", 250, 100, centre(259, 206),
                  {.key = &scrollInDrawer, .item = item::musicScroll, .line = {"You pick up the music scroll.", 0}});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R10b_scrollDrawer, ScrollDrawer);
}  // namespace qv

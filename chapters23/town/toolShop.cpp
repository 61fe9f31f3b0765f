// The town's tool shop in chapters two and three: a wrench hangs on the wall (a pipe wrench in
// chapter two, a plain one in chapter three), the way out runs along the right edge with no
// arrow, and a big nickel hides a hidden achievement.
#include "shell/foreground.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kWayOut{360, 0, 120, 320};  // the whole right edge
constexpr Area kBigNickel{252, 90, 38, 42};

class ToolShop final : public Room {
public:
    explicit ToolShop(Twin t)
        : Room({.visited = t.visited("R34_toolShop"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;
    // 1 while the wrench hangs in the shop; each chapter's shop has its own.
    SavedKey wrenchVisible{twin.scene("R34_wrenchVisible"), 1};

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R34_toolShop.jpg", "images3/rooms/C3R34_toolShop.jpg"));

        const char* item = twin.pick(item::pipeWrench, item::wrench);
        // The picture is its own tap target while it shows; once taken it hides and takes nothing.
        lyingItem(view, item,
                  twin.pick<const char*>("images2/rooms/C2R34b_wrench.png", "images3/rooms/C3R34b_wrench.png"), 90, 100,
                  centre(139, 114),
                  {.key = &wrenchVisible,
                   .item = item,
                   .line = {twin.pick<const char*>("You pick up a pipe wrench.", "You pick up a wrench."), 0}});

        // No arrow marks this way out and it walks silently: the marker shows where the touch
        // began, and its end (or cancel) over the strip leaves for the street.
        const char* street = twin.scene("R26_town3");
        onTouch(view, "way out", kWayOut, [this, street](const Touch& t) {
            if (t.phase == TouchPhase::Began) fingerPush(t.x, t.y);
            else if (t.ending() && !leaveTo(street)) fingerPush("clear");
        });

        achievementSpot("big nickel", kBigNickel, "zorvek_bigNickel");
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R34_toolShop, scene::C3R34_toolShop, ToolShop);
}  // namespace qv

// The bathroom off the kitchen: the flower tiles, and the mirror.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Bathroom final : public Room {
public:
    Bathroom() : Room({.visited = "mapC1R16_bathroom"}) {}

private:
    void build(Group& view) override {
        background(view, "images/rooms/C1R16.jpg");
        tapExit(view, "tiles", {230, 30, 85, 120}, {scene::C1R16b_tiles});
        // The whole right strip leads back on a tap, with no arrow.
        tapExit(view, "way back", {360, 0, 120, 320}, {scene::C1R7_kitchen, Indoors});
        achievementSpot("mirror", {95, 30, 90, 80}, "zorvek_mirror");
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R16_bathroom, Bathroom);
}  // namespace qv

// The metal barrel on the chapter-two path to the workshop, seen close: the pry bar lies in it
// until taken. Walked into and out of in the snow, so both ways play the walk; the game resumes
// here, not on the path.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Can final : public Room {
public:
    Can() : Room({.visited = "mapC2R12_pathToWarehouse1", .fog = 9, .ghosts = 0}) {}

private:
    SavedKey prybarInCan{key::C1R10_prybarInCan, 1};

    void build(Group& view) override {
        background(view, "images2/closeUps/C2R12_canb.jpg");

        backSpot(view, scene::C2R12_pathToWarehouse1, kBackArea, arrow::back, Outdoors);
        // The picture is the spot; the empty barrel takes nothing.
        lyingItem(view, "pry bar", "images2/closeUps/C2R12_can.jpg", 70, 60, centre(215, 80),
                  {.key = &prybarInCan, .item = item::pryBar, .line = {"You pick up a pry bar.", 0}});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R12b_can, Can);
}  // namespace qv

// The side door close-up, in chapters two and three: the door into the study, which always
// goes through, and the steps down to the front door.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class SideDoor final : public Room {
public:
    explicit SideDoor(Twin t)
        : Room({.chapter = t.chapter, .visited = t.visited("R1_frontPorch"), .fog = t.pick(9, 8), .ghosts = 0}),
          twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view,
                   twin.pick<std::string>("images2/closeUps/C2R1c_sideDoorb.jpg", "images3/closeUps/C3R1c_sideDoorb.jpg"));

        touchExit(view, "bottom edge", {120, 266, 240, 54}, arrow::down,
                  {twin.pick(scene::C2R1b_frontDoor, scene::C3R1b_frontDoor), DownStairs});
        tapExit(view, "door", {200, 40, 80, 210}, {twin.pick(scene::C2R13_study, scene::C3R13_study), Indoors});
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R1c_sideDoor, scene::C3R1c_sideDoor, SideDoor);
}  // namespace qv

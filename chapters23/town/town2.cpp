// The town's second street, in chapters two and three: back to the first street, ahead to the
// third, the General Store's door on the left and the Meat Market's on the right. Only the way
// back shows an arrow; the other three walk on a tap.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBackStrip{120, 280, 250, 70};
constexpr Area kAhead{120, 10, 250, 270};
constexpr Area kLeftDoor{0, 0, 120, 320};
constexpr Area kRightDoor{370, 0, 110, 320};

class Town2 final : public Room {
public:
    explicit Town2(Twin t)
        : Room({.visited = t.visited("R25_town2"), .fog = t.pick(9, 8), .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view, twin.roomPicture("R25_town2"));

        touchExit(view, "back strip", kBackStrip, arrow::down,
                  {twin.pick(scene::C2R24_town1, scene::C3R24_town1), Outdoors});
        tapExit(view, "ahead area", kAhead, {twin.pick(scene::C2R26_town3, scene::C3R26_town3), Outdoors});
        tapExit(view, "left door area", kLeftDoor,
                {twin.pick(scene::C2R25b_GeneralStoreDoor, scene::C3R25b_GeneralStoreDoor), Outdoors});
        tapExit(view, "right door area", kRightDoor,
                {twin.pick(scene::C2R25c_MeatMarketDoor, scene::C3R25c_MeatMarketDoor), Outdoors});
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R25_town2, scene::C3R25_town2, Town2);
}  // namespace qv

// The town's third street, in chapters two and three: back to the second street, ahead to the
// field walk, the tool shop's door on the left and the undertaker's on the right. Unlike the
// first two streets, its door areas answer the end of a touch (a cancelled one too), showing
// no arrow; the way ahead still walks on a tap.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBackStrip{140, 280, 230, 70};
constexpr Area kAhead{140, 10, 230, 270};
constexpr Area kLeftDoor{0, 0, 140, 320};
constexpr Area kRightDoor{370, 0, 110, 320};

class Town3 final : public Room {
public:
    explicit Town3(Twin t)
        : Room({.visited = t.visited("R26_town3"), .fog = t.pick(9, 8), .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view, twin.roomPicture("R26_town3"));

        touchExit(view, "back strip", kBackStrip, arrow::down,
                  {twin.pick(scene::C2R25_town2, scene::C3R25_town2), Outdoors});
        tapExit(view, "ahead area", kAhead, {twin.pick(scene::C2R27_fieldTower1, scene::C3R27_fieldTower1), Outdoors});
        touchExit(view, "left door area", kLeftDoor,
                  {twin.pick(scene::C2R26b_toolShopDoor, scene::C3R26b_toolShopDoor), Outdoors});
        touchExit(view, "right door area", kRightDoor,
                  {twin.pick(scene::C2R26c_undertakerDoor, scene::C3R26c_undertakerDoor), Outdoors});
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R26_town3, scene::C3R26_town3, Town3);
}  // namespace qv

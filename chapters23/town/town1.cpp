// The town's first street, in chapters two and three: the way back to the path to town, the
// street ahead, the saloon's door on the left and the metal shop's on the right. Only the way
// back shows an arrow; the other three walk on a tap.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBackStrip{120, 280, 270, 70};
constexpr Area kAhead{120, 10, 270, 270};
constexpr Area kLeftDoor{0, 0, 120, 320};
constexpr Area kRightDoor{390, 0, 110, 320};

class Town1 final : public Room {
public:
    explicit Town1(Twin t)
        : Room({.visited = t.visited("R24_town1"), .fog = t.pick(9, 8), .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view, twin.roomPicture("R24_town1"));

        touchExit(view, "back strip", kBackStrip, arrow::down,
                  {twin.pick(scene::C2R23_pathToTown3, scene::C3R23_pathToTown3), Outdoors});
        tapExit(view, "ahead area", kAhead, {twin.pick(scene::C2R25_town2, scene::C3R25_town2), Outdoors});
        tapExit(view, "left door area", kLeftDoor,
                {twin.pick(scene::C2R24b_saloonDoor, scene::C3R24b_saloonDoor), Outdoors});
        tapExit(view, "right door area", kRightDoor,
                {twin.pick(scene::C2R24c_metalShopDoor, scene::C3R24c_metalShopDoor), Outdoors});
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R24_town1, scene::C3R24_town1, Town1);
}  // namespace qv

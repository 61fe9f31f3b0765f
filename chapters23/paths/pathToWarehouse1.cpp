// The path to the workshop: its door ahead, and in chapter two the metal barrel by the lamp post,
// seen close after a tap. Chapter three has no barrel spot.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kWorkshopDoor{170, 60, 140, 160};
constexpr Area kBarrel{330, 175, 90, 85};  // right of the path, low in the picture

class PathToWarehouse1 final : public Room {
public:
    explicit PathToWarehouse1(Twin t)
        : Room({.visited = t.visited("R12_pathToWarehouse1"), .fog = t.pick(9, 8), .ghosts = 0}), twin(t) {}

private:
    Twin twin;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R12_pathToWarehouse1.jpg",
                                                "images3/rooms/C3R12_pathToWarehouse1.jpg"));

        touchExit(view, "bottom edge", kBottom, arrow::down,
                  {twin.pick(scene::C2R11_pathFork1, scene::C3R11_pathFork1), Outdoors});
        tapExit(view, "workshop door", kWorkshopDoor,
                {twin.pick(scene::C2R14_warehouseDoor, scene::C3R14_warehouseDoor), Outdoors});
        if (twin.three()) return;
        tapExit(view, "metal barrel", kBarrel, {scene::C2R12b_can, Outdoors});
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R12_pathToWarehouse1, scene::C3R12_pathToWarehouse1, PathToWarehouse1);
}  // namespace qv

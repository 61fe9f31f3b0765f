// The workshop's entrance hall just inside the door: the two-door hall on the left, the work area
// ahead to the right. Chapter three lies in the mist, with ghosts, and shows the workshop coil's
// sparks while that coil is on.
#include <optional>

#include "shell/names.h"
#include "shell/room.h"
#include "shell/sparkLoop.h"

namespace qv {
namespace {

constexpr Area kBottom{185, 262, 150, 58};     // under the arrow, clear of the ways on
constexpr Area kTwoDoors{0, 160, 170, 100};    // on the left, lower half
constexpr Area kWorkArea{240, 40, 240, 220};   // from the middle to the right edge

constexpr SparkSet kSparks{key::C3R19_coilOn, "images3/sparks/warehouseJustInSparks", 100};

class WarehouseJustIn final : public Room {
public:
    explicit WarehouseJustIn(Twin t)
        : Room({.visited = t.visited("R15_warehouseJustIn"), .fog = t.pick(0, 8), .ghosts = t.pick(0, 1)}), twin(t) {
        if (twin.three()) coil.emplace(key::C3R19_coilOn, 0);
    }

private:
    Twin twin;
    // Chapter three: the workshop coil, read once as the view is built.
    std::optional<SavedKey> coil;

    void build(Group& view) override {
        background(view, twin.roomPicture("R15_warehouseJustIn"));
        tapExit(view, "two-door hall", kTwoDoors, {twin.scene("R16_warehouse2Doors"), Indoors});
        tapExit(view, "work area", kWorkArea, {twin.scene("R19_warehouseWorkArea"), Indoors});
        touchExit(view, "bottom edge", kBottom, arrow::down, {twin.scene("R14_warehouseDoor"), Outdoors});
        if (twin.three()) sparkLoop(view, kSparks);
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R15_warehouseJustIn, scene::C3R15_warehouseJustIn, WarehouseJustIn);
}  // namespace qv

// Inside the chicken coop: the nest, with a light bulb in it.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class InsideCoop final : public Room {
public:
    InsideCoop() : Room({.visited = "mapC1R4b_insideCoop"}) {}

private:
    SavedKey bulbInNest{key::C1R4_lightbulbInNest, 1};

    void build(Group& view) override {
        background(view, "images/rooms/C1R4_insideCoop.jpg");
        picture(view, "images/rooms/C1R4_insideCoop2.jpg", 74, 58, centre(335, 115), !bulbInNest.is(1));

        tapExit(view, "nest", {290, 80, 90, 70}, {scene::C1R4c_coopNest, Silent});
        touchExit(view, "bottom", {100, 280, 320, 40}, arrow::down, {scene::C1R4_coopDoor, Outdoors});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R4b_insideCoop, InsideCoop);
}  // namespace qv

// The foyer behind the front door: the kitchen, the stairs, the office door and the clock.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Foyer final : public Room {
public:
    Foyer() : Room({.visited = "mapC1R6_foyer"}) {}

private:
    SavedKey officeOpen{key::C1R6_officeOpen, 0};

    void build(Group& view) override {
        background(view, "images/rooms/C1R6.jpg");
        picture(view, "images/rooms/C1R6b.jpg", 80, 320, topLeft(400, 0), officeOpen.is(1));

        tapExit(view, "kitchen doorway", {140, 0, 120, 220}, {scene::C1R7_kitchen, Indoors});
        touchExit(view, "bottom", {0, 261, 480, 70}, arrow::down, {scene::C1R2_frontPorch, Indoors});
        // The keypad guards the office until its code has opened the door.
        tapExit(view, "office door", {405, 0, 75, 260}, [this] {
            return officeOpen.is(1) ? Exit{scene::C1R10_office, Indoors} : Exit{scene::C1R6b_keypad};
        });
        tapExit(view, "stairs", {0, 0, 135, 260}, {scene::C1R8_hallway, UpStairs});
        tapExit(view, "grandfather clock", {270, 30, 65, 180}, {scene::C1R6c_clock});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R6_foyer, Foyer);
}  // namespace qv

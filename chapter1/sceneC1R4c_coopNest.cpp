// The nest inside the coop, close up: a light bulb to pick up.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class CoopNest final : public Room {
public:
    CoopNest() : Room({}) {}

private:
    SavedKey bulbInNest{key::C1R4_lightbulbInNest, 1};

    void build(Group& view) override {
        background(view, "images/closeUps/nest_lightbulb.jpg");
        // Empty once the bulb is taken; a damaged key still shows the bulb, which a tap takes.
        auto empty = picture(view, "images/closeUps/nest_empty.jpg", 480, 320, centre(240, 160), bulbInNest.is(0));

        pickup(view, "bulb", {130, 100, 220, 140},
               {.key = &bulbInNest,
                .item = item::lightBulb,
                .present = 1,
                .taken = 0,
                .showTaken = [empty] { empty->visible = true; },
                .line = {"You pick up a light bulb.", 0}});
        backSpot(view, scene::C1R4b_insideCoop);
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R4c_coopNest, CoopNest);
}  // namespace qv

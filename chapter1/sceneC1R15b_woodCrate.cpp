// The wooden crate in the barn loft, close up: a pair of pliers and a nail.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class WoodCrate final : public Room {
public:
    WoodCrate() : Room({}) {}

private:
    // Stored under the office's prefix, the pliers as "pliars", as the pliers picture is named.
    SavedKey pliersInCrate{"C1R10_pliarsInCrate", 1};
    SavedKey nailInCrate{"C1R10_nailInCrate", 1};

    void build(Group& view) override {
        background(view, "images/closeUps/woodCrate.jpg");
        lyingItem(view, "pliers picture", "images/items/pliars200x200.png", 120, 120, centre(340, 180),
                  {.key = &pliersInCrate, .item = item::pliers, .line = {"You pick up a pair of pliers.", 0}});
        lyingItem(view, "nail picture", "images/items/nail150x150.png", 80, 80, centre(150, 160),
                  {.key = &nailInCrate, .item = item::nail, .line = {"You pick up a nail.", 0}});
        backSpot(view, scene::C1R15_barnLoft);
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R15b_woodCrate, WoodCrate);
}  // namespace qv

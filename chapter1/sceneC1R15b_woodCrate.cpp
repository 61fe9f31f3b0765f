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
        item(view, "pliers picture", "images/items/pliars200x200.png", 120, centre(340, 180),
             {.key = &pliersInCrate, .item = item::pliers, .line = {"You pick up a pair of pliers.", 0}});
        item(view, "nail picture", "images/items/nail150x150.png", 80, centre(150, 160),
             {.key = &nailInCrate, .item = item::nail, .line = {"You pick up a nail.", 0}});
        backSpot(view, scene::C1R15_barnLoft);
    }

    // An item's picture is its own spot while it lies in the crate (a damaged key counts as there,
    // so the item is never lost); once hidden it takes no taps.
    void item(Group& view, const char* name, const char* path, double size, At at, Pickup p) {
        Ref<Picture> shown = picture(view, path, size, size, at, p.key->state(0, 1, 1) == p.present);
        p.showTaken = [shown] { shown->visible = false; };
        onTap(*shown, name, [this, p = std::move(p)] { take(p); });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R15b_woodCrate, WoodCrate);
}  // namespace qv

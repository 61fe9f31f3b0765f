// The town's general store in chapters two and three. Chapter two: the axe by the counter (taken
// without a word) and the shelf box up on the shelf, seen close up. Chapter three: the corn on
// the bottom shelf, which leaves it empty. In both a coffee tin hides a hidden achievement.
#include <optional>

#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBackStrip{100, 280, 320, 70};
constexpr Area kShelfBox{280, 60, 80, 50};
constexpr Area kAxe{180, 210, 70, 70};
constexpr Area kCorn{20, 200, 80, 60};
constexpr Area kCoffee{416, 166, 40, 60};
constexpr const char* kAxeKey = "C2R35_axeInStore";  // chapter two only
constexpr const char* kNoCornKey = "C3R35_NoCorn";   // chapter three only: 0 while the corn lies there

class GeneralStore final : public Room {
public:
    explicit GeneralStore(Twin t)
        : Room({.visited = t.visited("R35_generalStore"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;
    std::optional<SavedKey> axeInStore = twin.three() ? std::nullopt : std::optional<SavedKey>(std::in_place, kAxeKey, 1);
    std::optional<SavedKey> noCorn = twin.three() ? std::optional<SavedKey>(std::in_place, kNoCornKey, 0) : std::nullopt;

    void build(Group& view) override {
        if (twin.three()) buildThree(view);
        else buildTwo(view);
        achievementSpot("coffee", kCoffee, "zorvek_coffee");
    }

    void buildTwo(Group& view) {
        background(view, "images2/rooms/C2R35_generalStore.jpg");
        const Pickup axe{.key = &*axeInStore, .item = item::axe};
        Ref<Picture> shown = picture(view, "images2/rooms/C2R35_axe.jpg", 44, 90, centre(216, 267), lies(axe));

        touchExit(view, "back strip", kBackStrip, arrow::down, {scene::C2R25_town2, Indoors});
        tapExit(view, "shelf box", kShelfBox, {scene::C2R35b_generalStoreBox, Indoors});
        // Taken, the spot stops: later taps fall through to the store's picture.
        Ref<Rect> spot = this->spot(view, "axe", kAxe);
        spot->hitTestable = lies(axe);
        Pickup axeTaken = axe;
        axeTaken.showTaken = [p = shown.get(), s = spot.get()] {
            p->visible = false;
            s->hitTestable = false;
        };
        onTap(*spot, "axe", [this, axeTaken] { take(axeTaken); });
    }

    void buildThree(Group& view) {
        const Pickup corn{.key = &*noCorn, .item = item::corn, .present = 0, .taken = 1,
                          .line = {"You found some corn.", 0}};
        const bool there = lies(corn);
        Ref<Picture> full = background(view, "images3/rooms/C3R35_generalStore.jpg");
        full->visible = there;
        Ref<Picture> empty = background(view, "images3/rooms/C3R35_generalStoreNoCorn.jpg");
        empty->visible = !there;

        touchExit(view, "back strip", kBackStrip, arrow::down, {scene::C3R25_town2, Indoors});
        // Taken, the spot stops, as the axe's does.
        Ref<Rect> spot = this->spot(view, "corn", kCorn);
        spot->hitTestable = there;
        Pickup cornTaken = corn;
        cornTaken.showTaken = [f = full.get(), e = empty.get(), s = spot.get()] {
            e->visible = true;
            f->visible = false;
            s->hitTestable = false;
        };
        onTap(*spot, "corn", [this, cornTaken] { take(cornTaken); });
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R35_generalStore, scene::C3R35_generalStore, GeneralStore);
}  // namespace qv

// The meat market of chapters two and three. Chapter two: the cattle prod on the counter.
// Chapter three: no prod; the way to the blue pedestal unit, and the shop lit blue once that
// unit is on. Both hide the butcher's cow, each in its own place.
#include <optional>

#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBackStrip{100, 280, 320, 70};
constexpr Area kCattleProd{40, 165, 140, 50};
constexpr Area kPedestalLink{390, 100, 90, 170};
constexpr const char* kButcherCow = "zorvek_butcherCow";

class MeatMarket final : public Room {
public:
    explicit MeatMarket(Twin t)
        : Room({.visited = t.visited("R32_meatMarket"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {
        if (twin.three()) blueOn.emplace(key::Blue_turnedOn, 0);
        else prodOnCounter.emplace("C2R32_cattleProdOnCounter", 1);
    }

private:
    Twin twin;
    // Chapter two: 1 while the cattle prod lies on the counter, 0 once taken.
    std::optional<SavedKey> prodOnCounter;
    // Chapter three: the blue unit, which lights the shop once it is on.
    std::optional<SavedKey> blueOn;

    void build(Group& view) override {
        if (twin.three()) buildChapterThree(view);
        else buildChapterTwo(view);
    }

    void buildChapterTwo(Group& view) {
        background(view, "images2/rooms/C2R32_meatMarket.jpg");
        Pickup prod{.key = &*prodOnCounter, .item = item::cattleProd, .line = {"You pick up an electric cattle prod.", 0}};
        Ref<Picture> shown = picture(view, "images2/rooms/C2R32_meatMarketB.jpg", 150, 60, centre(115, 188), lies(prod));

        touchExit(view, "back strip", kBackStrip, arrow::down, {scene::C2R25c_MeatMarketDoor, Indoors});
        // Taken, the spot stops: later taps fall through to the shop's picture.
        Ref<Rect> spot = this->spot(view, "cattle prod", kCattleProd);
        spot->hitTestable = lies(prod);
        prod.showTaken = [shown, s = spot.get()] {
            shown->visible = false;
            s->hitTestable = false;
        };
        onTap(*spot, "cattle prod", [this, prod] { take(prod); });
        achievementSpot("butcher cow", {170, 54, 100, 70}, kButcherCow);
    }

    void buildChapterThree(Group& view) {
        // Plain only while the unit's key is 0; any other value shows the shop lit.
        litBackground(view, "images3/rooms/C3R32_meatMarket.jpg", "images3/rooms/C3R32_meatMarketBlue.jpg", "Blue",
                      LitWhen::NotZero);

        touchExit(view, "back strip", kBackStrip, arrow::down, {scene::C3R25c_MeatMarketDoor, Indoors});
        // No arrow marks it, and it leads on whatever the fog's colour: the unit decides.
        pedestalLink(view, "pedestal link", kPedestalLink, "Blue", Outdoors);
        achievementSpot("butcher cow", {60, 90, 70, 50}, kButcherCow);
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R32_meatMarket, scene::C3R32_meatMarket, MeatMarket);
}  // namespace qv

// The metal shop of chapters two and three: the bolt cutters on the counter, two looks at the
// old tools, and the way back to the shop's door. Each chapter has its own cutters to take.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBackStrip{100, 280, 320, 70};
constexpr Area kBoltCutters{25, 65, 60, 180};
constexpr Area kRustyTools{110, 40, 200, 120};
constexpr Area kSheeringTool{380, 60, 100, 180};

class MetalShop final : public Room {
public:
    explicit MetalShop(Twin t)
        : Room({.visited = t.visited("R31_metalShop"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;
    // 1 while the bolt cutters lie on the counter, 0 once taken.
    SavedKey onCounter{twin.key("R31_boltCuttersOnCounter"), 1};

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R31_metalShop.jpg", "images3/rooms/C3R31_metalShop.jpg"));
        Pickup cutters{.key = &onCounter, .item = item::boltCutters, .line = {"You pick up a pair of bolt cutters.", 0}};
        Ref<Picture> shown =
            picture(view, twin.pick<std::string>("images2/rooms/C2R31_metalShopB.jpg", "images3/rooms/C3R31_metalShopB.jpg"),
                    60, 160, centre(54, 152), lies(cutters));

        touchExit(view, "back strip", kBackStrip, arrow::down,
                  {twin.pick(scene::C2R24c_metalShopDoor, scene::C3R24c_metalShopDoor), Indoors});
        // Taken, the spot stops: later taps fall through to the shop's picture.
        Ref<Rect> spot = this->spot(view, "bolt cutters", kBoltCutters);
        spot->hitTestable = lies(cutters);
        cutters.showTaken = [shown, s = spot.get()] {
            shown->visible = false;
            s->hitTestable = false;
        };
        onTap(*spot, "bolt cutters", [this, cutters] { take(cutters); });
        onTap(view, "rusty tools", kRustyTools, [] { say({"Some old Rusty tools. Nothing useful.", 1}); });
        onTap(view, "sheering tool", kSheeringTool,
              [] { say({"Looks like some sort of old metal sheering tool.", 1}); });
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R31_metalShop, scene::C3R31_metalShop, MetalShop);
}  // namespace qv

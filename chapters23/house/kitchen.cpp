// The kitchen of chapters two and three: the back door to the back porch, which opens at a first
// tap and leads out at the next, and in chapter two the box of matches on the table.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kBackDoor{10, 10, 90, 250};
constexpr Area kMatches{380, 180, 40, 40};
constexpr const char* kMatchesKey = "C2R3_kitchenMatchesOnTable";  // chapter two only

class Kitchen final : public Room {
public:
    explicit Kitchen(Twin t)
        : Room({.visited = t.visited("R3_kitchen"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {}

private:
    Twin twin;
    SavedKey doorOpen{twin.key("R3_kitchenDoorOpen"), 0};
    // 1 while the matches lie on the table; chapter three writes no default (its table has none).
    SavedKey matchesOnTable = twin.three() ? SavedKey(kMatchesKey) : SavedKey(kMatchesKey, 1);
    Sound creak = sound("audio/sounds/CREAKY_1.wav");

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R3_kitchen.jpg", "images3/rooms/C3R3_kitchen.jpg"));
        Ref<Picture> open =
            picture(view, twin.pick<std::string>("images2/rooms/C2R3_kitchenb.jpg", "images3/rooms/C3R3_kitchenb.jpg"),
                    90, 250, topLeft(kBackDoor.left, kBackDoor.top), doorOpen.is(1));

        touchExit(view, "bottom edge", kBottom, arrow::down, {twin.scene("R7_livingRoom"), Indoors});
        // A value the game never writes shows the door shut; the next tap opens it again.
        opener(view, "back door", kBackDoor,
               {.key = &doorOpen,
                .sounds = {&creak},
                .showOpen = [open] { open->visible = true; },
                .walkWhenOpen = {twin.scene("R4_backPorch"), Indoors}});
        if (twin.three()) return;

        Ref<Picture> box = picture(view, "images2/extraStuff/C2R3_kitchenMatches.png", 30, 30,
                                   centre(kMatches.centreX(), kMatches.centreY()), matchesThere());
        // Once taken, the spot takes the tap and does nothing.
        onTap(view, "matches", kMatches, [this, box] {
            if (!matchesThere()) return;
            take({.key = &matchesOnTable,
                  .item = item::matches,
                  .showTaken = [box] { box->visible = false; },
                  .line = {"You find a box of matches.", 0}});
        });
    }

    // 1 lies there and 0 is taken; a value the game never writes asks the backpack, which in
    // chapter two holds matches only from this table: never lost, never two.
    bool matchesThere() const {
        const int state = matchesOnTable.state(0, 1, -1);
        return state >= 0 ? state == 1 : !inBackpack(item::matches);
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R3_kitchen, scene::C3R3_kitchen, Kitchen);
}  // namespace qv

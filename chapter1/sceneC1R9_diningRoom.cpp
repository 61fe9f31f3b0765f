// The dining room: the notepad and the pencil on the table, a lamp shade on the shelf.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class DiningRoom final : public Room {
public:
    DiningRoom() : Room({.visited = "mapC1R9_diningRoom"}) {}

private:
    SavedKey notepadOnTable{key::C1R9_notepadOnTable, 1};
    SavedKey pencilOnTable{key::C1R9_pencilOnTable, 1};
    SavedKey lampshadeOnShelf{"C1R9_lampshadeOnShelf", 1};

    // A damaged key still leads to the close-up, where the notepad and the pencil can be had:
    // only a 0 says the notepad is taken, since the office opens only at 0 and taking the
    // notepad is what writes it; the pencil counts as there unless it is held.
    bool notepadThere() const { return !notepadOnTable.is(0); }
    bool pencilThere() const { return lies(pencilOnTable, item::pencil); }

    Pickup shadeOnShelf(Ref<Picture> shade) {
        return {.key = &lampshadeOnShelf,
                .item = item::lampShade,
                .showTaken = [shade] { shade->visible = false; },
                .line = {"You found a lamp shade.", 0}};
    }

    void build(Group& view) override {
        background(view, "images/rooms/C1R9.jpg");
        // The table is taken in the close-up, so its picture is chosen once, here.
        const bool notepad = notepadOnTable.is(1), pencil = pencilOnTable.is(1);
        picture(view, "images/rooms/C1R9_notepad.jpg", 80, 50, topLeft(300, 184), notepad && pencilOnTable.is(0));
        picture(view, "images/rooms/C1R9_pencil.jpg", 80, 50, topLeft(300, 184), pencil && notepadOnTable.is(0));
        picture(view, "images/rooms/C1R9_both.jpg", 80, 50, topLeft(300, 184), notepad && pencil);
        // A damaged key shows the shade, which a tap then takes: it is never lost.
        Ref<Picture> shade = picture(view, "images/rooms/C1R9_lampshade.jpg", 170, 44, topLeft(0, 0), false);
        shade->visible = lies(shadeOnShelf(shade));

        onTapOrPass(view, "table", {275, 175, 120, 90}, [this](const Tap& t) {
            if (notepadThere() || pencilThere()) walk({scene::C1R9b_notepad}, t.x, t.y);
            return true;
        });
        pickup(view, "shelf", {90, 0, 90, 50}, shadeOnShelf(shade));
        tapExit(view, "left edge", {0, 0, 70, 300}, {scene::C1R7_kitchen, Indoors});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R9_diningRoom, DiningRoom);
}  // namespace qv

// The kitchen: the bathroom door, the breadbox, the way to the dining room, and the way back to
// the foyer, which stays shut while the notepad still lies on the dining table.
#include "shell/bag.h"
#include "shell/foreground.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Kitchen final : public Room {
public:
    Kitchen() : Room({.visited = "mapC1R7_kitchen"}) {}

private:
    SavedKey bathroomDoorOpen{key::C1R7c_bathroomDoorOpen, 0};
    SavedKey notepadOnTable{key::C1R9_notepadOnTable, 1};
    Ref<Picture> help;
    Ref<Rect> wayBack, breadbox;

    void build(Group& view) override {
        background(view, "images/rooms/C1R7a.jpg");
        tapExit(view, "bathroom door", {0, 0, 80, 260}, [this] {
            return opened(bathroomDoorOpen, item::nail) ? Exit{scene::C1R16_bathroom, Indoors} : Exit{scene::C1R7c_bathDoor};
        });
        picture(view, "images/rooms/C1R7b.jpg", 64, 270, topLeft(0, 0), opened(bathroomDoorOpen, item::nail));

        touchExit(view, "right edge", {420, 0, 60, 320}, arrow::right, {scene::C1R9_diningRoom, Indoors});
        breadbox = tapExit(view, "breadbox", {285, 130, 80, 60}, {scene::C1R7b_breadbox});
        wayBack = touchExit(view, "bottom", {0, 261, 420, 70}, arrow::down, {scene::C1R6_foyer, Indoors},
                            [this](const Touch&) { return notepadOnTable.is(1) && blockWayBack(); });
        help = picture(view, perLanguage("images/extraStuff/helpTextDiningRoom_", ".png"), 300, 170,
                       centre(280, 120), false);  // no handler: taps pass through it

        achievementSpot("red kettle", {125, 120, 40, 35}, "zorvek_redKettle");
    }

    // The player is sent to the dining room first: the help picture shows, and for this visit
    // the way back and the breadbox are off, leaving only the right arrow.
    bool blockWayBack() {
        bagMoveScene();
        help->visible = true;
        wayBack->hitTestable = false;
        breadbox->hitTestable = false;
        foregroundarrow("clear");
        showArrow(arrow::right);
        return true;
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R7_kitchen, Kitchen);
}  // namespace qv

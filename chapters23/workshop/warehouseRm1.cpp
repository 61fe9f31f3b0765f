// Workshop room 1, behind the two-door hall's left door, in chapters two and three. Chapter two:
// the long silver key on the table and, behind a drawing on the wall, a secret compartment with
// the orange vacuum tube (one tap moves the drawing, the next takes the tube). Chapter three:
// both are gone; the yellow pedestal unit stands at the left wall, and the room is lit yellow
// once that unit is on.
#include <optional>

#include "chapters23/workshop/rules/compartment.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBottom{0, 261, 480, 59};
constexpr Area kKey{330, 200, 90, 55};       // on the table, lower right
constexpr Area kDrawing{40, 35, 100, 90};    // on the wall, upper left
constexpr Area kPedestal{0, 80, 85, 175};    // the unit at the left edge (chapter three)
constexpr At kDrawingAt = centre(90, 80);
constexpr double kDrawingW = 100, kDrawingH = 90;

class WarehouseRm1 final : public Room {
public:
    explicit WarehouseRm1(Twin t)
        : Room({.visited = t.visited("R17_warehouseRm1"), .fog = 0, .ghosts = t.pick(0, 1)}), twin(t) {
        if (twin.three()) {
            yellowOn.emplace(key::Yellow_turnedOn, 0);
        } else {
            keyOnTable.emplace("C2R17_keyOnTable", 1);
            nookVisible.emplace("C2R17_NookVisible", 0);
            tubeVisible.emplace("C2R17_TubeVisible", 0);
        }
    }

private:
    Twin twin;
    // Chapter two: the key on the table (1 lies there); the compartment's two keys (the drawing
    // moved, then the tube taken).
    std::optional<SavedKey> keyOnTable, nookVisible, tubeVisible;
    Sound pageTurn = twin.three() ? Sound() : sound("audio/sounds/turnPage.wav");
    // Chapter three: the yellow unit, which lights the room once it is on.
    std::optional<SavedKey> yellowOn;

    Ref<Picture> tubePicture, emptyPicture;
    Ref<Rect> drawing;

    void build(Group& view) override {
        if (twin.three()) buildChapterThree(view);
        else buildChapterTwo(view);
    }

    void buildChapterTwo(Group& view) {
        background(view, "images2/rooms/C2R17_warehouseRm1.jpg");
        Pickup key{.key = &*keyOnTable, .item = item::longSilverKey, .line = {"You find a long silver key.", 0}};
        Ref<Picture> keyShown =
            picture(view, "images2/extraStuff/C2R17_warehouseRm1key.jpg", 80, 45, centre(375, 228), lies(key));
        const compartment::View open = compartment::view(compartmentState());
        tubePicture = picture(view, "images2/extraStuff/C2R17_warehouseRm1tube.jpg", kDrawingW, kDrawingH, kDrawingAt,
                              open.tubePicture);
        emptyPicture = picture(view, "images2/extraStuff/C2R17_warehouseRm1tubeEmpty.jpg", kDrawingW, kDrawingH,
                               kDrawingAt, open.emptyPicture);

        touchExit(view, "bottom edge", kBottom, arrow::down, {scene::C2R16_warehouse2Doors, Indoors});
        // Taken, the spot stops: later taps fall through to the room's picture.
        Ref<Rect> keySpot = spot(view, "key", kKey);
        keySpot->hitTestable = lies(key);
        key.showTaken = [keyShown, s = keySpot.get()] {
            keyShown->visible = false;
            s->hitTestable = false;
        };
        onTap(*keySpot, "key", [this, key] { take(key); });

        drawing = spot(view, "drawing", kDrawing);
        drawing->hitTestable = open.reacts;
        onTap(*drawing, "drawing", [this] { tapDrawing(); });
    }

    void buildChapterThree(Group& view) {
        litBackground(view, "images3/rooms/C3R17_warehouseRm1.jpg", "images3/rooms/C3R17_warehouseRm1Yellow.jpg",
                      "Yellow");
        touchExit(view, "bottom edge", kBottom, arrow::down, {scene::C3R16_warehouse2Doors, Indoors});
        // Whatever the mist's colour: the unit decides whether it opens.
        pedestalLink(view, "pedestal unit", kPedestal, "Yellow", Indoors);
    }

    // Only a 1 says the drawing was moved; the tube counts as there unless its key says taken
    // or, holding a value the game never writes, the backpack holds the tube.
    compartment::State compartmentState() const {
        return compartment::state(tubeVisible->is(1), !lies(*nookVisible, item::orangeTube, 0, 1));
    }

    // The hand keeps whatever it holds, but for the pickup, which empties it.
    void tapDrawing() {
        switch (compartment::onTap(compartmentState())) {
        case compartment::Tap::Reveal:
            play({&pageTurn});
            say({"You move one of the drawings to reveal a secret compartment.", 1});
            *tubeVisible = 1;
            tubePicture->visible = true;
            break;
        case compartment::Tap::TakeTube:
            take({.key = &*nookVisible,
                  .item = item::orangeTube,
                  .present = 0,
                  .taken = 1,
                  .showTaken =
                      [this] {
                          emptyPicture->visible = true;
                          tubePicture->visible = false;
                          drawing->hitTestable = false;
                      },
                  .line = {"You found the orange vacuum tube.", 0}});
            break;
        case compartment::Tap::Nothing: break;
        }
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R17_warehouseRm1, scene::C3R17_warehouseRm1, WarehouseRm1);
}  // namespace qv

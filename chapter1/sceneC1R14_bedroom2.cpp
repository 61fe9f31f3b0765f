// The second bedroom upstairs: a lamp that takes the light bulb, then the shade, and then shows
// a clue on the wall.
#include "chapter1/rules/bedroom_lamp.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"

namespace qv {
namespace {

using bedroom_lamp::Answer;
using bedroom_lamp::Hand;
using bedroom_lamp::Look;

class Bedroom2 final : public Room {
public:
    Bedroom2() : Room({.visited = "mapC1R14_bedroom2"}) {}

private:
    SavedKey lightBulbOn{"C1R14_lightBulbOn", 0};
    SavedKey lampShadeOn{"C1R14_lampShadeOn", 0};
    Ref<Picture> room;

    // Both are item locks: a damaged key counts as off while its item is held (so the bulb goes
    // in and the shade brings the page as ever) and as on once it is not.
    bedroom_lamp::State lamp() const {
        return {opened(lightBulbOn, item::lightBulb), opened(lampShadeOn, item::lampShade)};
    }

    static const char* picturePath(Look look) {
        switch (look) {
        case Look::Lit: return "images/rooms/C1R14b.jpg";
        case Look::Clue: return "images/rooms/C1R14c.jpg";
        case Look::Dark: break;
        }
        return "images/rooms/C1R14.jpg";
    }

    void build(Group& view) override {
        room = background(view, picturePath(bedroom_lamp::look(lamp())));
        onTap(view, "lamp", {340, 60, 100, 100}, [this] { tapLamp(); });
        touchExit(view, "way back", {0, 285, 480, 35}, arrow::down, {scene::C1R8_hallway, Indoors});
    }

    static Hand hand() {
        if (emptyHand()) return Hand::Empty;
        if (holding(item::lightBulb)) return Hand::Bulb;
        if (holding(item::lampShade)) return Hand::Shade;
        return Hand::Other;
    }

    void tapLamp() {
        switch (bedroom_lamp::answer(lamp(), hand())) {
        case Answer::ScrewInBulb:
            unlock({.key = &lightBulbOn,
                    .item = item::lightBulb,
                    .showOpen = [this] { room->setPath(picturePath(Look::Lit)); },
                    .opened = {"You screw in the light bulb and the light comes on.", 0}});
            break;
        case Answer::BulbFirst: say({"Shouldn't you put a light bulb in the lamp first?", 2}); break;
        case Answer::PutOnShade:
            unlock({.key = &lampShadeOn,
                    .item = item::lampShade,
                    .showOpen = [this] { room->setPath(picturePath(Look::Clue)); },
                    .opened = {"You put the lamp shade on and a clue appears on the wall.", 2},
                    .afterOpen = [] { pencil(); },
                    .clue = clue::lamp});
            break;
        case Answer::Refuse: setInfoText("wrong"); break;
        case Answer::DoesNotWork: say({"The lamp doesn't seem to work.", 2}); break;
        case Answer::ReallyBright: say({"The light from the lamp is really bright.", 2}); break;
        case Answer::Nothing: break;
        }
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R14_bedroom2, Bedroom2);
}  // namespace qv

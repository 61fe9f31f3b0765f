// The office: the little iron key on the desk, the painting over the dice safe, the teletype and the closet.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Office final : public Room {
public:
    Office() : Room({.visited = "mapC1R10_office"}) {}

private:
    Sound paintingSound = sound("audio/sounds/movePainting.wav");
    SavedKey keyOnDesk{"C1R10_keyOnDesk", 1};
    SavedKey machineHasPaper{key::C1R10_machineHasPaper, 0};
    SavedKey safeVisible{key::C1R10_SafeVisible, 0};
    SavedKey safeOpen{key::C1R10_SafeOpen, 0};
    SavedKey closetOpen{key::C1R10_closetOpen, 0};
    Ref<Picture> room, deskKey;
    Ref<Rect> deskKeySpot;

    // A damaged key counts as the key still on the desk unless it is held: never lost.
    bool keyThere() const { return lies(keyOnDesk, item::littleIronKey); }

    // Exactly one background: the painting in place, the closed safe, the open safe.
    const char* backgroundPath(bool paintingMoved) const {
        if (!paintingMoved) return "images/rooms/C1R10a.jpg";
        if (!safeOpen.flag(false)) return "images/rooms/C1R10b.jpg";
        return "images/rooms/C1R10c.jpg";
    }

    void build(Group& view) override {
        room = background(view, backgroundPath(safeVisible.flag(false)));
        deskKey = picture(view, "images/items/littleIronKey150x150.png", 28, 28, centre(315, 225), keyThere());
        picture(view,
                machineHasPaper.flag(false) ? "images/extraStuff/teletypeMachine144x128_b.png"
                                                     : "images/extraStuff/teletypeMachine144x128_a.png",
                72, 64, centre(190, 250));

        touchExit(view, "way back", {0, 285, 480, 35}, arrow::down, {scene::C1R6_foyer, Indoors});
        deskKeySpot = onTap(view, "desk key", {285, 195, 60, 60}, [this] { takeKey(); });
        deskKeySpot->hitTestable = keyThere();
        tapExit(view, "teletype", {145, 210, 90, 74}, {scene::C1R10b_machine});
        opener(view, "painting", {170, 35, 160, 120},
               {.key = &safeVisible,
                .sounds = {&paintingSound},
                .showOpen = [this] { room->setPath(backgroundPath(true)); },
                .opened = {"You move the picture and reveal a hidden safe.", 2},
                .walkWhenOpen = {scene::C1R10c_safe}});
        // Over the left end of the way back; a tap there is also a touch, which the way back takes.
        tapExit(view, "closet", {0, 0, 125, 320}, [this] {
            return Exit{opened(closetOpen, item::pliers) ? scene::C1R10e_closet : scene::C1R10d_closetKnob};
        });
    }

    void takeKey() {
        take({.key = &keyOnDesk,
              .item = item::littleIronKey,
              .showTaken =
                  [this] {
                      deskKey->visible = false;
                      deskKeySpot->hitTestable = false;
                  },
              .line = {"You pickup a little iron key.", 0}});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R10_office, Office);
}  // namespace qv

// The breadbox close-up: the lid opens and shuts for ever; the brass key lies inside once.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Breadbox final : public Room {
public:
    Breadbox() : Room({.resume = Resume::Nothing}) {}

private:
    Sound openSound = sound("audio/sounds/Drawer_Wood_Roll_Open.wav");
    Sound closeSound = sound("audio/sounds/Drawer_Wood_Roll_Close.wav");
    SavedKey breadboxOpen{"C1R7b_breadboxOpen", 0};
    SavedKey keyInside{"C1R7b_keyInside", 1};
    Ref<Picture> open, key;

    bool lidOpen() const { return breadboxOpen.flag(false); }
    // A damaged key counts as the key still inside unless it is held: never lost.
    bool keyThere() const { return lies(keyInside, item::brassKey); }

    void build(Group& view) override {
        background(view, "images/closeUps/breadBoxClosed.jpg");
        open = picture(view, "images/closeUps/breadBoxEmpty.jpg", 284, 204, topLeft(0, 0), lidOpen());
        key = picture(view, "images/closeUps/breadBoxKey.jpg", 70, 40, topLeft(173.5, 140), lidOpen() && keyThere());

        onTap(view, "lid", {40, 0, 400, 260}, [this] { lidOpen() ? closing() : opening(); });
        onTap(view, "key", {170, 130, 90, 70}, [this] {
            if (!lidOpen()) opening();
            else if (keyThere()) takeKey();
            else closing();
        });
        // Touches only: a short touch here leaves, and the tap after it is not the lid's.
        backSpot(view, scene::C1R7_kitchen);
    }

    void opening() {
        play({&openSound});
        breadboxOpen = 1;
        open->visible = true;
        if (!keyThere()) return;
        key->visible = true;
        say({"You open the breadbox. There appears to be something inside.", 1});
    }

    void closing() {
        play({&closeSound});
        breadboxOpen = 0;
        open->visible = false;
        key->visible = false;
    }

    void takeKey() {
        take({.key = &keyInside,
              .item = item::brassKey,
              .present = 1,
              .taken = 0,
              .showTaken = [this] { key->visible = false; },
              .line = {"You pickup a brass key.", 0}});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R7b_breadbox, Breadbox);
}  // namespace qv

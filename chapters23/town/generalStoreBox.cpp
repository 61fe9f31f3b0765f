// The general store's shelf box, close up (chapter two only): it opens, gives the blue vacuum
// tube, and then shuts and opens empty.
#include "chapters23/town/rules/shelfBox.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBox{110, 120, 240, 190};

class GeneralStoreBox final : public Room {
public:
    GeneralStoreBox() : Room({.visited = "mapC2R35_generalStore", .fog = 0, .ghosts = 0}) {}

private:
    Sound openSound = sound("audio/sounds/trunkOpen.wav");
    Sound closeSound = sound("audio/sounds/trunkClose.wav");
    SavedKey boxOpen{"C2R35b_boxOpen", 0};
    SavedKey tubeInBox{"C2R35b_tubeInBox", 1};

    void build(Group& view) override {
        background(view, "images2/closeUps/C2R35b_generalStoreBoxClosed.jpg");
        Ref<Picture> open = picture(view, "images2/closeUps/C2R35b_generalStoreBoxOpen.jpg", 290, 256,
                                    centre(251, 128), boxOpen.is(1));
        Ref<Picture> tube = picture(view, "images2/closeUps/C2R35b_generalStoreBoxTube.png", 84, 30,
                                    centre(229, 203), boxOpen.is(1) && tubeThere());

        backSpot(view, scene::C2R35_generalStore, {0, 210, 110, 110}, arrow::back, Indoors);
        onTap(view, "box", kBox, [this, open, tube] {
            switch (shelfbox::onTap(boxOpen.is(0), tubeThere())) {
                case shelfbox::Tap::Open:
                    play({&openSound});
                    boxOpen = 1;
                    open->visible = true;
                    tube->visible = tubeThere();
                    break;
                case shelfbox::Tap::TakeTube:
                    take({.key = &tubeInBox,
                          .item = item::blueTube,
                          .showTaken = [tube] { tube->visible = false; },
                          .line = {"You find the blue vacuum tube.", 0}});
                    break;
                case shelfbox::Tap::Shut:
                    play({&closeSound});
                    boxOpen = 0;
                    open->visible = false;
                    break;
            }
        });
    }

    // 1 lies there, 0 is taken; a value the game never writes counts as there unless the
    // backpack holds the tube, so it is never lost.
    bool tubeThere() const { return lies(tubeInBox, item::blueTube); }
};

}  // namespace
QUORVANE_SCENE(scene::C2R35b_generalStoreBox, GeneralStoreBox);
}  // namespace qv

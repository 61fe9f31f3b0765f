// The open closet: the old brass key and the small roll of paper, each taken on its own.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Closet final : public Room {
public:
    Closet() : Room({}) {}

private:
    SavedKey keyInCloset{"C1R10_keyInCloset", 1};
    SavedKey paperInCloset{"C1R10_paperRollInCloset", 1};

    void build(Group& view) override {
        background(view, "images/closeUps/ClosetDoorOpen.jpg");
        lyingItem(view, "brass key picture", "images/items/BrassKey150x150.png", 42, 42, centre(170, 274),
                  {.key = &keyInCloset, .item = item::oldBrassKey, .line = {"You pickup an old brass key.", 0}});
        lyingItem(view, "paper picture", "images/items/smallRollOfPaper100x100.png", 42, 42, centre(230, 190),
                  {.key = &paperInCloset, .item = item::smallRollOfPaper, .line = {"You pickup a small roll of paper.", 0}});
        backSpot(view, scene::C1R10_office);
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R10e_closet, Closet);
}  // namespace qv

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
        lying(view, "brass key picture", "images/items/BrassKey150x150.png", centre(170, 274), keyInCloset,
              item::oldBrassKey, "You pickup an old brass key.");
        lying(view, "paper picture", "images/items/smallRollOfPaper100x100.png", centre(230, 190), paperInCloset,
              item::smallRollOfPaper, "You pickup a small roll of paper.");
        backSpot(view, scene::C1R10_office);
    }

    // An item whose picture is its own hotspot; a damaged key counts as the item still there.
    void lying(Group& view, const char* name, const char* path, At at, SavedKey& there, const char* item,
               const char* line) {
        Ref<Picture> p = picture(view, path, 42, 42, at, there.state(0, 1, 1) == 1);
        Picture* shown = p.get();
        onTap(*p, name, [this, shown, &there, item, line] {
            take({.key = &there, .item = item, .showTaken = [shown] { shown->visible = false; }, .line = {line, 0}});
        });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R10e_closet, Closet);
}  // namespace qv

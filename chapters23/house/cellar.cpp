// The storm cellar under the back porch (chapter two only): the block of ice, whose picture
// follows what has been chopped and taken out of it, and old jugs and barrels. No arrows.
#include "chapters23/house/rules/iceBlock.h"
#include "shell/foreground.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Cellar final : public Room {
public:
    Cellar() : Room({.visited = "mapC2R5_cellar", .fog = 0, .ghosts = 0}) {}

private:
    SavedKey iceChopped{"C2R5_iceChopped", 0};
    SavedKey crankInIce{"C2R5_crankInIce", 1};
    SavedKey cryptexInIce{"C2R5_cryptexInIce", 1};

    void build(Group& view) override {
        // Only a 0 says the block is whole or an item gone, as in the close-up.
        background(view, ice_block::cellarPicture(
                             ice_block::ice({iceChopped.flag(true), crankInIce.flag(true), cryptexInIce.flag(true)})));
        // The stairs take touches, with no arrow: the marker at touch-down, the walk at the end.
        touchExit(view, "stairs", {0, 60, 130, 260}, {scene::C2R4_backPorch, Outdoors}, [](const Touch& t) {
            if (t.phase == TouchPhase::Began) fingerPush(t.x, t.y);
            return false;
        });
        tapExit(view, "block of ice", {260, 120, 120, 120}, {scene::C2R5b_iceBlock, Silent});
        onTap(view, "jugs and baskets", {150, 150, 110, 100},
              [] { say({"Some old jugs, baskets, and other useless items.", 0}); });
        onTap(view, "barrels", {300, 245, 110, 75},
              [] { say({"Looks like old whiskey barrels. You don't think it's anything you could use.", 0}); });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R5_cellar, Cellar);
}  // namespace qv

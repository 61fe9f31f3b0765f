// The flower tiles of the bathroom close up: their page goes into the notepad at the first look.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class FlowerTiles final : public Room {
public:
    FlowerTiles() : Room({.resume = Resume::Nothing}) {}

private:
    SavedKey gotTilesClue{"C1R16b_gotTilesClue", 0};

    void build(Group& view) override {
        background(view, "images/closeUps/flowerTiles.jpg");
        backSpot(view, scene::C1R16_bathroom);
    }

    void onView() override { clueOnce(gotTilesClue, clue::flowers); }
};

}  // namespace
QUORVANE_SCENE(scene::C1R16b_tiles, FlowerTiles);
}  // namespace qv

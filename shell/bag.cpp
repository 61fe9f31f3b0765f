#include "shell/bag.h"

#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "shell/game.h"

namespace qv {

std::string inHand = "blank";
int selectedSpot = 0;
Sound soundItemSelect;

namespace {

// A right-aligned label whose bottom-right corner stays at (x, y).
Ref<Text> makeLabel(Group& layer, Color color, double x, double y) {
    Ref<Text> t = layer.text("", 0, 0, 16);
    t->color = color;
    t->align = Text::Align::Right;
    t->anchorX = 1;
    t->anchorY = 1;
    t->x = x;
    t->y = y;
    return t;
}

}  // namespace

void loadBag(Game& game) {
    BagState& s = game.bag;
    inHand = "blank";
    selectedSpot = 0;
    soundItemSelect = game.audio.loadSound("audio/sounds/bagClick.wav");
    s.groupBackpack = game.engine.stage().group();
    s.groupBackpack->name = "groupBackpack";
    s.bagTextShadow = makeLabel(*s.groupBackpack, {0, 0, 0}, 371, 312);
    s.bagText = makeLabel(*s.groupBackpack, {75, 255, 255}, 370, 310);
}

void setBagText(const std::string& text) {
    BagState& s = Game::current().bag;
    // The two items that open a screen are not named.
    const std::string shown = text == "notepad" || text == "cryptex" ? "" : text;
    s.bagTextShadow->setText(shown);
    s.bagText->setText(shown);
}

void destroyBackpack() {}

void makeBackpack() {}

}  // namespace qv

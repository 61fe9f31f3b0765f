#pragma once

#include <string>

#include "engine/core/audio.h"
#include "engine/core/display.h"
#include "engine/core/ref.h"

namespace qv {

class Game;

// The selected item name, "blank" when none.
extern std::string inHand;
// The selected slot of the shown page, 0 for none.
extern int selectedSpot;
// The shared click of the backpack slots, the home button and the front-end buttons.
extern Sound soundItemSelect;

// The backpack layer.
struct BagState {
    Ref<Group> groupBackpack;
    Ref<Text> bagText, bagTextShadow;
};

// Start-up: the empty hand and the closed backpack layer.
void loadBag(Game& game);
// Write the backpack label and its shadow; "notepad" and "cryptex" show nothing.
void setBagText(const std::string& text);
// Take the slot pictures and the selection frame away.
void destroyBackpack();
// Build the slots of the shown page from the backpack table.
void makeBackpack();

}  // namespace qv

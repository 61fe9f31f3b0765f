#pragma once

#include <array>
#include <string>

#include "engine/core/audio.h"
#include "engine/core/display.h"
#include "engine/core/ref.h"
#include "engine/core/session.h"
#include "engine/core/tweens.h"

namespace qv {

class Game;

// The item that stands for no item.
inline constexpr const char* kItemBlank = "blank";
// Items that open a screen when selected instead of going into the hand.
inline constexpr const char* kItemNotepad = "notepad";
inline constexpr const char* kItemCryptex = "cryptex";

// The selected item name, "blank" when none.
extern std::string inHand;
// The selected slot of the shown page, 0 for none.
extern int selectedSpot;
// The shared click of the backpack slots, the home button and the front-end buttons.
extern Sound soundItemSelect;

// Slots on one page, and the most pages the backpack shows.
inline constexpr int kSlotsPerPage = 6;
inline constexpr int kMaxPages = 5;

// The backpack layer and its run-time state (nothing of it is saved).
struct BagState {
    Ref<Group> groupBackpack;
    Ref<Picture> backpack, backpack2;  // the closed and the open icon
    Ref<Text> bagText, bagTextShadow;
    Ref<Picture> pockets;              // the strip of slots
    Ref<Picture> upArrow, downArrow;
    Ref<Picture> selected;             // the selection frame, when one is drawn
    std::array<Ref<Picture>, kSlotsPerPage> slots;
    std::array<std::string, kSlotsPerPage> spots;  // item name per slot, "blank" when empty
    int backpackOpen = 0;
    int backpackMoving = 0;  // 1 while a slide runs
    TweenRef slide;          // the slide that runs, if one does
    int pocketsPage = 1;
    int pocketsNumberOfPages = 1;
    int itemCount = 0;
    Sound zipperOpen, zipperClose, pickUp;
};

// Pages for a number of rows: 1 up to 6 rows, then one more per 6, at most 5.
int pocketPagesFor(int rows);
// The picture of an item; a name that is not a plain file name gets the placeholder's path.
std::string itemPicturePath(const std::string& item);

// Start-up: the empty hand and the closed backpack layer with six empty slots.
void loadBag(Game& game);
// Add one row of an item, with the pickup sound; opens the backpack on its last page. false when
// the row could not be added: then nothing happens, and the caller must not act as if it had.
// One action of its own (commitAction), or a part of the action that runs.
bool pickupItem(const std::string& item);
// Remove every row of an item; empties the hand and closes an open backpack without sound.
void dropItem(const std::string& item);
// The halves of those, for an action that changes more (commitAction): the row alone (false
// when the table refused it; the action says so), then what the player sees once committed.
bool storeItem(const std::string& item);
void showPickup();
bool removeItem(const std::string& item);
void showDrop();
// Close the backpack without sound if it is open; an opening slide still running turns back at
// once, so a scene left right after a pickup hands on a closing backpack.
void bagMoveScene();
// true hides the backpack layer and its input; false shows it; open or closed stays as it is.
void invisibleBackpack(bool hide);
// Open a closed backpack or close an open one (resets page, hand and selection); true.
bool slideOutBackpack();
// Open the backpack to show what came in, as the toggle would, but only when it is closed and
// still: one the player opened, or is sliding, stays as the player has it.
void showBackpack();
// The icon's tap: the zipper sound, then the toggle; true.
bool slideOutBackpackZipper();
// Write the backpack label and its shadow; "notepad" and "cryptex" show nothing.
void setBagText(const std::string& text);
// Take the slot pictures and the selection frame away.
void destroyBackpack();
// Build the slots of the shown page from the backpack table.
void makeBackpack();
// Every item name followed by a line feed, in backpack order.
std::string getStringOfBag();
// Whether the backpack holds a row of the item.
bool bagHolds(const std::string& item);

// What a player does next to select `item`: tap the icon, page, tap its slot, wait for a slide,
// or nothing more once it is selected.
UseStep nextUseStep(const std::string& item);

}  // namespace qv

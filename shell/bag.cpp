/*
 * Keeps the backpack on screen in step with the pockets table and tracks the selected item. The
 * table's rows are the record of what is held; slots, arrows and page count are rebuilt from them
 * by destroyBackpack followed by makeBackpack, which adds pictures without removing old ones.
 * Opening and closing go through slideOutBackpack, which runs one slide at a time. pickupItem and
 * dropItem change the table inside commitAction and show the outcome afterwards. loadBag must run
 * before anything that draws, since it makes the layer.
 */
#include "shell/bag.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/cryptex.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/notepad.h"

namespace qv {

std::string inHand = kItemBlank;
int selectedSpot = 0;
Sound soundItemSelect;

namespace {

// Layer coordinates; the layer stands at x 0 closed and at x -48 open.
constexpr double kIconX = 448, kIconY = 292, kIconSize = 72;
// The strip is centred at 504 and 48 wide, so while closed it spans 480 to 528, just off the
// 480-point screen; with the layer at -48 it covers 432 to 480.
constexpr double kStripX = 504, kStripW = 48, kStripH = 320;
constexpr double kSlotW = 43.2, kSlotH = 41.6, kFirstSlotY = 48, kSlotStep = 44.8;
constexpr double kArrowW = 48, kArrowH = 26, kUpArrowY = 13, kDownArrowY = 307;
constexpr double kSlideX = 48, kSlideMs = 250;

constexpr const char* kCountRows = "SELECT COUNT(item) AS n FROM pockets;";
constexpr const char* kListRows = "SELECT item FROM pockets ORDER BY id;";

BagState& bag() { return Game::current().bag; }

double slotY(int k) { return kFirstSlotY + kSlotStep * (k - 1); }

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

// Item names in backpack order.
std::vector<std::string> listItems() { return db.texts(kListRows, "item"); }

void showArrow(Picture& arrow, bool shown) { arrow.alpha = shown ? 1 : 0; }

void emptyHand() {
    inHand = kItemBlank;
    selectedSpot = 0;
    setBagText("");
}

void rebuild() {
    destroyBackpack();
    makeBackpack();
}

// The hand is emptied before the rebuild because selectedSpot counts slots of the shown page: slot
// 2 kept from page 1 would frame a different item on page 2.
bool turnPage(int by) {
    bag().pocketsPage += by;
    emptyHand();
    rebuild();
    return true;
}

// Runs for filled slots alone, as makeBackpack gives empty ones no tap handler. Hand and slot are
// set before the rebuild because makeBackpack reads them to open the notepad or cryptex, or to
// draw the frame.
bool slotTap(int k) {
    Game& game = Game::current();
    BagState& s = game.bag;
    game.audio.play(soundItemSelect);
    const std::string item = s.spots[static_cast<std::size_t>(k - 1)];
    setBagText(item);
    selectedSpot = k;
    inHand = item;
    rebuild();
    return true;
}

}  // namespace

// Each comparison adds 0 or 1: 12 rows give 1 + 1 = 2 pages, 13 give 3, and 25 or more stay at 5.
// No rows still give one page.
int pocketPagesFor(int rows) { return 1 + (rows > 6) + (rows > 12) + (rows > 18) + (rows > 24); }

std::string itemPicturePath(const std::string& item) {
    return Assets::plainName(item) ? "images/items/" + item + ".png" : std::string();
}

void loadBag(Game& game) {
    BagState& s = game.bag;
    inHand = kItemBlank;
    selectedSpot = 0;
    // Replacing the whole state drops its sounds as well, so the loads into it come after this
    // line.
    s = BagState{};
    soundItemSelect = game.audio.loadSound("audio/sounds/bagClick.wav");
    s.zipperOpen = game.audio.loadSound("audio/sounds/zipper1.wav");
    s.zipperClose = game.audio.loadSound("audio/sounds/zipper2.wav");
    s.pickUp = game.audio.loadSound("audio/sounds/itemPickUp.wav");

    s.groupBackpack = game.engine.stage().group();
    Group& layer = *s.groupBackpack;
    layer.name = "groupBackpack";
    s.backpack = layer.picture("images/buttons/BackPackBlue1.png", kIconSize, kIconSize, kIconX, kIconY);
    s.backpack->name = "backpack";
    s.backpack->hitTestable = true;  // the icon's taps reach it while the open icon shows
    s.backpack->onTap = [](const Tap&) { return slideOutBackpackZipper(); };
    s.backpack->onTouch = [](const Touch&) { return true; };
    s.backpack2 = layer.picture("images/buttons/BackPackBlue2.png", kIconSize, kIconSize, kIconX, kIconY);
    s.backpack2->visible = false;
    s.bagTextShadow = makeLabel(layer, {0, 0, 0}, 371, 312);
    s.bagText = makeLabel(layer, {75, 255, 255}, 370, 310);
    s.pockets = layer.picture("images/items/bagBlocks.png", kStripW, kStripH, kStripX, kStripH / 2);
    s.pockets->name = "pockets";
    s.pockets->onTap = [](const Tap&) { return true; };
    s.pockets->onTouch = [](const Touch&) { return true; };
    s.upArrow = layer.picture("images/buttons/bagBlocks_upArrow.png", kArrowW, kArrowH, kStripX, kUpArrowY);
    s.upArrow->onTap = [](const Tap&) { return turnPage(-1); };
    s.downArrow = layer.picture("images/buttons/bagBlocks_downArrow.png", kArrowW, kArrowH, kStripX, kDownArrowY);
    s.downArrow->onTap = [](const Tap&) { return turnPage(+1); };
    showArrow(*s.upArrow, false);
    showArrow(*s.downArrow, false);
    s.spots.fill(kItemBlank);
    for (int k = 1; k <= kSlotsPerPage; ++k)
        s.slots[static_cast<std::size_t>(k - 1)] =
            layer.picture("images/items/blank.png", kSlotW, kSlotH, kStripX, slotY(k));
}

bool storeItem(const std::string& item) { return db.exec(kAddItemRow, {Value(item)}); }

bool pickupItem(const std::string& item) {
    // Nothing of a pickup shows unless the row is there: no sound, no slide, the hand as it was.
    if (!commitAction([&] { return storeItem(item); })) {
        console("backpack: \"" + printable(item) + "\" was not added");
        return false;
    }
    showPickup();
    return true;
}

void showPickup() {
    Game& game = Game::current();
    BagState& s = game.bag;
    game.audio.play(s.pickUp);
    emptyHand();
    if (s.backpackOpen == 0) slideOutBackpack();
    // Needed for a backpack that was already open, whose slots lack the new row; it also refreshes
    // pocketsNumberOfPages for the test below. With a seventh row the count goes from 1 to 2, so
    // page 1 gives way to page 2 and the slots are built once more.
    rebuild();
    if (s.pocketsPage < s.pocketsNumberOfPages) {
        s.pocketsPage = s.pocketsNumberOfPages;
        rebuild();
    }
}

bool removeItem(const std::string& item) { return db.exec("DELETE FROM pockets WHERE item = ?;", {Value(item)}); }

// The hand is emptied and an open backpack told to close whether or not the removal was committed;
// a failure adds a console line.
void dropItem(const std::string& item) {
    if (!commitAction([&] { return removeItem(item); }))
        console("backpack: \"" + printable(item) + "\" was not removed");
    showDrop();
}

void showDrop() {
    emptyHand();
    if (bag().backpackOpen == 1) slideOutBackpack();
}

void bagMoveScene() {
    BagState& s = bag();
    if (s.backpackOpen != 1) return;
    // The toggle alone would do nothing during the opening slide, and the next scene would
    // start with the backpack open.
    if (s.backpackMoving == 1) {
        s.slide.cancel();
        // slideOutBackpack returns early while this flag is 1, so it has to be cleared before the
        // call below.
        s.backpackMoving = 0;
    }
    slideOutBackpack();
}

void invisibleBackpack(bool hide) {
    Group& layer = *bag().groupBackpack;
    layer.visible = !hide;
    layer.hitTestable = !hide;
}

void showBackpack() {
    const BagState& s = bag();
    if (s.backpackOpen == 0 && s.backpackMoving == 0) slideOutBackpack();
}

// Page, hand and selection are reset before the check for a running slide, so a call in mid-slide
// still clears them though it does not turn the slide round. backpackOpen flips when a slide
// starts, not when it ends; backpackMoving tells whether it has arrived.
bool slideOutBackpack() {
    Game& game = Game::current();
    BagState& s = game.bag;
    s.pocketsPage = 1;
    inHand = kItemBlank;
    selectedSpot = 0;
    if (s.backpackMoving == 1) return true;
    s.backpackMoving = 1;
    TweenParams slide;
    slide.time = kSlideMs;
    slide.onComplete = [] { bag().backpackMoving = 0; };  // backpackNotMovingf
    if (s.backpackOpen == 0) {
        s.backpackOpen = 1;
        s.backpack->visible = false;
        s.backpack2->visible = true;
        rebuild();
        slide.x = -kSlideX;
    } else {
        // Closing leaves the slots as they are while they slide off; the next opening rebuilds
        // them. From x -24, half way out, the slide takes 250 * 24 / 48 = 125 ms.
        s.backpackOpen = 0;
        s.backpack->visible = true;
        s.backpack2->visible = false;
        setBagText("");
        // Back to x 0 at the slide's constant speed, also from part of the way out.
        slide.time = kSlideMs * std::max(0.0, -s.groupBackpack->x) / kSlideX;
        slide.x = 0;
    }
    // Kept so that bagMoveScene can cancel a slide in progress.
    s.slide = game.engine.tween(s.groupBackpack, std::move(slide));
    return true;
}

bool slideOutBackpackZipper() {
    Game& game = Game::current();
    // The sound is picked before the toggle because the toggle flips backpackOpen.
    game.audio.play(game.bag.backpackOpen == 0 ? game.bag.zipperOpen : game.bag.zipperClose);
    return slideOutBackpack();
}

void setBagText(const std::string& text) {
    BagState& s = bag();
    // The two items that open a screen are not named.
    const std::string shown = text == kItemNotepad || text == kItemCryptex ? "" : text;
    s.bagTextShadow->setText(shown);
    s.bagText->setText(shown);
}

void destroyBackpack() {
    BagState& s = bag();
    for (Ref<Picture>& slot : s.slots) slot.removeAndForget();
    s.selected.removeAndForget();
}

void makeBackpack() {
    Game& game = Game::current();
    BagState& s = game.bag;
    Group& layer = *s.groupBackpack;
    s.itemCount = db.count(kCountRows);
    s.pocketsNumberOfPages = pocketPagesFor(s.itemCount);
    showArrow(*s.downArrow, s.pocketsNumberOfPages > s.pocketsPage);
    showArrow(*s.upArrow, s.pocketsPage > 1);
    s.spots.fill(kItemBlank);

    // The hand goes back to blank before the screen opens, so that the next rebuild does not open
    // it again.
    if (inHand == kItemNotepad) {
        inHand = kItemBlank;
        makeClues();
    } else if (inHand == kItemCryptex) {
        inHand = kItemBlank;
        game.engine.scenes().change(kSceneCryptex, Effect::FromRight, Globals.transitionSpeed);
    } else if (selectedSpot >= 1 && selectedSpot <= kSlotsPerPage) {
        s.selected = layer.picture("images/items/selected.png", kSlotW, kSlotH, kStripX, slotY(selectedSpot));
    }

    for (int k = 1; k <= kSlotsPerPage; ++k)
        s.slots[static_cast<std::size_t>(k - 1)] =
            layer.picture("images/items/blank.png", kSlotW, kSlotH, kStripX, slotY(k));

    const std::vector<std::string> items = listItems();
    // Page 2 starts at row 6, counted from 0. With 8 rows it fills slots 1 and 2 from rows 6 and
    // 7, and the other four stay blank and without a tap handler.
    const std::size_t first = static_cast<std::size_t>(s.pocketsPage - 1) * kSlotsPerPage;
    for (std::size_t k = 0; k < kSlotsPerPage && first + k < items.size(); ++k) {
        const std::string& item = items[first + k];
        Picture& slot = *s.slots[k];
        slot.setPath(itemPicturePath(item));
        slot.name = item;
        s.spots[k] = item;
        const int number = static_cast<int>(k) + 1;
        slot.onTap = [number](const Tap&) { return slotTap(number); };
    }
}

bool bagHolds(const std::string& item) {
    const std::vector<std::string> items = listItems();
    return std::find(items.begin(), items.end(), item) != items.end();
}

std::string getStringOfBag() {
    std::string out;
    for (const std::string& item : listItems()) out += item + "\n";
    return out;
}

// Gives one step at a time; the caller asks again after each, since a tap changes the page, the
// slide or the hand on which the next answer depends. Conditions that end the attempt are tested
// first, then a running slide, the closed icon, the page and at last the slot.
UseStep nextUseStep(const std::string& item) {
    Game& game = Game::current();
    const BagState& s = game.bag;
    const bool notepadShown = game.notepad.groupNotepad->visible;
    // Selected: in the hand, or the screen that the item opens is up.
    const bool selected = item == kItemNotepad   ? notepadShown
                          : item == kItemCryptex ? game.engine.scenes().current() == kSceneCryptex
                                                 : inHand == item;
    if (selected) return UseStep::done();
    const std::vector<std::string> items = listItems();
    std::size_t row = 0;
    while (row < items.size() && items[row] != item) ++row;
    if (row == items.size()) return UseStep::fail("no " + item + " in the backpack");
    // With 6 slots on each of 5 pages, rows 0 to 29 can be reached; row 30 is in the table but on
    // no page.
    if (row >= static_cast<std::size_t>(kSlotsPerPage * kMaxPages))
        return UseStep::fail(item + " beyond the backpack's last page");
    if (!s.groupBackpack->visible) return UseStep::fail("the backpack hidden");
    if (notepadShown) return UseStep::fail("the notepad over the backpack");
    if (s.backpackMoving == 1) return UseStep::wait();
    // Turns layer coordinates into screen ones: with the layer at -48 the strip's centre is tapped
    // at 504 - 48 = 456.
    const double dx = s.groupBackpack->x;
    if (s.backpackOpen == 0) return UseStep::tap(kIconX + dx, kIconY);
    // Row 7, counted from 0, lies on page 7 / 6 + 1 = 2, in slot 7 % 6 + 1 = 2. For a repeated
    // item the first row is the one used.
    const int page = static_cast<int>(row) / kSlotsPerPage + 1;
    if (s.pocketsPage < page) return UseStep::tap(kStripX + dx, kDownArrowY);
    if (s.pocketsPage > page) return UseStep::tap(kStripX + dx, kUpArrowY);
    const int slot = static_cast<int>(row) % kSlotsPerPage + 1;
    return UseStep::tap(kStripX + dx, slotY(slot));
}

}  // namespace qv

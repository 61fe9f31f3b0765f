// The six shop doors of the town, in chapters two and three: a close-up of the shop front, left
// by the strip along the bottom back to its street. Three are plain doors that a first tap
// opens, with their door sounds, and a second tap walks through; three are locked doors whose
// door hotspot answers a touch: the touch marker where it begins, and at its end (a cancelled
// touch too) the lock while the door is locked, the shop once the lock was solved. Only the
// locks write a locked door's key; no door ever shuts again.
//
// A door key holding a value play never writes shows the door shut, and the door then leads
// straight into the shop: nobody is kept out of a shop by a damaged save.
#include <optional>

#include "shell/foreground.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

enum class Kind : std::uint8_t { Plain, Locked };

// One door: where it stands, its key, its pictures and where it leads. Names are given without
// their chapter ("R24b_saloonDoor"); the chapter digit comes with the twin.
struct DoorRow {
    const char* place;       // the scene: "scene" + chapter + place
    const char* street;      // the street it stands in, its visited flag and its way back
    Kind kind;
    // The door state key: "sceneC<n>" + rest (1 shut or locked, 0 open), or for the undertaker
    // "C<n>" + rest in the reverse sense (0 shut, 1 open).
    const char* keyRest;
    bool reverse;
    At inset;  // the open door over the chapter-two picture; chapter three's is full screen
    double insetWidth, insetHeight;
    Area door;
    Area backStrip;
    const char* lock;  // a locked door's lock
    const char* shop;
    bool markerIntoShop;  // the touch marker on the tap into the shop
    // A second visited flag of the street's form that this close-up has always written too and
    // that no map reads ("R25_town1" beside street 1's "R24_town1"); kept so that a save file
    // holds what the game has always written.
    const char* strayFlag;
};

constexpr Area kBackStrip{120, 280, 260, 70};

constexpr DoorRow kSaloon{"R24b_saloonDoor", "R24_town1", Kind::Plain, "R24b_doorLocked", false,
                          centre(233, 168), 110, 270, {170, 20, 120, 260}, kBackStrip, nullptr, "R36_saloon", false,
                          "R25_town1"};
constexpr DoorRow kMetalShop{"R24c_metalShopDoor", "R24_town1", Kind::Plain, "R24c_doorLocked", false,
                             centre(244, 160), 120, 300, {170, 20, 140, 260}, kBackStrip, nullptr, "R31_metalShop",
                             false, "R25_town1"};
constexpr DoorRow kGeneralStore{"R25b_GeneralStoreDoor", "R25_town2", Kind::Locked, "R25b_doorLocked", false,
                                centre(268, 163), 100, 270, {210, 20, 140, 260}, kBackStrip,
                                "R25b_GeneralStorePuzzle", "R35_generalStore", false, nullptr};
constexpr DoorRow kMeatMarket{"R25c_MeatMarketDoor", "R25_town2", Kind::Locked, "R25c_doorLocked", false,
                              centre(241, 163), 104, 314, {150, 10, 150, 270}, kBackStrip,
                              "R25c_MeatMarketPuzzle", "R32_meatMarket", false, nullptr};
constexpr DoorRow kToolShop{"R26b_toolShopDoor", "R26_town3", Kind::Locked, "R26b_doorLocked", false,
                            centre(263, 162), 120, 300, {200, 10, 150, 270}, kBackStrip, "R26b_toolShopPuzzle",
                            "R34_toolShop", false, "R25_town3"};
constexpr DoorRow kUndertaker{"R26c_undertakerDoor", "R26_town3", Kind::Plain, "R26c_doorOpen", true,
                              centre(214, 150), 100, 270, {150, 10, 120, 260}, {100, 280, 320, 70}, nullptr,
                              "R33_undertaker", true, nullptr};

class ShopDoor final : public Room {
public:
    // The street's flag is written after the door's key (a member below), so no visited flag here.
    ShopDoor(Twin t, const DoorRow& r) : Room({.fog = t.pick(9, 8), .ghosts = t.pick(0, 1)}), twin(t), row(r) {}

private:
    Twin twin;
    const DoorRow& row;
    const int shutValue = row.reverse ? 0 : 1;
    const int openValue = row.reverse ? 1 : 0;
    SavedKey doorKey{row.reverse ? twin.key(row.keyRest) : twin.scene(row.keyRest), shutValue};
    SavedKey streetVisited{twin.visited(row.street), 1};
    std::optional<SavedKey> strayVisited =
        row.strayFlag ? std::optional<SavedKey>(std::in_place, twin.visited(row.strayFlag), 1) : std::nullopt;
    Sound doorSound = row.kind == Kind::Plain ? sound("audio/sounds/DOOR_2.WAV") : Sound();
    Sound creak = row.kind == Kind::Plain ? sound("audio/sounds/CREAKY_1.wav") : Sound();
    Ref<Picture> openDoor;

    void build(Group& view) override {
        background(view, twin.roomPicture(row.place));
        const std::string open = twin.roomPicture((std::string(row.place) + "b").c_str());
        openDoor = twin.three() ? picture(view, open, 480, 320, centre(240, 160), doorKey.is(openValue))
                                : picture(view, open, row.insetWidth, row.insetHeight, row.inset, doorKey.is(openValue));

        touchExit(view, "back strip", row.backStrip, arrow::down, {twin.scene(row.street), Outdoors});
        if (row.kind == Kind::Plain) plainDoor(view);
        else lockedDoor(view);
    }

    void plainDoor(Group& view) {
        onTapOrPass(view, "door", row.door, [this](const Tap& t) {
            if (!doorKey.is(shutValue)) {
                walk({twin.scene(row.shop), Indoors, false, row.markerIntoShop}, t.x, t.y);
                return true;
            }
            // Opened; the scene stays.
            play({&doorSound, &creak});
            openDoor->visible = true;
            doorKey = openValue;
            return true;
        });
    }

    void lockedDoor(Group& view) {
        onTouch(view, "door", row.door, [this](const Touch& t) {
            if (t.phase == TouchPhase::Began) fingerPush(t.x, t.y);
            if (!t.ending()) return;
            // The marker shown at touch-down stays through the cross-fade; should the change be
            // refused, it must not stay behind on a door that is still shown.
            const bool locked = doorKey.is(1);
            transitionsound(locked ? LockedDoor : Indoors);
            if (!leaveTo(twin.scene(locked ? row.lock : row.shop))) fingerPush("clear");
        });
    }
};

}  // namespace
QUORVANE_SCENE_MADE(scene::C2R24b_saloonDoor, ShopDoor, Twin{2}, kSaloon);
QUORVANE_SCENE_MADE(scene::C3R24b_saloonDoor, ShopDoor, Twin{3}, kSaloon);
QUORVANE_SCENE_MADE(scene::C2R24c_metalShopDoor, ShopDoor, Twin{2}, kMetalShop);
QUORVANE_SCENE_MADE(scene::C3R24c_metalShopDoor, ShopDoor, Twin{3}, kMetalShop);
QUORVANE_SCENE_MADE(scene::C2R25b_GeneralStoreDoor, ShopDoor, Twin{2}, kGeneralStore);
QUORVANE_SCENE_MADE(scene::C3R25b_GeneralStoreDoor, ShopDoor, Twin{3}, kGeneralStore);
QUORVANE_SCENE_MADE(scene::C2R25c_MeatMarketDoor, ShopDoor, Twin{2}, kMeatMarket);
QUORVANE_SCENE_MADE(scene::C3R25c_MeatMarketDoor, ShopDoor, Twin{3}, kMeatMarket);
QUORVANE_SCENE_MADE(scene::C2R26b_toolShopDoor, ShopDoor, Twin{2}, kToolShop);
QUORVANE_SCENE_MADE(scene::C3R26b_toolShopDoor, ShopDoor, Twin{3}, kToolShop);
QUORVANE_SCENE_MADE(scene::C2R26c_undertakerDoor, ShopDoor, Twin{2}, kUndertaker);
QUORVANE_SCENE_MADE(scene::C3R26c_undertakerDoor, ShopDoor, Twin{3}, kUndertaker);
}  // namespace qv

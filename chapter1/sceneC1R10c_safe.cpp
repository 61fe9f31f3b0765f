// The dice safe behind the office painting: the dice go into its four holes, turn to the
// teletype's numbers, and the handle opens it on the fancy key.
#include <array>
#include <string>

#include "chapter1/rules/dice_safe.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

using dice_safe::kFaces;
using dice_safe::kHoles;

// A hole of the door: where its die's faces show and where it takes a tap.
struct Hole {
    const char* name;
    double faceX;
    Area area;
};
constexpr double kFaceY = 117, kFaceSize = 27;
constexpr Hole kHoleTable[kHoles] = {
    {"hole A", 185, {160, 95, 40, 45}},
    {"hole B", 218, {200, 95, 34, 45}},
    {"hole C", 255, {234, 95, 36, 45}},
    {"hole D", 290, {270, 95, 44, 45}},
};

class DiceSafe final : public Room {
public:
    DiceSafe() : Room({}) {}

private:
    Sound clickSound = sound("audio/sounds/diceclick.wav");
    Sound openSound = sound("audio/sounds/openSafe.wav");
    Sound lockedSound = sound("audio/sounds/SafeLocked.wav");
    SavedKey diceInSafe{"C1R10_DiceInSafe", 0};
    std::array<SavedKey, kHoles> dieFaces{SavedKey{"C1R10_DieA", dice_safe::kStartFaces[0]},
                                          SavedKey{"C1R10_DieB", dice_safe::kStartFaces[1]},
                                          SavedKey{"C1R10_DieC", dice_safe::kStartFaces[2]},
                                          SavedKey{"C1R10_DieD", dice_safe::kStartFaces[3]}};
    SavedKey safeOpen{key::C1R10_SafeOpen, 0};
    SavedKey keyInSafe{"C1R10_KeyInSafe", 1};
    Ref<Picture> open, key;
    std::array<std::array<Ref<Picture>, kFaces>, kHoles> faces;

    // The dice are the placing lock's item: a damaged key reads as placed unless the dice are
    // still held, so they are never lost. A damaged open flag counts as shut (the code opens it
    // again), a damaged key flag as the key still inside unless it is held.
    bool diceThere() const { return opened(diceInSafe, item::dice); }
    bool isOpen() const { return safeOpen.flag(false); }
    bool keyThere() const { return lies(keyInSafe, item::fancyKey); }
    int face(int hole) const { return dieFaces[hole].state(1, kFaces, dice_safe::kStartFaces[hole]); }

    void build(Group& view) override {
        background(view, "images/closeUps/DiceSafe_closed.jpg");
        open = picture(view, "images/closeUps/DiceSafe_empty.jpg", 480, 320, centre(240, 160), isOpen());
        key = picture(view, "images/closeUps/DiceSafe_key.png", 480, 320, centre(240, 160), isOpen() && keyThere());

        onTap(view, "handle", {180, 148, 130, 120}, [this] { handle(); });
        backSpot(view, scene::C1R10_office);
        for (int h = 0; h < kHoles; ++h)
            for (int f = 1; f <= kFaces; ++f)
                faces[h][f - 1] = picture(view, "images/closeUps/buttons/Dice" + std::to_string(f) + ".png", kFaceSize,
                                          kFaceSize, centre(kHoleTable[h].faceX, kFaceY), false);
        for (int h = 0; h < kHoles; ++h) onTap(view, kHoleTable[h].name, kHoleTable[h].area, [this, h] { hole(h); });
        showFaces();
    }

    Lock placing() {
        return {.key = &diceInSafe,
                .item = item::dice,
                .sounds = {&clickSound},
                .opened = {"The dice seem to fit perfectly into these four empty squares.", 1},
                .emptyHand = {"It's locked. There are four square holes on the face of the safe.", 2},
                .refusal = &lockedSound,
                .afterOpen = [this] { showFaces(); }};  // the faces follow the saved key
    }

    void placeDice() {
        if (!emptyHand() && !holding(item::dice)) play({&lockedSound});  // before the refusal
        tryUnlock(placing());
    }

    void hole(int h) {
        if (!diceThere()) return placeDice();
        play({&clickSound});
        dieFaces[h] = dice_safe::turned(face(h));  // turns on behind the open door too
        showFaces();
    }

    void handle() {
        if (!diceThere()) return placeDice();
        if (!isOpen()) return tryHandle();
        if (!keyThere()) return;
        take({.key = &keyInSafe,
              .item = item::fancyKey,
              .present = 1,
              .taken = 0,
              .showTaken = [this] { key->visible = false; },
              .line = {"You pick up a fancy looking key.", 0}});
    }

    void tryHandle() {
        dice_safe::Faces now{};
        for (int h = 0; h < kHoles; ++h) now[h] = face(h);
        if (!dice_safe::opens(now)) {
            play({&lockedSound});
            say({"The safe is still locked.", 1});
            return;
        }
        play({&openSound});
        say({"You open the safe.", 0});
        safeOpen = 1;
        showFaces();
        open->visible = true;
        key->visible = keyThere();
    }

    // Each die shows its stored face while the door is shut; behind the open door none shows.
    void showFaces() {
        const bool shown = diceThere() && !isOpen();
        for (int h = 0; h < kHoles; ++h)
            for (int f = 1; f <= kFaces; ++f) faces[h][f - 1]->visible = shown && face(h) == f;
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R10c_safe, DiceSafe);
}  // namespace qv

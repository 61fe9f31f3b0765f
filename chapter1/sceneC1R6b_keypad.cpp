// The office keypad: "2256" and "#" open the office once the notepad has left the dining table.
#include <array>
#include <string>
#include <vector>

#include "chapter1/rules/keypad.h"
#include "shell/foreground.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

struct Key {
    char name;
    const char* picture;  // lit picture under images/closeUps/buttons/
    double x, y;
    int tone;  // phone tone 1 to 5; 0 none
};
// In stacking order: 0 before "*", though "*" stands left of it.
constexpr std::array<Key, 12> kKeys{{
    {'1', "b1.png", 181, 69, 1},       {'2', "b2.png", 242, 69, 2},  {'3', "b3.png", 303, 69, 3},
    {'4', "b4.png", 181, 129, 4},      {'5', "b5.png", 242, 129, 5}, {'6', "b6.png", 303, 129, 4},
    {'7', "b7.png", 181, 190, 3},      {'8', "b8.png", 242, 190, 2}, {'9', "b9.png", 303, 190, 1},
    {'0', "b0.png", 242, 250, 5},      {'*', "asterisc.png", 181, 250, 2}, {'#', "pound.png", 303, 250, 0},
}};

class Keypad final : public Room {
public:
    Keypad() : Room({}) {}

private:
    std::array<Sound, 5> tones{sound("audio/sounds/phone1.wav"), sound("audio/sounds/phone2.wav"),
                               sound("audio/sounds/phone3.wav"), sound("audio/sounds/phone4.wav"),
                               sound("audio/sounds/phone5.wav")};
    Sound accepted = sound("audio/sounds/positivebeep.wav");
    Sound refused = sound("audio/sounds/negativebeep.wav");
    Sound officeDoor = sound("audio/sounds/DOOR_2.WAV");
    // Both keys belong to other scenes, which write their defaults.
    SavedKey officeOpen{key::C1R6_officeOpen};
    SavedKey notepadOnTable{key::C1R9_notepadOnTable};
    keypad::Entry entry;  // this visit's typing only
    std::vector<Ref<Picture>> lit;
    Ref<Picture> redLamp, greenLamp;

    void build(Group& view) override {
        background(view, "images/closeUps/keypad.jpg");
        backSpot(view, scene::C1R6_foyer);
        for (const Key& k : kKeys) {
            // The hidden lit picture is the key's hit area.
            Ref<Picture> key = picture(view, std::string("images/closeUps/buttons/") + k.picture, 59, 59,
                                       centre(k.x, k.y), false);
            key->hitTestable = true;
            key->name = std::string("key ") + k.name;
            Picture* self = key.get();
            key->onTouch = [this, &k, self](const Touch& t) {
                if (t.phase == TouchPhase::Began) {
                    self->visible = true;
                    if (k.tone) play({&tones[k.tone - 1]});
                } else if (t.ending()) {
                    enterKey(k.name);
                    for (const Ref<Picture>& p : lit) p->visible = false;
                }
                return true;
            };
            lit.push_back(key);
        }
        redLamp = picture(view, "images/closeUps/keypadRED.jpg", 185, 40, centre(242, 300), false);
        greenLamp = picture(view, "images/closeUps/keypadGREEN.jpg", 185, 40, centre(242, 300), false);
    }

    void enterKey(char key) {
        const keypad::Result r = keypad::press(entry, key, notepadOnTable.is(0));
        if (r.found911) makeSparkle("zorvek_911", 240, 160);
        if (r.answer == keypad::Answer::Accepted) openOffice();
        else if (r.answer == keypad::Answer::Refused) refuse();
    }

    void openOffice() {
        beginBusy({});
        play({&accepted});
        greenLamp->visible = true;
        officeOpen = 1;
        after(1500, [this] {
            play({&officeDoor});
            greenLamp->visible = false;
            leaveTo(scene::C1R6_foyer);
        });
    }

    // Every refusal hides the lamp on its own clock, so quick refusals overlap.
    void refuse() {
        play({&refused});
        redLamp->visible = true;
        after(1000, [this] { redLamp->visible = false; });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R6b_keypad, Keypad);
}  // namespace qv

// The broken time machine: chapter two opens here, six burnt tubes in the machine. The six new
// tubes go in on one slot, in any order; the sixth hands over to the working machine at once.
// The date wheels already turn (they are the machines' shared wheels), the switch only refuses.
#include <array>

#include "chapter1/dateWheels.h"
#include "chapters23/house/rules/brokenMachine.h"
#include "engine/core/engine.h"
#include "shell/bag.h"
#include "shell/game.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {
namespace {

namespace rules = brokenmachine;

class MachineBroke final : public Room {
public:
    MachineBroke()
        : Room({.visited = "mapC2R13_study", .resume = Resume::Room, .resumeRoom = scene::C2R13_study, .fog = 0,
                .ghosts = 0}) {}

private:
    Sound thrownSound = sound("audio/sounds/trunkOpen.wav");
    Sound springBackSound = sound("audio/sounds/trunkClose.wav");
    Sound lockedSound = sound("audio/sounds/lockedDoor.wav");
    std::array<SavedKey, rules::kTubes> burnt{{{rules::kTube[0].key, 1},
                                               {rules::kTube[1].key, 1},
                                               {rules::kTube[2].key, 1},
                                               {rules::kTube[3].key, 1},
                                               {rules::kTube[4].key, 1},
                                               {rules::kTube[5].key, 1}}};
    DateWheels wheels{{1, 8, 9, 9, 1, 0, 1, 0}};  // 1899-10-10, the date that ended chapter one

    std::array<Ref<Picture>, rules::kTubes> overlays;
    Ref<Picture> switchOn, switchOff;

    void build(Group& view) override {
        background(view, "images2/closeUps/machineBase.jpg");
        for (std::size_t i = 0; i < overlays.size(); ++i)
            overlays[i] = picture(view, rules::kTube[i].overlay, 480, 320, centre(240, 160),
                                  rules::burntShown(burnt[i].value().number()));
        switchOn = picture(view, "images/closeUps/machine/switchON.png", 40, 50, centre(320, 95));
        switchOff = picture(view, "images/closeUps/machine/switchOFF.png", 40, 50, centre(320, 95), false);

        onTap(view, "tube slot", {150, 45, 150, 75}, [this] { tubeSlot(); });
        onTap(view, "switch", {305, 75, 50, 50}, [this] { switchRefusal(); });
        wheels.addSpots(view);
        backSpot(view, scene::C2R13_study);
        wheels.functionSetDigits();
    }

    void tubeSlot() {
        const rules::SlotAnswer a = rules::tubeSlot(inHand, kItemBlank);
        switch (a.kind) {
            case rules::SlotAnswer::Kind::Fit: unlock(tube(static_cast<std::size_t>(a.tube))); break;
            case rules::SlotAnswer::Kind::Wrong: setInfoText("wrong"); break;
            case rules::SlotAnswer::Kind::EmptyHand:
                play({&lockedSound});
                say({"You need to replace all the burnt out tubes with new ones.", 2});
                break;
        }
    }

    // A tube fitted: its key to 0 and saved before the tube leaves the backpack; a tube of a
    // colour already fitted goes in all the same.
    Lock tube(std::size_t i) {
        return {.key = &burnt[i],
                .item = rules::kTube[i].item,
                .showOpen = [this, i] { overlays[i]->visible = false; },
                .opened = {rules::kTube[i].line, 1},
                .afterOpen = [this] { checkAllTubesReplaced(); },
                .opensTo = 0};
    }

    void checkAllTubesReplaced() {
        std::array<rules::Stored, rules::kTubes> keys;
        for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = burnt[i].value().number();
        if (rules::allReplaced(keys)) leaveAtOnce(scene::C2R13b_machine);
    }

    // The switch is thrown and springs back; the date is never looked at. A tap while it is
    // thrown does nothing more.
    void switchRefusal() {
        if (wronglighttimer) return;
        switchOff->visible = true;
        switchOn->visible = false;
        play({&thrownSound});
        after(wronglighttimer, rules::kSpringBackMs, [this] {
            switchOn->visible = true;
            switchOff->visible = false;
            play({&springBackSound});
            say({"You need to replace all the burnt out vacuum tubes before it will work again.", 2});
        });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R13b_machineBroke, MachineBroke);
}  // namespace qv

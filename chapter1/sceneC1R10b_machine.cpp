// The teletype close-up: fed the small roll of paper, it prints the dice safe's numerals.
#include "shell/names.h"
#include "shell/room.h"
#include "shell/timers.h"

namespace qv {
namespace {

constexpr int kPrintSteps = 8;
constexpr double kPrintStepMs = 200;

class Teletype final : public Room {
public:
    Teletype() : Room({}) {}

private:
    Sound printSound = sound("audio/sounds/teletypeMachine.wav");
    SavedKey printed{key::C1R10_machineHasPaper, 0};
    Ref<Picture> frame;
    Ref<Rect> back;

    static std::string framePath(int n) {
        return "images/closeUps/teletypeClue/teletypeClue" + std::to_string(n) + ".png";
    }

    void build(Group& view) override {
        background(view, "images/closeUps/desk.jpg");
        picture(view, "images/closeUps/teletypeMachine.png", 288, 192, centre(240, 160));

        // The page, the key and the drop all happen at the tap; the print only shows them.
        itemLock(view, "machine", {160, 80, 180, 135},
                 {.key = &printed,
                  .item = item::smallRollOfPaper,
                  .sounds = {&printSound},
                  .emptyHand = {"Interesting old teletype machine.  Looks like it's missing something.", 1},
                  .afterOpen = [this] { print(1); },
                  .clue = clue::teletype});
        frame = picture(view, framePath(6), 288, 192, centre(240, 160), printed.is(1));
        back = backSpot(view, scene::C1R10_office);
    }

    // Frame 1 for the first three steps, then frames 2 to 6, one a step.
    void print(int step) {
        if (step == 1) {
            beginBusy({"You feed the roll of paper into the machine.", 1});
            back->hitTestable = false;
        }
        frame->setPath(framePath(step <= 3 ? 1 : step - 2));
        frame->visible = true;
        if (step < kPrintSteps) {
            after(cluetimer, kPrintStepMs, [this, step] { print(step + 1); });
            return;
        }
        pencil();
        say({"The machine prints out a series of roman numerals.", 2});
        back->hitTestable = true;
        showArrow(arrow::back);
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R10b_machine, Teletype);
}  // namespace qv

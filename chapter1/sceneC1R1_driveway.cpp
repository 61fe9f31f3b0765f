// The driveway, where chapter one begins: the mailbox holds the front door key.
#include "shell/bag.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Driveway final : public Room {
public:
    Driveway() : Room({.visited = "mapC1R1_driveway", .fog = 1}) { chapter = 1; }

private:
    Sound mailboxSound = sound("audio/sounds/TOASTER.WAV");
    // 1 shut with the key inside, 2 open with the key, 3 open and empty, 4 shut and empty.
    SavedKey count{"C1R1_mailBoxCount", 1};
    SavedKey chapter{kKeyCurrentChapter};
    SavedKey frontDoorOpen{"C1R2_frontDoorOpen"};
    Ref<Picture> shut, full, empty, help;

    void build(Group& view) override {
        tapExit(*background(view, "images/rooms/C1R1.jpg"), "driveway", {scene::C1R2_frontPorch, Outdoors});
        shut = picture(view, "images/extraStuff/MailBoxClosed.png", 128, 144, centre(64, 248));
        full = picture(view, "images/extraStuff/MailBoxOpenFull.png", 128, 144, centre(64, 248), false);
        empty = picture(view, "images/extraStuff/MailBoxOpen.png", 128, 144, centre(64, 248), false);
        help = picture(view, perLanguage("images/extraStuff/helpText_backpack_", ".png"), 480, 320, centre(240, 160));
        help->alpha = 0;  // no handler: taps pass through it

        // The closed mailbox is the mailbox's hotspot, also while another picture stands for it.
        shut->hitTestable = true;
        onTap(*shut, "mailbox", [this] { mailbox(); });
        show(mailboxState());
    }

    // The count as it stands; another value does nothing, unless the front door key has not
    // been had yet (not held, the door not opened with it): then the key is still inside, shut
    // in, so that it is never lost.
    int mailboxState() const {
        const int now = count.state(1, 4, 0);
        if (now != 0) return now;
        const bool keyHad = bagHolds(item::frontDoorKey) || (!frontDoorOpen.value().none() && !frontDoorOpen.is(0));
        return keyHad ? 0 : 1;
    }

    void mailbox() {
        switch (mailboxState()) {
        case 1:
            play({&mailboxSound});
            show(2);
            say({"You open the mailbox. There appears to be something shiny inside.", 1});
            count = 2;
            break;
        case 2:
            if (!take({.key = &count, .item = item::frontDoorKey, .present = 2, .taken = 3})) return;
            show(3);
            tween(help, {.time = 1000, .delay = 500, .alpha = 1});
            tween(help, {.time = 1000, .delay = 5000, .alpha = 0});
            break;
        case 3:
            play({&mailboxSound});
            show(4);
            count = 4;
            break;
        case 4:
            play({&mailboxSound});
            show(3);
            count = 3;
            break;
        default: break;
        }
    }

    void show(int state) {
        shut->visible = state == 1 || state == 4;
        full->visible = state == 2;
        empty->visible = state == 3;
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R1_driveway, Driveway);
}  // namespace qv

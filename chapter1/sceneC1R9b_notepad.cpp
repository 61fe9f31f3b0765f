// The dining table close-up: the pencil, rubbed over the blank notepad, brings up the office
// code; the notepad then goes into the backpack with that code as its first page.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class NotepadCloseUp final : public Room {
public:
    NotepadCloseUp() : Room({.resume = Resume::Nothing}) {}

private:
    SavedKey notepadOnTable{key::C1R9_notepadOnTable, 1};
    SavedKey pencilOnTable{key::C1R9_pencilOnTable, 1};
    SavedKey codeShows{"C1R9_clue", 0};
    Sound scribbleSound = sound("audio/sounds/pencilScribble.wav");
    Ref<Picture> blank, code;

    // Anything but 0 counts as still on the table: a damaged key leaves the notepad to be taken,
    // and taking it writes the 0 that the office's keypad waits for.
    bool notepadThere() const { return !notepadOnTable.is(0); }
    bool rubbed() const { return codeShows.is(1); }

    void build(Group& view) override {
        background(view, "images/closeUps/DiningTableCloseup.jpg");
        blank = picture(view, "images/closeUps/notepadCloseup.png", 250, 300, centre(200, 160), notepadThere() && !rubbed());
        blank->hitTestable = true;  // the notepad's hotspot, also while the code or nothing shows
        onTap(*blank, "notepad", [this] { notepad(); });
        code = picture(view, "images/closeUps/notepadCloseup_2256.png", 250, 300, centre(200, 160), notepadThere() && rubbed());

        const bool pencilThere = lies(pencilOnTable, item::pencil);
        Ref<Picture> pencil = picture(view, "images/closeUps/pencilCloseup.png", 140, 140, centre(400, 120));
        pencil->alpha = pencilThere ? 1 : 0;  // a transparent picture takes no taps
        onTap(*pencil, "pencil", [this, pencil] {
            take({.key = &pencilOnTable,
                  .item = item::pencil,
                  .showTaken = [pencil] { pencil->alpha = 0; },
                  .line = {"You picked up the pencil.", 0}});
        });

        // Leaving after the rub takes the notepad along.
        touchExit(view, "back", kBackArea, arrow::back, {scene::C1R9_diningRoom}, [this](const Touch& t) {
            if (t.ending() && rubbed() && notepadThere()) takeNotepad();
            return false;
        });
    }

    // The pencil in hand always rubs; otherwise the pad on the table is taken once rubbed, or
    // answers the hand. The empty table does nothing.
    void notepad() {
        if (holding(item::pencil)) unlock(rub());
        else if (notepadThere()) rubbed() ? takeNotepad() : tryUnlock(rub());
    }

    Lock rub() {
        return {.key = &codeShows,
                .item = item::pencil,
                .sounds = {&scribbleSound},
                .showOpen = [this] {
                    blank->visible = false;
                    code->visible = notepadThere();
                },
                .opened = {"You rub the pencil on the notepad until a clue appears.", 1},
                .emptyHand = {"You can see a faint impression on the paper. Looks like it might be some numbers.", 2}};
    }

    // The notepad and its first page, in one action. The page goes in plainly: no pencil
    // animation, and the notepad's stored page stays, so it opens on this page.
    void takeNotepad() {
        take({.key = &notepadOnTable,
              .item = item::notepad,
              .present = 1,
              .taken = 0,
              .showTaken = [this] {
                  blank->visible = false;
                  code->visible = false;
              },
              .line = {"You picked up the notepad.", 0},
              .page = clue::code2256});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R9b_notepad, NotepadCloseUp);
}  // namespace qv

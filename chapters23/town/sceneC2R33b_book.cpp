// The undertaker's book, seen close on his counter (chapter two only). Opened after the living
// room's coat of arms was sketched, it puts the second coat-of-arms page in place of the first,
// once; opened before, it only shows open for this visit.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBook{170, 10, 260, 260};

class UndertakersBook final : public Room {
public:
    UndertakersBook() : Room({.fog = 0, .ghosts = 0}) {}

private:
    Sound pageTurn = sound("audio/sounds/turnPage.wav");
    // 1 once the book was opened with the first coat-of-arms page held.
    SavedKey bookOpen{"C2R33b_bookOpen", 0};
    SavedKey gotClue{key::C2R7_gotClue, 0};

    Ref<Picture> closedBook, openBook;
    Ref<Rect> book;

    void build(Group& view) override {
        background(view, "images2/extraStuff/C2R33_undertakerCounter.jpg");
        const bool open = opened();
        closedBook = picture(view, "images2/extraStuff/C2R33_undertakerBookClosed.png", 270, 310, centre(311, 164), !open);
        openBook = picture(view, "images2/extraStuff/C2R33_undertakerBookOpen.png", 480, 320, centre(240, 160), open);

        // Back to the shop with neither a walk sound nor the touch marker.
        touchExit(view, "back", kBackArea, arrow::back, {scene::C2R33_undertaker}, [this](const Touch& t) {
            if (!t.ending()) return false;
            leaveTo(scene::C2R33_undertaker);
            return true;
        });
        book = onTap(view, "book", kBook, [this] { openTheBook(); });
    }

    void openTheBook() {
        if (opened()) return;
        play({&pageTurn});
        // Erase and draw are one action with the key: never both pages, never neither.
        if (sketchedArms()) replaceClue(bookOpen, clue::coatOfArms, clue::coatOfArms2);
        closedBook->visible = false;
        openBook->visible = true;
        book->hitTestable = false;
    }

    // 1 open and 0 shut; a value the game never writes asks the notepad, which holds the second
    // page only from this book: had once, never twice, never lost.
    bool opened() const {
        const int state = bookOpen.state(0, 1, -1);
        return state >= 0 ? state == 1 : inNotepad(clue::coatOfArms2);
    }
    // The living room's page was collected: its key at 1, or, at a value the game never writes,
    // the page in the notepad.
    bool sketchedArms() const {
        const int state = gotClue.state(0, 1, -1);
        return state >= 0 ? state == 1 : inNotepad(clue::coatOfArms);
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R33b_book, UndertakersBook);
}  // namespace qv

// The library's bookshelf, close up: the book from the clock fills the gap, and the library follows.
#include "shell/names.h"
#include "shell/room.h"
#include "shell/timers.h"

namespace qv {
namespace {

class BookShelf final : public Room {
public:
    BookShelf() : Room({}) {}

private:
    Sound bookSound = sound("audio/sounds/putBookOnShelf.wav");
    SavedKey bookCaseMoving{key::C1R13_BookCaseMoving, 0};

    void build(Group& view) override {
        background(view, "images/closeUps/bookShelf_missingBook.jpg");
        Ref<Picture> withBook = picture(view, "images/closeUps/bookShelf_withBook.jpg", 480, 320, centre(240, 160), false);

        // The gap answers the hand on every visit, also after the book was placed (a resume
        // into this close-up shows the gap again).
        Lock gap{.key = &bookCaseMoving,
                 .item = item::book,
                 .sounds = {&bookSound},
                 .showOpen = [withBook] { withBook->visible = true; },
                 .emptyHand = {"There appears to be a book missing here.", 1},
                 .afterOpen = [this] {
                     beginBusy({});
                     after(bookOnShelfTimer, 1500, [this] { leaveTo(scene::C1R13_library); });
                 }};
        onTap(view, "gap", {310, 60, 70, 180}, [this, gap = std::move(gap)] { tryUnlock(gap); });
        backSpot(view, scene::C1R13_library);  // still leaves while the book settles
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R13b_bookShelf, BookShelf);
}  // namespace qv

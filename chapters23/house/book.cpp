// The book on the night stand in chapter two's bedroom two, seen close: opened once, it shows a
// number written in its front, which goes into the notepad as a page.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

constexpr Area kBook{150, 95, 300, 150};  // right of the middle

class Book final : public Room {
public:
    Book()
        : Room({.visited = "mapC2R10_bedroom2",
                .resume = Resume::Room,
                .resumeRoom = scene::C2R10_bedroom2,
                .fog = 0,
                .ghosts = kGhostsUnwritten}) {}

private:
    SavedKey bookOpen{"C2R10c_bookOpen", 0};
    Sound pageSound = sound("audio/sounds/turnPage.wav");
    Ref<Picture> openBook;
    Ref<Rect> book;

    void build(Group& view) override {
        background(view, "images2/closeUps/C2R10c_bookClosed.jpg");
        openBook = picture(view, "images2/closeUps/C2R10c_bookOpen.jpg", 360, 156, centre(280, 168), bookOpen.is(1));

        // Back without a walk and without the touch marker.
        touchExit(view, "back", kBackArea, arrow::back, {.to = scene::C2R10_bedroom2, .marker = false});
        // Only a shut book (key 0) opens; the open one takes the tap and does nothing.
        book = onTap(view, "book", kBook, [this] {
            if (!bookOpen.is(0)) return;
            play({&pageSound});
            clueOnce(bookOpen, clue::binary);
            if (!bookOpen.is(1)) return;  // the notepad refused the page: the book stays shut
            openBook->visible = true;
            book->hitTestable = false;
            say({"The number written in the front of the book might be important.", 2});
        });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R10c_book, Book);
}  // namespace qv

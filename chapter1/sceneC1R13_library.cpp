// The library: the book on the shelf sends the bookcase away behind the wall, the solved door
// puzzle sends its panel after it, and the doorway then leads into the secret room.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Library final : public Room {
public:
    Library() : Room({.visited = "mapC1R13_library"}) {}

private:
    Sound slidingSound = sound("audio/sounds/bookCaseSliding.wav");
    SavedKey bookCaseMoving{key::C1R13_BookCaseMoving, 0};
    SavedKey doorPuzzleRevealed{"C1R13_DoorPuzzleRevealed", 0};
    SavedKey doorPuzzleMoving{key::C1R13_DoorPuzzleMoving, 0};
    SavedKey secretRoomOpen{"C1R13_SecretRoomOpen", 0};
    Ref<Picture> doorway, panel, bookcase;

    static constexpr double kSlideStartMs = 1000;
    static constexpr double kBehindTheWallX = 550;

    void build(Group& view) override {
        background(view, "images/rooms/C1R13.jpg");
        doorway = picture(view, "images/rooms/C1R13b.jpg", 92, 240, topLeft(348, 0), false);
        panel = picture(view, "images/rooms/C1R13f.jpg", 116, 184, topRight(480, 38.5), false);
        bookcase = picture(view, "images/rooms/C1R13d.png", 120, 230, topRight(471, 0), false);
        picture(view, "images/rooms/C1R13c.jpg", 48, 320, topRight(480, 0));
        if (secretRoomOpen.is(1)) {
            doorway->visible = true;
        } else if (doorPuzzleRevealed.is(1)) {
            doorway->visible = panel->visible = true;
        }

        onTapOrPass(view, "bookshelf", {260, 40, 85, 180}, [this](const Tap& t) {
            if (bookOnShelf()) return false;
            walk({scene::C1R13b_bookShelf}, t.x, t.y);
            return true;
        });
        picture(view, "images/rooms/C1R13e.jpg", 336, 156, topLeft(0, 0), bookOnShelf());
        onTapOrPass(view, "doorway", {350, 30, 85, 190}, [this](const Tap& t) {
            if (doorPuzzleMoving.is(0) && secretRoomOpen.is(1)) walk({scene::C1R17_secretRoom, Indoors}, t.x, t.y);
            else if (bookCaseMoving.is(0) && doorPuzzleRevealed.is(1)) walk({scene::C1R13c_doorPuzzle, Indoors}, t.x, t.y);
            else return false;
            return true;
        });
        tapExit(view, "puzzle box", {170, 160, 70, 50}, {scene::C1R13d_chinesePuzzle});
        touchExit(view, "way back", {0, 285, 480, 35}, arrow::down, {scene::C1R8_hallway, Indoors});
    }

    // A slide that did not finish plays again from its start; exit cancels both.
    void onView() override {
        if (bookCaseMoving.is(1)) after(kSlideStartMs, [this] { slideBookcase(); });
        if (doorPuzzleMoving.is(1)) after(kSlideStartMs, [this] { slidePanel(); });
    }

    // The puzzle box waits built, and the library stays the scene to come back to.
    void onEnter() override {
        preload(scene::C1R13d_chinesePuzzle);
        recordAsResume();
    }

    bool bookOnShelf() const {
        return bookCaseMoving.is(1) || doorPuzzleRevealed.is(1) || doorPuzzleMoving.is(1) || secretRoomOpen.is(1);
    }

    // The bookcase shrinks back, then slides right behind the wall strip and off the screen.
    void slideBookcase() {
        bookcase->visible = panel->visible = doorway->visible = true;
        tween(bookcase, {.time = 700, .y = 10, .width = 110, .height = 200});
        tween(bookcase, {.time = 2500, .delay = 800, .x = kBehindTheWallX, .onComplete = [this] { slideDone(); }});
        doorPuzzleRevealed = 1;
        play({&slidingSound});
    }

    // The door puzzle's panel slides right behind the wall strip and opens the doorway.
    void slidePanel() {
        panel->visible = doorway->visible = true;
        tween(panel, {.time = 2500, .x = kBehindTheWallX, .onComplete = [this] { slideDone(); }});
        doorPuzzleRevealed = 0;
        secretRoomOpen = 1;
        play({&slidingSound});
    }

    // Whichever slide it was, nothing is moving any more.
    void slideDone() {
        bookCaseMoving = 0;
        doorPuzzleMoving = 0;
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R13_library, Library);
}  // namespace qv

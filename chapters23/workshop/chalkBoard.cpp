// The chalkboard in the workshop's work area, chapters two and three, seen close. Its first view
// in each chapter puts it into the notepad as a page: chapter two's board, written in the
// player's language, gives the date, chapter three's its own page. No tap is needed; it records
// no resume scene, so a game left here goes on in the work area it was entered from.
#include "shell/names.h"
#include "shell/room.h"
#include "shell/timers.h"

namespace qv {
namespace {

class ChalkBoard final : public Room {
public:
    explicit ChalkBoard(Twin t) : Room({.resume = Resume::Nothing, .fog = 0, .ghosts = 0}), twin(t) {}

private:
    Twin twin;
    SavedKey gotClue{twin.key("R19c_gotClue"), 0};

    void build(Group& view) override {
        background(view, twin.three() ? std::string("images3/closeUps/C3R19c_chalkBoard.jpg")
                                      : perLanguage("images2/closeUps/C2R19_chalkBoard_", ".jpg"));
        backSpot(view, twin.scene("R19_warehouseWorkArea"));
    }

    // The page, on the first view. The pencil waits in the scene's clue slot, so a board left
    // at once brings none over the work area; the page itself is held from the first moment. A
    // once-only key holding a value the game never writes gives the page unless the notepad
    // holds it already: never lost, never two.
    void onView() override {
        const char* page = twin.pick(clue::chalkboardDate, clue::chalkboard);
        if (!gotClue.is(0) && !gotClue.is(1) && !inNotepad(page)) gotClue = 0;
        clueOnce(gotClue, page, cluetimer);
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R19c_chalkBoard, scene::C3R19c_chalkBoard, ChalkBoard);
}  // namespace qv

// The inventor's portrait close up: the note on it gives the date, once the notepad is taken.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class ZorvekPicture final : public Room {
public:
    ZorvekPicture() : Room({}) {}

private:
    SavedKey gotDateClue{"C1R12b_gotDateClue", 0};
    SavedKey notepadOnTable{key::C1R9_notepadOnTable};  // read only: the dining table owns it

    void build(Group& view) override {
        background(view, "images/closeUps/ZorvekPic_Note.jpg");
        backSpot(view, scene::C1R12_bedroom1);
    }

    // Without the notepad there is nothing to write the date in: only a notepad known to be
    // taken lets the page come, and a later view tries again.
    void onView() override {
        if (notepadOnTable.is(0)) clueOnce(gotDateClue, clue::date);
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R12b_zorvekPic, ZorvekPicture);
}  // namespace qv

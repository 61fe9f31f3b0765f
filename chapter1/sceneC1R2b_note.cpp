// The note on the front door, close up; reading it is a hidden achievement.
#include "shell/foreground.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Note final : public Room {
public:
    Note() : Room({}) {}

private:
    void build(Group& view) override {
        background(view, perLanguage("images/closeUps/C1R2note_", ".jpg"));
        backSpot(view, scene::C1R2_frontPorch);
    }

    // The shell ignores the id once found or while not signed in.
    void onView() override { makeSparkle("zorvek_auntWinniesNote", 240, 160); }
};

}  // namespace
QUORVANE_SCENE(scene::C1R2b_note, Note);
}  // namespace qv

// The secret room behind the library's panel, where the time machine stands.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class SecretRoom final : public Room {
public:
    SecretRoom() : Room({.visited = "mapC1R17_secretRoom"}) {}

private:
    void build(Group& view) override {
        background(view, "images/rooms/C1R17.jpg");

        tapExit(view, "time machine", {80, 180, 140, 100}, {scene::C1R17b_machine});
        touchExit(view, "way back", {100, 280, 320, 40}, arrow::down, {scene::C1R13_library, Indoors});
    }

    // The machine waits built; it records this room as the one to come back to.
    void onEnter() override { preload(scene::C1R17b_machine); }
};

}  // namespace
QUORVANE_SCENE(scene::C1R17_secretRoom, SecretRoom);
}  // namespace qv

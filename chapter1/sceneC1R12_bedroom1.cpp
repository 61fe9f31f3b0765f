// The first bedroom upstairs: the inventor's picture on the wall, and his violin.
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Bedroom1 final : public Room {
public:
    Bedroom1() : Room({.visited = "mapC1R12_bedroom1"}) {}

private:
    void build(Group& view) override {
        background(view, "images/rooms/C1R12.jpg");
        tapExit(view, "picture", {200, 30, 60, 75}, {scene::C1R12b_zorvekPic});
        touchExit(view, "way back", {0, 285, 480, 35}, arrow::down, {scene::C1R8_hallway, Indoors});
        achievementSpot("violin", {240, 130, 70, 30}, "zorvek_violin");
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R12_bedroom1, Bedroom1);
}  // namespace qv

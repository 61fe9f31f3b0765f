// The inventor's study, in chapters two and three: the time machine and the door out to the
// side door. No arrow at all. In chapter two the machine spot leads to the broken machine
// until every tube is in, and the working machine waits built from the moment the study shows.
#include <array>

#include "chapters23/house/rules/brokenMachine.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

class Study final : public Room {
public:
    explicit Study(Twin t)
        : Room({.chapter = t.chapter, .visited = t.visited("R13_study"), .fog = 0, .ghosts = 0}), twin(t) {}

private:
    Twin twin;
    Sound doorSound = sound("audio/sounds/DOOR_2.WAV");
    Sound creakSound = sound("audio/sounds/CREAKY_1.wav");
    SavedKey doorOpen{twin.key("R13_doorOpen"), 0};
    Ref<Picture> openDoor;

    void build(Group& view) override {
        background(view, twin.pick<std::string>("images2/rooms/C2R13_study.jpg", "images3/rooms/C3R13_study.jpg"));
        openDoor = picture(view, twin.pick<std::string>("images2/rooms/C2R13_studyB.jpg", "images3/rooms/C3R13_studyB.jpg"),
                           480, 320, centre(240, 160), doorOpen.is(1));

        opener(view, "door", {400, 0, 80, 320},
               {.key = &doorOpen,
                .sounds = {&doorSound, &creakSound},
                .showOpen = [this] { openDoor->visible = true; },
                .walkWhenOpen = {twin.pick(scene::C2R1c_sideDoor, scene::C3R1c_sideDoor), Indoors}});
        if (twin.three()) {
            onTap(view, "time machine", kMachine,
                  [] { say({"You feel like you've had enough of the time machine for now.", 2}); });
        } else {
            tapExit(view, "time machine", kMachine, [this] { return Exit{whichMachine()}; });
        }
    }

    static constexpr Area kMachine{20, 170, 200, 140};

    // Only every burnt key at exactly 0 leads to the working machine.
    const char* whichMachine() const {
        std::array<brokenmachine::Stored, brokenmachine::kTubes> keys;
        for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = SavedKey(key::C2R13b_burnt[i]).value().number();
        return brokenmachine::allReplaced(keys) ? scene::C2R13b_machine : scene::C2R13b_machineBroke;
    }

    // The working machine is built while the player stands here, once: it waits, hidden, until
    // it is entered, however often the player walks out and back.
    void onEnter() override {
        if (!twin.three()) preload(scene::C2R13b_machine, Keep::UntilEntered);
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R13_study, scene::C3R13_study, Study);
}  // namespace qv

// The wake-ups: the new chapter's study seen through opening eyes. Two black lids part, meet,
// part wider, meet again and leave the screen; only then does the card frame come alive.

#include <cstddef>

#include "engine/core/engine.h"
#include "shell/names.h"
#include "shell/screen.h"

namespace qv {
namespace {

struct WakeUp {
    const char* scene;
    const char* study;
    const char* next;
};

constexpr WakeUp kWakeUps[] = {
    {scene::StoryWakeUp2, "images2/rooms/C2R13_study.jpg", scene::StoryElement2a},
    {scene::StoryWakeUp3, "images3/rooms/C3R13_study.jpg", scene::StoryElement3a},
};

// One move of both lids: their centres' y at its end, over `ms`.
struct LidMove {
    double ms, upperY, lowerY;
};
constexpr LidMove kLidMoves[] = {
    {1500, 0, 320}, {1000, 160, 160}, {1000, -60, 380}, {500, 160, 160}, {500, -170, 490},
};

template <std::size_t Row>
class StoryWakeUp final : public Screen {
public:
    StoryWakeUp() : Screen({.showsBackpack = true}) {}

private:
    static constexpr const WakeUp& wakeUp = kWakeUps[Row];
    Ref<Picture> upperLid, lowerLid;
    CardFrame frame;

    void build(Group& view) override {
        fullPicture(view, wakeUp.study);
        upperLid = fullPicture(view, "images/story/blackEyes.png");
        lowerLid = fullPicture(view, "images/story/blackEyes.png");
        lowerLid->rotation = 180;
        frame = cardFrame(view, false, [](const CardFrame&) { return go(wakeUp.next, Effect::CrossFade); });
        moveLids(0);
    }

    // The next move starts when the lower lid's move has ended. The moves belong to the lids,
    // so they end silently with the scene and no completion runs on a removed wake-up.
    void moveLids(std::size_t step) {
        if (step == std::size(kLidMoves)) {
            wakeCard(frame);
            return;
        }
        const LidMove& m = kLidMoves[step];
        engine().tween(upperLid, {.time = m.ms, .y = m.upperY});
        engine().tween(lowerLid, {.time = m.ms, .y = m.lowerY, .onComplete = [this, step] { moveLids(step + 1); }});
    }
};

}  // namespace
QUORVANE_SCENE(kWakeUps[0].scene, StoryWakeUp<0>);
QUORVANE_SCENE(kWakeUps[1].scene, StoryWakeUp<1>);
}  // namespace qv

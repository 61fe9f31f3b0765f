// The story cards: a still in the player's language under the card frame; a touch anywhere
// leads on to the next card, and the last card of a chain into the chapter. The cards write no
// save key; the first card of chapter three leaves exactly one box of matches in the backpack.

#include <cstddef>
#include <string>

#include "shell/database.h"
#include "shell/names.h"
#include "shell/screen.h"

namespace qv {
namespace {

struct Card {
    const char* scene;
    const char* id;  // in the still's file name
    const char* next;
    Effect effect;
    bool hidesFrameAtRelease;
    bool makesSureOfMatches;
};

constexpr Card kCards[] = {
    {scene::StoryElement1, "1a", scene::StoryElement1b, Effect::SlideLeft, false, false},
    {scene::StoryElement1b, "1b", scene::StoryElement1c, Effect::SlideUp, true, false},
    {scene::StoryElement1c, "1c", scene::C1R1_driveway, Effect::CrossFade, false, false},
    {scene::StoryElement2, "2", scene::StoryWakeUp2, Effect::CrossFade, false, false},
    {scene::StoryElement2a, "2a", scene::StoryElement2b, Effect::CrossFade, false, false},
    {scene::StoryElement2b, "2b", scene::StoryElement2c, Effect::CrossFade, true, false},
    {scene::StoryElement2c, "2c", scene::StoryElement2d, Effect::CrossFade, false, false},
    {scene::StoryElement2d, "2d", scene::C2R13b_machineBroke, Effect::CrossFade, false, false},
    {scene::StoryElement3, "3", scene::StoryWakeUp3, Effect::CrossFade, false, true},
    {scene::StoryElement3a, "3a", scene::StoryElement3b, Effect::CrossFade, false, false},
    {scene::StoryElement3b, "3b", scene::StoryElement3c, Effect::CrossFade, false, false},
    {scene::StoryElement3c, "3c", scene::C3R13_study, Effect::CrossFade, false, false},
};

// Leaving gives the backpack and the home button back; the next card hides them at once.
template <std::size_t Row>
class StoryCard final : public Screen {
public:
    StoryCard() : Screen({.showsBackpack = true}) {}

private:
    static constexpr const Card& card = kCards[Row];

    void build(Group& view) override {
        fullPicture(view, perLanguage((std::string("images/story/storyElement") + card.id + "_").c_str(), ".jpg"));
        if (card.makesSureOfMatches) MakeSureWeHaveMatches();
        cardFrame(view, true, [](const CardFrame& frame) {
            if (card.hidesFrameAtRelease) {
                show(frame.tapToContinue, false);
                show(frame.pushed, false);
            }
            return go(card.next, card.effect);
        });
    }
};

}  // namespace
QUORVANE_SCENE(kCards[0].scene, StoryCard<0>);
QUORVANE_SCENE(kCards[1].scene, StoryCard<1>);
QUORVANE_SCENE(kCards[2].scene, StoryCard<2>);
QUORVANE_SCENE(kCards[3].scene, StoryCard<3>);
QUORVANE_SCENE(kCards[4].scene, StoryCard<4>);
QUORVANE_SCENE(kCards[5].scene, StoryCard<5>);
QUORVANE_SCENE(kCards[6].scene, StoryCard<6>);
QUORVANE_SCENE(kCards[7].scene, StoryCard<7>);
QUORVANE_SCENE(kCards[8].scene, StoryCard<8>);
QUORVANE_SCENE(kCards[9].scene, StoryCard<9>);
QUORVANE_SCENE(kCards[10].scene, StoryCard<10>);
QUORVANE_SCENE(kCards[11].scene, StoryCard<11>);
}  // namespace qv

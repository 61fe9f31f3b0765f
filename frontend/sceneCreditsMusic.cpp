// The music credits: one text of seven entries rising between the bars, over and over, and Back
// to the credits.

#include "engine/core/engine.h"
#include "shell/names.h"
#include "shell/screen.h"

namespace qv {
namespace {

// Shows a long text that scrolls upwards in a loop behind two fixed bars until the back spot
// changes the scene. build() lays out the page and hands over to rise(), which moves the text and
// is called again each time its own tween completes. The text is held in a member because every
// round moves the same object.
constexpr const char* kMusicCredits =
    "\"Lanterns Over the Marsh\" by Edda Morrow\n"
    "     http://music.example/edda-morrow/lanterns\n"
    "\n"
    "\"Clockwork Rain\" from the \"Small Hours:\n"
    "     Nocturnes\" collection by Fenwick Audio.\n"
    "\n"
    "\"The Far Field\" from the \"Small Hours:\n"
    "     Nocturnes\" collection by Fenwick Audio.\n"
    "\n"
    "\"Attic Lights\" by Joram Castellane\n"
    "     http://music.example/joram-castellane/\n"
    "     attic-lights\n"
    "\n"
    "\"Brass and Dust\" from the \"Old Machines:\n"
    "     Workshop Music\" collection by Quillworth.\n"
    "\n"
    "\"The Long Corridor\" from the \"Old Machines:\n"
    "     Workshop Music\" collection by Quillworth.\n"
    "\n"
    "\"Snow on the Barn Roof\" from the \"Winter Rooms:\n"
    "     Quiet Pieces\" collection by Quillworth.";

// The text's centre rises from 800 to 150 and starts again from 800.
constexpr double kStartY = 800, kEndY = 150, kRiseMs = 15000;

class CreditsMusic final : public Screen {
public:
    CreditsMusic() : Screen({}) {}

private:
    Ref<Text> credits;

    void build(Group& view) override {
        fullPicture(view, "images/menu/menuMusicCredits.jpg");
        // A top of 800 - 500 = 300 on a box 1000 high puts its centre at 800, where rise() starts.
        // It is made before the two bars so that they cover it.
        credits = view.textBox(kMusicCredits, 40, kStartY - 500, 400, 1000, 14);
        picture(view, "images/menu/menuMusicCreditsBottom.jpg", 480, 68, 240, 286);
        picture(view, "images/menu/menuMusicCreditsTop.jpg", 480, 68, 240, 34);
        const Ref<Picture> backPushed = picture(view, "images/menu/menuMusicCreditsBack.png", 50, 50, 207, 278, false);
        rise();
        pushExit(view, "back", {130, 275, 200, 45}, backPushed, scene::Credits, Effect::FromTop);
    }

    void rise() {
        // The jump back comes first because the tween starts from the current place: on later
        // rounds the text still stands at 150 and would not move.
        credits->y = kStartY;
        engine().tween(credits, {.time = kRiseMs, .y = kEndY, .onComplete = [this] { rise(); }});
    }
};

}  // namespace
QUORVANE_SCENE(scene::CreditsMusic, CreditsMusic);
}  // namespace qv

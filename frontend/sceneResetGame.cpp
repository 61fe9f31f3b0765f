// The reset confirmation: OK wipes the saved game but the volumes and the language and goes
// to the main menu; Cancel goes back to the options and changes nothing.

#include "shell/database.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "shell/screen.h"

namespace qv {
namespace {

// Written after the wipe, in this order.
struct KeptDefault {
    const char* key;
    int value;
};
constexpr KeptDefault kAfterReset[] = {{"SecondsPlayedSoFar", 0}, {"playedForFirstTime", 1}, {kKeyNotepadPage, 1}};

class ResetGame final : public Screen {
public:
    ResetGame() : Screen({}) {}

private:
    void build(Group& view) override {
        fullPicture(view, perLanguage("images/menu/menuResetGame_", ".jpg"));
        const Ref<Picture> okPushed = fullPicture(view, perLanguage("images/menu/menuResetOkPushed_", ".png"), false);
        const Ref<Picture> cancelPushed =
            fullPicture(view, perLanguage("images/menu/menuResetCancelPushed_", ".png"), false);
        pushSpot(view, "ok", {245, 180, 200, 60}, okPushed, [] { resetAndGoToMenu(); });
        pushSpot(view, "cancel", {40, 180, 200, 60}, cancelPushed, [] { go(scene::Options, Effect::SlideUp); });
    }

    static void resetAndGoToMenu() {
        Globals.parallaxOn = 0;
        ResetGameCompletely();
        for (const KeptDefault& d : kAfterReset) {
            myData.setDefault(d.key, d.value);
            myData.save();
        }
        numberOfPages = 1;
        go(kSceneMainMenu, Effect::CrossFade);
    }
};

}  // namespace
QUORVANE_SCENE(scene::ResetGame, ResetGame);
}  // namespace qv

// The promotion page: the icon and description of another game of ours; the icon opens its
// store page, Back goes to the main menu.

#include "shell/game.h"
#include "shell/language.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/screen.h"

namespace qv {
namespace {

// The promoted game; its store ids are settings (see promotedGamePage).
constexpr const char* kIcon = "images/buttons/otherGameLanternfall.png";
constexpr const char* kDescription =
    "Also from us: Lanternfall, a puzzle adventure in a drowned harbour town.\n"
    "Relight the seven lamps, mend the tide clocks and learn why the keeper vanished on the night of the "
    "great storm. Tap the icon to see it in the store.";

constexpr double kDimmed = 0.7;

class OtherGames final : public Screen {
public:
    OtherGames() : Screen({}) {}

private:
    void build(Group& view) override {
        fullPicture(view, "images/menu/menuOtherGames.jpg");
        fullPicture(view, perLanguage("images/menu/menuLanguageBack_", ".png"));
        const Ref<Picture> backPushed = fullPicture(view, "images/menu/menuOtherGamesBack.png", false);
        const Ref<Picture> icon = picture(view, kIcon, 160, 134, 120, 160);
        description(view, 212, 72, Color{0, 0, 0});
        description(view, 210, 70, Color{});

        pushSpot(view, "Back", {290, 256, 140, 50}, backPushed, [] {
            Globals.parallaxOn = 0;
            go(kSceneMainMenu, Effect::CrossFade);
        });
        // The icon's right part and 30 points beside it; it stays dimmed while the page lives.
        Ref<Rect> iconSpot = view.hotspot(100, 75, 130, 140, "icon");
        iconSpot->onTap = [icon](const Tap&) {
            if (icon) icon->alpha = kDimmed;
            click();
            Game::current().platform.openStorePage(promotedGamePage());
            return true;
        };
    }

    static void description(Group& view, double left, double top, Color colour) {
        Ref<Text> t = view.textBox(getTranslation(kDescription), left, top, 240, 265, 14);
        t->color = colour;
        t->align = Text::Align::Left;
    }
};

}  // namespace
QUORVANE_SCENE(scene::OtherGames, OtherGames);
}  // namespace qv

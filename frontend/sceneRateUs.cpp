// The rate-us screen: one painted picture with hit rectangles over its buttons. Star and Review
// open the store's rate popup (Star the achievements board instead while signed in to the game
// service), Social the maker's page, the two support areas the short support report, and Menu
// goes back to the main menu.

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/config.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/screen.h"
#include "shell/support.h"

namespace qv {
namespace {

// The address of the maker's page in the social network's app.
constexpr const char* kSocialPageSetting = "social_page_address";

constexpr Area kMiddleSupport{200, 125, 90, 40}, kMiddleSupportFrench{325, 125, 90, 40};
constexpr Area kCornerSupport{360, 0, 120, 50};

class RateUs final : public Screen {
public:
    RateUs() : Screen({}) {}

private:
    void build(Group& view) override {
        fullPicture(view, perLanguage("images/menu/menuRateUs_", ".jpg"));
        const Ref<Picture> menuPushed = fullPicture(view, "images/menu/menuRateUs_menuPushed.png", false);
        const Ref<Picture> starPushed = fullPicture(view, "images/menu/menuRateUs_starPushed.png", false);
        const Ref<Picture> reviewPushed = fullPicture(view, "images/menu/menuRateUs_reviewPushed.png", false);
        const Ref<Picture> socialPushed = fullPicture(view, "images/menu/menuRateUs_facebookPushed.png", false);

        // Menu's pushed picture stays until the screen has gone.
        pushSpot(view, "Menu", {30, 245, 200, 45}, menuPushed, [] {
            Globals.parallaxOn = 0;
            go(kSceneMainMenu, Effect::CrossFade);
        });
        pushSpot(view, "Star", {30, 180, 200, 55}, starPushed, [starPushed] {
            show(starPushed, false);
            if (Globals.loggedIntoGC)
                Game::current().platform.gameService().showAchievements();
            else
                openRatePopup();
        });
        pushSpot(view, "Review", {250, 180, 200, 55}, reviewPushed, [reviewPushed] {
            show(reviewPushed, false);
            openRatePopup();
        });
        pushSpot(view, "Social", {280, 245, 140, 50}, socialPushed, [socialPushed] {
            show(socialPushed, false);
            openSocialPage();
        });
        const bool french = myData.get(kKeyLanguage) == Value("french");
        supportSpot(view, "Support, middle", french ? kMiddleSupportFrench : kMiddleSupport);
        supportSpot(view, "Support, corner", kCornerSupport);
    }

    // A touch going down asks at once, each touch again; the alerts wait in turn, and their
    // answers need nothing of this screen.
    static void supportSpot(Group& view, const char* name, Area area) {
        Ref<Rect> spot = view.hotspot(area.left, area.top, area.width, area.height, name);
        spot->onTouch = [](const Touch& t) {
            if (t.phase == TouchPhase::Began) askForShortSupportReport();
            return true;
        };
    }

    static void openRatePopup() { Game::current().platform.showRateApp(ownGamePage()); }

    static void openSocialPage() {
        Platform& platform = Game::current().platform;
        const std::string address = setting(platform.dataDir(), kSocialPageSetting);
        if (address.empty()) {
            console("rate us: no social page address is set, so there is no page to open");
            return;
        }
        platform.openUrl(address);
    }
};

}  // namespace
QUORVANE_SCENE(scene::RateUs, RateUs);
}  // namespace qv

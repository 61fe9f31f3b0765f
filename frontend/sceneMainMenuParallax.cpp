// The main menu: a tower in a landscape whose layers zoom from oversize into place, a column
// of painted buttons, the support picture and the banner. Every choice first plays the leave
// animation and changes the scene when it ends.

#include <vector>

#include "engine/core/engine.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/screen.h"
#include "shell/support.h"

namespace qv {
namespace {

// Where a picture stands and how large it is.
struct Place {
    double x, y, width, height;
};
constexpr Place kFullScreen{240, 160, 480, 320};
constexpr Place kFarBackAway{720, -140, 1440, 960};
constexpr Place kTowerAway{600, 400, 1200, 800};
constexpr Place kForegroundAway{-200, 480, 1440, 960};

constexpr double kLongFarBackMs = 4000, kLongLayersMs = 3000, kLongLayersDelay = 1000;
constexpr double kShortMs = 1500, kShortLayersDelay = 500;
constexpr double kFarBackLeaveMs = 1500, kLayersLeaveMs = 1250, kControlsMs = 500;
constexpr double kFlickerStartMs = 2500, kFlickerStepMs = 100;
constexpr int kLastFlickerStep = 11;

constexpr double kButtonX = 140, kButtonAwayX = -140, kButtonWidth = 220, kButtonHeight = 40;
constexpr Color kGrey{100, 100, 100};

// A control that slides in after the intro and out at the leave.
struct Slider {
    Ref<DisplayObject> object;
    double inX, outX;
    double longDelay, shortDelay;
};

class MainMenu final : public Screen {
public:
    MainMenu() : Screen({.restoresShell = true}) {
        myData.setDefault(kKeyCurrentChapter, 0);
        myData.save();
    }

private:
    Ref<Picture> farBack, tower, foreground, sparks;
    Ref<Picture> banner, support;
    Ref<Text> label, labelShadow;
    Ref<Picture> first, firstPushed;  // Start or Continue
    Ref<Picture> options, optionsPushed, otherGames, otherGamesPushed, rateUs, rateUsPushed;
    std::vector<Slider> sliders;

    std::string target;        // where the leave goes; empty until a release
    bool targetIsResume = false;
    bool leavingNow = false;
    std::string musicBefore;   // the track asked for before the first release
    int sparkIndex = 1, flickerStep = 1;
    TimerRef flicker;
    TweenRef leaving;
    std::vector<TweenRef> arriving;  // the intro's movements, some still waiting for their delay

    void build(Group& view) override {
        const bool longIntro = Globals.parallaxOn == 1;
        farBack = layer(view, "images/menu/menuParallaxFarBack.jpg", kFarBackAway);
        tower = layer(view, "images/menu/menuParallaxTower.png", kTowerAway);
        foreground = layer(view, "images/menu/menuParallaxForeground.png", kForegroundAway);
        sparks = layer(view, "images/menu/menuParallaxSparks2.png", kTowerAway);
        sparks->visible = false;

        banner = picture(view, "images/buttons/logo_banner.png", 140, 140, 700, 260);
        banner->name = "banner";
        support = picture(view, "images/buttons/bugReport.png", 270, 90, -100, 270);
        support->name = "support picture";
        labelShadow = labelText(view, -202, 252, Color{0, 0, 0});
        label = labelText(view, -200, 250, Color{});
        const bool newGame = myData.get(kKeyCurrentChapter) == Value(0);
        if (newGame)
            makeButton(view, first, firstPushed, "menuStart", "Start", 80);
        else
            makeButton(view, first, firstPushed, "menuContinue", "Continue", 80);
        makeButton(view, options, optionsPushed, "menuOptions", "Options", 120);
        makeButton(view, otherGames, otherGamesPushed, "menuOtherGames", "Other games", 160);
        makeButton(view, rateUs, rateUsPushed, "menuRateUs", "Rate us", 200);

        sliders = {
            {options, kButtonX, kButtonAwayX, 4100, 400},      {optionsPushed, kButtonX, kButtonAwayX, 4100, 400},
            {otherGames, kButtonX, kButtonAwayX, 4100, 400},   {otherGamesPushed, kButtonX, kButtonAwayX, 4100, 400},
            {first, kButtonX, kButtonAwayX, 4200, 500},        {firstPushed, kButtonX, kButtonAwayX, 4200, 500},
            {rateUs, kButtonX, kButtonAwayX, 4200, 500},       {rateUsPushed, kButtonX, kButtonAwayX, 4200, 500},
            {support, 140, -100, 4100, 500},                   {labelShadow, 257, -200, 4100, 500},
            {label, 255, -200, 4100, 500},                     {banner, 400, 700, 4100, 500},
        };

        if (newGame) {
            pushButton(*first, [this] { show(firstPushed); }, [this] { leave(scene::StoryElement1, false, "chapter1"); });
        } else {
            pushButton(*first, [this] { show(firstPushed); }, [this] {
                const Value chapter = myData.get(kKeyCurrentChapter);
                std::string track;
                for (int c = 1; c <= 3; ++c)
                    if (chapter == Value(c)) track = "chapter" + std::to_string(c);
                leave(nullptr, true, track);
            });
        }
        pushButton(*options, [this] { show(optionsPushed); }, [this] { leave(scene::Options); });
        pushButton(*otherGames, [this] { show(otherGamesPushed); }, [this] {
            show(otherGamesPushed, false);
            leave(scene::OtherGames);
        });
        pushButton(*rateUs, [this] { show(rateUsPushed); }, [this] {
            show(rateUsPushed, false);
            leave(scene::RateUs);
        });
        pushButton(*banner, [this] {
            banner->tint = kGrey;
            banner->alpha = 0.7;
        }, [this] {
            banner->tint = Color{};
            banner->alpha = 1;
            Game::current().platform.openStorePage(promotedGamePage());
        });
        support->onTap = [this](const Tap&) {
            askForFullSupportReport(support);
            return true;
        };

        intro(longIntro);
        if (longIntro) {
            logMeIntoGameCenter();
            flicker = after(kFlickerStartMs, [this] { flickerOnce(); });
        }
        musicStart();
    }

    void onExit() override {
        // Nothing of the menu may run once it is being left: no flicker, no second change.
        flicker.cancel();
        leaving.cancel();
    }

    static Ref<Picture> layer(Group& view, const char* path, Place p) {
        return picture(view, path, p.width, p.height, p.x, p.y);
    }

    static Ref<Text> labelText(Group& view, double left, double top, Color colour) {
        Ref<Text> t = view.textBox(getTranslation("Get Support"), left, top, 360, 260, 20);
        t->color = colour;
        t->align = Text::Align::Left;
        return t;
    }

    // A painted button, off the screen to the left, and its pushed overlay hidden where the
    // button ends up. The picture is its own hotspot and goes by the button's word.
    static void makeButton(Group& view, Ref<Picture>& button, Ref<Picture>& pushed, const std::string& stem,
                           const char* name, double y) {
        const std::string folder = "images/menu/buttons/";
        button = picture(view, perLanguage((folder + stem + "_").c_str(), ".png"), kButtonWidth, kButtonHeight,
                         kButtonAwayX, y);
        button->name = name;
        pushed = picture(view, folder + stem + "Pushed.png", kButtonWidth, kButtonHeight, kButtonX, y, false);
    }

    TweenRef move(const Ref<Picture>& p, Place to, double ms, double delay, std::function<void()> done = {}) {
        return engine().tween(p, {.time = ms, .delay = delay, .easing = Easing::OutQuad, .x = to.x, .y = to.y,
                                  .width = to.width, .height = to.height, .onComplete = std::move(done)});
    }

    TweenRef slide(const Ref<DisplayObject>& o, double x, double delay) {
        return engine().tween(o, {.time = kControlsMs, .delay = delay, .easing = Easing::OutQuad, .x = x});
    }

    // The layers zoom into place and the controls slide in: long on the first menu of a run,
    // short otherwise, and short again when a change was refused and the menu comes back.
    void intro(bool longIntro) {
        arriving.clear();
        if (longIntro) {
            arriving.push_back(move(farBack, kFullScreen, kLongFarBackMs, 0));
            arriving.push_back(move(tower, kFullScreen, kLongLayersMs, kLongLayersDelay));
            arriving.push_back(move(foreground, kFullScreen, kLongLayersMs, kLongLayersDelay));
        } else {
            arriving.push_back(move(farBack, kFullScreen, kShortMs, 0));
            arriving.push_back(move(tower, kFullScreen, kShortMs, kShortLayersDelay));
            arriving.push_back(move(foreground, kFullScreen, kShortMs, kShortLayersDelay));
            sparks->alpha = 0;
            sparks->visible = true;
            arriving.push_back(engine().tween(sparks, {.time = kShortMs, .delay = kShortLayersDelay,
                                                       .easing = Easing::OutQuad, .x = kFullScreen.x,
                                                       .y = kFullScreen.y, .width = kFullScreen.width,
                                                       .height = kFullScreen.height, .alpha = 1}));
        }
        for (const Slider& s : sliders)
            arriving.push_back(slide(s.object, s.inX, longIntro ? s.longDelay : s.shortDelay));
    }

    void flickerOnce() {
        ++flickerStep;
        if (++sparkIndex > 2) sparkIndex = 1;
        // The new picture goes into the screen's view, so it goes with the screen.
        sparks->removeSelf();
        sparks = picture(view(), "images/menu/menuParallaxSparks" + std::to_string(sparkIndex) + ".png",
                         tower->width, tower->height, tower->x, tower->y);
        for (const Ref<Picture>& p : {first, firstPushed, otherGames, otherGamesPushed, rateUs, rateUsPushed,
                                      options, optionsPushed, support})
            p->toFront();
        labelShadow->toFront();
        label->toFront();
        banner->toFront();
        if (flickerStep <= kLastFlickerStep) flicker = after(kFlickerStepMs, [this] { flickerOnce(); });
    }

    // The layers zoom back out and the controls slide off; the change follows when the far back
    // has arrived, to the target held then. A later release restarts the movements from where
    // they are and takes the slot.
    void leave(const char* to, bool resume = false, const std::string& track = {}) {
        if (!leavingNow) musicBefore = MusicNowPlaying;
        leavingNow = true;
        if (!track.empty()) musicTransition(track);
        target = to ? to : "";
        targetIsResume = resume;
        flicker.cancel();
        sparks->visible = false;
        // An intro movement still waiting for its delay would start over the leave and bring
        // its object back in.
        for (TweenRef& t : arriving) t.cancel();
        leaving.cancel();
        leaving = move(farBack, kFarBackAway, kFarBackLeaveMs, 0, [this] { changeToTarget(); });
        move(tower, kTowerAway, kLayersLeaveMs, 0);
        move(foreground, kForegroundAway, kLayersLeaveMs, 0);
        for (const Slider& s : sliders) slide(s.object, s.outX, 0);
    }

    void changeToTarget() {
        const bool changed = targetIsResume ? goBackToResumeScene(Effect::CrossFade, Globals.transitionSpeed)
                                            : go(target.c_str(), Effect::CrossFade);
        if (changed) return;
        // Nowhere to go: the menu comes back whole, with its music and the shell as it has them.
        leavingNow = false;
        musicTransition(musicBefore);
        invisibleBackpack(true);
        makeHomeButton("no");
        show(firstPushed, false);
        show(optionsPushed, false);
        intro(false);
    }
};

}  // namespace
QUORVANE_SCENE(kSceneMainMenu, MainMenu);
}  // namespace qv

// The options: the music and effects volume sliders and the Menu, Reset, Credits and Language
// buttons, over one picture in the player's language.

#include "engine/core/engine.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/screen.h"
#include "shell/volume.h"

namespace qv {
namespace {

// Lets the player drag two volume knobs and leave for four other scenes. build() reads both stored
// settings, creates the pictures and touch spots, then has place() line them up. From there a
// touch runs from the spot's handler to drag(), which turns finger travel into steps, moves the
// parts, saves the setting and applies the volume. The setting drives the positions, so the knob
// moves in steps and not with the finger.
constexpr double kSliderWidth = 40, kSliderHeight = 55;

// One volume slider: its save key, its parts and whether a step clicks.
struct VolumeSlider {
    const char* key;
    bool clicks;
    int setting = 0;
    Ref<Picture> fill, knob;
    Ref<Rect> hit;

    // Needs fill, knob and hit to exist already. The hit's x is its centre, so half the width is
    // added: a left edge of 100 gives 120.
    void place() {
        fill->x = sliderFillX(setting);
        knob->x = sliderKnobX(setting);
        hit->x = sliderHitLeft(setting) + kSliderWidth / 2;
    }
};

class Options final : public Screen {
public:
    Options() : Screen({}) {}

private:
    VolumeSlider music{kKeyVolumeMusic, false}, effects{kKeyVolumeFX, true};
    double anchor = 0;  // shared by both sliders, set at every touch-down

    void build(Group& view) override {
        fullPicture(view, perLanguage("images/menu/options_", ".jpg"));
        const Ref<Picture> menuPushed = fullPicture(view, "images/menu/optionsMenuPushed.png", false);
        const Ref<Picture> creditsPushed = fullPicture(view, "images/menu/optionsCreditsPushed.png", false);
        const Ref<Picture> languagePushed = fullPicture(view, "images/menu/optionsLanguagePushed.png", false);
        const Ref<Picture> resetPushed = fullPicture(view, "images/menu/optionsResetPushed.png", false);
        music.setting = volumeSetting(myData.get(music.key));
        effects.setting = volumeSetting(myData.get(effects.key));
        // The order of creation is the order of drawing: fills below the overlay, knobs above it,
        // touch spots last.
        music.fill = fullPicture(view, "images/menu/greenSlider1.png");
        effects.fill = fullPicture(view, "images/menu/greenSlider2.png");
        picture(view, perLanguage("images/menu/optionsOverlay_", ".png"), 244, 160, 122, 80);
        music.knob = fullPicture(view, "images/menu/volumeKnob1.png");
        effects.knob = fullPicture(view, "images/menu/volumeKnob2.png");
        music.hit = sliderSpot(view, "music knob", 44, music);
        effects.hit = sliderSpot(view, "effects knob", 112, effects);
        music.place();
        effects.place();

        pushSpot(view, "menu", {260, 240, 190, 50}, menuPushed, [] {
            // Any value but 1 gives the main menu its short intro.
            Globals.parallaxOn = 0;
            go(kSceneMainMenu, Effect::CrossFade);
        });
        pushSpot(view, "reset", {35, 190, 210, 50}, resetPushed, [] { go(scene::ResetGame, Effect::SlideDown); });
        pushSpot(view, "credits", {35, 240, 160, 50}, creditsPushed, [creditsPushed] {
            // When the change is refused this page stays, so the pushed picture has to be hidden
            // again.
            if (!go(scene::Credits, Effect::SlideUp)) show(creditsPushed, false);
        });
        pushSpot(view, "language", {260, 190, 210, 50}, languagePushed,
                 [] { go(scene::SelectLanguage, Effect::SlideDown); });
    }

    Ref<Rect> sliderSpot(Group& view, const char* name, double top, VolumeSlider& slider) {
        Ref<Rect> spot = view.hotspot(sliderHitLeft(0), top, kSliderWidth, kSliderHeight, name);
        const DisplayObject* self = spot.get();
        // The slider is captured by reference, which holds because both are members of this
        // screen.
        spot->onTouch = [this, self, &slider](const Touch& t) {
            Input& input = engine().input();
            if (t.phase == TouchPhase::Began) {
                anchor = t.x;
                // Focus keeps the drag going when the finger slides off the narrow spot; every
                // phase other than a start or a move gives it back.
                input.setFocus(self, t.finger);
            } else if (t.phase == TouchPhase::Moved) {
                drag(slider, t.x);
            } else {
                input.setFocus(nullptr, t.finger);
            }
            return true;
        };
        return spot;
    }

    void drag(VolumeSlider& slider, double x) {
        const int step = sliderStep(x - anchor, slider.setting);
        // The anchor stays put here, so slow movements add up until they make a step.
        if (step == 0) return;
        slider.setting += step;
        slider.place();
        myData.set(slider.key, slider.setting);
        myData.save();
        setMyVolume();
        if (slider.clicks) click();
        // Travel is now measured from here; otherwise the distance already used would count again
        // at the next move.
        anchor = x;
    }
};

}  // namespace
QUORVANE_SCENE(scene::Options, Options);
}  // namespace qv

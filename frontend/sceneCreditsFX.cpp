// The sound-effect credits: 83 one-line addresses rise one after another, one a second, between
// the bars, once; Back goes to the credits.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/names.h"
#include "shell/screen.h"
#include "shell/timers.h"

namespace qv {
namespace {

// Where each sound's page is: its contributor and its number on the sharing site.
struct SoundPage {
    const char* user;
    int number;
};
constexpr SoundPage kSoundPages[] = {
    {"willow_moth", 38977},
    {"thistle_hare", 267042},
    {"velvet_owl", 37624},
    {"copper_otter", 297460},
    {"hollow_lynx82", 33433},
    {"marshmoth", 25422},
    {"thistle_wren", 284475},
    {"hollowwren73", 95752},
    {"hollowfinch", 196243},
    {"hollownewt10", 32248},
    {"attic_crow89", 225181},
    {"willowfinch", 158164},
    {"copper_newt", 158417},
    {"northkite45", 236318},
    {"gravelowl17", 220216},
    {"tinheron", 21555},
    {"amberfinch", 184594},
    {"atticfinch", 50071},
    {"lanternnewt", 32808},
    {"gravelfinch", 150210},
    {"brasshare", 187365},
    {"tinowl", 115403},
    {"gravel_newt", 205970},
    {"pebble_heron", 289064},
    {"lantern_vole57", 146972},
    {"cinderlynx", 80126},
    {"amber_heron31", 123335},
    {"quietvole", 138754},
    {"gravel_heron55", 194595},
    {"attichare18", 271265},
    {"atticlynx", 240412},
    {"thistlemoth", 55283},
    {"pebblemoth", 36309},
    {"velvetheron", 28564},
    {"hollow_finch21", 54196},
    {"foggyfox", 198252},
    {"mossywren46", 191926},
    {"pebble_owl", 252865},
    {"pebbleowl", 180639},
    {"lanternvole", 271707},
    {"quiet_otter", 285778},
    {"quietwren", 137899},
    {"northkite", 117807},
    {"thistlestoat", 117938},
    {"attic_stoat", 119876},
    {"velvetcrow47", 16193},
    {"quietcrow", 181502},
    {"emberhare", 116585},
    {"hollow_crow", 108150},
    {"pebblekite", 252382},
    {"foggyowl", 204704},
    {"velvetkite", 175334},
    {"ambermoth", 45522},
    {"tin_heron", 244979},
    {"mossyvole", 184714},
    {"mossyotter", 8467},
    {"hollownewt", 103134},
    {"velvet_wren", 263753},
    {"copperhare35", 220683},
    {"mossy_kite", 241208},
    {"thistle_otter", 231752},
    {"tinfox", 75217},
    {"pebblenewt17", 33377},
    {"willowotter69", 253962},
    {"hollowfox", 146184},
    {"rusty_otter59", 15609},
    {"amberhare80", 269520},
    {"velvetwren59", 280595},
    {"pebblebadger91", 137101},
    {"thistle_vole", 219437},
    {"hollowcrow", 127164},
    {"cinder_badger", 65146},
    {"mossylynx", 75962},
    {"lantern_crow30", 50348},
    {"brassheron", 85654},
    {"cindermoth", 103626},
    {"quietotter", 10480},
    {"brassotter", 269572},
    {"amber_kite", 45072},
    {"lanternfox", 68924},
    {"cindervole", 79311},
    {"thistlefinch65", 172467},
    {"amberfox", 223988},
};

std::string address(const SoundPage& page) {
    return std::string("http://sounds.example.org/people/") + page.user + "/sounds/" + std::to_string(page.number) +
           "/";
}

// The desktop's text size when a text names none.
constexpr double kDefaultTextSize = 14;
// Entry k starts rising k seconds after the page is built, from centre y 330 to -100.
constexpr double kEntryEveryMs = 1000, kRiseMs = 8000, kEndY = -100;

class CreditsFX final : public Screen {
public:
    // The credits page has put the fog and the ghosts off already.
    CreditsFX() : Screen({.keepsAtmosphere = true}) {}

private:
    std::vector<TweenRef> rising;

    void build(Group& view) override {
        fullPicture(view, "images/menu/menuMusicCredits.jpg");
        double delay = 0;
        for (const SoundPage& page : kSoundPages) {
            delay += kEntryEveryMs;
            const Ref<Text> entry = view.textBox(address(page), 40, 280, 400, 100, kDefaultTextSize);
            rising.push_back(engine().tween(entry, {.time = kRiseMs, .delay = delay, .y = kEndY}));
            stashTransition(rising.back());
        }
        picture(view, "images/menu/menuMusicCreditsBottom.jpg", 480, 68, 240, 286);
        picture(view, "images/menu/menuFXCreditsTop.jpg", 480, 68, 240, 34);
        const Ref<Picture> backPushed = picture(view, "images/menu/menuMusicCreditsBack.png", 50, 50, 207, 278, false);
        pushExit(view, "back", {140, 250, 200, 60}, backPushed, scene::Credits, Effect::FromTop);
    }

    // The moves end with the page, those still waiting for their start too.
    void destroy() override {
        for (TweenRef& move : rising) move.cancel();
    }
};

}  // namespace
QUORVANE_SCENE(scene::CreditsFX, CreditsFX);
}  // namespace qv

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
    {"northlynx67", 100563},
    {"mosskite", 50347},
    {"northwren13", 22957},
    {"reedlynx85", 83572},
    {"reed_newt", 19692},
    {"rust_vole", 172071},
    {"fogfox", 240772},
    {"ashfinch", 134166},
    {"brass_newt", 37817},
    {"reed_finch", 203644},
    {"amber_kite", 110952},
    {"oak_lynx50", 209364},
    {"ember_vole", 142440},
    {"brass_moth", 215984},
    {"amber_fox", 94154},
    {"ash_lynx", 69664},
    {"emberowl", 112602},
    {"tinvole", 111472},
    {"mossvole84", 53603},
    {"tin_hare", 6020},
    {"flintmoth", 39944},
    {"amber_vole", 9131},
    {"reedcrow", 67700},
    {"reedvole", 96854},
    {"ash_moth31", 131809},
    {"dusk_wren96", 291419},
    {"rustlynx", 221964},
    {"tin_owl6", 134787},
    {"rustmoth55", 258425},
    {"fog_elk", 120745},
    {"north_moth", 9689},
    {"amberfinch", 32696},
    {"tin_moth49", 69985},
    {"amberwren", 274646},
    {"reed_vole", 249928},
    {"oakelk", 12145},
    {"reed_lynx10", 164086},
    {"brass_owl", 287311},
    {"brass_elk96", 68918},
    {"flintcrow12", 249134},
    {"oak_finch", 8619},
    {"reedfinch", 38879},
    {"oaklynx61", 44926},
    {"marsh_moth", 253159},
    {"tin_elk", 255959},
    {"fog_crow", 107207},
    {"marsh_crow", 262258},
    {"oak_crow53", 132386},
    {"rusthare", 116121},
    {"reedhare", 261291},
    {"brass_elk", 89672},
    {"amberlynx", 218047},
    {"emberkite42", 238228},
    {"brass_fox37", 22751},
    {"ashvole", 296718},
    {"tin_finch", 13963},
    {"flinthare", 61452},
    {"ashowl", 105512},
    {"ivymoth24", 6644},
    {"flintnewt", 94899},
    {"rustcrow71", 273851},
    {"marsh_finch", 46722},
    {"emberwren", 104220},
    {"ash_finch72", 264533},
    {"flintlynx43", 108423},
    {"amber_hare", 47054},
    {"fogmoth", 183718},
    {"marsh_fox", 289516},
    {"emberlynx", 34584},
    {"ember_wren", 74662},
    {"ivylynx76", 46101},
    {"fog_newt67", 135486},
    {"fogvole", 75003},
    {"marshvole", 216526},
    {"marsh_newt2", 198672},
    {"tin_newt53", 296104},
    {"amberowl", 35550},
    {"oakfinch", 130120},
    {"northwren", 250840},
    {"marshowl", 16421},
    {"oakwren", 19677},
    {"rust_hare3", 149940},
    {"brasshare", 55990},
};

std::string address(const SoundPage& page) {
    return std::string("http://sfx.example/people/") + page.user + "/sounds/" + std::to_string(page.number) +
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

// The language screen: three painted rows (English, Spanish, French) and Back. A choice takes
// effect at once: the screen's own pictures, the phrase tables and the notepad's buttons.

#include "shell/database.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "shell/screen.h"

namespace qv {
namespace {

// `language` is the value stored under kKeyLanguage, while `name` only names the hotspot. The rows
// are 40 high and start 52.5 apart (95, 147.5, 200), so a strip of 12.5 between two rows belongs
// to neither.
struct Row {
    const char* name;
    Area area;
    const char* language;
};
constexpr Row kRows[] = {
    {"english", {150, 95, 190, 40}, "english"},
    {"spanish", {150, 147.5, 190, 40}, "spanish"},
    {"french", {150, 200, 190, 40}, "french"},
};

class SelectLanguage final : public Screen {
public:
    // The key gets its default before build() runs, so the first pictures and the comparison in
    // choose() find a language.
    SelectLanguage() : Screen({}) {
        myData.setDefault(kKeyLanguage, "english");
        myData.save();
    }

private:
    Ref<Picture> title, backLabel, selection, backPushed;

    void build(Group& view) override {
        fullPicture(view, "images/menu/menuLanguageBackground.jpg");
        drawInLanguage(view);
        for (const Row& row : kRows) {
            Ref<Rect> spot = view.hotspot(row.area.left, row.area.top, row.area.width, row.area.height, row.name);
            const char* language = row.language;
            spot->onTap = [this, language](const Tap&) {
                choose(language);
                return true;
            };
        }
        // Back's press shows whichever pushed picture is there now.
        Ref<Rect> back = view.hotspot(290, 256, 140, 50, "back");
        pushButton(*back, [this] { show(backPushed); }, [] { go(scene::Options, Effect::SlideUp); });
    }

    // Runs from build() and again after each choice. The pushed picture comes last, so it is added
    // after the label it covers, and it starts hidden.
    void drawInLanguage(Group& view) {
        title = fullPicture(view, perLanguage("images/menu/menuLanguageTitle_", ".png"));
        backLabel = fullPicture(view, perLanguage("images/menu/menuLanguageBack_", ".png"));
        selection = fullPicture(view, perLanguage("images/menu/menuLanguageSelection_", ".png"));
        backPushed = fullPicture(view, "images/menu/menuOtherGamesBack.png", false);
    }

    void choose(const char* language) {
        // The click has to be decided before the new value is stored; choosing the current
        // language is silent but still redraws.
        if (myData.get(kKeyLanguage) != Value(language)) click();
        myData.set(kKeyLanguage, language);
        myData.save();
        notepadUpdateLanguage();
        // The old four go before the new ones are drawn, since drawInLanguage() overwrites the
        // only references this screen keeps to them.
        for (Ref<Picture>* p : {&title, &backLabel, &selection, &backPushed}) (*p)->removeSelf();
        drawInLanguage(view());
    }
};

}  // namespace
QUORVANE_SCENE(scene::SelectLanguage, SelectLanguage);
}  // namespace qv

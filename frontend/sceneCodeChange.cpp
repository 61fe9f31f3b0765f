// The diagnostic screen: under a warning, CODE and VALUE fields and Set Code, which stores VALUE
// under the save key CODE (as a number when it reads as one) or, for the code item, adds it to
// the backpack. Its texts are the same in every language.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/text_field.h"
#include "frontend/number_text.h"
#include "shell/database.h"
#include "shell/names.h"
#include "shell/screen.h"

namespace qv {
namespace {

constexpr const char* kWarning =
    "This is a diagnostic screen used for troubleshooting errors in the game. If you found this screen on "
    "accident, hit back now. Misuse of this screen could crash your game. ";

bool isItemCode(const std::string& code) { return code == "item" || code == "Item" || code == "ITEM"; }

// Letters A to Z made small; every other byte stays.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

class CodeChange final : public Screen {
public:
    CodeChange() : Screen({}) {}

private:
    std::unique_ptr<TextField> code, value;

    void build(Group& view) override {
        fullPicture(view, "images/menu/menuMusicCredits.jpg");
        const Ref<Picture> backPushed = picture(view, "images/menu/menuMusicCreditsBack.png", 50, 50, 207, 278, false);
        view.rect(15, 18, 450, 60)->fill = {0, 0, 0, 1};
        view.textBox(kWarning, 20, 20, 440, 60, 14);
        pushExit(view, "back", {180, 255, 140, 50}, backPushed, scene::Options, Effect::FromTop);
        // The labels are single lines, so that the desktop's wider font never breaks them.
        view.text("CODE:", 40, 80, 18);
        code = field("CODE", {100, 80, 340, 25});
        view.text("VALUE:", 32, 110, 18);
        value = field("VALUE", {100, 110, 260, 25});
        const Ref<Rect> button = view.rect(370, 110, 70, 30);
        button->fill = {100, 0, 0, 1};
        button->name = "set code";
        button->onTap = [this](const Tap&) {
            setCode();
            return true;
        };
        view.text("Set Code", 375, 115, 14)->color = {250, 250, 250, 1};
    }

    // The fields live in the keyboard's layer above the scenes, so they go when the screen is left.
    void onExit() override {
        code.reset();
        value.reset();
    }

    std::unique_ptr<TextField> field(const char* name, Area area) {
        auto f = std::make_unique<TextField>(engine().keyboard(), area.left, area.top, area.width, area.height);
        f->box()->name = std::string(name) + " field";
        f->onEvent = [name](const TextEvent& e) {
            console(std::string("TextField Object is: ") + name);
            if (e.phase == TextPhase::Ended) console("Text entered = " + printable(e.text));
            if (e.phase == TextPhase::Submitted && e.field) e.field->releaseFocus();
        };
        return f;
    }

    void setCode() {
        click();
        if (!code || !value) return;
        const std::string key = code->text(), typed = value->text();
        const std::optional<Value> number = numberFromText(typed);
        if (key.empty() || typed.empty()) return;
        if (number) {
            store(key, *number);
        } else if (isItemCode(key)) {
            const std::string item = lowerAscii(typed);
            if (!db.exec(kAddItemRow, {Value(item)})) console("backpack: \"" + printable(item) + "\" was not added");
        } else {
            store(key, Value(typed));
        }
        value->clear();
        code->clear();
        engine().keyboard().release();
    }

    static void store(const std::string& key, Value v) {
        myData.set(key, std::move(v));
        myData.save();
    }
};

}  // namespace
QUORVANE_SCENE(scene::CodeChange, CodeChange);
}  // namespace qv

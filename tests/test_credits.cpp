// The credits pages and the diagnostic screen: the number rule of typed values, the two-corner
// gesture, multitouch only while the credits show, the scrolls and the rising entries, and
// what the diagnostic screen stores, played on until the game has used it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/text_field.h"
#include "frontend/number_text.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/timers.h"
#include "shell/volume.h"
#include "shell_fixture.h"

namespace {

using qv::Value;

// --- the number rule ---------------------------------------------------------------------------

TEST(NumberFromText, EveryFormHasItsAnswer) {
    const auto text = std::nullopt;
    const struct {
        const char* typed;
        std::optional<Value> reads;  // the value and its kind; nothing: a text
    } cases[] = {
        {"0", Value(0)},
        {"42", Value(42)},
        {"-7", Value(-7)},
        {"+7", Value(7)},
        {"007", Value(7)},
        {"-0", Value(0)},
        {"  12\t", Value(12)},
        {"0.25", Value(0.25)},
        {"2.0", Value(2.0)},
        {".5", Value(0.5)},
        {"3.", Value(3.0)},
        {"1e3", Value(1000.0)},
        {"-2.5E-2", Value(-0.025)},
        {"1e+2", Value(100.0)},
        {"0x1F", Value(31)},
        {"0X1f", Value(31)},
        {"-0x10", Value(-16)},
        {" 0xff ", Value(255)},
        // Whole numbers stay whole and exact up to 64 bits, beyond 2^53 too; larger ones are the
        // nearest fraction.
        {"9007199254740993", Value(9007199254740993LL)},
        {"9223372036854775807", Value(9223372036854775807LL)},
        {"-9223372036854775808", Value(std::numeric_limits<long long>::min())},
        {"9223372036854775808", Value(9223372036854775808.0)},
        {"0x7fffffffffffffff", Value(9223372036854775807LL)},
        {"0x10000000000000000", Value(18446744073709551616.0)},
        {"1e308", Value(1e308)},
        {"4.9e-324", Value(4.9e-324)},  // the smallest subnormal
        // What a fraction cannot hold, and everything that is no plain number, is a text.
        {"1e400", text},
        {"-1e400", text},
        {"1e-400", text},
        {"0x1p3", text},
        {"0x1.8", text},
        {"0x", text},
        {"0xg", text},
        {"inf", text},
        {"-inf", text},
        {"infinity", text},
        {"nan", text},
        {"NaN", text},
        {"", text},
        {"   ", text},
        {"+", text},
        {"-", text},
        {".", text},
        {"e5", text},
        {"1e", text},
        {"1e+", text},
        {"1.2.3", text},
        {"--1", text},
        {"+-1", text},
        {"1 2", text},
        {"12 apples", text},
        {"1,5", text},
        {"\xef\xbc\x91", text},  // a full-width digit
        {"1_000", text},
        {"\v1", text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        const std::optional<Value> read = qv::numberFromText(c.typed);
        ASSERT_EQ(read.has_value(), c.reads.has_value());
        if (!read) continue;
        EXPECT_EQ(read->type(), c.reads->type());
        EXPECT_EQ(read->literal(), c.reads->literal());
    }
}

// --- the pages ---------------------------------------------------------------------------------

class Credits : public qv::test::ShellTest {
protected:
    bool withFrontEnd() const override { return true; }

    qv::SceneManager& scenes() { return engine().scenes(); }
    std::string current() { return scenes().current(); }
    qv::Input& input() { return engine().input(); }
    void open(const char* scene) {
        act([&] { scenes().change(scene); });
        step(0);
        ASSERT_EQ(current(), scene);
    }
    void tap(double x, double y) {
        input().tap(x, y);
        step(20);
    }
    // The showing scene's object of this name.
    qv::DisplayObject* named(const std::string& name) { return find(scenes().scene(current())->view(), name); }
    static qv::DisplayObject* find(const qv::Group& g, const std::string& name) {
        for (const auto& c : g.children()) {
            if (c->name == name) return c.get();
            if (c->kind() == qv::DisplayObject::Kind::Group)
                if (auto* o = find(static_cast<const qv::Group&>(*c), name)) return o;
        }
        return nullptr;
    }
    // The showing scene's texts, bottom to top.
    std::vector<qv::Text*> texts() {
        std::vector<qv::Text*> out;
        for (const auto& c : scenes().scene(current())->view().children())
            if (c->kind() == qv::DisplayObject::Kind::Text) out.push_back(static_cast<qv::Text*>(c.get()));
        return out;
    }
    // A change to `to` has run.
    void expectArrivedAt(const char* to) {
        step(600);
        EXPECT_EQ(current(), to);
    }
};

TEST_F(Credits, MultitouchIsOnExactlyWhileTheCreditsShow) {
    const struct {
        const char* way;
        std::function<void()> leave;
        const char* to;
    } ways[] = {
        {"Menu", [this] { tap(230, 297); }, qv::scene::Options},
        {"music credits", [this] { tap(240, 97); }, qv::scene::CreditsMusic},
        {"effect credits", [this] { tap(240, 160); }, qv::scene::CreditsFX},
        {"the gesture",
         [this] {
             input().press(25, 25, 1);
             tap(455, 25);
         },
         qv::scene::CodeChange},
        {"a suspend", [this] { act([&] { runtime->platform().raise(qv::SystemEvent::Suspend); }); },
         qv::kSceneResume},
    };
    EXPECT_FALSE(input().multitouch());
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        open(qv::scene::Options);
        EXPECT_FALSE(input().multitouch());
        open(qv::scene::Credits);
        EXPECT_TRUE(input().multitouch());
        step(15000);
        w.leave();
        EXPECT_FALSE(input().multitouch());
        expectArrivedAt(w.to);
        input().release(25, 25, 1);
        step(20);
    }
}

// Which finger comes down first does not matter; the flags stay set by a finger that slid off.
TEST_F(Credits, TheTwoCornerGestureOpensTheDiagnosticScreen) {
    struct Step {
        char what;  // p press, m move, r release
        int finger;
        double x, y;
    };
    const struct {
        const char* gesture;
        std::vector<Step> steps;
        bool opens;
    } cases[] = {
        {"hold left, tap right", {{'p', 1, 25, 25}, {'p', 2, 455, 25}, {'r', 2, 455, 25}}, true},
        {"hold right, press left, lift right", {{'p', 1, 455, 25}, {'p', 2, 25, 25}, {'r', 1, 455, 25}}, true},
        {"tap right alone", {{'p', 1, 455, 25}, {'r', 1, 455, 25}}, false},
        {"tap left alone", {{'p', 1, 25, 25}, {'r', 1, 25, 25}}, false},
        {"lift left first", {{'p', 1, 25, 25}, {'p', 2, 455, 25}, {'r', 1, 25, 25}, {'r', 2, 455, 25}}, false},
        {"left slid off, then right alone",
         {{'p', 1, 25, 25}, {'m', 1, 200, 200}, {'r', 1, 200, 200}, {'p', 1, 455, 25}, {'r', 1, 455, 25}},
         true},
        {"right slid off, then left held, right tapped",
         {{'p', 1, 455, 25}, {'m', 1, 300, 200}, {'r', 1, 300, 200}, {'p', 1, 25, 25}, {'r', 1, 25, 25},
          {'p', 1, 455, 25}, {'r', 1, 455, 25}},
         false},
        {"right lifted outside its square", {{'p', 1, 25, 25}, {'p', 2, 455, 25}, {'m', 2, 300, 200},
                                             {'r', 2, 300, 200}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        open(qv::scene::Credits);
        audio().takePlayed();
        for (const Step& s : c.steps) {
            if (s.what == 'p') input().press(s.x, s.y, s.finger);
            if (s.what == 'm') input().move(s.x, s.y, s.finger);
            if (s.what == 'r') input().release(s.x, s.y, s.finger);
            step(20);
        }
        expectArrivedAt(c.opens ? qv::scene::CodeChange : qv::scene::Credits);
        EXPECT_TRUE(audio().takePlayed().empty());  // the gesture is silent
        for (int finger : {1, 2}) input().release(240, 160, finger);
        open(qv::scene::Options);
    }
}

TEST_F(Credits, TheLinkSpotsScrollUpOnceAndKeepTheirTouch) {
    open(qv::scene::Credits);
    qv::DisplayObject* music = named("music credits");
    qv::DisplayObject* effects = named("effect credits");
    ASSERT_TRUE(music && effects);
    EXPECT_DOUBLE_EQ(music->y, 377.5);
    EXPECT_DOUBLE_EQ(effects->y, 440.5);
    step(1875);
    EXPECT_NEAR(music->y - 22.5, 320, 0.6);  // its top at the bottom edge
    step(5250 - 1875);
    EXPECT_NEAR(effects->y - 22.5, 320, 0.6);
    step(15000 - 5250 + 2000);
    EXPECT_DOUBLE_EQ(music->y, 97.5);
    EXPECT_DOUBLE_EQ(effects->y, 160.5);
    EXPECT_DOUBLE_EQ(named("menu")->y, 297.5);  // the Menu spot stands still

    // A touch dragged off its spot before release still opens the page.
    input().press(240, 97);
    step(20);
    input().move(240, 230);
    step(20);
    input().release(240, 230);
    expectArrivedAt(qv::scene::CreditsMusic);
}

// While the music spot passes behind the bottom bar it answers there, except inside Menu.
TEST_F(Credits, ALinkBehindTheBottomBarAnswersBesideTheMenuSpot) {
    const struct {
        double x;
        const char* to;
    } cases[] = {{345, qv::scene::CreditsMusic}, {140, qv::scene::Options}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        open(qv::scene::Credits);
        step(3000);  // the music spot spans y 299-344
        tap(c.x, 310);
        expectArrivedAt(c.to);
    }
}

TEST_F(Credits, EverySubPageGoesBackToTheCredits) {
    for (const char* page : {qv::scene::CreditsMusic, qv::scene::CreditsFX}) {
        SCOPED_TRACE(page);
        open(page);
        EXPECT_FALSE(game->bag.groupBackpack->visible);
        // The entries are plain text: a tap on one opens nothing and stays on the page.
        for (const qv::Text* t : texts()) EXPECT_FALSE(t->onTap || t->onTouch);
        step(3000);
        const auto platformCalls = runtime->platform().log().size();
        tap(240, 160);
        step(600);
        EXPECT_EQ(current(), page);
        EXPECT_EQ(runtime->platform().log().size(), platformCalls);
        input().press(240, 297);
        step(20);
        input().move(240, 150);
        step(20);
        input().release(240, 150);
        expectArrivedAt(qv::scene::Credits);
    }
}

TEST_F(Credits, TheMusicTextRisesAndStartsAgainEndlessly) {
    open(qv::scene::CreditsMusic);
    qv::Text* credits = texts().at(0);
    EXPECT_DOUBLE_EQ(credits->y, 800);
    EXPECT_DOUBLE_EQ(credits->x, 240);
    for (int lap = 0; lap < 3; ++lap) {
        SCOPED_TRACE(lap);
        step(7500);
        EXPECT_NEAR(credits->y, 475, 0.8);
        step(7500);
        EXPECT_NEAR(credits->y, 800, 1.5);
    }
}

TEST_F(Credits, TheEffectEntriesRiseOneASecondAndOnce) {
    open(qv::scene::CreditsFX);
    const std::vector<qv::Text*> entries = texts();
    ASSERT_EQ(entries.size(), 83u);
    for (qv::Text* e : entries) {
        EXPECT_DOUBLE_EQ(e->y, 330);
        EXPECT_TRUE(e->text().starts_with("http://") && e->text().find("/people/") != std::string::npos &&
                    e->text().find("/sounds/") != std::string::npos && e->text().ends_with("/"))
            << e->text();
    }
    step(5000);  // entry 1 has risen 4 s, entry 5 not yet
    EXPECT_NEAR(entries[0]->y, 330 - 4 * 53.75, 1);
    EXPECT_DOUBLE_EQ(entries[4]->y, 330);
    step(91000 - 5000 - 100);
    EXPECT_GT(entries[82]->y, -100);
    step(120);
    for (qv::Text* e : entries) EXPECT_DOUBLE_EQ(e->y, -100);
    step(20000);
    EXPECT_DOUBLE_EQ(entries[82]->y, -100);
}

// Every visit adds its 83 moves to the run-wide stash; leaving ends them, so neither the stash
// nor the engine's tweens and timers grow with the visits.
TEST_F(Credits, ManyEffectVisitsKeepTheStashBounded) {
    std::size_t tweensAfterFirst = 0;
    for (int visit = 0; visit < 40; ++visit) {
        open(qv::scene::CreditsFX);
        step(visit % 3 == 0 ? 2500 : 50);
        input().tap(240, 297);
        step(700);
        ASSERT_EQ(current(), qv::scene::Credits);
        EXPECT_LE(qv::transitionStash.size(), 83u);
        if (visit == 0) tweensAfterFirst = engine().liveTweens();
        EXPECT_LE(engine().liveTweens(), tweensAfterFirst);
    }
    step(100000);
    open(qv::scene::CreditsFX);
    EXPECT_EQ(qv::transitionStash.size(), 83u);
}

// --- the diagnostic screen ---------------------------------------------------------------------

class Diagnostic : public Credits {
protected:
    void SetUp() override {
        Credits::SetUp();
        open(qv::scene::CodeChange);
    }
    qv::Keyboard& keyboard() { return engine().keyboard(); }
    void typeInto(double x, double y, const std::string& text) {
        tap(x, y);
        ASSERT_NE(keyboard().focused(), nullptr);
        act([&] { keyboard().type(text); });
    }
    void enter(const std::string& code, const std::string& value) {
        if (!code.empty()) typeInto(270, 92, code);
        if (!value.empty()) typeInto(230, 122, value);
        tap(405, 125);
    }
    std::vector<std::string> items() { return qv::db.texts("SELECT item FROM pockets ORDER BY id;", "item"); }
};

TEST_F(Diagnostic, SetCodeStoresANumberATextOrAnItem) {
    const struct {
        const char* code;
        const char* value;
        const char* key;        // the key that changes, or none
        std::optional<Value> stored;
        const char* item;       // the row added, or none
    } cases[] = {
        {"item", "5", "item", Value(5), nullptr},
        {"Item", "Odd Little KEY", nullptr, std::nullopt, "odd little key"},
        {"ITEM", "it's \"here\"", nullptr, std::nullopt, "it's \"here\""},
        {"item", "ÉCLAIR key", nullptr, std::nullopt, "Éclair key"},
        {"ITEM", "a/b", nullptr, std::nullopt, "a/b"},
        {"iTem", "x", "iTem", Value("x"), nullptr},
        {"C1R1_mailBoxCount", "0.5", "C1R1_mailBoxCount", Value(0.5), nullptr},
        {"C1R1_mailBoxCount", "0x1F", "C1R1_mailBoxCount", Value(31), nullptr},
        {"C1R1_mailBoxCount", "  3  ", "C1R1_mailBoxCount", Value(3), nullptr},
        {"C1R1_mailBoxCount", "3 apples", "C1R1_mailBoxCount", Value("3 apples"), nullptr},
        {"C1R1_mailBoxCount", "2", "C1R1_mailBoxCount", Value(2), nullptr},  // the second value wins
        {"odd key ' \"; DROP TABLE pockets;", "1e400", "odd key ' \"; DROP TABLE pockets;", Value("1e400"), nullptr},
        {"big", "9007199254740993", "big", Value(9007199254740993LL), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " = " + c.value);
        const auto rowsBefore = items();
        audio().takePlayed();
        enter(c.code, c.value);
        const auto played = audio().takePlayed();
        EXPECT_EQ(std::count(played.begin(), played.end(), "audio/sounds/bagClick.wav"), 1);
        if (c.key) {
            EXPECT_EQ(qv::myData.get(c.key).literal(), c.stored->literal());
            EXPECT_EQ(qv::myData.get(c.key).type(), c.stored->type());
        }
        auto rows = items();
        if (c.item) {
            ASSERT_EQ(rows.size(), rowsBefore.size() + 1);
            EXPECT_EQ(rows.back(), c.item);
        } else {
            EXPECT_EQ(rows, rowsBefore);
        }
        EXPECT_EQ(keyboard().focused(), nullptr);
    }
    EXPECT_FALSE(qv::myData.has("Item"));
    EXPECT_FALSE(qv::myData.has("ITEM"));
    // Every value is in the save file at once.
    quit();
    launch();
    EXPECT_EQ(qv::myData.get("C1R1_mailBoxCount"), Value(2));
    EXPECT_EQ(qv::myData.get("iTem"), Value("x"));
    EXPECT_EQ(qv::myData.get("odd key ' \"; DROP TABLE pockets;"), Value("1e400"));
    EXPECT_EQ(qv::myData.get("big").literal(), "9007199254740993");  // exact beyond 2^53
    EXPECT_EQ(items().size(), 4u);
}

TEST_F(Diagnostic, OneEmptyFieldOnlyClicksAndKeepsTheOther) {
    const struct {
        const char* code;
        const char* value;
        const char* laterCode;   // typed before the second press
        const char* laterValue;
        const char* key;         // what the second press then stores
        Value stored;
        const char* item;
    } cases[] = {
        {"C1R1_mailBoxCount", "", "", "8", "C1R1_mailBoxCount", Value(8), nullptr},
        {"", "7", "C1R1_mailBoxCount", "", "C1R1_mailBoxCount", Value(7), nullptr},
        {"item", "", "", "Rope", nullptr, Value(), "rope"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "|" + c.value);
        act([&] { qv::myData.set("C1R1_mailBoxCount", Value()); });
        const std::string saved = qv::myData.allPairs();
        const auto rowsBefore = items();
        audio().takePlayed();
        enter(c.code, c.value);
        EXPECT_EQ(audio().takePlayed(), std::vector<std::string>{"audio/sounds/bagClick.wav"});
        EXPECT_EQ(qv::myData.allPairs(), saved);
        EXPECT_EQ(items(), rowsBefore);
        enter(c.laterCode, c.laterValue);
        if (c.key) {
            EXPECT_EQ(qv::myData.get(c.key).literal(), c.stored.literal());
        }
        if (c.item) {
            EXPECT_EQ(items().back(), c.item);
        }
    }
}

TEST_F(Diagnostic, TheFieldsSayWhatHappensOnTheConsoleAndGoWithTheScreen) {
    typeInto(270, 92, "abc\x1b[2J");
    EXPECT_TRUE(saidOnConsole("TextField Object is: CODE"));
    consoleLines.clear();
    act([&] { keyboard().submit(); });
    EXPECT_EQ(keyboard().focused(), nullptr);
    EXPECT_TRUE(saidOnConsole("Text entered = abc[2J"));
    typeInto(230, 122, "v");
    EXPECT_TRUE(saidOnConsole("TextField Object is: VALUE"));
    input().tap(250, 280);
    step(20);
    EXPECT_EQ(keyboard().focused(), nullptr);
    EXPECT_EQ(keyboard().layer().size(), 0u);  // no field is left over the options
    expectArrivedAt(qv::scene::Options);
    EXPECT_FALSE(game->bag.groupBackpack->visible);
}

// What the screen writes, the game then reads and survives: a text as the resume scene, a text
// as a volume, a number as the language, an item name that is no file name.
TEST_F(Diagnostic, TheGamePlaysOnWithWhatTheScreenStored) {
    enter("main_currentScene", "the attic");
    enter("currentChapter", "1");
    enter("options_volumeMusic", "loud");
    enter("options_setLanguage", "2");
    enter("item", "../../etc/passwd");
    enter("item", "a/b");

    // Continue finds no such scene and stays on a working menu.
    consoleLines.clear();
    open(qv::kSceneMainMenu);
    step(4700);
    tap(140, 80);
    step(2100);
    EXPECT_EQ(current(), qv::kSceneMainMenu);
    EXPECT_TRUE(saidOnConsole("way back"));

    // The options show the music slider at its low end and a language picture of no language.
    quit();
    launch();
    open(qv::scene::Options);
    qv::DisplayObject* knob = nullptr;
    for (const auto& c : scenes().scene(current())->view().children())
        if (c->kind() == qv::DisplayObject::Kind::Picture &&
            static_cast<qv::Picture*>(c.get())->path == "images/menu/volumeKnob1.png")
            knob = c.get();
    ASSERT_NE(knob, nullptr);
    EXPECT_DOUBLE_EQ(knob->x, qv::sliderKnobX(0));
    EXPECT_DOUBLE_EQ(audio().volume(qv::Channel{1}), 0);

    // The backpack shows both rows, as placeholders that ask for no file outside the items.
    act([&] {
        qv::invisibleBackpack(false);
        qv::slideOutBackpack();
    });
    step(1000);
    EXPECT_EQ(game->bag.spots[0], "../../etc/passwd");
    EXPECT_EQ(game->bag.spots[1], "a/b");
    for (int slot : {0, 1}) EXPECT_EQ(game->bag.slots[static_cast<std::size_t>(slot)]->path, "");
}

}  // namespace

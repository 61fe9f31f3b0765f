/*
 * Exercises the overlay, alerts and text fields through a headless Engine, and the desktop
 * services, data folder and folder lock through the classes themselves. Engine tests put in a
 * touch or tap and then call step, so handlers have run before the results are read; step(0) does
 * this without moving the clock. Most handlers append short strings to a Log, so one comparison
 * checks both what happened and in which order. The helpers that touch process-wide state (console
 * sink, environment, temporary folders) undo their change in their destructors, so they must live
 * as long as the code that depends on them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dialogs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/text_field.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Log = std::vector<std::string>;

// Writes the name of every object drawn, in drawing order.
class NameCanvas : public Canvas {
public:
    Log drawn;
    void drawPicture(const Picture& p, const Affine&, double) override { drawn.push_back(p.name); }
    void drawRect(const Rect& r, const Affine&, double) override { drawn.push_back(r.name); }
    void drawText(const Text& t, const Affine&, double) override { drawn.push_back(t.name); }
    void drawLine(const Line& l, const Affine&, double) override { drawn.push_back(l.name); }
};

// The first object of that name at any depth of the group.
DisplayObject* findNamed(const Group& g, const std::string& name) {
    // The search is depth first: a group's whole content is searched before its next sibling, so
    // with duplicate names a deeply nested object can win over a later direct child.
    for (const auto& child : g.children()) {
        if (child->name == name) return child.get();
        if (child->kind() == DisplayObject::Kind::Group) {
            if (DisplayObject* found = findNamed(static_cast<const Group&>(*child), name)) return found;
        }
    }
    return nullptr;
}

// Console lines go to `lines` while it lives.
struct ConsoleCapture {
    Log lines;
    ConsoleCapture() {
        // The sink keeps a pointer to this object, so a capture must stay where it was built and
        // not be copied or moved. Each line arrives as a view and is stored as a string of its
        // own.
        setConsoleSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // Clears the sink so that no later line is written into the destroyed vector. A sink set
    // before the capture is not put back, so captures cannot be nested.
    ~ConsoleCapture() { setConsoleSink({}); }
};

// A fresh folder, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string that ends with them.
        std::string pattern = (fs::temp_directory_path() / "qv-platform-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code form of remove_all reports a failure instead of throwing, which matters
        // in a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// An environment variable set (or unset, for nullopt) for the test's length.
struct EnvVar {
    std::string name;
    // Empty means the variable did not exist, which is different from existing with an empty
    // value; the destructor unsets it in the first case and restores the text in the second.
    std::optional<std::string> saved;
    EnvVar(std::string key, const std::optional<std::string>& value) : name(std::move(key)) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid afterwards.
        if (const char* old = std::getenv(name.c_str())) saved = old;
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    ~EnvVar() {
        if (saved) setenv(name.c_str(), saved->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// A scene with one full-screen spot that logs its taps.
class SpotScene : public Scene {
public:
    // The registry builds the scenes from their type alone, so a test has no instance to hand its
    // log to and shares it through this static pointer. While it is null, taps are swallowed
    // without being recorded. A test that points it at a local log must set it back to null before
    // that log goes.
    static inline Log* taps = nullptr;
    void create(Group& view) override {
        Ref<Rect> r = view.rect(0, 0, kContentWidth, kContentHeight);
        r->onTap = [](const Tap&) {
            if (taps) taps->push_back("scene:tap");
            return true;
        };
    }
};

// ---------------------------------------------------------------- overlay

TEST(Overlay, DrawnAfterTheWholeTree) {
    Engine engine;
    Ref<Rect> over = engine.stage().overlay().rect(0, 0, 10, 10);
    over->name = "over";
    Ref<Group> game = engine.stage().group();
    Ref<Rect> top = game->rect(0, 0, 10, 10);
    top->name = "game";
    // The game group is both created after the overlay's rectangle and moved to the front, so only
    // the overlay's own place in the drawing order can put "over" last.
    game->toFront();
    NameCanvas canvas;
    engine.stage().render(canvas);
    // Calling front or back on an empty vector is undefined, so the test stops here if nothing was
    // drawn.
    ASSERT_FALSE(canvas.drawn.empty());
    EXPECT_EQ(canvas.drawn.back(), "over");
    EXPECT_EQ(canvas.drawn.front(), "game");
}

TEST(Overlay, HitBeforeTheTree) {
    Engine engine;
    Log log;
    Ref<Rect> tree = engine.stage().group()->rect(0, 0, 100, 100);
    tree->onTap = [&](const Tap&) {
        log.push_back("tree");
        return true;
    };
    Ref<Rect> over = engine.stage().overlay().rect(0, 0, 100, 100);
    // The handler captures this flag by reference, so changing it later changes the answer of the
    // handler already installed.
    bool handled = true;
    over->onTap = [&](const Tap&) {
        log.push_back("over");
        return handled;
    };
    engine.input().tap(50, 50);
    engine.step(0);
    EXPECT_EQ(log, (Log{"over"}));
    handled = false;  // an unhandled tap goes on down to the tree
    engine.input().tap(50, 50);
    engine.step(0);
    // The first tap gives one "over" and stops there. The second gives "over" again, returns false
    // and so reaches "tree", which makes three entries.
    EXPECT_EQ(log, (Log{"over", "over", "tree"}));
}

TEST(Overlay, NotBlockedDuringASceneChange) {
    Engine engine;
    Log log;
    SpotScene::taps = &log;
    engine.registry().add<SpotScene>("a");
    engine.registry().add<SpotScene>("b");
    engine.scenes().change("a");
    engine.step(0);
    Ref<Rect> over = engine.stage().overlay().rect(0, 0, 50, 50);
    over->onTap = [&](const Tap&) {
        log.push_back("over:tap");
        return true;
    };
    engine.scenes().change("b", Effect::CrossFade, 500);
    // 100 ms into a 500 ms cross-fade both scenes are still in play. The assertion below confirms
    // it, since a finished change would no longer block the scenes and the test would check
    // nothing.
    engine.step(100);
    ASSERT_TRUE(engine.scenes().changing());
    engine.input().tap(25, 25);    // the overlay
    engine.input().tap(300, 300);  // only the scenes, which are blocked
    engine.step(0);
    EXPECT_EQ(log, (Log{"over:tap"}));
    // The log is local to this test, so the static pointer must not outlive it.
    SpotScene::taps = nullptr;
}

// ---------------------------------------------------------------- alerts

class AlertTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound to the engine member, so engine has to stay declared before it.
    Dialogs& dialogs = engine.dialogs();
    Log log;

    void SetUp() override {
        // A rectangle as large as the content lies under the dialog and accepts touches and taps,
        // so anything the dialog lets through shows up in the log.
        Ref<Rect> below = engine.stage().group()->rect(0, 0, kContentWidth, kContentHeight);
        below->onTouch = [this](const Touch&) {
            log.push_back("scene:touch");
            return true;
        };
        below->onTap = [this](const Tap&) {
            log.push_back("scene:tap");
            return true;
        };
    }
    // Answers count from 1: with the default buttons "Yes" logs "title:1" and "No" logs "title:2".
    // The title is captured by value because the alert is used after this call has returned.
    Alert ask(const std::string& title, std::vector<std::string> buttons = {"Yes", "No"}) {
        return Alert{title, "Do you want to?", std::move(buttons), [this, title](int b) {
                         log.push_back(title + ":" + std::to_string(b));
                     }};
    }
    void tapButton(const std::string& text) {
        DisplayObject* button = findNamed(engine.stage().overlay(), text);
        // The button is found by its label, which is also its object name. A failed ASSERT leaves
        // only this helper, not the test that called it, so the test runs on without the tap.
        ASSERT_NE(button, nullptr) << text;
        engine.input().tap(button->x, button->y);
        engine.step(0);
    }
};

TEST_F(AlertTest, SwallowsTouchesAndTapsOnTheSceneBelow) {
    dialogs.show(ask("Q"));
    engine.input().tap(5, 5);
    // The press and the release lie far apart, so a touch that slides is covered as well as the
    // plain tap before it.
    engine.input().press(240, 160);
    engine.input().release(400, 300);
    engine.step(0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(dialogs.open());
}

TEST_F(AlertTest, TapOnAButtonAnswersAfterTheDialogIsGone) {
    Alert alert = ask("Q");
    // The answer handler itself looks at the state: the dialog must already be closed and its
    // buttons removed when it runs, so that a handler can open a new alert or change scene from a
    // clean state. It still runs inside an engine callback.
    alert.onAnswer = [this](int b) {
        log.push_back("answer:" + std::to_string(b));
        log.push_back(dialogs.open() ? "open" : "closed");
        log.push_back(findNamed(engine.stage().overlay(), "No") ? "drawn" : "gone");
        log.push_back(engine.inCallback() ? "callback" : "outside");
    };
    dialogs.show(std::move(alert));
    tapButton("No");
    EXPECT_EQ(log, (Log{"answer:2", "closed", "gone", "callback"}));
    engine.input().tap(5, 5);
    engine.step(0);
    EXPECT_EQ(log.back(), "scene:tap");  // the scene hears taps again
}

TEST_F(AlertTest, AnswerByNumberRefusesOutOfRange) {
    EXPECT_FALSE(dialogs.answer(1));  // nothing open
    dialogs.show(ask("Q"));
    // With two buttons only 1 and 2 are valid. A refused number calls no handler and leaves the
    // alert open for a proper answer.
    for (int bad : {0, -1, 3}) EXPECT_FALSE(dialogs.answer(bad)) << bad;
    EXPECT_TRUE(dialogs.open());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(dialogs.answer(1));
    // answer delivers the result directly, with no engine step in between.
    EXPECT_EQ(log, (Log{"Q:1"}));
    EXPECT_FALSE(dialogs.open());
    EXPECT_EQ(dialogs.current(), nullptr);
}

TEST_F(AlertTest, SecondAlertWaitsItsTurn) {
    dialogs.show(ask("A"));
    Alert b = ask("B");
    // Replaces the handler made by ask, so that answering B also queues another alert from inside
    // the callback.
    b.onAnswer = [this](int n) {
        log.push_back("B:" + std::to_string(n));
        dialogs.show(ask("C"));  // asked for by an answer: after those already waiting
    };
    dialogs.show(std::move(b));
    dialogs.show(ask("D"));
    EXPECT_EQ(dialogs.current()->title, "A");
    EXPECT_EQ(dialogs.waiting(), 2u);
    // A is open while B and D wait, which gives the count of 2. Answering A opens B; B's answer
    // puts C behind D; so the four taps answer A, B, D and C.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(dialogs.open());
        tapButton("Yes");
    }
    EXPECT_EQ(log, (Log{"A:1", "B:1", "D:1", "C:1"}));
    EXPECT_FALSE(dialogs.open());
}

TEST_F(AlertTest, TimersRunWhileItWaits) {
    int fired = 0;
    engine.every(100, [&] { ++fired; });
    dialogs.show(ask("Q"));
    engine.step(1000);
    // One step of 1000 ms makes the 100 ms timer fire 1000 / 100 = 10 times, so a long step
    // catches up on each missed interval.
    EXPECT_EQ(fired, 10);
    EXPECT_TRUE(dialogs.open());
}

TEST_F(AlertTest, WithoutButtonsItCanStillBeClosed) {
    dialogs.show(ask("Q", {}));
    // An empty button list is replaced by a single "OK", so the alert cannot become impossible to
    // dismiss; tapping it answers 1 like any first button.
    ASSERT_EQ(dialogs.current()->buttons, (std::vector<std::string>{"OK"}));
    tapButton("OK");
    EXPECT_EQ(log, (Log{"Q:1"}));
}

// ---------------------------------------------------------------- text fields

const char* phaseName(TextPhase p) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a phase is added. The "?" is reached only by a value outside the enum.
    switch (p) {
        case TextPhase::Began: return "began";
        case TextPhase::Editing: return "editing";
        case TextPhase::Submitted: return "submitted";
        case TextPhase::Ended: return "ended";
    }
    return "?";
}

class TextFieldTest : public ::testing::Test {
protected:
    Engine engine;
    Keyboard& keyboard = engine.keyboard();
    Log log;

    std::unique_ptr<TextField> field(const std::string& label, double top) {
        // The fields are 25 high and begin at x 100. With tops at 80 and 110 they cover 80 to 105
        // and 110 to 135, so taps at y 92 and y 122 each hit exactly one of them.
        auto f = std::make_unique<TextField>(keyboard, 100, top, 340, 25);
        f->onEvent = [this, label](const TextEvent& e) {
            log.push_back(label + ":" + phaseName(e.phase) + ":" + e.text);
        };
        return f;
    }
    void tapAt(double x, double y) {
        engine.input().tap(x, y);
        engine.step(0);
    }
};

TEST_F(TextFieldTest, TapFocusesTypingEditsSubmitReleases) {
    bool sceneTapped = false;
    Ref<Rect> below = engine.stage().group()->rect(0, 0, kContentWidth, kContentHeight);
    // The assignment's value is returned, so the handler notes the tap and reports it as handled
    // at once.
    below->onTap = [&](const Tap&) { return sceneTapped = true; };
    auto code = field("code", 80);
    tapAt(200, 92);
    EXPECT_FALSE(sceneTapped);
    ASSERT_EQ(keyboard.focused(), code.get());
    keyboard.type("Odd \"key\"");
    keyboard.type("'é");
    keyboard.backspace();  // one whole two-byte character
    keyboard.submit();
    EXPECT_EQ(keyboard.focused(), nullptr);
    EXPECT_EQ(code->text(), "Odd \"key\"'");
    // Each call to type gives one editing event with the whole text, not one per character.
    // Submitting reports submitted first and then ended, both with the final text, and the focus
    // is gone afterwards.
    EXPECT_EQ(log, (Log{"code:began:", "code:editing:Odd \"key\"", "code:editing:Odd \"key\"'é",
                        "code:editing:Odd \"key\"'", "code:submitted:Odd \"key\"'", "code:ended:Odd \"key\"'"}));
}

TEST_F(TextFieldTest, TypedTextKeepsEveryPrintableCharacter) {
    struct Case {
        std::string typed, kept;
    };
    // In the broken case, 0xff can never occur in UTF-8, and 0xc3 starts a two-byte character that
    // the following y does not complete. Both bytes are dropped, but the y is kept as a character
    // of its own.
    const std::vector<Case> cases = {
        {"日本", "日本"},                     // three-byte characters
        {"🗝 key", "🗝 key"},                 // four bytes
        {"a\nb\tc\r", "abc"},                 // a single line has no controls
        {"x\xff\xc3y", "xy"},                 // broken bytes are dropped
        {"'; DROP TABLE x;--", "'; DROP TABLE x;--"},
    };
    auto f = field("f", 80);
    f->focus();
    for (const Case& c : cases) {
        f->clear();
        keyboard.type(c.typed);
        EXPECT_EQ(f->text(), c.kept) << c.typed;
    }
    // Each of these characters takes three bytes, so one backspace must remove three bytes to
    // leave valid text behind.
    f->setText("日本");
    keyboard.backspace();
    EXPECT_EQ(f->text(), "日");
    keyboard.backspace();
    keyboard.backspace();  // on an empty field: nothing, no event
    EXPECT_EQ(f->text(), "");
    EXPECT_EQ(log.back(), "f:editing:");
}

TEST_F(TextFieldTest, TypingWithNothingFocusedDoesNothing) {
    auto f = field("f", 80);
    keyboard.type("abc");
    keyboard.backspace();
    keyboard.submit();
    EXPECT_EQ(f->text(), "");
    EXPECT_TRUE(log.empty());
}

TEST_F(TextFieldTest, FocusMovesAndTheGameReleasesIt) {
    auto code = field("code", 80);
    auto value = field("value", 110);
    tapAt(200, 92);
    tapAt(200, 122);
    EXPECT_EQ(keyboard.focused(), value.get());
    value->setText("7");  // the game's own changes report nothing
    value->clear();
    value->releaseFocus();
    EXPECT_EQ(keyboard.focused(), nullptr);
    // The old field reports ended before the new one reports began, so a listener shared by both
    // never sees two fields focused. Releasing the focus from code reports ended just as
    // submitting does.
    EXPECT_EQ(log, (Log{"code:began:", "code:ended:", "value:began:", "value:ended:"}));
}

TEST_F(TextFieldTest, RemovedFieldDropsTheFocus) {
    auto f = field("f", 80);
    f->focus();
    f.reset();
    EXPECT_EQ(keyboard.focused(), nullptr);
    keyboard.type("x");
    // Destroying a focused field reports no ended event, and the text typed afterwards reaches
    // nobody.
    EXPECT_EQ(log, (Log{"f:began:"}));
    // The field's drawn parts leave the keyboard layer together with the field.
    EXPECT_EQ(keyboard.layer().size(), 0u);
}

TEST_F(TextFieldTest, ListenerMayRemoveItsFieldOnSubmit) {
    auto f = field("f", 80);
    // The listener captures the test's unique_ptr by reference, and resetting it destroys the
    // field along with its onEvent member. Nothing in submit may therefore use the field after
    // this event without checking that it still exists.
    f->onEvent = [&](const TextEvent& e) {
        if (e.phase == TextPhase::Submitted) f.reset();
    };
    f->focus();
    keyboard.submit();
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(keyboard.focused(), nullptr);
}

// ---------------------------------------------------------------- services

TEST(Analytics, StaysOffWithoutWellFormedKeysAndNeverShowsThem) {
    // Well formed here means lower-case hexadecimal digits of an exact length: 32 for the game key
    // and 40 for the secret, built as 39 zeros and an "f". The cases below break one condition at
    // a time: missing, upper case, one character too long, or a "g".
    const std::string game(32, 'a'), secret = std::string(39, '0') + "f";
    struct Case {
        std::string gameKey, secretKey;
        bool on;
    };
    const std::vector<Case> cases = {
        {"", "", false},
        {game, "", false},
        {"", secret, false},
        {std::string(32, 'A'), secret, false},  // upper case
        {game + "0", secret, false},
        {game, secret + "0", false},
        {std::string(31, 'a') + "g", secret, false},
        {game, secret, true},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        Platform platform("unused");
        EXPECT_EQ(platform.analytics().start(c.gameKey, c.secretKey, "Quorvane 1.1.5 none"), c.on) << c.gameKey;
        EXPECT_EQ(platform.analytics().on(), c.on);
        EXPECT_EQ(platform.log().back(), c.on ? "analytics started for Quorvane 1.1.5 none" : "analytics off");
        // Joins the platform's own log with the captured console output, so a key leaking through
        // either one is found.
        Log all = platform.log();
        all.insert(all.end(), console.lines.begin(), console.lines.end());
        for (const std::string& line : all) {
            // find reports an empty string as present at position 0 of every line, so empty keys
            // have to be skipped.
            if (!c.gameKey.empty()) {
                EXPECT_EQ(line.find(c.gameKey), std::string::npos) << line;
            }
            if (!c.secretKey.empty()) {
                EXPECT_EQ(line.find(c.secretKey), std::string::npos) << line;
            }
        }
    }
}

TEST(Analytics, CountsSessionsOnResumeAndKeepsAtMost500Events) {
    Platform platform("unused");
    Analytics& analytics = platform.analytics();
    // While analytics is off, neither a resume nor an event leaves anything behind that a later
    // start could pick up.
    platform.raise(SystemEvent::Resume);
    analytics.event("ignored while off");
    EXPECT_EQ(analytics.sessions(), 0u);
    EXPECT_TRUE(analytics.storedEvents().empty());
    ASSERT_TRUE(analytics.start(std::string(32, '1'), std::string(40, '2'), "b"));
    platform.raise(SystemEvent::Resume);
    platform.raise(SystemEvent::Suspend);
    // Starting counts as the first session and the resume as the second; the suspend adds none.
    EXPECT_EQ(analytics.sessions(), 2u);
    for (int i = 0; i < 510; ++i) analytics.event("e" + std::to_string(i));
    EXPECT_EQ(analytics.storedEvents().size(), Analytics::kMaxStoredEvents);
    // Of the 510 events e0 to e509 the oldest ten are dropped to stay at 500, so the store now
    // begins with e10.
    EXPECT_EQ(analytics.storedEvents().front(), "e10");
}

TEST(GameService, SignInFailsUnlessTheSeamIsOpen) {
    Platform platform("unused");
    GameService& service = platform.gameService();
    std::vector<bool> answers;
    service.signIn([&](bool ok) { answers.push_back(ok); });
    EXPECT_FALSE(service.signedIn());
    service.allowSignIn(true);
    service.signIn([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(service.signedIn());
    // Each request answers its own callback once, with false as well as with true, so a caller is
    // not left waiting after a refusal.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // Capturing starts only after the sign-ins, so the console holds just the achievement line,
    // while the platform's log covers the whole test.
    ConsoleCapture console;
    service.reportAchievement("ach_bolt");
    service.showAchievements();
    EXPECT_TRUE(service.achieved("ach_bolt"));
    EXPECT_FALSE(service.achieved("ach_other"));
    EXPECT_EQ(platform.log(), (Log{"sign-in no", "sign-in yes", "achievement ach_bolt", "achievements board"}));
    EXPECT_EQ(console.lines, (Log{"achievement reported: ach_bolt"}));
}

TEST(Platform, MailIsWrittenInTheDataFolder) {
    TempDir tmp;
    // This folder does not exist yet; composing the first mail has to create it.
    const fs::path data = tmp.path / "quorvane";
    Platform platform(data);
    ConsoleCapture console;
    // A line break in the subject would start a new header line, here a Bcc, so it must become a
    // space. The "../" must not influence where the file is written. Line breaks in the body are
    // ordinary text and stay.
    const Mail mail{"support@example.com", "support - ../../evil\nBcc: x", "line one\n\"quoted\"\n"};
    const fs::path first = platform.composeMail(mail);
    const fs::path second = platform.composeMail(mail);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.parent_path(), data);
    // The same mail composed twice gives two files, so an earlier one is not overwritten.
    EXPECT_NE(first, second);
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 2);

    std::ifstream in(first);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "To: support@example.com\nSubject: support - ../../evil Bcc: x\n\nline one\n\"quoted\"\n\n");
    EXPECT_EQ(platform.log().front(), "mail " + first.string());
    ASSERT_FALSE(console.lines.empty());
    EXPECT_NE(console.lines.front().find(first.string()), std::string::npos);
}

TEST(Platform, MailFailureIsReported) {
    TempDir tmp;
    std::ofstream(tmp.path / "file") << "x";
    Platform platform(tmp.path / "file" / "data");  // a folder cannot be made under a file
    ConsoleCapture console;
    EXPECT_TRUE(platform.composeMail({"a@b", "s", "b"}).empty());
    EXPECT_EQ(platform.log(), (Log{"mail failed"}));
}

TEST(Platform, AddressesAreRecordedAndConfined) {
    Platform platform("unused");
    Log opened;
    // The address is logged even though the call fails, so it appears in the log below but not
    // among the opened ones.
    EXPECT_FALSE(platform.openUrl("https://example.com/a"));  // nothing to open it headless
    platform.urlOpener = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_TRUE(platform.openUrl("https://example.com/b"));
    // These cover another scheme, something that looks like a command-line option, a space inside
    // the address, a script and an empty string. Each logs only "url refused", without repeating
    // the address.
    for (const char* bad : {"file:///etc/passwd", "--help", "https://a b", "javascript:x", ""})
        EXPECT_FALSE(platform.openUrl(bad)) << bad;

    platform.setTargetStore("google");
    // The target store picks which id is used, and the id is escaped before it goes into the
    // address: the space in "com.q v" becomes %20.
    EXPECT_TRUE(platform.openStorePage({{{"apple", "123"}, {"google", "com.q v"}}, {"google"}}));
    platform.setTargetStore("none");
    // No target store is set and the listed store has an empty id, so the "apple" id is used
    // instead, with the review action added to its address.
    EXPECT_TRUE(platform.showRateApp({{{"apple", "123"}, {"nook", ""}}, {"nook"}}));
    // With no usable id at all nothing is opened; the call returns false and logs "store none".
    EXPECT_FALSE(platform.openStorePage({{{"nook", ""}}, {"none"}}));
    platform.vibrate();
    EXPECT_EQ(opened, (Log{"https://example.com/b", "https://play.google.com/store/apps/details?id=com.q%20v",
                           "https://apps.apple.com/app/id123?action=write-review"}));
    EXPECT_EQ(platform.log(),
              (Log{"url https://example.com/a", "url https://example.com/b", "url refused", "url refused",
                   "url refused", "url refused", "url refused",
                   "store https://play.google.com/store/apps/details?id=com.q%20v",
                   "rate https://apps.apple.com/app/id123?action=write-review", "store none", "vibrate"}));
}

TEST(Platform, DeviceFactsAndIdleTimer) {
    Platform platform("unused");
    DeviceFacts facts = platform.device();
    EXPECT_EQ(facts.environment, "device");
    EXPECT_EQ(facts.targetStore, "none");
    EXPECT_FALSE(facts.platformName.empty());
    EXPECT_FALSE(facts.architecture.empty());
    std::vector<bool> held;
    // The hook receives the new state itself, so switching the idle timer off passes false.
    platform.screenSaver = [&](bool enabled) { held.push_back(enabled); };
    // The renderer may add facts of its own, such as the texture size, but what it writes to
    // environment does not survive.
    platform.rendererFacts = [](DeviceFacts& f) {
        f.maxTextureSize = 4096;
        f.environment = "simulator";  // never reported so on the desktop
    };
    platform.setIdleTimer(false);
    facts = platform.device();
    EXPECT_EQ(facts.maxTextureSize, 4096);
    EXPECT_EQ(facts.environment, "device");
    EXPECT_FALSE(platform.idleTimerEnabled());
    EXPECT_EQ(held, (std::vector<bool>{false}));
    EXPECT_EQ(platform.log().back(), "idle timer off");
}

TEST(Platform, SystemEventsReachTheListeners) {
    Platform platform("unused");
    Log heard;
    auto name = [](SystemEvent e) {
        return e == SystemEvent::Suspend ? "suspend" : e == SystemEvent::Resume ? "resume" : "exit";
    };
    // Declared before the first listener so that its lambda can capture it by reference. The real
    // id is assigned further down, before any event is raised.
    Platform::ListenerId second = 0;
    platform.onSystemEvent([&](SystemEvent e) {
        heard.push_back(std::string("1:") + name(e));
        if (e == SystemEvent::Suspend) {
            platform.removeSystemListener(second);  // removed at once, also mid-delivery
            platform.onSystemEvent([&](SystemEvent ev) { heard.push_back(std::string("3:") + name(ev)); });
        }
    });
    second = platform.onSystemEvent([&](SystemEvent e) { heard.push_back(std::string("2:") + name(e)); });
    platform.raise(SystemEvent::Resume);
    platform.raise(SystemEvent::Suspend);
    platform.raise(SystemEvent::Exit);
    // The second listener is removed while the suspend is being delivered, just before its turn,
    // so there is no "2:suspend". The third is added during the same delivery and is not told of
    // that event; it first hears the exit.
    EXPECT_EQ(heard, (Log{"1:resume", "2:resume", "1:suspend", "1:exit", "3:exit"}));
}

TEST(Platform, DefaultDataDirFollowsXdgDataHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty or relative, it gives way to
    // .local/share under HOME, and with neither variable the result is an empty path rather than a
    // guess.
    const std::vector<Case> cases = {
        {"/x/data", "/home/p", "/x/data/somegame"},
        {std::nullopt, "/home/p", "/home/p/.local/share/somegame"},
        {"", "/home/p", "/home/p/.local/share/somegame"},
        {"relative/data", "/home/p", "/home/p/.local/share/somegame"},
        {std::nullopt, std::nullopt, fs::path()},
    };
    for (const Case& c : cases) {
        // Both variables are restored at the end of each round, so one case cannot affect the
        // next.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(Platform::defaultDataDir("somegame"), c.expected) << c.xdg.value_or("(unset)");
    }
}

// ---------------------------------------------------------------- folder lock

// Whether another program could lock the file now: its own descriptor, as a second game has.
bool anotherProgramCanLock(const fs::path& lockFile) {
    // A flock lock belongs to the open file description, not to the process. Opening the file
    // again therefore competes with a lock held in this same process just as another program
    // would.
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;  // no lock file, nothing held
    // LOCK_NB makes flock fail at once instead of waiting for the holder. If the probe does get
    // the lock, closing the descriptor gives it up again.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
}

TEST(FolderLock, KeepsOtherProgramsOffTheFolderUntilTheLastHolderEnds) {
    TempDir tmp;
    const fs::path lockFile = tmp.path / "game.lock";
    // Held by pointer so that the test decides when each holder ends.
    auto first = std::make_unique<FolderLock>(tmp.path, "game.lock");
    EXPECT_EQ(first->state(), FolderLock::State::Held);
    EXPECT_TRUE(first->problem().empty());
    EXPECT_TRUE(fs::is_regular_file(lockFile));
    EXPECT_FALSE(anotherProgramCanLock(lockFile));

    // A second run in this process (a test holding two games) shares the lock.
    auto second = std::make_unique<FolderLock>(tmp.path, "game.lock");
    EXPECT_EQ(second->state(), FolderLock::State::Held);
    first.reset();
    // The first holder is gone but the second still needs the folder, so the lock must remain;
    // only the last reset frees it.
    EXPECT_FALSE(anotherProgramCanLock(lockFile));
    second.reset();
    EXPECT_TRUE(anotherProgramCanLock(lockFile));

    // Runs one after another each take it afresh.
    for (int run = 0; run < 3; ++run) {
        FolderLock again(tmp.path, "game.lock");
        EXPECT_EQ(again.state(), FolderLock::State::Held);
        EXPECT_FALSE(anotherProgramCanLock(lockFile));
    }
    EXPECT_TRUE(anotherProgramCanLock(lockFile));
}

TEST(FolderLock, AFolderAnotherProgramHoldsIsInUseUntilItLetsGo) {
    TempDir tmp;
    const fs::path lockFile = tmp.path / "game.lock";
    std::ofstream(lockFile).close();
    // Locking through a plain descriptor bypasses FolderLock's sharing within the process, so it
    // stands in for a second program.
    const int other = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    FolderLock refused(tmp.path, "game.lock");
    EXPECT_EQ(refused.state(), FolderLock::State::InUse);
    EXPECT_NE(refused.problem().find(lockFile.string()), std::string::npos) << refused.problem();

    ::close(other);
    // The refused object is still alive here, which shows that it holds nothing and does not stand
    // in the way of a later attempt.
    FolderLock taken(tmp.path, "game.lock");
    EXPECT_EQ(taken.state(), FolderLock::State::Held);
}

TEST(FolderLock, WithoutAUsableLockFileThereIsNoLockAndAReason) {
    TempDir tmp;
    // The link's target does not exist, so following the link while creating the lock file would
    // make "elsewhere". The check at the end of the test confirms that it was not made.
    fs::create_symlink(tmp.path / "elsewhere", tmp.path / "link.lock");
    const struct {
        const char* what;
        fs::path dir;
        const char* name;
    } cases[] = {
        {"no folder", tmp.path / "missing", "game.lock"},
        {"a link", tmp.path, "link.lock"},  // never followed to make a file elsewhere
        // A folder no file can be made in, even by root: the reason is that, not the missing file.
        {"a folder closed to new files", "/sys", "qv-test-game.lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FolderLock lock(c.dir, c.name);
        EXPECT_EQ(lock.state(), FolderLock::State::Unlocked);
        EXPECT_FALSE(lock.problem().empty());
        // For a missing folder "no such file" is the true reason, so that case is left out. Where
        // the folder exists, the message must give the reason the lock file could not be made or
        // used.
        if (fs::exists(c.dir)) {
            EXPECT_EQ(lock.problem().find(std::strerror(ENOENT)), std::string::npos) << lock.problem();
        }
    }
    EXPECT_FALSE(fs::exists(tmp.path / "elsewhere"));
}

TEST(Platform, PrepareDataDirMakesTheFolder) {
    TempDir tmp;
    std::string error;
    // Neither "a" nor "b" exists yet, so both levels have to be created in one call.
    EXPECT_TRUE(Platform::prepareDataDir(tmp.path / "a" / "b", error));
    EXPECT_TRUE(fs::is_directory(tmp.path / "a" / "b"));
    std::ofstream(tmp.path / "file") << "x";
    EXPECT_FALSE(Platform::prepareDataDir(tmp.path / "file", error));
    EXPECT_FALSE(error.empty());
    // Emptied so that the last check sees a message from the empty path and not the one left by
    // the call before.
    error.clear();
    EXPECT_FALSE(Platform::prepareDataDir({}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qv

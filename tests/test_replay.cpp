// Replay scripts: parsing, and every command against a tiny game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/replay.h"
#include "app/runtime.h"
#include "engine/core/audio.h"
#include "engine/core/dialogs.h"
#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/core/record.h"
#include "engine/core/sqlite.h"
#include "engine/core/text_field.h"

namespace {

using qv::Value;

class Room;
class Hall;

// A two-room game with one of everything a replay can touch.
class TinyGame : public qv::GameSession {
public:
    // The order matters. `current` is set first because the scenes reach the game through it, the
    // tables exist before a tap can insert into them, and the scenes are registered before
    // `change` asks for one by name. Each construction adds one to `launches`, which is how the
    // tests see a restart or a second run on the same data.
    explicit TinyGame(qv::Services& s) : s_(s) {
        current = this;
        // IF NOT EXISTS lets a second launch open the same database and keep its rows.
        s.database.exec("CREATE TABLE IF NOT EXISTS pockets (id INTEGER PRIMARY KEY, item)");
        s.database.exec("CREATE TABLE IF NOT EXISTS clues (id INTEGER PRIMARY KEY, clue)");
        bump("launches");
        registerScenes(s.engine.registry());
        // The listener captures `this`, so its id is kept for the destructor to remove it before
        // the game goes away.
        listener_ = s.platform.onSystemEvent([this](qv::SystemEvent e) {
            // The suspend handler leaves a visible trace by moving to the hall; the big replay
            // test checks for `tinyHall` straight after `suspend`.
            if (e == qv::SystemEvent::Suspend) s_.engine.scenes().change("tinyHall", qv::Effect::CrossFade, 500);
            if (e == qv::SystemEvent::Resume) bump("resumes");
        });
        s.engine.scenes().change("tinyRoom");
    }
    // Clears `current` without checking whom it points to, so an old game must be gone before the
    // next one is built, or the new game's pointer would be wiped.
    ~TinyGame() override {
        s_.platform.removeSystemListener(listener_);
        current = nullptr;
    }

    std::string infoText() const override { return line; }
    // An item can be used only if a row in `pockets` has that exact name. Success writes the name
    // to the record under `used`, where a script can check it; failure carries the text that the
    // replay prints for the line.
    qv::UseStep nextUseStep(const std::string& item) override {
        if (s_.database.rows("SELECT item FROM pockets WHERE item = ?", {Value(item)}).empty())
            return qv::UseStep::fail("no " + item + " in the backpack");
        s_.record.set("used", Value(item));
        s_.record.save();
        return qv::UseStep::done();
    }
    std::string giveItem(const std::string& item) override { return insert("pockets", "item", item); }
    std::string giveClue(const std::string& clue) override { return insert("clues", "clue", clue); }
    // SQL parameters can stand for values only, so the table and column names are joined into the
    // statement. They come from the literals in `giveItem` and `giveClue`; the script's own text
    // goes in as a bound parameter.
    std::string insert(const std::string& table, const std::string& column, const std::string& name) {
        s_.database.exec("INSERT INTO " + table + " (" + column + ") VALUES (?)", {Value(name)});
        return {};
    }

    // Adds one to a counter in the record. A key that is missing or holds no whole number counts
    // as 0, so the first bump stores 1. It saves each time, so counts survive a restart.
    void bump(const std::string& key) {
        const auto n = s_.record.get(key).whole().value_or(0);
        s_.record.set(key, Value(static_cast<long long>(n + 1)));
        s_.record.save();
    }

    static void registerScenes(qv::SceneRegistry& registry);
    // The registry is given scene types and no game to pass them, so scenes find the running game
    // here. It is null when no game exists, and scene code uses it without a check.
    static TinyGame* current;
    qv::Services& s_;
    // What `infoText` hands out. It starts empty and is filled by a tap on the sign, which lets a
    // test check both the "found no text" failure and a text of two lines.
    std::string line;
    qv::Sound click;
    qv::Platform::ListenerId listener_ = 0;
};
TinyGame* TinyGame::current = nullptr;

class Room : public qv::Scene {
public:
    // Lays out the spots that the scripts hit by coordinates: 50 50 is the sign, 250 50 the door,
    // 50 250 the alert, 10 140 the strip and 310 210 the text field. Moving or resizing one breaks
    // those scripts. The handlers capture `g`, a reference, so they refer to the game itself and
    // not to a local of `create`.
    void create(qv::Group& view) override {
        TinyGame& g = *TinyGame::current;
        g.click = g.s_.audio.loadSound("audio/sounds/click.wav");
        // One tap leaves a mark in four places: the `taps` counter, a sound request, a row in
        // `pockets` and the info text. That lets a single `tap 50 50` feed the key, sound, item
        // and text checks.
        view.hotspot(0, 0, 100, 100, "sign")->onTap = [&g](const qv::Tap&) {
            g.bump("taps");
            g.s_.audio.play(g.click);
            g.s_.database.exec("INSERT INTO pockets (item) VALUES (?)", {Value("brass lamp")});
            g.line = "You found a lamp.\nIt is brass.";
            return true;
        };
        // The cross-fade takes time, and the set-up failure test relies on that: `tapspot bell`
        // right after this tap must find no spot, as the change is still running.
        view.hotspot(200, 0, 100, 100, "door")->onTap = [this](const qv::Tap&) {
            engine().scenes().change("tinyHall", qv::Effect::CrossFade, 500);
            return true;
        };
        view.hotspot(0, 200, 100, 100, "alert")->onTap = [&g](const qv::Tap&) {
            // The callback gets the button's number counted from 1, so `answer 2` picks "No" and
            // stores 2 under `answer`.
            g.s_.engine.dialogs().show({"Sure?", "Really?", {"Yes", "No"}, [&g](int b) {
                g.s_.record.set("answer", Value(b));
                g.s_.record.save();
            }});
            return true;
        };
        // Counts moves and strokes apart. In the big test a drag of 100 ms gives 6 moves and 1
        // stroke; a press, two moves and a release then bring `moves` to 8, so neither the press
        // nor the release counts as a move.
        view.hotspot(0, 120, 480, 40, "strip")->onTouch = [&g](const qv::Touch& t) {
            if (t.phase == qv::TouchPhase::Moved) g.bump("moves");
            if (t.phase == qv::TouchPhase::Ended) g.bump("strokes");
            return true;
        };
        field_ = std::make_unique<qv::TextField>(engine().keyboard(), 300, 200, 150, 30);
        field_->onEvent = [&g](const qv::TextEvent& e) {
            // Only edits are stored; the other phases of a text event would add nothing to what
            // `typed` should show.
            if (e.phase != qv::TextPhase::Editing) return;
            g.s_.record.set("typed", Value(e.text));
            g.s_.record.save();
        };
    }
    // Leaving the room is counted so that a test can tell a scene that was really exited from one
    // that was merely replaced.
    void exit(qv::Group&) override { TinyGame::current->bump("roomExits"); }
    // The field belongs to one showing of the scene: `create` makes it on the engine's keyboard
    // and this lets it go.
    void destroy() override { field_.reset(); }

private:
    std::unique_ptr<qv::TextField> field_;
};

class Hall : public qv::Scene {
public:
    void create(qv::Group& view) override {
        view.hotspot(300, 200, 100, 100, "bell")->onTap = [](const qv::Tap& t) {
            TinyGame::current->bump("rings");
            // Packs both coordinates into one number. The bell covers 300 to 400 by 200 to 300, so
            // a tap at its centre, 350 250, stores 350 + 250 / 1000 = 350.25.
            TinyGame::current->s_.record.set("rungAt", Value(t.x + t.y / 1000));
            TinyGame::current->s_.record.save();
            return true;
        };
        auto hidden = view.hotspot(0, 0, 100, 100, "hidden bell");
        // It has a tap handler but is left out of hit testing, so `tapspot hidden bell` must fail
        // although a spot of that name exists.
        hidden->hitTestable = false;
        hidden->onTap = [](const qv::Tap&) { return true; };
    }
};

// A tick every frame, and a bell on a tap: a scene that asks for sounds all the time.
class Belfry : public qv::Scene {
public:
    void create(qv::Group& view) override {
        qv::Audio& audio = TinyGame::current->s_.audio;
        tick_ = audio.loadSound("audio/sounds/tick.wav");
        bell_ = audio.loadSound("audio/sounds/bell.wav");
        // Asks for the tick on every frame, which floods the list of sound requests that the
        // long-run test looks through.
        onFrame([this, &audio] { audio.play(tick_); });
        view.hotspot(0, 0, 100, 100, "rope")->onTap = [this, &audio](const qv::Tap&) {
            audio.play(bell_);
            return true;
        };
    }

private:
    qv::Sound tick_, bell_;
};

// A spot that opens a web page.
class Study : public qv::Scene {
public:
    void create(qv::Group& view) override {
        view.hotspot(0, 200, 100, 100, "map")->onTap = [](const qv::Tap&) {
            // The address is matched whole by `expect link url`; its shorter form without `/map`
            // must not match.
            TinyGame::current->s_.platform.openUrl("https://example.org/map");
            return true;
        };
    }
};

// Goes on to the room as soon as it is entered, as a loading card does.
class Porch : public qv::Scene {
public:
    // Starts another change from inside the one that is entering this scene, so `goto tinyPorch`
    // has to end in `tinyRoom`.
    void enter(qv::Group&) override { engine().scenes().change("tinyRoom"); }
};

// Defined down here because `add` needs the complete scene classes, which the game class above
// comes before.
void TinyGame::registerScenes(qv::SceneRegistry& registry) {
    registry.add<Room>("tinyRoom");
    registry.add<Hall>("tinyHall");
    registry.add<Belfry>("tinyBelfry");
    registry.add<Porch>("tinyPorch");
    registry.add<Study>("tinyStudy");
}

// Gives the replay a way to build the game and not a finished game, since `restart` needs a fresh
// one: `launches` goes from 1 to 2 across it.
qv::GameFactory tinyGame() {
    return [](qv::Services& s) { return std::make_unique<TinyGame>(s); };
}

// `status` is 0 when the whole script passed and 1 when a line failed, both from `runReplay`;
// `play` itself uses 2 for a script that did not parse. `out` holds what the replay printed, or
// the parse error.
struct Outcome {
    int status = 0;
    std::string out;
};

// Parses and runs a script on a new tiny game. It uses EXPECT_TRUE with a return of its own
// because gtest's ASSERT macros work only in functions that return void.
Outcome play(const std::string& script, qv::ReplayConfig config = {}) {
    std::string error;
    const auto parsed = qv::parseReplay(script, error);
    EXPECT_TRUE(parsed) << error;
    if (!parsed) return {2, error};
    std::ostringstream out;
    const int status = qv::runReplay(*parsed, config, tinyGame(), out);
    return {status, out.str()};
}

TEST(ReplayParse, AcceptsEveryCommand) {
    const std::string script =
        "# a comment\n"
        "\n"
        "tap 10 20\n"
        "press 1.5 2.5 2   # finger 2\n"
        "move 3 4 2\nrelease 3 4 2\n"
        "drag 0 0 100 0\ndrag 0 0 100 0 120\n"
        "wait 250\nuse front door key\nanswer 2\ntype hello \"you\"\n"
        "suspend\nresume\nrestart\n"
        "expect scene sceneC1R1_driveway\n"
        "expect key C1R1_count 3\nexpect key hint 0.25\nexpect key lang \"english\"\nexpect key gone none\n"
        "expect item front door key\nexpect noitem blank\nexpect clue clue 2256\n"
        "expect text \"Two\\nlines # not a comment\"\n"
        "expect sound audio/sounds/bagClick.wav\nscreenshot shots/a b.png\n";
    std::string error;
    const auto parsed = qv::parseReplay(script, error);
    ASSERT_TRUE(parsed) << error;
    const auto& c = parsed->commands;
    ASSERT_EQ(c.size(), 24u);
    EXPECT_EQ(c[0].line, 3);
    // The finger is read although a comment follows it on the line. Inside a quoted text the same
    // mark is kept, as `c[21]` shows.
    EXPECT_EQ(c[1].finger, 2);
    EXPECT_DOUBLE_EQ(c[1].x1, 1.5);
    // A drag with no time given takes 300 ms; the next one names its own 120.
    EXPECT_DOUBLE_EQ(c[4].ms, 300);
    EXPECT_DOUBLE_EQ(c[5].ms, 120);
    EXPECT_EQ(c[7].name, "front door key");
    EXPECT_EQ(c[8].button, 2);
    // `type` takes the rest of the line as it stands, so the quotes are part of the text. `expect
    // text` instead needs quotes and turns `\n` into a line break.
    EXPECT_EQ(c[9].name, "hello \"you\"");
    EXPECT_EQ(c[14].value, Value(3));
    // The type is checked because whole numbers and fractions are different values here: a record
    // holding 1 does not meet `expect key taps 1.0`.
    EXPECT_EQ(c[15].value.type(), Value::Type::Fraction);
    EXPECT_EQ(c[16].value, Value("english"));
    EXPECT_TRUE(c[17].value.none());
    EXPECT_EQ(c[20].name, "clue 2256");
    EXPECT_EQ(c[21].name, "Two\nlines # not a comment");
    EXPECT_EQ(c[23].name, "shots/a b.png");
}

TEST(ReplayParse, AcceptsTheSetUpCommands) {
    std::string error;
    const auto parsed = qv::parseReplay(
        "goto sceneC1R6b_keypad\nset C1R1_count 3\nset lang \"english\"\nset gone none\n"
        "give front door key\ngiveclue clue 2256\ntapspot ring 1\nwait 86400000\ndrag 0 0 1 1 86400000\n",
        error);
    ASSERT_TRUE(parsed) << error;
    using K = qv::ReplayCommand::Kind;
    const auto& c = parsed->commands;
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].kind, K::Goto);
    EXPECT_EQ(c[0].name, "sceneC1R6b_keypad");
    EXPECT_EQ(c[1].kind, K::Set);
    EXPECT_EQ(c[1].name, "C1R1_count");
    EXPECT_EQ(c[1].value, Value(3));
    EXPECT_EQ(c[2].value, Value("english"));
    EXPECT_TRUE(c[3].value.none());
    EXPECT_EQ(c[4].kind, K::Give);
    EXPECT_EQ(c[4].name, "front door key");
    EXPECT_EQ(c[5].kind, K::GiveClue);
    EXPECT_EQ(c[5].name, "clue 2256");
    EXPECT_EQ(c[6].kind, K::TapSpot);
    EXPECT_EQ(c[6].name, "ring 1");
    // The longest time is itself allowed, for a wait and for a drag. The test of malformed lines
    // refuses 86400001, one more.
    EXPECT_DOUBLE_EQ(c[7].ms, qv::kLongestReplayMs);
    EXPECT_DOUBLE_EQ(c[8].ms, qv::kLongestReplayMs);
}

// Each row is a bad line and a piece of the message it must give. An infinite drag time gets the
// general usage message, while 1.6e17 and -1 get the one about the range.
TEST(ReplayParse, RefusesMalformedLinesWithTheirNumber) {
    const struct {
        const char* line;
        const char* says;
    } rows[] = {
        {"jump 1 2", "unknown command"},
        {"tap 1", "tap X Y"},
        {"tap 1 2 3", "tap X Y"},
        {"tap one 2", "tap X Y"},
        {"press 1 2 0", "finger"},
        {"press 1 2 1.5", "finger"},
        {"drag 1 2 3", "drag X1 Y1 X2 Y2"},
        {"wait", "wait MS"},
        {"wait -5", "wait MS"},
        {"answer 0", "answer N"},
        {"answer x", "answer N"},
        {"use", "needs a value"},
        {"restart now", "takes nothing"},
        {"expect", "unknown expectation"},
        {"expect weather sunny", "unknown expectation"},
        {"expect scene", "needs a value"},
        {"expect key k", "VALUE"},
        {"expect key k yes", "VALUE"},
        {"expect key k \"open", "VALUE"},
        {"expect text unquoted", "quoted"},
        // Times the driver's frame count cannot run: beyond a day, negative, not a number.
        {"wait 86400001", "wait MS"},
        {"wait 1.6e17", "wait MS"},
        {"wait 1e308", "wait MS"},
        {"wait nan", "wait MS"},
        {"wait inf", "wait MS"},
        {"wait -0.5", "wait MS"},
        {"drag 0 0 1 1 1.6e17", "drag time MS must be 0 to 86400000"},
        {"drag 0 0 1 1 -1", "drag time"},
        {"drag 0 0 1 1 inf", "drag X1 Y1 X2 Y2"},
        {"goto", "needs a value"},
        {"give", "needs a value"},
        {"giveclue", "needs a value"},
        {"tapspot", "needs a value"},
        {"set", "set KEY VALUE"},
        {"set k", "set KEY VALUE"},
        {"set k yes", "set KEY VALUE"},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_FALSE(qv::parseReplay(std::string("wait 1\n\n") + row.line + "\n", error)) << row.line;
        EXPECT_NE(error.find("line 3"), std::string::npos) << row.line << ": " << error;
        EXPECT_NE(error.find(row.says), std::string::npos) << row.line << ": " << error;
    }
}

TEST(Replay, PlaysEveryCommandOnATinyGame) {
    // The process id keeps test processes that run at the same time out of each other's folders,
    // and clearing it first removes leftovers of an earlier run with the same id.
    const auto shots = std::filesystem::temp_directory_path() / ("quorvane-replay-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(shots);
    // One long story in which later lines lean on earlier ones. `answer 1` stands before the tap
    // that opens its alert, so an answer may wait for an alert to come. After `restart` the
    // launches are 2 while `taps` is still 1, because the record was saved, and the game is back
    // in its first scene.
    const Outcome r = play(
        "expect scene tinyRoom\n"
        "expect key launches 1\n"
        "expect key taps none\n"
        "expect noitem brass lamp\n"
        "tap 50 50\n"
        "expect key taps 1\n"
        "expect item brass lamp\n"
        "expect sound sounds/click.wav\n"
        "expect sound audio/sounds/click.wav\n"
        "expect text \"You found a lamp.\\nIt is brass.\"\n"
        "use brass lamp\n"
        "expect key used \"brass lamp\"\n"
        "drag 10 140 400 140 100\n"
        "expect key moves 6\n"
        "expect key strokes 1\n"
        "press 10 140\nmove 20 140\nmove 30 140\nrelease 30 140\n"
        "expect key moves 8\n"
        "tap 50 250\n"
        "answer 2\n"
        "expect key answer 2\n"
        "answer 1\n"
        "tap 50 250\n"
        "wait 20\n"
        "expect key answer 1\n"
        "tap 310 210\n"
        "type ñandú \"quoted\"\n"
        "expect key typed \"ñandú \\\"quoted\\\"\"\n"
        "screenshot room.png\n"
        "suspend\n"
        "expect scene tinyHall\n"
        "resume\n"
        "expect key resumes 1\n"
        "restart\n"
        "expect key launches 2\n"
        "expect key taps 1\n"
        "expect scene tinyRoom\n",
        {{}, {}, shots});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(shots / "room.png"));
    std::filesystem::remove_all(shots);
}

TEST(Replay, StopsAtTheFirstFailingLineSayingWhatItFound) {
    const struct {
        const char* script;
        const char* says;
    } rows[] = {
        {"tap 50 50\nexpect key taps 2\nexpect key taps 1\n", "line 2: expected key taps = 2, found 1"},
        {"tap 50 50\nexpect key taps \"1\"\n", "found 1"},
        {"tap 50 50\nexpect key taps 1.0\n", "found 1"},
        {"expect scene tinyHall\n", "line 1: expected scene tinyHall, found scene tinyRoom"},
        {"expect item brass lamp\n", "line 1: expected item \"brass lamp\""},
        {"tap 50 50\nexpect noitem brass lamp\n", "line 2: expected no item"},
        {"expect clue clue 2256\n", "clue page \"clue 2256\""},
        {"expect text \"hello\"\n", "found no text"},
        {"expect sound sounds/click.wav\n", "found no sound"},
        {"tap 50 50\nexpect sound sounds/click.wav\nwait 10\nexpect sound sounds/click.wav\n",
         "line 4: expected sound"},
        {"use brass lamp\n", "no brass lamp in the backpack"},
        {"type abc\n", "a text field with the keyboard focus, found none"},
        {"answer 1\n", "line 1: expected an alert to answer, found none came"},
        {"tap 50 250\nanswer 3\n", "line 2: expected button 3"},
        {"answer 3\ntap 50 250\nwait 10\n", "line 1: expected button 3 on the alert, found no such button"},
    };
    for (const auto& row : rows) {
        const Outcome r = play(row.script);
        EXPECT_EQ(r.status, 1) << row.script;
        EXPECT_NE(r.out.find(row.says), std::string::npos) << row.script << "\n" << r.out;
    }
}

// A link check takes the first matching record after the one it took last.
TEST(Replay, LinkChecksTakeWhatWasOpenedInOrder) {
    // This goes in front of every script below, so the line numbers in the expected messages are
    // one higher than in the row itself.
    const std::string toStudy = "goto tinyStudy\n";
    // Two taps open the page twice. The first check takes the first opening and the second, which
    // names no address, takes the other. With a single tap the second check finds nothing, as a
    // row below shows.
    EXPECT_EQ(play(toStudy + "tap 50 250\ntap 50 250\nexpect link url https://example.org/map\n"
                            "expect link url\n").status, 0);
    const struct {
        const char* script;
        const char* says;
    } rows[] = {
        {"expect link url https://example.org/map\n", "line 2: expected link url https://example.org/map, found "},
        {"tap 50 250\nexpect link url https://example.org/map\nexpect link url\n",
         "line 4: expected link url, found nothing opened"},
        {"tap 50 250\nexpect link url https://example.org\n", "found url https://example.org/map"},
    };
    for (const auto& row : rows) {
        const Outcome r = play(toStudy + row.script);
        EXPECT_EQ(r.status, 1) << row.script;
        EXPECT_NE(r.out.find(row.says), std::string::npos) << row.script << "\n" << r.out;
    }
}

TEST(Replay, SetUpCommandsPrepareAState) {
    // The numbers follow from each other. `taps` is set to 7, survives the restart and becomes 8
    // with the sign. `launches` is deleted, so the restart counts from nothing to 1. `roomExits`
    // is 1 after the first `goto`; the restart happens in the hall and adds none, and leaving for
    // the porch makes it 2.
    const Outcome r = play(
        // goto: the room exits, the hall is there at once and takes taps.
        "goto tinyHall\n"
        "expect key roomExits 1\n"
        "tapspot bell\n"
        "expect key rings 1\n"
        "expect key rungAt 350.25\n"
        // set: as expect key reads it, saved, and none deletes.
        "set taps 7\n"
        "set colour \"deep blue\"\n"
        "set launches none\n"
        "expect key taps 7\n"
        "expect key colour \"deep blue\"\n"
        "expect key launches none\n"
        "give brass lamp\n"
        "giveclue clue 2256\n"
        "expect item brass lamp\n"
        "expect clue clue 2256\n"
        "restart\n"
        "expect key taps 7\n"
        "expect key colour \"deep blue\"\n"
        "expect key launches 1\n"
        "expect item brass lamp\n"
        "expect clue clue 2256\n"
        // tapspot taps the top-most live spot of that name at its centre.
        "tapspot sign\n"
        "expect key taps 8\n"
        // A scene that goes on from its enter takes goto on with it.
        "goto tinyPorch\n"
        "expect scene tinyRoom\n"
        "expect key roomExits 2\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(Replay, SetUpCommandsFailTheirLineWithWhatTheyFound) {
    // The message lists the spots that would take a tap, last created first: strip, alert, door,
    // sign. The hidden bell is missing from the hall's list for the same reason that it cannot be
    // tapped.
    const struct {
        const char* script;
        const char* says;
    } rows[] = {
        {"wait 10\ngoto nowhere\n", "line 2: expected a scene named nowhere, found no such scene"},
        {"tapspot bell\n", "line 1: expected a spot named \"bell\" that takes a tap now, found none; named "
                            "spots that do: strip, alert, door, sign"},
        {"goto tinyHall\ntapspot hidden bell\n", "line 2: expected a spot named \"hidden bell\""},
        {"goto tinyHall\ntapspot sign\n", "found none; named spots that do: bell"},
        // Nothing takes input while a change runs.
        {"tap 250 50\ntapspot bell\n", "line 2: expected a spot named \"bell\" that takes a tap now"},
        // The record takes no value it could not write.
        {"set taps inf\n", "line 1: expected key taps = inf set, found the record refused it"},
        {"set taps -nan\n", "line 1: expected key taps = nan set"},
    };
    for (const auto& row : rows) {
        const Outcome r = play(row.script);
        EXPECT_EQ(r.status, 1) << row.script;
        EXPECT_NE(r.out.find(row.says), std::string::npos) << row.script << "\n" << r.out;
    }
    // A game that stores no items refuses give and giveclue.
    std::string error;
    for (const char* line : {"give brass lamp\n", "giveclue clue 1\n"}) {
        const auto script = qv::parseReplay(line, error);
        ASSERT_TRUE(script) << error;
        std::ostringstream out;
        // The plain base session, with no overrides, stands for a game without a backpack or
        // clues. Both commands must then fail their line with status 1 and not pass silently.
        const qv::GameFactory bare = [](qv::Services&) { return std::make_unique<qv::GameSession>(); };
        EXPECT_EQ(qv::runReplay(*script, {}, bare, out), 1);
        EXPECT_NE(out.str().find("line 1: expected to give"), std::string::npos) << out.str();
    }
}

// Ten minutes of a tick every frame: the sound check still sees the latest requests.
TEST(Replay, SoundChecksHoldAfterALongRunOfSounds) {
    // The rope is tapped at the end of the first ten minutes, so the bell is among the latest
    // requests and both checks pass. The second ten minutes hold ticks only, so the last check
    // must fail.
    const Outcome r = play(
        "goto tinyBelfry\n"
        "wait 600000\n"
        "tapspot rope\n"
        "expect sound sounds/bell.wav\n"
        "expect sound sounds/tick.wav\n"
        "wait 600000\n"
        "expect sound sounds/bell.wav\n");
    EXPECT_EQ(r.status, 1);
    // The count is 4096, far below the number of frames in ten minutes, so only that many of the
    // latest requests are kept. The line break at the end makes sure that nothing else is listed
    // after the ticks.
    EXPECT_NE(r.out.find("line 7: expected sound sounds/bell.wav, found audio/sounds/tick.wav (4096 times)\n"),
              std::string::npos)
        << r.out.substr(0, 300);
}

// With hotspots on, screenshots draw the tap areas' outlines over the frame.
TEST(Replay, HotspotScreenshotsShowTheTapAreas) {
    const auto shots = std::filesystem::temp_directory_path() / ("quorvane-replay-hotspots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(shots);
    // Reads a file byte for byte, white space included. A file that cannot be opened gives an
    // empty string.
    const auto bytes = [&](const char* file) {
        std::ifstream in(shots / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Two plain runs come first: only if they give the same bytes does a difference in the third
    // picture show that the outlines were drawn.
    EXPECT_EQ(play("screenshot plain.png\n", {{}, {}, shots, false}).status, 0);
    EXPECT_EQ(play("screenshot again.png\n", {{}, {}, shots, false}).status, 0);
    EXPECT_EQ(play("screenshot outlined.png\n", {{}, {}, shots, true}).status, 0);
    // Without this, two missing files would compare as equal and the next check would pass for
    // nothing.
    ASSERT_FALSE(bytes("plain.png").empty());
    EXPECT_EQ(bytes("plain.png"), bytes("again.png"));
    EXPECT_NE(bytes("plain.png"), bytes("outlined.png"));
    std::filesystem::remove_all(shots);
}

TEST(Replay, KeepsAGivenDataFolderAcrossRuns) {
    const auto dir = std::filesystem::temp_directory_path() / ("quorvane-replay-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The first run leaves `launches` and `taps` at 1. The second starts a new game on the same
    // folder, so it finds 2 launches and the one tap.
    EXPECT_EQ(play("tap 50 50\n", {dir, {}, {}}).status, 0);
    const Outcome second = play("expect key launches 2\nexpect key taps 1\n", {dir, {}, {}});
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "myData2"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data.db"));
    std::filesystem::remove_all(dir);
}

// A runtime torn down while its sounds still play (a quit in the middle of the music).
TEST(Runtime, EndsWhileSoundsPlay) {
    const auto dir = std::filesystem::temp_directory_path() / ("quorvane-runtime-sounds-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets" / "audio");
    {
        // One second of silence, 8 kHz mono 8-bit.
        std::ofstream wav(dir / "assets" / "audio" / "hum.wav", std::ios::binary);
        const auto u32 = [&](std::uint32_t v) { wav.write(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&](std::uint16_t v) { wav.write(reinterpret_cast<const char*>(&v), 2); };
        wav << "RIFF";
        // The RIFF size counts what follows this field: 36 bytes of headers and 8000 of samples,
        // 8036 in all.
        u32(36 + 8000);
        wav << "WAVEfmt ";
        // A 16-byte format block: PCM, one channel, 8000 samples a second, 8000 bytes a second, 1
        // byte for each sample frame, 8 bits for each sample.
        u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
        wav << "data";
        u32(8000);
        // Samples of 8 bits are unsigned in a WAV file, so silence is the middle value 0x80 and
        // not zero.
        wav << std::string(8000, '\x80');
    }
    {
        // The runtime has a block of its own so that it is destroyed right after the step, with
        // the sound started and never stopped. Getting past the closing brace is the real check,
        // and the folder is removed only after that.
        qv::Runtime rt(dir / "data", dir / "assets");
        ASSERT_TRUE(rt.ok()) << rt.error();
        const qv::Sound hum = rt.audio().loadSound("audio/hum.wav");
        ASSERT_TRUE(hum);
        EXPECT_TRUE(rt.audio().play(hum, {0, -1}));
        rt.step(100);
    }
    std::filesystem::remove_all(dir);
}

TEST(Runtime, GathersTheSavesOfOneHandlerIntoOneWrite) {
    const auto dir = std::filesystem::temp_directory_path() / ("quorvane-runtime-saves-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        qv::Runtime rt(dir, {});
        ASSERT_TRUE(rt.ok()) << rt.error();
        qv::Record& record = rt.record();
        auto spot = rt.engine().stage().hotspot(0, 0, 100, 100);
        // Five sets, each with its own save, would be five writes if every save went straight to
        // the file.
        spot->onTap = [&](const qv::Tap&) {
            for (int i = 0; i < 5; ++i) {
                record.set("k" + std::to_string(i), Value(i));
                record.save();
            }
            EXPECT_EQ(record.fileWrites(), 0u);  // nothing written while the handler runs
            return true;
        };
        rt.engine().input().tap(10, 10);
        rt.step(0);
        // Once the tap has been handled and a step of zero length has run, the five saves have
        // become one write.
        EXPECT_EQ(record.fileWrites(), 1u);
        // Outside a handler nothing is gathered: this save is written at once, without another
        // step, and the count goes to 2.
        record.set("outside", Value("at once"));
        record.save();
        EXPECT_EQ(record.fileWrites(), 2u);
    }
    // Opens the file afresh after the runtime is gone, to show that the single write held the last
    // of the five values and that the later save did not lose it.
    qv::Record again(dir / "myData2");
    EXPECT_EQ(again.get("k4"), Value(4));
    EXPECT_EQ(again.get("outside"), Value("at once"));
    std::filesystem::remove_all(dir);
}

}  // namespace

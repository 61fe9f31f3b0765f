#include "app/replay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "app/missing_report.h"
#include "app/runtime.h"
#include "engine/core/dialogs.h"
#include "engine/core/log.h"
#include "engine/core/text_field.h"
#include "engine/headless/offscreen.h"
#include "engine/headless/recorded_audio.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/sdl_session.h"

namespace qv {

namespace {

using Kind = ReplayCommand::Kind;

constexpr double kSettleLimitMs = 30000;  // longest wait for a running scene change
constexpr int kUseTapLimit = 12;           // the icon, four page turns and the slot, with room to spare
constexpr int kFrameWidth = 960, kFrameHeight = 640;

std::string quoted(const std::string& s) { return Value(s).literal(); }

// A data folder of its own for a replay without one.
std::filesystem::path freshDataDir() {
    std::random_device seed;
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto dir = base / ("quorvane-replay-" + std::to_string(seed()));
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    return {};
}

class ReplayRun {
public:
    ReplayRun(const ReplayConfig& config, const GameFactory& game, std::ostream& out)
        : config_(config), game_(game), out_(out) {}
    ~ReplayRun() {
        stopGame(false);
        if (ownDataDir_) {
            std::error_code ec;
            std::filesystem::remove_all(dataDir_, ec);
        }
    }

    int run(const ReplayScript& script) {
        dataDir_ = config_.dataDir;
        if (dataDir_.empty()) {
            dataDir_ = freshDataDir();
            ownDataDir_ = true;
            if (dataDir_.empty()) {
                out_ << "replay: no data folder could be made\n";
                return 1;
            }
        }
        if (!startGame()) {
            out_ << "replay: the game could not start: " << runtime_->error() << "\n";
            return 1;
        }
        for (const ReplayCommand& c : script.commands) {
            if (c.kind != Kind::ExpectSound && soundChecked_) {
                played_.clear();
                soundChecked_ = false;
            }
            if (!perform(c) || !armedAnswerHeld()) {
                screenshotOnFailure(c.line);
                return 1;
            }
        }
        if (armedAnswer_ > 0) {
            fail(answerLine_, "an alert to answer", "none came");
            return 1;
        }
        return 0;
    }

private:
    bool startGame() {
        runtime_ = std::make_unique<Runtime>(dataDir_, config_.assetsDir);
        missing_.watch(runtime_->assets());
        if (!runtime_->ok()) return false;
        linksChecked_ = 0;
        // Text is measured with the font it is drawn with, as in the window.
        fonts_ = std::make_unique<FontLibrary>(runtime_->assets());
        runtime_->engine().stage().setMetrics(fonts_.get());
        if (game_) session_ = game_(runtime_->services());
        runtime_->step(0);
        return true;
    }

    void stopGame(bool exitEvent) {
        if (!runtime_) return;
        if (exitEvent) {
            Engine& engine = runtime_->engine();
            engine.invoke([&] { runtime_->platform().raise(SystemEvent::Exit); });
        }
        collectPlayed();
        frame_.reset();
        session_.reset();
        runtime_.reset();
        fonts_.reset();
    }

    // Let game time pass frame by frame, answering an armed alert as soon as one shows.
    void advance(double ms) {
        const Ticks target = runtime_->engine().ticks() + msToTicks(ms);
        do {
            const Ticks left = target - runtime_->engine().ticks();
            runtime_->step(ticksToMs(std::min<Ticks>(left, kTicksPerFrame)));
            answerArmed();
        } while (runtime_->engine().ticks() < target);
    }

    void answerArmed() {
        if (armedAnswer_ <= 0 || !runtime_->engine().dialogs().open()) return;
        const int button = armedAnswer_;
        armedAnswer_ = 0;
        if (!runtime_->engine().dialogs().answer(button)) badAnswer_ = button;
        runtime_->step(0);
    }

    // Input reaches the game at once, as a player's does.
    void deliver() { runtime_->step(0); answerArmed(); }

    void settleScene() {
        double waited = 0;
        while (runtime_->engine().scenes().changing() && waited < kSettleLimitMs) {
            advance(kFrameMs);
            waited += kFrameMs;
        }
    }

    void collectPlayed() {
        if (!runtime_) return;
        if (auto* recorder = dynamic_cast<RecordedAudio*>(&runtime_->audio())) {
            for (auto& p : recorder->takePlayed()) played_.push(std::move(p));
        }
    }

    bool fail(int line, const std::string& expected, const std::string& found) {
        // What was found may come from a save or the database: printed escaped, cut long.
        constexpr std::size_t kShownBytes = 2000;
        out_ << "replay line " << line << ": expected " << printable(expected, kShownBytes) << ", found "
             << printable(found, kShownBytes) << "\n";
        return false;
    }

    bool hasRow(const char* table, const char* column, const std::string& name) {
        const std::string sql = std::string("SELECT ") + column + " FROM " + table + " WHERE " + column + " = ?";
        return !runtime_->database().rows(sql, {Value(name)}).empty();
    }

    std::filesystem::path outputPath(const std::string& file) const {
        std::filesystem::path p(file);
        if (p.is_relative() && !config_.screenshotsDir.empty()) p = config_.screenshotsDir / p;
        return p;
    }

    bool writeFrame(const std::filesystem::path& file, std::string& error) {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (!frame_) {
            frame_ = std::make_unique<OffscreenFrame>(kFrameWidth, kFrameHeight, runtime_->assets(), fonts_.get());
        }
        // Drawn twice, as a window would have shown it in the frame before: a placeholder's first
        // drawing larger than the window is a quick one, the next is made for it at rest.
        const Input* hotspots = config_.hotspots ? &runtime_->engine().input() : nullptr;
        frame_->render(runtime_->engine().stage(), hotspots);
        frame_->render(runtime_->engine().stage(), hotspots);
        return frame_->savePng(file.string(), error);
    }

    void screenshotOnFailure(int line) {
        if (config_.screenshotsDir.empty() || !runtime_) return;
        std::string error;
        writeFrame(config_.screenshotsDir / ("failure-line-" + std::to_string(line) + ".png"), error);
    }

    // Select an item step by step, as the game says a player would.
    bool use(const ReplayCommand& c) {
        if (!session_) return fail(c.line, "to use " + quoted(c.name), "no game to use it in");
        int taps = 0;
        double waited = 0;
        for (;;) {
            const UseStep step = session_->nextUseStep(c.name);
            switch (step.kind) {
                case UseStep::Kind::Done: return true;
                case UseStep::Kind::Fail: return fail(c.line, "to use " + quoted(c.name), step.why);
                case UseStep::Kind::Wait:
                    if (waited >= kSettleLimitMs) return fail(c.line, "to use " + quoted(c.name), "a backpack that never stops");
                    advance(kFrameMs);
                    waited += kFrameMs;
                    break;
                case UseStep::Kind::Tap:
                    // Opening and paging take a few taps; more means the taps do not reach it.
                    if (++taps > kUseTapLimit) return fail(c.line, "to use " + quoted(c.name), "a backpack that does not answer its taps");
                    runtime_->engine().input().tap(step.x, step.y);
                    deliver();
                    break;
            }
        }
    }

    bool perform(const ReplayCommand& c) {
        Engine& engine = runtime_->engine();
        Input& input = engine.input();
        switch (c.kind) {
            case Kind::Tap: input.tap(c.x1, c.y1); deliver(); return true;
            case Kind::Press: input.press(c.x1, c.y1, c.finger); deliver(); return true;
            case Kind::Move: input.move(c.x1, c.y1, c.finger); deliver(); return true;
            case Kind::Release: input.release(c.x1, c.y1, c.finger); deliver(); return true;
            case Kind::Drag: {
                input.press(c.x1, c.y1);
                deliver();
                const int steps = std::max(1, static_cast<int>(std::lround(c.ms / kFrameMs)));
                for (int i = 1; i <= steps; ++i) {
                    const double t = static_cast<double>(i) / steps;
                    input.move(c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
                    advance(c.ms / steps);
                }
                input.release(c.x2, c.y2);
                deliver();
                return true;
            }
            case Kind::Wait: advance(c.ms); return true;
            case Kind::Use: return use(c);
            case Kind::Answer:
                if (engine.dialogs().open()) {
                    if (!engine.dialogs().answer(c.button)) {
                        return fail(c.line, "button " + std::to_string(c.button) + " on the open alert",
                                    "no such button");
                    }
                    deliver();
                    return true;
                }
                armedAnswer_ = c.button;
                answerLine_ = c.line;
                return true;
            case Kind::Type:
                if (!engine.keyboard().focused()) {
                    return fail(c.line, "a text field with the keyboard focus", "none");
                }
                engine.invoke([&] { engine.keyboard().type(c.name); });
                deliver();
                return true;
            case Kind::Suspend:
            case Kind::Resume: {
                const SystemEvent e = c.kind == Kind::Suspend ? SystemEvent::Suspend : SystemEvent::Resume;
                engine.invoke([&] { runtime_->platform().raise(e); });
                deliver();
                return true;
            }
            case Kind::Restart:
                stopGame(true);
                if (!startGame()) return fail(c.line, "the game to start again", runtime_->error());
                return true;
            case Kind::ExpectScene: {
                settleScene();
                const std::string& now = engine.scenes().current();
                if (now == c.name) return true;
                return fail(c.line, "scene " + c.name, now.empty() ? "no scene" : "scene " + now);
            }
            case Kind::ExpectKey: {
                const Value& v = runtime_->record().get(c.name);
                if (v == c.value && v.type() == c.value.type()) return true;
                return fail(c.line, "key " + c.name + " = " + c.value.literal(), v.literal());
            }
            case Kind::ExpectItem:
            case Kind::ExpectNoItem: {
                const bool held = hasRow("pockets", "item", c.name);
                if (held == (c.kind == Kind::ExpectItem)) return true;
                return fail(c.line, (held ? "no item " : "item ") + quoted(c.name),
                            held ? "it in the backpack" : "it not in the backpack");
            }
            case Kind::ExpectClue:
                if (hasRow("clues", "clue", c.name)) return true;
                return fail(c.line, "clue page " + quoted(c.name), "it not in the notepad");
            case Kind::ExpectText: {
                const std::string shown = session_ ? session_->infoText() : std::string();
                if (shown == c.name) return true;
                return fail(c.line, "info text " + quoted(c.name), shown.empty() ? "no text" : quoted(shown));
            }
            case Kind::ExpectSound: {
                collectPlayed();
                soundChecked_ = true;
                const std::string under = "audio/" + c.name;
                for (const auto& p : played_.items()) {
                    if (p == c.name || p == under) return true;
                }
                return fail(c.line, "sound " + c.name, playedList());
            }
            case Kind::ExpectLink: {
                // The stand-ins record each link, store page, rate popup, board and mail they are
                // asked for; a check takes the first record after the last one taken that is the
                // text, or begins with it and a blank (a mail's record goes on with its path).
                const std::vector<std::string>& log = runtime_->platform().log();
                for (std::size_t i = linksChecked_; i < log.size(); ++i) {
                    if (log[i] != c.name && !log[i].starts_with(c.name + " ")) continue;
                    linksChecked_ = i + 1;
                    return true;
                }
                return fail(c.line, "link " + c.name, linkList());
            }
            case Kind::Screenshot: {
                std::string error;
                if (writeFrame(outputPath(c.name), error)) return true;
                return fail(c.line, "a screenshot in " + outputPath(c.name).string(), error);
            }
            case Kind::Goto: return goTo(c);
            case Kind::Set: {
                Record& record = runtime_->record();
                record.set(c.name, c.value);
                // The record refuses what a save file cannot hold (an infinite or NaN fraction).
                if (!(record.get(c.name) == c.value))
                    return fail(c.line, "key " + c.name + " = " + c.value.literal() + " set", "the record refused it");
                if (record.save()) return true;
                return fail(c.line, "key " + c.name + " saved", "the save file could not be written");
            }
            case Kind::Give:
            case Kind::GiveClue: return give(c);
            case Kind::TapSpot: return tapSpot(c);
        }
        return true;
    }

    // What the stand-ins were asked to open since the last link taken.
    std::string linkList() const {
        const std::vector<std::string>& log = runtime_->platform().log();
        std::string list;
        for (std::size_t i = linksChecked_; i < log.size(); ++i) list += (list.empty() ? "" : ", ") + log[i];
        return list.empty() ? "nothing opened" : list;
    }

    // The sounds asked for in the window, each once, in the order first asked, with a count
    // where it was asked for more than once.
    std::string playedList() const {
        std::vector<std::pair<std::string, int>> seen;
        for (const auto& p : played_.items()) {
            auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == p; });
            if (it == seen.end()) seen.emplace_back(p, 1);
            else ++it->second;
        }
        if (seen.empty()) return "no sound";
        std::string list;
        for (const auto& [path, times] : seen) {
            list += (list.empty() ? "" : ", ") + path;
            if (times > 1) list += " (" + std::to_string(times) + " times)";
        }
        return list;
    }

    // Straight into a scene, as if the player had just walked in: no effect, no sound. A
    // running change ends first, so this one is not left waiting behind it. The scene may go
    // on at once from its enter (the loading card does), so where it ends is not checked.
    bool goTo(const ReplayCommand& c) {
        Engine& engine = runtime_->engine();
        if (!engine.registry().has(c.name)) return fail(c.line, "a scene named " + c.name, "no such scene");
        settleScene();
        engine.invoke([&] { engine.scenes().change(c.name); });
        deliver();
        return true;
    }

    bool give(const ReplayCommand& c) {
        const bool clue = c.kind == Kind::GiveClue;
        const std::string what = (clue ? "clue page " : "item ") + quoted(c.name);
        if (!session_) return fail(c.line, "to give " + what, "no game to give it in");
        std::string why;
        runtime_->engine().invoke([&] { why = clue ? session_->giveClue(c.name) : session_->giveItem(c.name); });
        deliver();
        return why.empty() || fail(c.line, "to give " + what, why);
    }

    bool tapSpot(const ReplayCommand& c) {
        Input& input = runtime_->engine().input();
        const auto spot = input.liveTapSpot(c.name);
        if (!spot) return fail(c.line, "a spot named " + quoted(c.name) + " that takes a tap now", liveTapNames());
        input.tap(spot->centre.x, spot->centre.y);
        deliver();
        return true;
    }

    // The names of the spots that would take a tap now, for a failing tapspot.
    std::string liveTapNames() {
        std::vector<Input::LiveSpot> spots;
        runtime_->engine().input().liveSpots(spots);
        std::vector<std::string> names;
        for (auto it = spots.rbegin(); it != spots.rend(); ++it) {
            const std::string& name = it->object->name;
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
        if (names.empty()) return "no named spot that does";
        std::string list = "none; named spots that do: ";
        for (std::size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + names[i];
        return list;
    }

    // An answer given ahead of its alert fails at its own line when the alert lacks that button.
    bool armedAnswerHeld() {
        if (badAnswer_ == 0) return true;
        const int b = badAnswer_;
        badAnswer_ = 0;
        return fail(answerLine_, "button " + std::to_string(b) + " on the alert", "no such button");
    }

    const ReplayConfig& config_;
    const GameFactory& game_;
    std::ostream& out_;
    std::filesystem::path dataDir_;
    bool ownDataDir_ = false;
    SdlSession sdl_;  // fonts and frames
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<OffscreenFrame> frame_;
    MissingReport missing_{config_.assetsDir, config_.verbose};
    Latest<std::string> played_{kRecordedAudioLimit};  // sounds asked for since the last sound check
    bool soundChecked_ = false;
    std::size_t linksChecked_ = 0;  // platform calls up to here were taken by a link check
    int armedAnswer_ = 0, answerLine_ = 0, badAnswer_ = 0;
};

}  // namespace

int runReplay(const ReplayScript& script, const ReplayConfig& config, const GameFactory& game, std::ostream& out) {
    ReplayRun run(config, game, out);
    return run.run(script);
}

}  // namespace qv

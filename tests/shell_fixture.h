// A fresh headless game on its own data folder, for the shell's tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime.h"
#include "app/scenes.h"
#include "engine/core/display.h"
#include "engine/core/log.h"
#include "engine/headless/recorded_audio.h"
#include "shell/game.h"

namespace qv::test {

namespace fs = std::filesystem;

// A data folder that is removed again.
struct DataDir {
    fs::path path;
    DataDir() {
        std::string pattern = (fs::temp_directory_path() / "qv-shell-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~DataDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Starts a game in setUp-order: runtime, then the shell's start-up; console lines are kept.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        setConsoleSink([this](std::string_view line) { consoleLines.emplace_back(line); });
        launch();
    }
    void TearDown() override {
        quit();
        setConsoleSink({});
    }

    // Start (again) on the same data folder.
    void launch() {
        runtime = std::make_unique<Runtime>(dir.path, assetsDir());
        registerScenes(runtime->engine().registry());
        // The shell is tested over the empty stage it has without the front end's screens.
        if (!withFrontEnd())
            for (const char* name : {kSceneMainMenu, kSceneResume}) runtime->engine().registry().remove(name);
        beforeStart();
        game = std::make_unique<Game>(runtime->services());
        runtime->step(0);
    }
    // The exit event, then the end of the run.
    void quit() {
        if (!runtime) return;
        runtime->engine().invoke([&] { runtime->platform().raise(SystemEvent::Exit); });
        game.reset();
        runtime.reset();
    }
    // The assets folder the game reads (a test may lay out one of its own, with real sounds).
    virtual fs::path assetsDir() const { return fs::path(QUORVANE_SOURCE_DIR) / "assets"; }
    // Hook for work between the runtime and the start-up (signing the game service in).
    virtual void beforeStart() {}
    // Whether start-up opens on the real main menu (and a suspend shows the real resume card).
    virtual bool withFrontEnd() const { return false; }

    void step(double ms) { runtime->step(ms); }
    // Run one game callback, as a handler would.
    template <class F>
    void act(F&& fn) {
        runtime->engine().invoke(std::forward<F>(fn));
    }
    RecordedAudio& audio() { return static_cast<RecordedAudio&>(runtime->audio()); }
    Engine& engine() { return runtime->engine(); }
    bool saidOnConsole(std::string_view part) const {
        for (const auto& l : consoleLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    DataDir dir;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Game> game;
    std::vector<std::string> consoleLines;
};

// A room that counts every tap and touch that reaches it, anywhere on the screen.
class CountingRoom : public Scene {
public:
    inline static int taps = 0, touches = 0;
    void create(Group& view) override {
        auto spot = view.hotspot(0, 0, 480, 320, "room");
        spot->onTap = [](const Tap&) { return ++taps, true; };
        spot->onTouch = [](const Touch&) { return ++touches, true; };
    }
};

// A table case's test name: the letters and digits of its `what`.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& c) const {
        std::string name;
        for (const char* p = c.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    }
};

// The first picture under `g`, depth first, whose path starts with `prefix`, or null.
inline Picture* findPicture(const Group& g, std::string_view prefix) {
    for (const auto& c : g.children()) {
        if (c->kind() == DisplayObject::Kind::Group) {
            if (Picture* p = findPicture(static_cast<const Group&>(*c), prefix)) return p;
        } else if (c->kind() == DisplayObject::Kind::Picture) {
            auto* p = static_cast<Picture*>(c.get());
            if (p->path.starts_with(prefix)) return p;
        }
    }
    return nullptr;
}

}  // namespace qv::test

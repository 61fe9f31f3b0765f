// A game for scene tests: going to a scene, setting keys and the hand, tapping, and reading the
// save file as a kill would leave it.
#pragma once

#include <algorithm>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/sparkLoop.h"
#include "shell/textWindow.h"
#include "shell_fixture.h"

namespace qv::test {

class RoomTest : public ShellTest {
public:  // tables of set-up steps use these too
    void goTo(const char* scene) {
        act([&] { Game::current().engine.scenes().change(scene); });
        step(100);
        ASSERT_EQ(engine().scenes().current(), scene);
    }
    // Write a save key as the diagnostic screen or an old save would, and save.
    void set(const char* key, Value v) {
        act([&] {
            myData.set(key, std::move(v));
            myData.save();
        });
    }
    // An item in the backpack and in the hand, as a player selects it.
    void hold(const char* item) {
        ASSERT_EQ(game->giveItem(item), "");
        inHand = item;
    }
    void tap(double x, double y) {
        engine().input().tap(x, y);
        step(0);
    }
    // A tap at the middle of a hotspot that takes taps now, by its name.
    void tapSpot(const std::string& name) {
        const auto spot = engine().input().liveTapSpot(name);
        ASSERT_TRUE(spot) << "no live spot \"" << name << "\"";
        tap(spot->centre.x, spot->centre.y);
    }
    bool live(const std::string& name) { return engine().input().liveTapSpot(name).has_value(); }
    // The save file as a kill would leave it now.
    nlohmann::json onDisk(const char* key) const {
        std::ifstream in(dir.path / kSaveFileName);
        const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
        return all.is_object() && all.contains(key) ? all[key] : nlohmann::json();
    }
    int rows(const std::string& sql) { return db.count(sql); }

    // --- reading the scene -----------------------------------------------------------------
    std::string current() { return engine().scenes().current(); }
    const Group& view() { return engine().scenes().scene(engine().scenes().current())->view(); }
    std::string line() const { return game->infoText(); }
    // Whether the info line shows in the colour of this code.
    bool lineColour(int code) const {
        const Color want = infoTextColor(code), is = game->infoLine.main->color;
        return want.r == is.r && want.g == is.g && want.b == is.b;
    }
    int held(const char* item) { return rows(std::string("SELECT COUNT(*) FROM pockets WHERE item = '") + item + "';"); }
    int pages(const char* clue) { return rows(std::string("SELECT COUNT(*) FROM clues WHERE clue = '") + clue + "';"); }
    // Whether the scene shows a picture of this path.
    bool showing(std::string_view path) {
        const Picture* p = findPicture(view(), path);
        return p && p->visible;
    }
    // The frame number of the one picture whose path starts with `prefix` (fire, pour, corn), or 0
    // when none.
    int frame(std::string_view prefix) {
        const Picture* p = findPicture(view(), prefix);
        return p ? std::stoi(p->path.substr(prefix.size())) : 0;
    }
    // The file names (without folder and extension) of the scene's visible pictures, bottom to top.
    std::vector<std::string> shown() {
        std::vector<std::string> names;
        for (const auto& o : view().children()) {
            if (o->kind() != DisplayObject::Kind::Picture || !o->visible) continue;
            const std::string& path = static_cast<const Picture&>(*o).path;
            const auto slash = path.rfind('/') + 1;
            names.push_back(path.substr(slash, path.rfind('.') - slash));
        }
        return names;
    }
    // The names of the scene's live hotspots, bottom to top.
    std::vector<std::string> liveNames() {
        std::vector<Input::LiveSpot> spots;
        engine().input().liveSpots(spots);
        std::vector<std::string> names;
        for (const auto& s : spots)
            if (s.object->isInside(&view())) names.push_back(s.object->name);
        return names;
    }
    // How many navigation arrows show.
    int arrowsShown() const {
        int shown = 0;
        for (const auto& row : game->foreground.arrows)
            for (const auto& a : row) shown += a->visible ? 1 : 0;
        return shown;
    }
    bool anyArrowHighlighted() const {
        for (const auto& row : game->foreground.highlighted)
            for (const auto& a : row)
                if (a->visible) return true;
        return false;
    }
    bool markerShown() const { return game->foreground.touchMarker->visible; }
    // The sounds asked for since the last look.
    std::vector<std::string> sounds() { return audio().takePlayed(); }
    // How many times the sound was asked for since the last look.
    int heard(std::string_view path) {
        int n = 0;
        for (const std::string& s : sounds()) n += s == path;
        return n;
    }
    bool played(std::string_view path) {
        const std::vector<std::string> paths = sounds();
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }
    bool achieved(const char* id) { return runtime->platform().gameService().achieved(id); }

    // --- touching --------------------------------------------------------------------------
    void press(double x, double y) {
        engine().input().press(x, y);
        step(0);
    }
    void move(double x, double y) {
        engine().input().move(x, y);
        step(0);
    }
    void release(double x, double y) {
        engine().input().release(x, y);
        step(0);
    }
    void cancel(double x, double y) {
        engine().input().cancel(x, y);
        step(0);
    }

    // --- walking out -----------------------------------------------------------------------
    // The neighbours a walk may still be refused for, not built yet; any, unless a fixture names them.
    virtual bool stillToBeBuilt(const std::string& /*scene*/) const { return true; }
    // After a walk: in `to` when that scene is built, else (one of the neighbours still to be
    // built) still in `from`, said on the console, with no touch marker left behind.
    void expectArrivedOrRefused(const std::string& from, const std::string& to) {
        step(1000);
        if (engine().registry().has(to)) {
            EXPECT_EQ(current(), to);
        } else {
            EXPECT_TRUE(stillToBeBuilt(to)) << to << " should be built";
            EXPECT_EQ(current(), from);
            EXPECT_TRUE(saidOnConsole("scene change refused: no scene named \"" + to + "\"")) << to;
            EXPECT_FALSE(markerShown()) << "the marker stayed in " << from;
        }
    }

    // --- setting up ------------------------------------------------------------------------
    // A fresh visit: the last visit's pictures, arrows and dead spots are gone.
    void revisit(const char* scene) {
        goTo(scene::C2R7_livingRoom);
        goTo(scene);
    }
    // An item given and selected in the open backpack, as a player selects it.
    void select(const char* item) {
        ASSERT_EQ(game->giveItem(item), "");
        if (game->bag.backpackOpen != 1) act([] { slideOutBackpack(); });
        step(300);
        inHand = item;
    }
    void openBackpack() {
        step(400);  // a closing slide of the last scene's exit ends first
        act([] { slideOutBackpack(); });
        step(400);
        ASSERT_EQ(game->bag.backpackOpen, 1);
    }
    void blank() { act([] { setInfoText(""); }); }
    void signIn() {
        runtime->platform().gameService().allowSignIn(true);
        act([] { logMeIntoGameCenter(); });
        ASSERT_TRUE(Globals.loggedIntoGC);
    }

    // --- what a load wrote -----------------------------------------------------------------
    using Keys = std::vector<std::pair<const char*, nlohmann::json>>;  // a null value: absent
    // Each key on disk as given, the resume scene named, the fog and the ghosts as given.
    void expectLoadWrote(const Keys& keys, const char* resume, int fog, int ghosts) {
        for (const auto& [key, value] : keys) EXPECT_EQ(onDisk(key), value) << key;
        EXPECT_EQ(onDisk(kKeyCurrentScene), nlohmann::json(resume));
        EXPECT_EQ(Globals.fogOn, fog);
        EXPECT_EQ(Globals.GhostsOn, ghosts);
    }
};

// A scene fixture signed in to the game service from the start, for the hidden achievements.
template <class Fixture>
class SignedIn : public Fixture {
protected:
    void beforeStart() override { this->runtime->platform().gameService().allowSignIn(true); }
    void SetUp() override {
        Fixture::SetUp();
        this->act([] { logMeIntoGameCenter(); });
        ASSERT_TRUE(Globals.loggedIntoGC);
    }
};

// A scene fixture whose spark draws are fixed: each draw takes the next of `draws`; once they run
// out, 1 (no spark) is drawn. The range of every draw is kept in `calls`.
template <class Fixture>
class FixedSparks : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        useSparkRandom([this](int lo, int hi) {
            calls.push_back({lo, hi});
            if (draws.empty()) return 1;
            const int d = draws.front();
            draws.pop_front();
            return d;
        });
    }
    void TearDown() override {
        useSparkRandom({});
        Fixture::TearDown();
    }
    // Into a scene at once, with no time passing: the first tick is create's.
    void enter(const char* scene) {
        this->act([&] { this->engine().scenes().change(scene); });
        this->step(0);
        ASSERT_EQ(this->current(), scene);
    }
    // The spark pictures in the view (those whose path holds `part`), shown or not.
    std::vector<const Picture*> sparkPictures(std::string_view part = "/sparks/") {
        std::vector<const Picture*> out;
        for (const auto& o : this->view().children())
            if (o->kind() == DisplayObject::Kind::Picture &&
                static_cast<const Picture&>(*o).path.find(part) != std::string::npos)
                out.push_back(static_cast<const Picture*>(o.get()));
        return out;
    }
    int drawn() const { return static_cast<int>(calls.size()); }

    struct Call {
        int lo, hi;
    };
    std::deque<int> draws;
    std::vector<Call> calls;
};

}  // namespace qv::test

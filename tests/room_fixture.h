// A game for scene tests: going to a scene, setting keys and the hand, tapping, and reading the
// save file as a kill would leave it.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/value.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/main.h"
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
};

}  // namespace qv::test

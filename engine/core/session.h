#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/services.h"

namespace qv {

// The next thing a player does to select an item.
struct UseStep {
    enum class Kind : std::uint8_t {
        Tap,   // tap at (x, y), then ask again
        Wait,  // let a frame pass (a slide runs), then ask again
        Done,  // the item is selected
        Fail,  // it cannot be selected: why says so
    };
    Kind kind = Kind::Fail;
    double x = 0, y = 0;
    std::string why;

    static UseStep tap(double x, double y) { return {Kind::Tap, x, y, {}}; }
    static UseStep wait() { return {Kind::Wait, 0, 0, {}}; }
    static UseStep done() { return {Kind::Done, 0, 0, {}}; }
    static UseStep fail(std::string why) { return {Kind::Fail, 0, 0, std::move(why)}; }
};

// A running game, as the window loop and the replay driver see it. Making one starts the
// game on its services; destroying it ends the run.
class GameSession {
public:
    virtual ~GameSession() = default;
    // The text the info line shows now ("" when none).
    virtual std::string infoText() const { return {}; }
    // Selecting an item as a player would (open the inventory, page to it, tap it), one step at
    // a time; the driver carries out each step and asks again until the item is selected.
    virtual UseStep nextUseStep(const std::string& item) {
        (void)item;
        return UseStep::fail("a game without items");
    }
    // Test set-up: store an item as held / a clue as collected, the way the game's own pickups
    // store them but without their animation or sound. "" when done, else why not.
    virtual std::string giveItem(const std::string& item) {
        (void)item;
        return "a game without items";
    }
    virtual std::string giveClue(const std::string& clue) {
        (void)clue;
        return "a game without clues";
    }
};

// Starts a game on the given services.
using GameFactory = std::function<std::unique_ptr<GameSession>(Services&)>;

}  // namespace qv

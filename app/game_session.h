#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/services.h"

namespace qv {

// A running game, as the window loop and the replay driver see it. Making one starts the
// game on its services; destroying it ends the run.
class GameSession {
public:
    virtual ~GameSession() = default;
    // The text the info line shows now ("" when none).
    virtual std::string infoText() const { return {}; }
    // Select an item as a player would (open the backpack, page to it, tap its slot);
    // false with a reason when it cannot.
    virtual bool useItem(const std::string& item, std::string& why) {
        (void)item;
        why = "this build has no backpack";
        return false;
    }
};

// Starts a game on the given services.
using GameFactory = std::function<std::unique_ptr<GameSession>(Services&)>;

}  // namespace qv

#pragma once

#include <string>

#include "shell/game.h"

namespace qv {

// The running game with the set-up that test replays ask for (`give`, `giveclue`).
class ReplayableGame final : public Game {
public:
    using Game::Game;

    // A row in the backpack table, inserted as a pickup inserts it, without the pickup's
    // sound and slide; an open backpack shows it at once.
    std::string giveItem(const std::string& item) override;
    // A row in the notepad table, inserted as a new clue page is, without the pencil
    // animation and without turning the notepad to it.
    std::string giveClue(const std::string& clue) override;
};

}  // namespace qv

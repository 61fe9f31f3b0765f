#pragma once

#include <memory>
#include <string>

#include "engine/core/services.h"
#include "engine/core/session.h"
#include "shell/bag.h"
#include "shell/fog.h"
#include "shell/foreground.h"
#include "shell/main.h"
#include "shell/notepad.h"
#include "shell/textWindow.h"

namespace qv {

// The one running game: the services it stands on (engine, assets, audio, platform, record,
// database) and the state of every shell module.
// Making one runs the start-up; the shell's free functions act on it.
//
// The rule for what the shell holds: the game and its overlays (the HUD, bolt, backpack,
// notepad and pencil layers, the info line, the emitter layer, and what start-up put on them)
// are there from start-up until the end of the run, so shell code uses them directly. Breaking
// that is a fault of the shell and stops the run with a message in every build: current()
// without a game, or a handle whose object has gone (Ref's ->). Handles of things that come
// and go (a sparkle frame, the flash, a ghost, the selection frame, the pages of one opening)
// are tested before use.
class Game : public GameSession, public Services {
public:
    // Runs the start-up sequence on these services; there is one Game at a time.
    explicit Game(Services& services);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The game that runs now; without one the run stops with a message.
    static Game& current();
    // Whether a game runs.
    static bool running();

    std::string infoText() const override;
    UseStep nextUseStep(const std::string& item) override;
    // As a pickup or a new clue page stores it, without the sound, slide or pencil; an open
    // backpack shows the item at once.
    std::string giveItem(const std::string& item) override;
    std::string giveClue(const std::string& clue) override;

    MainState main;
    ForegroundState foreground;
    NotepadState notepad;
    BagState bag;
    FogState fog;
    InfoLineState infoLine;
};

}  // namespace qv

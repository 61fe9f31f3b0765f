#include "shell/game.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"
#include "shell/database.h"

namespace qv {

namespace {

Game* running_ = nullptr;

// A broken rule of the run: said, and the run stops, in every build.
[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "quorvane: %s\n", what);
    std::abort();
}

}  // namespace

Game::Game(Services& s) : Services(s) {
    if (running_) fault("a second game was started while one runs");
    running_ = this;
    // One callback: the start-up's saves become one write, and its scene change starts after it.
    engine.invoke([this] { startGame(*this); });
}

Game::~Game() {
    stopGame(*this);
    running_ = nullptr;
}

Game& Game::current() {
    if (!running_) fault("the shell was used while no game runs");
    return *running_;
}

bool Game::running() { return running_ != nullptr; }

std::string Game::infoText() const {
    const Text& line = *infoLine.main;
    return line.alpha > 0 ? line.text() : std::string();
}

UseStep Game::nextUseStep(const std::string& item) { return qv::nextUseStep(item); }

std::string Game::giveItem(const std::string& item) {
    if (!db.exec(kAddItemRow, {Value(item)})) return "the backpack table refused it";
    if (bag.backpackOpen == 1) {
        destroyBackpack();
        makeBackpack();
    }
    return {};
}

std::string Game::giveClue(const std::string& clue) {
    if (!db.exec(kAddClueRow, {Value(clue)})) return "the notepad table refused it";
    countClues();
    showChangedPages();
    return {};
}

}  // namespace qv

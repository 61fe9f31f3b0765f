#include "shell/game.h"

#include <cassert>

#include "engine/core/engine.h"

namespace qv {

namespace {
Game* running_ = nullptr;
}  // namespace

Game::Game(Services& s) : Services(s) {
    assert(!running_ && "one game at a time");
    running_ = this;
    // One callback: the start-up's saves become one write, and its scene change starts after it.
    engine.invoke([this] { startGame(*this); });
}

Game::~Game() {
    stopGame(*this);
    running_ = nullptr;
}

Game& Game::current() {
    assert(running_ && "no game runs");
    return *running_;
}

bool Game::running() { return running_ != nullptr; }

std::string Game::infoText() const {
    const Text* line = infoLine.main.get();
    return line && line->alpha > 0 ? line->text() : std::string();
}

UseStep Game::nextUseStep(const std::string& item) { return qv::nextUseStep(item); }

}  // namespace qv

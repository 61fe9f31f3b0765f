// The frame the town's three shop-door locks share: see shopLock.h.
#include "chapters23/town/shopLock.h"

#include "engine/core/engine.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/timers.h"

namespace qv {

ShopLock::ShopLock(Twin t, const LockFrame& f) : Room({.fog = 0, .ghosts = 0}), twin(t), frame(f) {}

void ShopLock::build(Group& view) {
    background(view, frame.picture);
    // No walk sound and no write: the door stays as it was.
    backSpot_ = touchExit(view, "back", frame.backArea, frame.back,
                          Exit{twin.scene(frame.door), Silent, false, frame.markerOnBack});
    say({frame.opening, 1});
    buildPuzzle(view);
}

void ShopLock::step(double ms, std::function<void()> fn) {
    // One pending step at a time: a chain started while another's step waits (a second finger
    // released while the first was down) replaces it rather than running beside it.
    StepTimer.cancel();
    after(StepTimer, ms, std::move(fn));
}

void ShopLock::solveBegins() {
    if (solving_) return;
    solving_ = true;
    foregroundarrow("clear");
    backSpot_->hitTestable = false;
}

void ShopLock::solveWaitStarts() {
    // The scene's own timer: the exit cancels it, so a player who leaves during the wait by the
    // shell's overlays is followed by no write, sound or change of scene.
    after(1000, [this] {
        doorKey = 0;
        play({&doorSound});
        leaveTo(twin.scene(frame.door));
    });
}

void ShopLock::holdFocus(const Touch& t, const DisplayObject& control) {
    if (takesFocus()) Game::current().engine.input().setFocus(&control, t.finger);
}

void ShopLock::dropFocus(const Touch& t) {
    if (takesFocus()) Game::current().engine.input().setFocus(nullptr, t.finger);
}

void ShopLock::onExit() {
    StepTimer.cancel();
    StepTimer = {};
    puzzleExit();
}

}  // namespace qv

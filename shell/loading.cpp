#include "shell/loading.h"

#include "engine/core/engine.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/notepad.h"

namespace qv {

namespace {

constexpr double kGoOnMs = 500, kBackMs = 100;

}  // namespace

void Loading::build(Group& view) { fullPicture(view, perLanguage("images/story/loading_", ".jpg")); }

void Loading::onEnter() {
    SceneManager& scenes = Game::current().engine.scenes();
    // The card itself is no place to go on to: it would stay up with nothing to leave by.
    if (Globals.loadNext != kSceneLoading && scenes.change(Globals.loadNext, Effect::CrossFade, kGoOnMs)) return;
    // Nowhere to go on to: back to the room with the notepad open, as a book's close button does.
    makeClues();
    goBackToResumeScene(Effect::CrossFade, kBackMs);
}

}  // namespace qv

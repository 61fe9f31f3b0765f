#include "shell/loading.h"

#include "engine/core/engine.h"
#include "shell/bag.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/main.h"
#include "shell/notepad.h"

namespace qv {

namespace {

constexpr double kGoOnMs = 500, kBackMs = 100;

}  // namespace

void Loading::create(Group& view) {
    invisibleBackpack(true);
    makeHomeButton("no");
    view.picture(languagePicture("images/story/loading_", ".jpg"), 480, 320, 240, 160);
    Globals.fogOn = 0;
    Globals.GhostsOn = 0;
}

void Loading::enter(Group& view) {
    (void)view;
    removePreviousScene();
    fingerPush("clear");
    SceneManager& scenes = Game::current().engine.scenes();
    // The card itself is no place to go on to: it would stay up with nothing to leave by.
    if (Globals.loadNext != kSceneLoading && scenes.change(Globals.loadNext, Effect::CrossFade, kGoOnMs)) return;
    // Nowhere to go on to: back to the room with the notepad open, as a book's close button does.
    makeClues();
    goBackToResumeScene(Effect::CrossFade, kBackMs);
}

void Loading::exit(Group& view) {
    (void)view;
    invisibleBackpack(false);
    makeHomeButton("yes");
}

}  // namespace qv

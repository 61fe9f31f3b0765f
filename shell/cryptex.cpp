#include "shell/cryptex.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {

namespace {

constexpr const char* kRingKeys[5] = {"cryptex_1", "cryptex_2", "cryptex_3", "cryptex_4", "cryptex_5"};
constexpr const char* kRingLabels[5] = {"ring 1", "ring 2", "ring 3", "ring 4", "ring 5"};

struct Spot {
    double left, top, width, height;
};
constexpr Spot kRingSpots[5] = {
    {120, 110, 67, 135}, {187, 110, 55, 135}, {242, 110, 54, 135}, {296, 110, 53, 135}, {349, 110, 65, 135}};
constexpr Spot kKeySpot = {10, 130, 67, 100};

constexpr double kWidth = 480, kHeight = 320, kCentreX = 240, kCentreY = 160;
constexpr double kLetterFrameMs = 400, kKeyFrameMs = 200, kLeaveMs = 2000;
constexpr int kLastStep = 10;

const char* const kBlank = "images2/cryptex/CryptexBlank.jpg";
const char* const kFirstKeyFrame = "images2/cryptex/Cryptexkeyanmtn01.jpg";

// A damaged save (a value that is no position) shows and turns from the ring's start.
int ringPosition(int ring) {
    const auto v = myData.get(kRingKeys[ring]).whole();
    const auto i = static_cast<std::size_t>(ring);
    return v && *v >= 1 && *v <= 6 ? static_cast<int>(*v) : kCryptexStart[i];
}

std::string ringPicture(int ring, int position) {
    return "images2/cryptex/CryptexLetters" + std::to_string(ring + 1) + std::to_string(position) + ".png";
}

std::string letterFrame(int frame) {
    return "images2/cryptex/CryptexLettAnmtnComplete_0" + std::to_string(frame) + ".png";
}

std::string keyFrame(int frame) { return "images2/cryptex/Cryptexkeyanmtn0" + std::to_string(frame) + ".jpg"; }

constexpr const char* kItemKey = "odd little key";

// Rows of an item in the backpack.
int rowsOf(const char* item) {
    const auto rows = db.rows("SELECT COUNT(item) AS n FROM pockets WHERE item = ?;", {Value(item)});
    return rows.empty() ? 0 : static_cast<int>(rows.front().at("n").whole().value_or(0));
}

// The key comes in and the cryptex goes out in one action, so that a kill at any moment leaves
// either the cryptex (to be solved again) or the key, never both and never neither. False when
// the backpack did not take the key: then both stay as they were.
bool tradeCryptexForKey() {
    if (!commitAction([] { return storeItem(kItemKey) && removeItem(kItemCryptex); })) {
        console(std::string("backpack: \"") + kItemKey + "\" was not added");
        return false;
    }
    showPickup();
    return true;
}

}  // namespace

// Leaving gives the shell back whole: the backpack closed and shown, the home button, no arrows.
Cryptex::Cryptex() : Screen({.restoresShell = true}) {
    Audio& audio = Game::current().audio;
    woodSlide = audio.loadSound("audio/sounds/woodSlide.wav");
    movePainting = audio.loadSound("audio/sounds/movePainting.wav");
    click = audio.loadSound("audio/sounds/bagClick.wav");
    for (std::size_t i = 0; i < 5; ++i) {
        myData.setDefault(kRingKeys[i], kCryptexStart[i]);
        myData.save();
    }
}

void Cryptex::build(Group& view) {
    background = view.picture(kBlank, kWidth, kHeight, kCentreX, kCentreY);
    letters = view.picture(letterFrame(1), kWidth, kHeight, kCentreX, kCentreY);
    letters->visible = false;
    for (int ring = 0; ring < 5; ++ring)
        rings[static_cast<std::size_t>(ring)] =
            view.picture(ringPicture(ring, ringPosition(ring)), kWidth, kHeight, kCentreX, kCentreY);
    for (int ring = 0; ring < 5; ++ring) {
        const auto i = static_cast<std::size_t>(ring);
        const Spot& s = kRingSpots[i];
        ringSpots[i] = view.hotspot(s.left, s.top, s.width, s.height, kRingLabels[i]);
        ringSpots[i]->onTap = [this, ring](const Tap&) { return turnRing(ring); };
    }
    closeButton = view.picture("images/buttons/Xbutton1.png", 100, 100, 440, 40);
    closeButton->onTap = [this](const Tap& tap) {
        fingerPush(tap.x, tap.y);
        Game::current().audio.play(click);
        goBackToResumeScene(Effect::SlideRight, Globals.transitionSpeed);
        return true;
    };
    keySpot = view.hotspot(kKeySpot.left, kKeySpot.top, kKeySpot.width, kKeySpot.height, "key");
    keySpot->hitTestable = false;
    keySpot->onTap = [this](const Tap&) { return takeKey(); };
}

void Cryptex::onExit() {
    animationTimer.cancel();
    animationTimer = TimerRef{};
}

bool Cryptex::turnRing(int ring) {
    if (phase != Phase::Turning) return true;
    const auto i = static_cast<std::size_t>(ring);
    Game::current().audio.play(woodSlide);
    const int position = nextRingPosition(ringPosition(ring));
    myData.set(kRingKeys[i], position);
    myData.save();
    replace(rings[i], ringPicture(ring, position));
    if (solved()) {
        phase = Phase::Opening;
        closeButton.removeAndForget();
        for (auto& spot : ringSpots) spot->hitTestable = false;
        openingStep(1);
    }
    return true;
}

// Read as the pictures show the rings, so what the player sees is what opens it.
bool Cryptex::solved() const {
    for (int ring = 0; ring < 5; ++ring)
        if (ringPosition(ring) != kCryptexCode[static_cast<std::size_t>(ring)]) return false;
    return true;
}

void Cryptex::openingStep(int step) {
    if (step == 1) {
        letters->visible = true;
    } else if (step <= 3) {
        replace(letters, letterFrame(step));
    } else {
        if (step == 4) {
            Game::current().audio.play(movePainting);
            letters.removeAndForget();
        }
        replace(background, keyFrame(step - 3));
    }
    if (step == kLastStep) {
        phase = Phase::KeyWaiting;
        keySpot->hitTestable = true;
        animationTimer = TimerRef{};
        return;
    }
    const double wait = step < 4 ? kLetterFrameMs : kKeyFrameMs;
    animationTimer = after(wait, [this, step] { openingStep(step + 1); });
}

bool Cryptex::takeKey() {
    if (phase != Phase::KeyWaiting) return true;
    // The key is the cryptex's content: a visit without one in the backpack (a scene change by
    // name) opens an empty tube.
    const bool held = rowsOf(kItemCryptex) > 0;
    // Unless the backpack took the key, it stays in the tube for another tap.
    if (held && !tradeCryptexForKey()) return true;
    if (!held) console("cryptex: no cryptex in the backpack, so no key");
    phase = Phase::Leaving;
    keySpot->hitTestable = false;
    replace(background, kFirstKeyFrame);
    if (held) setInfoText("You found an odd little key.", 1);
    invisibleBackpack(false);
    // The backpack's outcome is final already; this only closes the backpack and leaves.
    animationTimer = after(kLeaveMs, [] {
        dropItem(kItemCryptex);
        goBackToResumeScene(Effect::None, 0);
    });
    return true;
}

void Cryptex::replace(Ref<Picture>& old, const std::string& path) {
    old.removeAndForget();
    old = view().picture(path, kWidth, kHeight, kCentreX, kCentreY);
}

}  // namespace qv

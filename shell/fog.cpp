/*
 * Drives the fog, the lightning flashes and the ghosts from one callback per frame. loadFog stores
 * the coil defaults, builds the particle system with its two emitters and registers atmosphereTick
 * last, because the tick uses both. Each frame the tick moves one countdown for the flash and one
 * for the ghost, then compares Globals.fogOn with the value last applied. A change goes through
 * applyFogValue, which may first replace it with the fog mixed from the three coils; without a
 * change the particles advance by one update.
 */
#include "shell/fog.h"

#include <string>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/main.h"

namespace qv {

ParticleEffects FXLibrary;

namespace {

constexpr int kFlashFirst = 2, kFlashLast = 8;  // fog values with lightning
constexpr int kSnow = 9;
constexpr int kStrikeFrames = -8;  // a countdown at 0 jumps here and climbs back by 2 a frame
constexpr int kFlashMin = 200, kFlashMax = 400;
constexpr int kGhostMin = 100, kGhostMax = 200;
constexpr double kGhostFadeMs = 2000;
constexpr const char* kFlashFolder = "images/particles/";
constexpr const char* kGhostFolder = "images3/ghosts/";

struct MixRow {
    int mix;
    FogMix fog;
};
// With coils of 0 or 1 the mix reads as three digits, cave, field tower, workshop, and the eight
// rows cover every combination. All off and all on both give 8, White.
constexpr MixRow kMixTable[] = {
    {0, {8, "White"}},   {1, {4, "Yellow"}},  {10, {6, "Blue"}},    {11, {5, "Green"}},
    {100, {2, "Red"}},   {101, {3, "Orange"}}, {110, {7, "Purple"}}, {111, {8, "White"}},
};

FogState& fogState() { return Game::current().fog; }

// A coil counts 0 without a value (or with one that is no number).
double coil(const char* key) { return myData.get(key).number().value_or(0); }

void setVisible(const Ref<Picture>& p, bool shown) {
    if (p) p->visible = shown;
}

// The show/hide flicker of a countdown in its strike frames.
void flicker(int countdown, const Ref<Picture>& p) {
    switch (countdown) {
        case -4: setVisible(p, true); break;
        case -5: setVisible(p, false); break;
        case -6: setVisible(p, true); break;
        case -7: setVisible(p, false); break;
        default: break;
    }
}

// Cave 1, field tower 0 and workshop 1 mix to 101, so fogOn becomes 3 and the saved colour Orange.
// With a mix outside the table both stay as they were.
void runMixer() {
    FogMix m{};
    if (!mixFog(coil(kKeyCoilCave), coil(kKeyCoilFieldTower), coil(kKeyCoilWorkshop), m)) return;
    Globals.fogOn = m.fogOn;
    myData.set(kKeyFogColor, m.color);
    myData.save();
}

void applyFogValue(FogState& fog) {
    // A value from 2 to 8 gives way to what the coils mix: setting 5 while only the cave coil is 1
    // ends as 2.
    if (Globals.fogOn >= kFlashFirst && Globals.fogOn <= kFlashLast) runMixer();
    // Recorded after the mixer has run; otherwise the value it wrote would count as another change
    // on the next frame.
    fog.lastFogOn = Globals.fogOn;
    if (Globals.fogOn >= 1) {
        fog.particles->wake();
        if (Globals.fogOn == kSnow) {
            fog.particles->stop(kFogEmitter);
            fog.particles->start(kSnowEmitter);
        } else {
            fog.particles->stop(kSnowEmitter);
            fog.particles->start(kFogEmitter);
        }
        fog.emitterLayer->visible = true;
        const std::string picture = fogPicture(Globals.fogOn);
        if (!picture.empty()) fog.particles->setTypePicture("Fog", Globals.particleImagesPath + picture);
    } else {
        console("stopping emitters....");
        fog.particles->freeze();
        fog.emitterLayer->visible = false;
    }
}

}  // namespace

bool mixFog(double cave, double fieldTower, double workshop, FogMix& out) {
    // In floating point, so that any stored number mixes without overflow.
    const double mix = cave * 100 + fieldTower * 10 + workshop;
    // The comparison is exact, so a coil of 0.5 matches no row, and out is then left untouched.
    for (const MixRow& row : kMixTable) {
        if (row.mix == mix) {
            out = row.fog;
            return true;
        }
    }
    return false;
}

void loadFog(Game& game) {
    for (const char* key : {kKeyCoilWorkshop, kKeyCoilFieldTower, kKeyCoilCave}) {
        myData.setDefault(key, 0);
        myData.save();
    }
    myData.setDefault(kKeyFogColor, "white");
    myData.save();

    FogState& fog = game.fog;
    fog.particles = std::make_unique<ParticleSystem>(game.engine.random());
    FXLibrary.Initialize(*fog.particles, game.engine.stage());

    fog.emitterLayer = game.engine.stage().group();
    fog.particles->createEmitter(kFogEmitter, *fog.emitterLayer, 240, 160, 0, true);
    fog.particles->createEmitter(kSnowEmitter, *fog.emitterLayer, 240, 0, 180, true);
    // Both setups address their emitter by name, so the emitters have to exist by now.
    setupFog();
    setupSnow();

    fog.tick = game.engine.onFrame(atmosphereTick);
}

void setupFog() {
    ParticleSystem& particles = *fogState().particles;
    particles.stop(kFogEmitter);
    particles.moveEmitter(kFogEmitter, 0, 320);
    particles.rotateEmitter(kFogEmitter, 90);
    FXLibrary.AttachFog(kFogEmitter);
}

void setupSnow() {
    fogState().particles->stop(kSnowEmitter);
    FXLibrary.AttachSnow(kSnowEmitter);
}

void ghostClear() { fogState().ghost.removeAndForget(); }

void lightningStrike(int on) {
    Game& game = Game::current();
    FogState& fog = game.fog;
    // The old flash goes in either case, so a new one never leaves it behind on the stage.
    fog.flash.removeAndForget();
    if (on != 1) return;
    Random& random = game.engine.random();
    const int digit = random.range(1, 4);
    const int x = random.range(120, 360);
    // Fog 2 to 8 picks picture set 1 to 7: fogOn 4 with digit 2 gives images/particles/32.png.
    const std::string path =
        kFlashFolder + std::to_string(Globals.fogOn - 1) + std::to_string(digit) + ".png";
    fog.flash = game.engine.stage().picture(path, 240, 160, x, 240);
}

void ghostHaunting(int on) {
    Game& game = Game::current();
    FogState& fog = game.fog;
    if (on == 1) {
        // This gate holds back new ghosts only; one already shown still fades out after GhostsOn
        // has changed.
        if (Globals.GhostsOn != 1) return;
        const int digit = game.engine.random().range(1, 3);
        const std::string path =
            kGhostFolder + myData.get(kKeyCurrentScene).toString() + std::to_string(digit) + ".png";
        // The scene name comes from the save file: only an existing file inside the asset tree
        // is shown (find refuses paths that leave it).
        if (!game.assets.find(path)) return;
        fog.ghost = game.engine.stage().picture(path, 480, 320, 240, 160);
        fog.ghost->alpha = 1;
        return;
    }
    if (!fog.ghost) return;
    Ref<Picture> fading = fog.ghost;
    TweenParams fade;
    fade.time = kGhostFadeMs;
    fade.alpha = 0;
    fade.onComplete = [fading]() mutable {
        if (Game::running()) {
            // A newer ghost may have taken this place during the fade. Then only the old picture
            // is removed, and the new one stays tracked.
            Ref<Picture>& current = Game::current().fog.ghost;
            if (current == fading.get()) current.reset();
        }
        fading.removeAndForget();
    };
    game.engine.tween(fading, std::move(fade));
}

void atmosphereTick() {
    Game& game = Game::current();
    FogState& fog = game.fog;
    Random& random = game.engine.random();

    fog.flashCountdown -= 1;
    if (fog.flashCountdown == 0) {
        fog.flashCountdown = kStrikeFrames;
        // Without lightning fog the countdown runs on with no picture, which setVisible tolerates.
        if (Globals.fogOn >= kFlashFirst && Globals.fogOn <= kFlashLast) lightningStrike(1);
    } else if (fog.flashCountdown == -1) {
        fog.flashCountdown = random.range(kFlashMin, kFlashMax);
        if (fog.flash) lightningStrike(0);
    } else {
        flicker(fog.flashCountdown, fog.flash);
    }
    // The net move is one step up a frame. After a strike the branches above see -7, -6, -5, -4,
    // -3, -2, -1: hidden, shown, hidden, shown, two frames unchanged, then the end. An ordinary
    // countdown is positive here and is not lifted.
    if (fog.flashCountdown < -1) fog.flashCountdown += 2;

    fog.ghostCountdown -= 1;
    if (fog.ghostCountdown == 0) {
        fog.ghostCountdown = kStrikeFrames;
        ghostHaunting(1);
    } else if (fog.ghostCountdown == -1) {
        fog.ghostCountdown = random.range(kGhostMin, kGhostMax);
        ghostHaunting(0);
    } else {
        flicker(fog.ghostCountdown, fog.ghost);
    }
    if (fog.ghostCountdown < -1) fog.ghostCountdown += 2;

    if (Globals.fogOn == fog.lastFogOn) {
        fog.particles->update();
        return;
    }
    applyFogValue(fog);
}

}  // namespace qv

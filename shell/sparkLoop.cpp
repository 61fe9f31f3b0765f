/*
 * Runs a self-renewing tick that hides or replaces one full-screen picture. Starting reads the
 * saved key once; each tick then draws a number, applies it and arms the next through the room's
 * callback. The random source and the motor channel are shared by all loops.
 */
#include "shell/sparkLoop.h"

#include <utility>

#include "engine/core/engine.h"
#include "shell/game.h"
#include "shell/room.h"
#include "shell/timers.h"

namespace qv {

std::optional<Channel> motorSound2;

namespace {
constexpr double kWidth = 480, kHeight = 320;
SparkRandom& source() {
    static SparkRandom r;
    return r;
}
int draw(int lo, int hi) {
    if (source()) return source()(lo, hi);
    return Game::current().engine.random().range(lo, hi);
}
}  // namespace

std::string sparkPicture(const char* stem, int k) { return std::string(stem) + std::to_string(k) + ".png"; }

void useSparkRandom(SparkRandom r) { source() = std::move(r); }

// A hidden tick uses one draw and a shown one uses two: draws of 2 then 7 give picture 7, while a
// 1 gives 0 at once.
int sparkDraw() { return draw(1, 2) == 1 ? 0 : draw(1, kSparkPictures); }

SparkLoop::SparkLoop(SparkSet set, Group& view, Arm arm) : set_(set), view_(view), arm_(std::move(arm)) {}

void SparkLoop::make(int k, bool shown) {
    if (spark_) spark_->removeSelf();
    spark_ = view_.picture(sparkPicture(set_.stem, k), kWidth, kHeight, kWidth / 2, kHeight / 2);
    spark_->visible = shown;  // a picture with no handler takes no taps: they reach the spots beneath
}

bool SparkLoop::start() {
    make(1, false);
    running_ = SavedKey(set_.coilKey).is(1);
    if (running_) tick();
    return running_;
}

void SparkLoop::flicker() {
    const int k = sparkDraw();
    if (k == 0) {
        if (spark_) spark_->visible = false;
        return;
    }
    make(k, true);
}

void SparkLoop::tick() {
    flicker();
    // The callback holds a bare `this`, so the armed timer must be cancelled before the loop is
    // destroyed.
    arm_(set_.interval, [this] { tick(); });
}

void SparkLoop::endSlots() {
    animationTimer.cancel();
    animationTimer = {};
    animationTimer2.cancel();
    animationTimer2 = {};
    if (motorSound2) {
        Game::current().audio.stop(*motorSound2);
        motorSound2.reset();
    }
}

}  // namespace qv

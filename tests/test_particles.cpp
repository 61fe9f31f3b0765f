/*
 * Steps a particle system frame by frame, 60 updates to the second, and compares its live counts
 * and the pictures in its layer with values worked out by hand. A type is defined first, an
 * emitter is created on a group, and attaching the type to the emitter starts the births that
 * later updates carry out. Dead particles leave hidden pictures in the group, so the tests read
 * visible children for what is on screen and the layer's size for what is kept for reuse. Random
 * numbers come from fixed seeds, which makes runs repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/particles.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "shell/lib_particleEffects_01.h"

namespace qv {
namespace {

// A 10 x 10 particle that lives long enough not to get in the way.
ParticleType plain(std::string name = "dot") {
    // With a life of 1e6 ms, about 60000 frames, no particle dies during a test that keeps this
    // value, so the live count equals the number of births.
    ParticleType t;
    t.name = std::move(name);
    t.picture = "fx/dot.png";
    t.width = t.height = 10;
    t.lifeTimeMs = 1e6;
    return t;
}

// Member order matters: the random source is built before the system that takes it, and the system
// is destroyed before the layer and the stage it draws on.
class ParticlesTest : public ::testing::Test {
protected:
    Stage stage;
    Ref<Group> layer = stage.group();
    Random random{7};
    ParticleSystem ps{random};

    void run(int frames) {
        for (int i = 0; i < frames; ++i) ps.update();
    }
    // Exactly one particle, born in the next update; the emitter then stops.
    void emitOne(const std::string& emitter, const std::string& type) {
        // 60 a second over one frame's length makes exactly one birth due. The stop afterwards
        // keeps a looping emitter from starting another cycle. A failed ASSERT here leaves only
        // this helper, not the calling test.
        ASSERT_TRUE(ps.attach(emitter, type, 60, kFrameMs));
        ps.update();
        ASSERT_TRUE(ps.stop(emitter));
    }
    // The cast relies on the layer holding nothing but the system's pictures. The order is that of
    // the group's children, so while none die the first entry stays the same particle.
    std::vector<const Picture*> shown() const {
        std::vector<const Picture*> out;
        for (const auto& c : layer->children())
            if (c->visible) out.push_back(static_cast<const Picture*>(c.get()));
        return out;
    }
};

TEST_F(ParticlesTest, EmissionFollowsRateDurationDelayAndLoop) {
    struct Case {
        double perSecond, durationMs, delayMs;
        bool loop;
        int frames;
        std::size_t expected;
    };
    // Frames divided by 60 give the seconds. For example 270 frames are 4.5 s, or three cycles of
    // 500 ms delay plus 1000 ms at 2 a second, giving 6. At 0.75 a second, four 1 s cycles owe 3
    // births, which would be lost if each cycle dropped its fraction.
    const Case cases[] = {
        {2, 10000, 0, false, 600, 20},
        {2, 10000, 0, false, 1200, 20},                     // the duration is over
        {2, 1000, 500, false, 270, 2},                      // once without a loop
        {2, 1000, 500, true, 270, 6},                       // three 1.5 s cycles
        {0.75, 1000, 0, true, 240, 3},                      // fractions carry across cycles
        {0.5, 1000, 1000, true, 480, 2},                    // half of each 2 s cycle is delay
        {3, ParticleSystem::kEndless, 2000, false, 300, 9},  // 3 s past the delay
        {60, 1000, 500, false, 30, 0},                      // still in the delay
        {60, 1000, 500, false, 31, 1},                      // the first frame after it
    };
    ps.defineType(plain());
    for (const Case& c : cases) {
        // Creating an emitter under a name already in use replaces it and its particles; otherwise
        // the counts of earlier cases would add up here.
        ASSERT_TRUE(ps.createEmitter("e", *layer, 240, 160, 0, c.loop));
        ASSERT_TRUE(ps.attach("e", "dot", c.perSecond, c.durationMs, c.delayMs));
        run(c.frames);
        EXPECT_EQ(ps.liveParticles("e"), c.expected)
            << c.perSecond << "/s for " << c.durationMs << " ms after " << c.delayMs << (c.loop ? " looping" : "");
    }
}

// Stop and detachAll both end births without touching live particles. They differ in what start
// can do next: a stopped emitter keeps its attachment and needs no second attach.
TEST_F(ParticlesTest, StopDetachAndStartAgain) {
    ps.defineType(plain());
    ASSERT_TRUE(ps.createEmitter("e", *layer, 240, 160, 0));
    ASSERT_TRUE(ps.attach("e", "dot", 10, ParticleSystem::kEndless));
    run(60);
    EXPECT_EQ(ps.liveParticles(), 10u);

    ASSERT_TRUE(ps.stop("e"));
    run(60);
    EXPECT_EQ(ps.liveParticles(), 10u);

    ASSERT_TRUE(ps.start("e"));
    run(60);
    EXPECT_EQ(ps.liveParticles(), 20u);

    ASSERT_TRUE(ps.detachAll("e"));
    run(60);
    EXPECT_EQ(ps.liveParticles(), 20u);  // live particles stay
}

// A non-looping emitter that has run out its duration can be started again and emits the same two
// particles.
TEST_F(ParticlesTest, StartReplaysAFinishedEmitterAndStoppedParticlesLiveOut) {
    ParticleType t = plain();
    t.lifeTimeMs = 1500;
    ps.defineType(t);
    ASSERT_TRUE(ps.createEmitter("e", *layer, 240, 160, 0, false));
    ASSERT_TRUE(ps.attach("e", "dot", 2, 1000));
    run(60);
    EXPECT_EQ(ps.liveParticles(), 2u);
    // Births end by 1 s and a life lasts 1.5 s, so after 180 frames, or 3 s, even the youngest is
    // gone.
    run(120);
    EXPECT_EQ(ps.liveParticles(), 0u);

    ASSERT_TRUE(ps.start("e"));
    run(60);
    EXPECT_EQ(ps.liveParticles(), 2u);
    ASSERT_TRUE(ps.stop("e"));
    // 90 frames are exactly one life of 1500 ms, enough for a particle born in the last frame
    // before the stop.
    run(90);
    EXPECT_EQ(ps.liveParticles(), 0u);
}

// The birth frame counts as age 0, so a life of 1000 ms covers 59 further updates and ends in the
// 60th.
TEST_F(ParticlesTest, ParticleIsGoneExactlyAtItsLifeTime) {
    ParticleType t = plain();
    t.lifeTimeMs = 1000;
    ps.defineType(t);
    ASSERT_TRUE(ps.createEmitter("e", *layer, 240, 160, 0));
    emitOne("e", "dot");
    EXPECT_EQ(ps.liveParticles(), 1u);
    run(59);
    EXPECT_EQ(ps.liveParticles(), 1u);
    EXPECT_EQ(shown().size(), 1u);
    run(1);
    EXPECT_EQ(ps.liveParticles(), 0u);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(layer->size(), 1u);  // hidden for reuse, not removed
}

TEST_F(ParticlesTest, AlphaFadesInWaitsAndFadesOut) {
    struct Case {
        double startAlpha, fadeIn, fadeOut, delayMs;
        int frames;  // age after birth
        double alpha;
    };
    // Speeds are alpha per second, and the fade-in runs until the delay is over. From 0.2, 72
    // frames or 1.2 s at 0.5 give 0.8; at frame 108 another 0.6 s at -0.4 has passed, leaving 0.8
    // - 0.24 = 0.56. At frame 216 the sum would be -0.16, so it is held at 0.
    const Case cases[] = {
        {0.2, 0.5, -0.4, 1200, 0, 0.2},   {0.2, 0.5, -0.4, 1200, 36, 0.5},   // 0.6 s in
        {0.2, 0.5, -0.4, 1200, 72, 0.8},  {0.2, 0.5, -0.4, 1200, 108, 0.56},  // the fade-out has begun
        {0.2, 0.5, -0.4, 1200, 180, 0.08}, {0.2, 0.5, -0.4, 1200, 216, 0.0},  // never below 0
        {0.8, 1.0, 0, 0, 36, 1.0},                                           // capped at 1
        {0.0, 0.5, 0, 0, 60, 0.5},  // without a fade-out speed the delay does not stop the fade-in
    };
    for (const Case& c : cases) {
        ParticleType t = plain();
        t.startAlpha = c.startAlpha;
        t.fadeInSpeed = c.fadeIn;
        t.fadeOutSpeed = c.fadeOut;
        t.fadeOutDelayMs = c.delayMs;
        ps.defineType(t);
        ASSERT_TRUE(ps.createEmitter("e", *layer, 240, 160, 0));
        emitOne("e", "dot");
        run(c.frames);
        // One visible picture is expected even at alpha 0: a particle that has faded out still
        // lives until its life time ends.
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_NEAR(shown()[0]->alpha, c.alpha, 1e-9) << "alpha " << c.startAlpha << " at frame " << c.frames;
    }
}

// Rotation 0 points up and grows clockwise, with y growing downwards. 60 points a second for 60
// frames make a path of 60 points, so at 45 degrees each axis gets 60 / sqrt(2), about 42.43.
TEST_F(ParticlesTest, EmitterRotationDecidesTheDirection) {
    struct Case {
        double rotation, dx, dy;
    };
    const double diagonal = 60 / std::sqrt(2.0);
    const Case cases[] = {{0, 0, -60}, {90, 60, 0}, {180, 0, 60}, {270, -60, 0}, {45, diagonal, -diagonal}};
    ParticleType t = plain();
    t.startSpeed = 60;
    // With this flag the picture itself turns to the emitter's angle, which the last check of the
    // loop reads.
    t.followEmitterRotation = true;
    ps.defineType(t);
    for (const Case& c : cases) {
        ASSERT_TRUE(ps.createEmitter("e", *layer, 100, 100, 0));
        // The turn comes before the birth, because the particle takes its direction from the
        // emitter when it is born.
        ASSERT_TRUE(ps.rotateEmitter("e", c.rotation));
        emitOne("e", "dot");
        run(60);
        ASSERT_EQ(shown().size(), 1u);
        const Picture& p = *shown()[0];
        EXPECT_NEAR(p.x - 100, c.dx, 1e-6) << c.rotation;
        EXPECT_NEAR(p.y - 100, c.dy, 1e-6) << c.rotation;
        EXPECT_DOUBLE_EQ(p.rotation, c.rotation);
    }
}

// The fall speed grows before the particle moves, so the first frame after birth already moves it
// 0.01 and the total is 18.3 points. Moving first would sum 0 to 59 and give 17.7.
TEST_F(ParticlesTest, WeightPullsDownEveryFrame) {
    ParticleType t = plain();
    t.weight = 0.01;
    ps.defineType(t);
    ASSERT_TRUE(ps.createEmitter("e", *layer, 100, 100, 0));
    emitOne("e", "dot");
    run(60);
    // 0.01 more points per frame each frame: 0.01 * (1 + 2 + ... + 60).
    EXPECT_NEAR(shown()[0]->y, 100 + 0.01 * 1830, 1e-9);
    EXPECT_DOUBLE_EQ(shown()[0]->x, 100);
}

TEST_F(ParticlesTest, KilledOnceItLeavesTheScreen) {
    struct Case {
        double x, y, rotation;
        bool kill;
        int frames;
        std::size_t live;
    };
    // The screen is 480 by 320 and a particle's box reaches 5 points either side of its centre.
    // From 470, one frame puts the box at 475 to 485, still touching; the second puts it at 485 to
    // 495 and the particle dies. Starting at y -50 and moving down, it is at -20 after 3 frames,
    // still above the screen, so only particles that have once been inside may be killed.
    const Case cases[] = {
        {470, 160, 90, true, 1, 1},    // its box still touches the right edge
        {470, 160, 90, true, 2, 0},    // wholly outside
        {470, 160, 90, false, 10, 1},  // kept without the flag
        {240, -50, 180, true, 3, 1},   // born above, not yet in: spared
        {240, -50, 180, true, 20, 1},  // came in and stays
        {240, -50, 0, true, 100, 1},   // never came in: lives out its life
    };
    for (const Case& c : cases) {
        ParticleType t = plain();
        t.startSpeed = 600;  // 10 points a frame
        t.killOutsideScreen = c.kill;
        ps.defineType(t);
        ASSERT_TRUE(ps.createEmitter("e", *layer, c.x, c.y, c.rotation));
        emitOne("e", "dot");
        run(c.frames);
        EXPECT_EQ(ps.liveParticles(), c.live) << c.x << "," << c.y << " at " << c.rotation << " after " << c.frames;
    }
}

// Freezing must hold both births and movement, so the count and a position are compared. The
// emitter points right, which makes x the coordinate to watch.
TEST_F(ParticlesTest, FrozenUpdateDoesNothing) {
    ParticleType t = plain();
    t.startSpeed = 30;
    ps.defineType(t);
    ASSERT_TRUE(ps.createEmitter("e", *layer, 240, 160, 90));
    ASSERT_TRUE(ps.attach("e", "dot", 10, ParticleSystem::kEndless));
    run(30);
    const std::size_t before = ps.liveParticles();
    const double firstX = shown()[0]->x;

    ps.freeze();
    EXPECT_TRUE(ps.frozen());
    run(120);
    EXPECT_EQ(ps.liveParticles(), before);
    EXPECT_DOUBLE_EQ(shown()[0]->x, firstX);

    ps.wake();
    EXPECT_FALSE(ps.frozen());
    run(30);
    EXPECT_GT(ps.liveParticles(), before);
    EXPECT_GT(shown()[0]->x, firstX);
}

// Particles follow their type by name, so a change shows on live pictures at once, with no update
// between the change and the checks.
TEST_F(ParticlesTest, TypeChangesReachLiveParticles) {
    ps.defineType(plain());
    ASSERT_TRUE(ps.createEmitter("e", *layer, 240, 160, 0));
    ASSERT_TRUE(ps.attach("e", "dot", 10, ParticleSystem::kEndless));
    run(30);
    ASSERT_TRUE(ps.setTypePicture("dot", "fx/flake.png"));
    EXPECT_EQ(ps.type("dot")->picture, "fx/flake.png");
    for (const Picture* p : shown()) EXPECT_EQ(p->path, "fx/flake.png");

    ParticleType bigger = plain();
    bigger.width = bigger.height = 40;
    bigger.blend = Picture::Blend::Add;
    // Defining a known name again replaces the whole type: the picture set above goes back to
    // fx/dot.png along with the new size and blend.
    ps.defineType(bigger);
    EXPECT_EQ(ps.type("dot")->width, 40);
    for (const Picture* p : shown()) {
        EXPECT_EQ(p->width, 40);
        EXPECT_EQ(p->blend, Picture::Blend::Add);
        EXPECT_EQ(p->path, "fx/dot.png");
    }
}

TEST_F(ParticlesTest, UnknownNamesAndBadNumbersAreRefused) {
    ps.defineType(plain());
    ASSERT_TRUE(ps.createEmitter("e", *layer, 240, 160, 0));
    // Each call has one thing wrong, an unknown name or a bad number, while everything else in it
    // is valid, so a false result can only come from that.
    const std::vector<std::function<bool()>> calls = {
        [&] { return ps.moveEmitter("nope", 1, 1); },
        [&] { return ps.rotateEmitter("nope", 10); },
        [&] { return ps.attach("nope", "dot", 1, 1000); },
        [&] { return ps.attach("e", "nope", 1, 1000); },
        [&] { return ps.detachAll("nope"); },
        [&] { return ps.start("nope"); },
        [&] { return ps.stop("nope"); },
        [&] { return ps.setTypePicture("nope", "x.png"); },
        [&] { return ps.attach("e", "dot", -1, 1000); },
        [&] { return ps.attach("e", "dot", NAN, 1000); },
        [&] { return ps.attach("e", "dot", 1, 0); },
        [&] { return ps.attach("e", "dot", 1, 1000, -5); },
        [&] { return ps.moveEmitter("e", INFINITY, 0); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_FALSE(calls[i]()) << "call " << i;
    EXPECT_EQ(ps.type("nope"), nullptr);
    EXPECT_EQ(ps.liveParticles("nope"), 0u);
    // A refused attach must also leave nothing behind that would start emitting in a later update.
    run(60);
    EXPECT_EQ(ps.liveParticles(), 0u);  // nothing got attached
}

// An emitter outlives its layer. Its particles count as gone as soon as the group is removed, and
// updates after the sweep must not reach the freed pictures, while the other emitter keeps its
// pace: 20 births in 120 frames.
TEST_F(ParticlesTest, RemovedLayerDropsItsParticles) {
    Ref<Group> doomed = stage.group();
    ps.defineType(plain());
    ASSERT_TRUE(ps.createEmitter("doomed", *doomed, 240, 160, 0));
    ASSERT_TRUE(ps.createEmitter("kept", *layer, 240, 160, 0));
    ASSERT_TRUE(ps.attach("doomed", "dot", 10, ParticleSystem::kEndless));
    ASSERT_TRUE(ps.attach("kept", "dot", 10, ParticleSystem::kEndless));
    run(60);
    ASSERT_EQ(ps.liveParticles("doomed"), 10u);

    Group& removed = *doomed;
    removed.removeSelf();
    EXPECT_EQ(ps.liveParticles("doomed"), 0u);
    stage.sweep();  // the group and its pictures are freed
    run(60);
    EXPECT_EQ(ps.liveParticles("doomed"), 0u);
    EXPECT_EQ(ps.liveParticles("kept"), 20u);
    // The emitter is still known by name even though it has nowhere left to draw.
    EXPECT_TRUE(ps.moveEmitter("doomed", 10, 10));
    // Clearing takes the pictures out of the layer too, but the layer's size is read only after a
    // sweep.
    ps.clear();
    EXPECT_EQ(ps.liveParticles(), 0u);
    stage.sweep();
    EXPECT_EQ(layer->size(), 0u);
}

TEST_F(ParticlesTest, CreatingOnARemovedLayerFails) {
    Ref<Group> g = stage.group();
    Group& removed = *g;
    removed.removeSelf();  // still in memory until the stage sweeps
    EXPECT_FALSE(ps.createEmitter("e", removed, 0, 0, 0));
    // A refused create must not register the name, so there is no emitter to start.
    EXPECT_FALSE(ps.start("e"));
}

// At 30 a second and a life of 1 s about 30 particles live at once, with one spare for rounding at
// the edges. The first 600 frames cover four full cycles of 2.5 s; if dead pictures were not taken
// up again, the next 3000 would make the layer grow.
TEST_F(ParticlesTest, SteadyStateReusesPictures) {
    ParticleType t = plain();
    t.lifeTimeMs = 1000;
    t.startSpeed = 40;
    ps.defineType(t);
    ASSERT_TRUE(ps.createEmitter("e", *layer, 240, 160, 0));
    ASSERT_TRUE(ps.attach("e", "dot", 30, 2000, 500));
    run(600);
    const std::size_t pictures = layer->size();
    EXPECT_LE(pictures, 31u);
    run(3000);
    EXPECT_EQ(layer->size(), pictures);
}

// The game's fog and snow.
void defineWeather(ParticleSystem& ps) {
    // The prefix goes in front of the picture names, which is why the snow test can look for
    // fx/smoke.png.
    for (ParticleType& t : particleTypes("fx/")) ps.defineType(std::move(t));
}

// The emitter sits in the bottom left corner and points right. 30 s is longer than one life of 21
// s, so the count has levelled off near 2 * 21 = 42 by the end, and the 10 s attachment has to
// loop for that.
TEST_F(ParticlesTest, FogDriftsAcrossTheBottom) {
    defineWeather(ps);
    ASSERT_TRUE(ps.createEmitter("fog", *layer, 0, 320, 90));
    ASSERT_TRUE(ps.attach("fog", "Fog", 2, 10000));
    double furthest = 0;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        ps.update();
        for (const Picture* p : shown()) {
            EXPECT_GT(p->y, 180);
            EXPECT_LT(p->y, 460);
            furthest = std::max(furthest, p->x);
        }
    }
    EXPECT_GT(furthest, 480);  // right across the screen
    EXPECT_GE(ps.liveParticles(), 41u);  // 2 a second for 21 s of life
    EXPECT_LE(ps.liveParticles(), 43u);
}

TEST_F(ParticlesTest, SnowFallsTheWholeHeightAndRunsRepeat) {
    // Each run builds its own system on the generator and group it is given, so the two runs share
    // no state and only the equal seeds can make them agree.
    auto snowfall = [](Random& r, Group& g) {
        ParticleSystem snow(r);
        defineWeather(snow);
        EXPECT_TRUE(snow.createEmitter("snow", g, 240, 0, 180));
        for (const char* type : {"Snow", "Snow2"}) EXPECT_TRUE(snow.attach("snow", type, 2, ParticleSystem::kEndless));
        EXPECT_TRUE(snow.attach("snow", "Smoke", 3, ParticleSystem::kEndless));
        double lowest = 0;
        std::vector<double> trace;
        for (int frame = 0; frame < 20 * 60; ++frame) {
            snow.update();
            for (const auto& c : g.children()) {
                const auto& p = static_cast<const Picture&>(*c);
                if (!p.visible) continue;
                // Smoke is left out so that only flakes can prove the fall reaches the bottom.
                if (p.path != "fx/smoke.png") lowest = std::max(lowest, p.y);
                trace.push_back(p.x);
            }
        }
        EXPECT_LE(snow.liveParticles(), 2u * 10 + 12);  // bounded by rates and lives
        EXPECT_GT(lowest, 300);                         // flakes reach the bottom
        return trace;
    };
    Random first(42), second(42);
    const std::vector<double> a = snowfall(first, *layer);
    // A fresh group keeps the first run's pictures out of the second trace.
    const std::vector<double> b = snowfall(second, *stage.group());
    // Exact equality is meant: the same seed must give the same sequence of operations. The
    // vectors' lengths are compared as well, so a birth or death in a different frame also fails.
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace qv

#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

namespace qv {

// How one kind of particle looks and moves. Angles are in degrees, clockwise; times in ms.
struct ParticleType {
    std::string name;
    std::string picture;                 // game path of the picture
    double width = 0, height = 0;        // picture size in points
    double startSpeed = 0;               // points per second along the emission direction
    double speedVariation = 0;           // added: random 0..this
    double directionVariation = 0;       // spread: random -this/2..+this/2 around the emitter's direction
    double startRotationVariation = 0;   // added to the start rotation: random 0..this
    double rotationChange = 0;           // degrees per second
    bool followEmitterRotation = false;  // start rotation = the emitter's rotation
    double startAlpha = 1;
    double fadeInSpeed = 0;              // alpha per second, up to 1, until the fade-out begins
    double fadeOutSpeed = 0;             // alpha per second (its size is used) from the fade-out delay on
    double fadeOutDelayMs = 0;           // age at which the fade-out begins (only with a fade-out speed)
    double startScale = 1;
    double scaleVariation = 0;           // added: random 0..this
    double scaleInSpeed = 0;             // scale per second added until the fade-out begins (whole life without one)
    double weight = 0;                   // downward pull: weight points per frame, per frame
    int emissionShape = 0;               // 0 a point, 1 a disc of emissionRadius around the emitter
    double emissionRadius = 0;
    bool killOutsideScreen = false;      // removed once it has been on screen and leaves the content area
    double lifeTimeMs = 1000;
    Picture::Blend blend = Picture::Blend::Normal;
};

// Named emitters that put particles, as pooled pictures, into display groups. Time moves
// only through update(), one 1/60 s frame a call; random draws come only from the given
// generator, so a run repeats exactly. Each birth draws, in order: a disc angle and radius
// (disc emitters only), speed, direction, start rotation, scale.
class ParticleSystem {
public:
    // A duration that never ends.
    static constexpr double kEndless = std::numeric_limits<double>::infinity();

    // Draws come only from `random`, which outlives the system.
    explicit ParticleSystem(Random& random);
    // Takes its pictures out of the layers that are still in the tree.
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Add a type, or replace the one of the same name (its live particles take the new look).
    void defineType(ParticleType t);
    // The type of that name, or null; valid for the system's life.
    const ParticleType* type(std::string_view name) const;
    // Change a type's picture; its live particles change too.
    bool setTypePicture(std::string_view type, std::string picture);

    // A named, invisible emitter at (x, y) in `layer`'s coordinates; rotation 0 emits up (-y),
    // clockwise in degrees. It runs from creation. An emitter of the same name is replaced and
    // its particles removed. False when the layer is already removed from the tree.
    bool createEmitter(std::string name, Group& layer, double x, double y, double rotation, bool loop = true);
    // New particles start from here; live ones go on as they were.
    bool moveEmitter(std::string_view name, double x, double y);
    // Set the emitter's direction (absolute, not added).
    bool rotateEmitter(std::string_view name, double degrees);
    // Emit `type` at `perSecond` for `durationMs` (or kEndless) once `delayMs` has passed; a
    // looping emitter repeats delay and duration. Fractions of a particle carry over.
    bool attach(std::string_view emitter, std::string_view type, double perSecond, double durationMs,
                double delayMs = 0);
    // No more emission; live particles live on.
    bool detachAll(std::string_view emitter);
    // Run again, every attachment from time 0.
    bool start(std::string_view emitter);
    // Stop emitting; live particles live out their life.
    bool stop(std::string_view emitter);

    // While frozen, update() does nothing.
    void freeze() { frozen_ = true; }
    void wake() { frozen_ = false; }
    bool frozen() const { return frozen_; }

    // Advance exactly one 1/60 s frame.
    void update();
    // Live particles of one emitter, or of all when the name is empty.
    std::size_t liveParticles(std::string_view emitter = {}) const;
    // Remove every particle picture from the tree; emitters and attachments stay.
    void clear();

private:
    struct Particle {
        Ref<Picture> picture;
        std::size_t type = 0;
        std::int64_t ageTicks = 0;
        double vx = 0, vy = 0;  // points per frame
        double startRotation = 0;
        double baseScale = 1;
        bool entered = false;  // has been on screen
    };
    struct Attachment {
        std::size_t type = 0;
        double perSecond = 0;
        std::int64_t delayTicks = 0;
        std::int64_t durationTicks = 0;  // negative: endless
        std::int64_t clockTicks = 0;
        std::int64_t emitted = 0;
    };
    struct Emitter {
        std::string name;
        Ref<Group> layer;
        double x = 0, y = 0, rotation = 0;
        bool loop = true;
        bool running = true;
        std::vector<Attachment> attachments;
        std::vector<Particle> live;
        std::vector<Ref<Picture>> pool;  // hidden pictures waiting for reuse
    };

    Emitter* find(std::string_view name);
    const Emitter* find(std::string_view name) const;
    std::size_t typeIndex(std::string_view name) const;
    void advance(Emitter& e);
    void emit(Emitter& e);
    void spawn(Emitter& e, std::size_t type);
    static void retire(Emitter& e, std::size_t i);
    static void removePictures(Emitter& e);
    static std::int64_t activeTicks(const Attachment& a, bool loop);

    Random& random_;
    std::deque<ParticleType> types_;  // a deque keeps type() pointers stable
    std::vector<Emitter> emitters_;
    bool frozen_ = false;
};

}  // namespace qv

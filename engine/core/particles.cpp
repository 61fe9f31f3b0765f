/*
 * Moves the particles of named emitters one frame at a time: update() lets advance() age, move and
 * retire the live ones, then emit() works out from each attachment's clock how many are due and
 * has spawn() make them. A retired picture stays hidden in its layer and waits in the emitter's
 * pool, where spawn() looks before it asks the layer for a new one. Particles and attachments know
 * their type by its index in types_, which stays right because types are added at the end or
 * replaced in place, never removed.
 */
#include "engine/core/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/time.h"

namespace qv {

namespace {

// Longer than any game runs; keeps the conversion to ticks in range.
constexpr double kLongestMs = 1e12;
constexpr double kDegrees = std::numbers::pi / 180.0;

bool finite(double v) { return std::isfinite(v); }

// Bad numbers in a type would otherwise spread NaN into the display tree.
void sanitize(ParticleType& t) {
    for (double* v : {&t.width, &t.height, &t.startSpeed, &t.speedVariation, &t.directionVariation,
                      &t.startRotationVariation, &t.rotationChange, &t.startAlpha, &t.fadeInSpeed, &t.fadeOutSpeed,
                      &t.fadeOutDelayMs, &t.startScale, &t.scaleVariation, &t.scaleInSpeed, &t.weight,
                      &t.emissionRadius})
        if (!finite(*v)) *v = 0;
    t.fadeOutDelayMs = std::max(0.0, t.fadeOutDelayMs);
    // Infinity may stay here, unlike in the fields above: no age reaches it, so such a particle
    // never dies of age.
    if (std::isnan(t.lifeTimeMs)) t.lifeTimeMs = 0;
}

// How long the particle has been gaining alpha and scale: until the fade-out begins.
double youngMs(const ParticleType& t, double ageMs) {
    return t.fadeOutSpeed != 0 ? std::min(ageMs, t.fadeOutDelayMs) : ageMs;
}

// With startAlpha 0, fadeInSpeed 2, fadeOutSpeed 1 and a delay of 500 ms, alpha is 0.5 at 250 ms,
// 1 at 500 ms, 0.5 at 1000 ms and 0 from 1500 ms on.
double alphaAt(const ParticleType& t, double ageMs) {
    double a = std::clamp(t.startAlpha + t.fadeInSpeed * youngMs(t, ageMs) / 1000, 0.0, 1.0);
    if (t.fadeOutSpeed != 0 && ageMs > t.fadeOutDelayMs)
        a -= std::abs(t.fadeOutSpeed) * (ageMs - t.fadeOutDelayMs) / 1000;
    return std::clamp(a, 0.0, 1.0);
}

double scaleAt(const ParticleType& t, double baseScale, double ageMs) {
    return std::max(0.0, baseScale + t.scaleInSpeed * youngMs(t, ageMs) / 1000);
}

bool onScreen(const Affine& layerWorld, const Picture& p) {
    static constexpr Box screen{0, 0, kContentWidth, kContentHeight};
    return (layerWorld * p.localTransform()).bounds(p.localBox()).overlaps(screen);
}

void applyLook(Picture& p, const ParticleType& t) {
    p.setPath(t.picture);
    p.width = t.width;
    p.height = t.height;
    p.blend = t.blend;
}

}  // namespace

ParticleSystem::ParticleSystem(Random& random) : random_(random) {}

ParticleSystem::~ParticleSystem() { clear(); }

// ---------------------------------------------------------------- types

std::size_t ParticleSystem::typeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (types_[i].name == name) return i;
    return types_.size();
}

void ParticleSystem::defineType(ParticleType t) {
    sanitize(t);
    const std::size_t i = typeIndex(t.name);
    if (i == types_.size()) {
        types_.push_back(std::move(t));
        return;
    }
    types_[i] = std::move(t);
    // Live particles keep the speed, start rotation and base scale drawn at their birth; life,
    // weight and fades follow the new type from the next advance(). Pooled pictures can wait,
    // since spawn() gives them their look.
    for (Emitter& e : emitters_)
        for (Particle& p : e.live)
            if (p.type == i && p.picture) applyLook(*p.picture, types_[i]);
}

const ParticleType* ParticleSystem::type(std::string_view name) const {
    const std::size_t i = typeIndex(name);
    return i < types_.size() ? &types_[i] : nullptr;
}

bool ParticleSystem::setTypePicture(std::string_view name, std::string picture) {
    const std::size_t i = typeIndex(name);
    if (i == types_.size()) return false;
    types_[i].picture = std::move(picture);
    for (Emitter& e : emitters_)
        for (Particle& p : e.live)
            if (p.type == i && p.picture) p.picture->setPath(types_[i].picture);
    return true;
}

// ---------------------------------------------------------------- emitters

ParticleSystem::Emitter* ParticleSystem::find(std::string_view name) {
    for (Emitter& e : emitters_)
        if (e.name == name) return &e;
    return nullptr;
}

const ParticleSystem::Emitter* ParticleSystem::find(std::string_view name) const {
    for (const Emitter& e : emitters_)
        if (e.name == name) return &e;
    return nullptr;
}

bool ParticleSystem::createEmitter(std::string name, Group& layer, double x, double y, double rotation, bool loop) {
    if (!layer.alive() || !finite(x) || !finite(y) || !finite(rotation)) return false;
    Emitter* e = find(name);
    if (e) {
        // Goes before the reset, which empties the lists the pictures are found through. The reset
        // drops the attachments too, so the caller has to attach again.
        removePictures(*e);
        *e = Emitter{};
    } else {
        e = &emitters_.emplace_back();
    }
    e->name = std::move(name);
    e->layer = Ref<Group>(layer.ref().anchor());
    e->x = x;
    e->y = y;
    e->rotation = rotation;
    e->loop = loop;
    return true;
}

bool ParticleSystem::moveEmitter(std::string_view name, double x, double y) {
    Emitter* e = find(name);
    if (!e || !finite(x) || !finite(y)) return false;
    e->x = x;
    e->y = y;
    return true;
}

bool ParticleSystem::rotateEmitter(std::string_view name, double degrees) {
    Emitter* e = find(name);
    if (!e || !finite(degrees)) return false;
    e->rotation = degrees;
    return true;
}

bool ParticleSystem::attach(std::string_view emitter, std::string_view typeName, double perSecond, double durationMs,
                            double delayMs) {
    Emitter* e = find(emitter);
    const std::size_t t = typeIndex(typeName);
    if (!e || t == types_.size()) return false;
    if (!finite(perSecond) || perSecond < 0) return false;
    // Written as negated tests so that NaN, which fails every ordering comparison, is refused too;
    // an infinite duration passes.
    if (!(delayMs >= 0 && delayMs <= kLongestMs) || !(durationMs > 0)) return false;
    Attachment a;
    a.type = t;
    a.perSecond = perSecond;
    a.delayTicks = msToTicks(delayMs);
    // At least one tick, because activeTicks() divides by delay plus duration in a looping
    // emitter; -1 marks an endless one.
    a.durationTicks = durationMs > kLongestMs ? -1 : std::max<std::int64_t>(1, msToTicks(durationMs));
    e->attachments.push_back(a);
    return true;
}

bool ParticleSystem::detachAll(std::string_view emitter) {
    Emitter* e = find(emitter);
    if (!e) return false;
    e->attachments.clear();
    return true;
}

bool ParticleSystem::start(std::string_view emitter) {
    Emitter* e = find(emitter);
    if (!e) return false;
    e->running = true;
    // Clock and count go back together: with only the clock reset, nothing would be born until it
    // had caught up with the old count.
    for (Attachment& a : e->attachments) {
        a.clockTicks = 0;
        a.emitted = 0;
    }
    return true;
}

bool ParticleSystem::stop(std::string_view emitter) {
    Emitter* e = find(emitter);
    if (!e) return false;
    // emit() is not called while stopped, so the clocks stand still; start() does not resume them
    // but begins again at 0.
    e->running = false;
    return true;
}

// ---------------------------------------------------------------- frames

void ParticleSystem::update() {
    if (frozen_) return;
    for (Emitter& e : emitters_) {
        if (!e.layer) {
            // The layer took the pictures with it.
            e.live.clear();
            e.pool.clear();
            continue;
        }
        // Before emit(), so a newborn is shown at its birth place for one frame instead of being
        // moved at once.
        advance(e);
        if (e.running) emit(e);
    }
}

void ParticleSystem::advance(Emitter& e) {
    const Affine layerWorld = e.layer->worldTransform();
    // The index moves on only past a particle that stays: a removed one is replaced by the last,
    // which has yet to be advanced.
    std::size_t i = 0;
    while (i < e.live.size()) {
        Particle& p = e.live[i];
        if (!p.picture) {
            // Removed by someone else: nothing to hide or reuse.
            p = std::move(e.live.back());
            e.live.pop_back();
            continue;
        }
        const ParticleType& t = types_[p.type];
        p.ageTicks += kTicksPerFrame;
        const double ageMs = ticksToMs(p.ageTicks);
        if (ageMs >= t.lifeTimeMs) {
            retire(e, i);
            continue;
        }
        Picture& pic = *p.picture;
        // The pull is added before the move: from vy -1 with weight 0.25 the steps are -0.75,
        // -0.5, -0.25, 0 and then downward.
        p.vy += t.weight;
        pic.x += p.vx;
        pic.y += p.vy;
        pic.rotation = p.startRotation + t.rotationChange * ageMs / 1000;
        pic.xScale = pic.yScale = scaleAt(t, p.baseScale, ageMs);
        pic.alpha = alphaAt(t, ageMs);
        if (t.killOutsideScreen) {
            if (onScreen(layerWorld, pic)) {
                p.entered = true;
            } else if (p.entered) {
                retire(e, i);
                continue;
            }
        }
        ++i;
    }
}

// Ticks spent emitting so far, with the delays left out. For a delay of 100, a duration of 300 and
// a clock of 950, a loop counts two full cycles (600) and 50 of the third, 650 in all; without a
// loop it stops at 300.
std::int64_t ParticleSystem::activeTicks(const Attachment& a, bool loop) {
    const std::int64_t c = a.clockTicks;
    if (a.durationTicks < 0) return std::max<std::int64_t>(0, c - a.delayTicks);
    if (!loop) return std::clamp<std::int64_t>(c - a.delayTicks, 0, a.durationTicks);
    const std::int64_t cycle = a.delayTicks + a.durationTicks;
    return (c / cycle) * a.durationTicks + std::clamp<std::int64_t>(c % cycle - a.delayTicks, 0, a.durationTicks);
}

void ParticleSystem::emit(Emitter& e) {
    for (std::size_t k = 0; k < e.attachments.size(); ++k) {
        Attachment& a = e.attachments[k];
        a.clockTicks += kTicksPerFrame;
        // Counting from the total active time carries fractions across frames and cycles.
        const double due = a.perSecond * static_cast<double>(activeTicks(a, e.loop)) / (1000.0 * kTicksPerMs);
        // The small addition keeps a total that rounding left just under a whole number from being
        // born a frame late. At 90 per second the totals 1.5, 3, 4.5 and 6 give 1, 2, 1 and 2
        // births.
        const auto target = static_cast<std::int64_t>(std::floor(due + 1e-9));
        const std::size_t type = a.type;
        for (; a.emitted < target; ++a.emitted) spawn(e, type);
    }
}

void ParticleSystem::spawn(Emitter& e, std::size_t typeIdx) {
    const ParticleType& t = types_[typeIdx];
    double x = e.x, y = e.y;
    if (t.emissionShape == 1) {
        const double angle = random_.fraction() * 2 * std::numbers::pi;
        const double radius = t.emissionRadius * std::sqrt(random_.fraction());  // even over the disc's area
        x += radius * std::cos(angle);
        y += radius * std::sin(angle);
    }
    // Drawn even when a variation is 0, so setting one to 0 does not shift the later draws. Each
    // draw keeps its own statement, as the order decides whether a run repeats.
    const double speed = t.startSpeed + random_.fraction() * t.speedVariation;
    const double direction = (e.rotation + (random_.fraction() - 0.5) * t.directionVariation) * kDegrees;
    const double rotation = (t.followEmitterRotation ? e.rotation : 0) + random_.fraction() * t.startRotationVariation;
    const double scale = t.startScale + random_.fraction() * t.scaleVariation;

    Ref<Picture> pic;
    while (!pic && !e.pool.empty()) {
        pic = std::move(e.pool.back());
        e.pool.pop_back();
    }
    if (!pic) pic = e.layer->picture(t.picture, t.width, t.height);

    Picture& p = *pic;
    // A reused picture still carries its last particle's state, perhaps of another type. Whatever
    // advance() or retire() changes on a picture has to be set again here.
    applyLook(p, t);
    p.x = x;
    p.y = y;
    p.rotation = rotation;
    p.xScale = p.yScale = scaleAt(t, scale, 0);
    p.alpha = alphaAt(t, 0);
    p.visible = true;

    Particle& born = e.live.emplace_back();
    born.picture = std::move(pic);
    born.type = typeIdx;
    born.ageTicks = 0;
    // Direction 0 gives (0, -1), which is up, as y grows downward; direction 90 at 120 points per
    // second gives 2 points per frame to the right.
    born.vx = std::sin(direction) * speed / 60;
    born.vy = -std::cos(direction) * speed / 60;
    born.startRotation = rotation;
    born.baseScale = scale;
    born.entered = t.killOutsideScreen && onScreen(e.layer->worldTransform(), p);
}

void ParticleSystem::retire(Emitter& e, std::size_t i) {
    // Needs a picture that is not null. The picture goes to the pool first, since the last
    // particle then takes over slot i; the order of live particles changes.
    Particle& p = e.live[i];
    p.picture->visible = false;
    e.pool.push_back(std::move(p.picture));
    p = std::move(e.live.back());
    e.live.pop_back();
}

// ---------------------------------------------------------------- counts and teardown

std::size_t ParticleSystem::liveParticles(std::string_view emitter) const {
    std::size_t n = 0;
    for (const Emitter& e : emitters_) {
        if (!emitter.empty() && e.name != emitter) continue;
        if (!e.layer) continue;
        for (const Particle& p : e.live)
            if (p.picture) ++n;
    }
    return n;
}

void ParticleSystem::removePictures(Emitter& e) {
    // Refs are null for anything already gone with its layer, so removed groups stay untouched.
    auto drop = [](Ref<Picture>& pic) {
        if (!pic) return;
        pic->visible = false;
        pic->removeSelf();
    };
    for (Particle& p : e.live) drop(p.picture);
    // The pool is emptied too: its pictures are hidden but still in the layer.
    for (Ref<Picture>& pic : e.pool) drop(pic);
    e.live.clear();
    e.pool.clear();
}

void ParticleSystem::clear() {
    for (Emitter& e : emitters_) removePictures(e);
}

}  // namespace qv

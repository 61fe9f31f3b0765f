#include "engine/core/tweens.h"

#include <algorithm>
#include <cmath>

namespace qv {

double ease(Easing e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Easing::Linear: return t;
        case Easing::OutQuad: return t * (2 - t);
    }
    return t;
}

namespace {

// Whether a property read back still holds the value written: a group's size comes back through
// its scale, so allow rounding.
bool stillHolds(double read, double written) {
    return std::abs(read - written) <= 1e-9 * std::max(1.0, std::abs(written));
}

}  // namespace

void TweenRef::cancel() {
    if (Tween* t = ref_.get()) {
        t->done = true;
        t->startTimer.cancel();
        t->endTimer.cancel();
    }
    ref_.reset();
}

TweenRef Tweens::add(DisplayObject& object, TweenParams p, Ticks now) {
    auto t = std::make_unique<Tween>();
    t->object = object.ref();
    t->easing = p.easing;
    t->delta = p.delta;
    t->duration = std::max<Ticks>(msToTicks(p.time), 0);
    t->onComplete = std::move(p.onComplete);
    const std::pair<Prop, const std::optional<double>*> props[] = {
        {Prop::X, &p.x},         {Prop::Y, &p.y},           {Prop::Width, &p.width},
        {Prop::Height, &p.height}, {Prop::XScale, &p.xScale}, {Prop::YScale, &p.yScale},
        {Prop::Rotation, &p.rotation}, {Prop::Alpha, &p.alpha}};
    for (const auto& [prop, value] : props)
        if (value->has_value()) t->channels[t->channelCount++] = {prop, **value};

    Tween& tw = *t;
    TweenRef handle(Ref<Tween>(tw.life.anchor()));
    tweens_.push_back(std::move(t));

    const Ticks delay = std::max<Ticks>(msToTicks(p.delay), 0);
    if (delay == 0) {
        begin(tw, now);
    } else {
        tw.startTimer = timers_.after(kEngineOwned, now, delay, [this, &tw, at = now + delay] { begin(tw, at); });
    }
    return handle;
}

void Tweens::begin(Tween& t, Ticks now) {
    if (t.done) return;
    if (!t.object) {
        t.done = true;  // the object went during the delay
        return;
    }
    DisplayObject& o = *t.object;
    // A newer tween takes over the properties it shares with older ones on the same object. One
    // that ends at this very tick hands over its end value, whichever of the two timers fired first,
    // so a fade-out that starts as a fade-in ends starts from the end of the fade-in. A value the
    // game set since that tween's last frame was meant, and stays.
    for (auto& other : tweens_) {
        if (other.get() == &t || !other->running || other->done || other->object.get() != &o) continue;
        const bool endsNow = other->start + other->duration <= now;
        for (std::uint8_t i = 0; i < other->channelCount; ++i) {
            Tween::Channel& oc = other->channels[i];
            for (std::uint8_t j = 0; j < t.channelCount; ++j) {
                if (oc.prop != t.channels[j].prop || oc.superseded) continue;
                if (endsNow && stillHolds(o.get(oc.prop), oc.written)) o.set(oc.prop, oc.to);
                oc.superseded = true;
            }
        }
    }
    for (std::uint8_t i = 0; i < t.channelCount; ++i) {
        Tween::Channel& c = t.channels[i];
        c.from = o.get(c.prop);
        c.written = c.from;
        c.to = t.delta ? c.from + c.target : c.target;
    }
    t.start = now;
    t.running = true;
    // The end is scheduled when the tween starts, so a delayed tween keeps its full time.
    t.endTimer = timers_.after(kEngineOwned, now, t.duration, [this, &t] { finish(t); });
}

void Tweens::finish(Tween& t) {
    if (t.done) return;
    t.done = true;
    t.running = false;
    DisplayObject* o = t.object.get();
    if (!o) return;  // the object went: the tween ends silently
    for (std::uint8_t i = 0; i < t.channelCount; ++i)
        if (!t.channels[i].superseded) o->set(t.channels[i].prop, t.channels[i].to);
    if (t.onComplete) {
        // Finished tweens are swept on the next frame; the completion may outlive that.
        const std::function<void()> done = std::move(t.onComplete);
        invoke_(done);
    }
}

void Tweens::update(Ticks now) {
    updating_ = true;
    for (auto& tp : tweens_) {
        Tween& t = *tp;
        if (!t.running || t.done) continue;
        DisplayObject* o = t.object.get();
        if (!o) {
            t.done = true;
            t.endTimer.cancel();
            continue;
        }
        const double k = t.duration > 0 ? ease(t.easing, static_cast<double>(now - t.start) / t.duration) : 1.0;
        for (std::uint8_t i = 0; i < t.channelCount; ++i) {
            Tween::Channel& c = t.channels[i];
            if (c.superseded) continue;
            c.written = c.from + (c.to - c.from) * k;
            o->set(c.prop, c.written);
        }
    }
    updating_ = false;
    sweep();
}

void Tweens::sweep() {
    if (updating_) return;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->done; });
}

std::size_t Tweens::live() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done; }));
}

void Tweens::clear() {
    for (auto& t : tweens_) {
        t->done = true;
        t->startTimer.cancel();
        t->endTimer.cancel();
    }
    tweens_.clear();
}

}  // namespace qv

#include "engine/core/tweens.h"

#include <algorithm>

namespace qv {

double ease(Easing e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Easing::Linear: return t;
        case Easing::OutQuad: return t * (2 - t);
    }
    return t;
}

void TweenRef::cancel() {
    if (Tween* t = ref_.get()) {
        t->done = true;
        t->startTimer.cancel();
        t->endTimer.cancel();
    }
    ref_.reset();
}

TweenRef Tweens::add(DisplayObject& object, TweenParams p, Ticks now,
                     std::function<void(const std::function<void()>&)> invoke) {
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
        if (value->has_value()) t->channels.push_back({prop, **value});

    Tween& tw = *t;
    TweenRef handle(Ref<Tween>(tw.life.anchor()));
    tweens_.push_back(std::move(t));

    // The end is scheduled when the tween starts, so a delayed tween keeps its full time.
    auto onStart = [this, &tw, invoke](Ticks at) {
        if (tw.done) return;
        if (!tw.object) {
            tw.done = true;
            return;
        }
        begin(tw, at);
        tw.endTimer = timers_.after(kEngineOwned, at, tw.duration, [this, &tw, invoke] { finish(tw, invoke); });
    };
    const Ticks delay = std::max<Ticks>(msToTicks(p.delay), 0);
    if (delay == 0) {
        onStart(now);
    } else {
        const Ticks startAt = now + delay;
        tw.startTimer = timers_.after(kEngineOwned, now, delay, [onStart, startAt] { onStart(startAt); });
    }
    return handle;
}

void Tweens::begin(Tween& t, Ticks now) {
    DisplayObject& o = *t.object;
    // A newer tween takes over the properties it shares with older ones on the same object.
    for (auto& other : tweens_) {
        if (other.get() == &t || !other->running || other->done || other->object.get() != &o) continue;
        for (auto& oc : other->channels)
            for (const auto& c : t.channels)
                if (oc.prop == c.prop) oc.superseded = true;
    }
    for (auto& c : t.channels) {
        c.from = o.get(c.prop);
        c.to = t.delta ? c.from + c.target : c.target;
    }
    t.start = now;
    t.running = true;
}

void Tweens::finish(Tween& t, const std::function<void(const std::function<void()>&)>& invoke) {
    if (t.done) return;
    t.done = true;
    t.running = false;
    DisplayObject* o = t.object.get();
    if (!o) return;  // the object went: the tween ends silently
    for (const auto& c : t.channels)
        if (!c.superseded) o->set(c.prop, c.to);
    if (t.onComplete) {
        // The tween may be swept while its completion runs; keep the callback alive.
        std::function<void()> done = std::move(t.onComplete);
        invoke(done);
    }
    sweep();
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
        for (const auto& c : t.channels)
            if (!c.superseded) o->set(c.prop, c.from + (c.to - c.from) * k);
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

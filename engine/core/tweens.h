#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"

namespace qv {

enum class Easing : std::uint8_t { Linear, OutQuad };

// Eased progress for t in [0, 1].
double ease(Easing e, double t);

// What a tween does. Properties left empty are not touched.
struct TweenParams {
    double time = 500;   // ms
    double delay = 0;    // ms; the start values are read when it ends
    Easing easing = Easing::Linear;
    bool delta = false;  // targets are offsets from where the object stands at the start
    std::optional<double> x, y, width, height, xScale, yScale, rotation, alpha;
    std::function<void()> onComplete;  // runs at the end, unless cancelled or the object is gone
};

class Tween {
public:
    using RefBase = Tween;
    struct Channel {
        Prop prop = Prop::X;
        double target = 0;  // absolute, or the offset when delta
        double from = 0, to = 0;
        double written = 0;       // the value this tween last gave the property
        bool superseded = false;  // a newer tween drives this property now
    };

    Ref<DisplayObject> object;
    std::array<Channel, kPropCount> channels{};
    std::uint8_t channelCount = 0;
    Easing easing = Easing::Linear;
    bool delta = false;
    Ticks duration = 0;
    Ticks start = 0;
    bool running = false;
    bool done = false;
    std::function<void()> onComplete;
    TimerRef startTimer, endTimer;
    Lifeline<Tween> life{this};
};

// A handle to a tween.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(Ref<Tween> r) : ref_(std::move(r)) {}
    // Stop where it stands, without its completion; harmless when already over.
    void cancel();
    // Whether it is waiting for its delay or running.
    bool active() const { return ref_ && !ref_->done; }
    explicit operator bool() const { return active(); }

private:
    Ref<Tween> ref_;
};

class Timers;

// Every live tween. Starts and ends are timer events, so they keep time order with the
// game's timers; values in between are written once a frame.
class Tweens {
public:
    using Invoke = std::function<void(const std::function<void()>&)>;
    // `invoke` runs a completion as one game callback.
    Tweens(Timers& timers, Invoke invoke) : timers_(timers), invoke_(std::move(invoke)) {}

    TweenRef add(DisplayObject& object, TweenParams p, Ticks now);
    // Write every running tween's value for this frame.
    void update(Ticks now);
    std::size_t live() const;
    void clear();

private:
    void begin(Tween& t, Ticks now);
    void finish(Tween& t);
    void sweep();
    Timers& timers_;
    Invoke invoke_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    bool updating_ = false;
};

}  // namespace qv

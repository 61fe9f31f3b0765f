#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/tweens.h"

namespace qv {

class Dialogs;
class Keyboard;

// The scene engine: one thread, one step. step(ms) moves the clock on, fires due timers and
// tween starts and ends in time order, and once per 1/60 s frame writes the running tweens,
// moves the scene effect on and calls the per-frame listeners. Queued input is dispatched
// first. Everything the game runs is a callback; what a callback asks of the scene manager
// happens when it returns.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Let `ms` of game time pass.
    void step(double ms);
    // Game time in ms since the engine started.
    double now() const { return ticksToMs(now_); }
    Ticks ticks() const { return now_; }
    // Frames run so far.
    std::uint64_t frames() const { return frames_; }
    // The clock's whole seconds, counted from the epoch (0 unless set: virtual runs repeat).
    std::int64_t wholeSeconds() const { return epochSeconds_ + now_ / (1000 * kTicksPerMs); }
    void setEpochSeconds(std::int64_t s) { epochSeconds_ = s; }

    Stage& stage() { return *stage_; }
    Input& input() { return *input_; }
    SceneRegistry& registry() { return registry_; }
    SceneManager& scenes() { return *scenes_; }
    Random& random() { return random_; }
    // The modal alerts drawn in the overlay.
    Dialogs& dialogs() { return *dialogs_; }
    // Which text field has the keyboard focus; typed text goes there.
    Keyboard& keyboard() { return *keyboard_; }
    // Seed the generator from the clock's whole seconds.
    void seedRandomFromClock() { random_.reseed(static_cast<std::uint64_t>(wholeSeconds())); }

    // Run-wide timers (the shell's): they live on whatever scene is showing.
    TimerRef after(double ms, std::function<void()> fn) { return after(kRunWide, ms, std::move(fn)); }
    TimerRef every(double ms, std::function<void()> fn, int times = 0) {
        return every(kRunWide, ms, std::move(fn), times);
    }
    TimerRef after(OwnerId owner, double ms, std::function<void()> fn);
    TimerRef every(OwnerId owner, double ms, std::function<void()> fn, int times = 0);

    // Tween an object's properties; the tween belongs to the object and ends silently with it.
    TweenRef tween(DisplayObject& o, TweenParams p);
    template <class T>
    TweenRef tween(const Ref<T>& o, TweenParams p) {
        return o ? tween(*o, std::move(p)) : TweenRef{};
    }

    // A listener called once per frame for as long as its owner lives.
    FrameRef onFrame(std::function<void()> fn, OwnerId owner = kRunWide);

    // Run one game callback; scene changes it asks for start when the outermost one returns.
    template <class F>
    void invoke(F&& fn) {
        {
            Depth guard(depth_);
            if (depth_ == 1 && outerBegin_) outerBegin_();
            fn();
        }
        if (depth_ == 0) {
            if (outerEnd_) outerEnd_();
            settle();
        }
    }
    // Called as each outermost callback begins and right after it returns (the save record
    // gathers a handler's saves into one write this way).
    void setOuterCallbackHooks(std::function<void()> begin, std::function<void()> end) {
        outerBegin_ = std::move(begin);
        outerEnd_ = std::move(end);
    }
    // True while a callback runs.
    bool inCallback() const { return depth_ > 0; }
    // Drop everything an owner made (timers, frame listeners).
    void releaseOwner(OwnerId owner);
    // Carry out what waits (scene changes, removed objects) if no callback runs.
    void settle();

    std::size_t liveTimers() const { return timers_.live(); }
    std::size_t liveTweens() const { return tweens_.live(); }

private:
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
    };
    void runFrame();

    Ticks now_ = 0;
    Ticks nextFrame_ = kTicksPerFrame;
    std::uint64_t frames_ = 0;
    std::int64_t epochSeconds_ = 0;
    int depth_ = 0;
    std::function<void()> outerBegin_, outerEnd_;
    bool settling_ = false;
    // Runs a stored callback through invoke(); handed to the timers, tweens and input.
    std::function<void(const std::function<void()>&)> invoker_ = [this](const std::function<void()>& fn) {
        invoke(fn);
    };

    std::unique_ptr<Stage> stage_;
    Timers timers_;
    Tweens tweens_{timers_, invoker_};
    std::vector<std::unique_ptr<FrameListener>> frameListeners_;
    Random random_;
    SceneRegistry registry_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Keyboard> keyboard_;  // made first: its fields lie below the alerts
    std::unique_ptr<Dialogs> dialogs_;
};

}  // namespace qv

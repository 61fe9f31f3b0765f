#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/time.h"

namespace qv {

// Who a timer belongs to: the run (the shell), the engine itself, or one scene.
using OwnerId = std::uint32_t;
inline constexpr OwnerId kRunWide = 0;
inline constexpr OwnerId kEngineOwned = 1;

class Timer {
public:
    using RefBase = Timer;
    Timer(OwnerId who, Ticks at, Ticks every, int times, std::function<void()> callback)
        : owner(who), due(at), period(every), remaining(times), fn(std::move(callback)) {}

    OwnerId owner;
    Ticks due;
    Ticks period;   // 0 for a one-shot timer
    int remaining;  // fires left; 0 repeats without end
    std::function<void()> fn;
    std::uint64_t seq = 0;
    bool cancelled = false;
    Lifeline<Timer> life{this};
};

// A handle to a timer; empty, fired or cancelled timers are simply not pending.
class TimerRef {
public:
    TimerRef() = default;
    explicit TimerRef(Ref<Timer> r) : ref_(std::move(r)) {}
    // Stop the timer; harmless when it is empty, fired or already cancelled.
    void cancel();
    // Whether it will still fire.
    bool pending() const { return ref_ && !ref_->cancelled; }
    explicit operator bool() const { return pending(); }

private:
    Ref<Timer> ref_;
};

// A per-frame listener.
class FrameListener {
public:
    using RefBase = FrameListener;
    FrameListener(OwnerId who, std::function<void()> callback) : owner(who), fn(std::move(callback)) {}
    OwnerId owner;
    std::function<void()> fn;
    bool removed = false;
    Lifeline<FrameListener> life{this};
};

// A handle to a per-frame listener.
class FrameRef {
public:
    FrameRef() = default;
    explicit FrameRef(Ref<FrameListener> r) : ref_(std::move(r)) {}
    void remove();
    bool active() const { return ref_ && !ref_->removed; }

private:
    Ref<FrameListener> ref_;
};

// Due timers in time order; of those due at the same tick, the one made first fires first.
class Timers {
public:
    // Fire once after `delay` ticks.
    TimerRef after(OwnerId owner, Ticks now, Ticks delay, std::function<void()> fn);
    // Fire every `period` ticks, `times` times (0: until cancelled).
    TimerRef every(OwnerId owner, Ticks now, Ticks period, std::function<void()> fn, int times = 0);
    // Cancel every timer of an owner, the one now firing included.
    void cancelOwner(OwnerId owner);
    // Cancel everything.
    void clear();

    // Tick of the next live timer, or `none` when there is none.
    Ticks nextDue(Ticks none);
    // Take the next timer due at `now` or earlier and run it through `invoke`; false if none.
    bool fireNext(Ticks now, const std::function<void(const std::function<void()>&)>& invoke);
    std::size_t live() const;

private:
    struct Entry {
        Ticks due;
        std::uint64_t seq;
        std::unique_ptr<Timer> timer;
    };
    void push(std::unique_ptr<Timer> t, bool keepPlace = false);
    void dropCancelledTop();
    void compact();
    std::vector<Entry> heap_;
    std::size_t compactAt_ = 64;
    Timer* firing_ = nullptr;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace qv

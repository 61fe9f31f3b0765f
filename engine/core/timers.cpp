/*
 * Keeps pending timers in a binary heap whose entries own the Timer and carry a copy of its due
 * tick and sequence number for ordering. Cancelling, through a handle or by owner, only sets a
 * flag, and flagged entries are discarded when they reach the top or when compact runs. fireNext
 * takes one timer out, runs it and pushes a repeating one back, so a callback may add or cancel
 * timers meanwhile.
 */
#include "engine/core/timers.h"

#include <algorithm>

namespace qv {

namespace {
// Orders the heap so the earliest (due, seq) is on top.
constexpr auto later = [](const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; };
}  // namespace

void FrameRef::remove() {
    if (FrameListener* l = ref_.get()) l->removed = true;
    ref_.reset();
}

void TimerRef::cancel() {
    if (Timer* t = ref_.get()) t->cancelled = true;
    ref_.reset();
}

void Timers::compact() {
    std::erase_if(heap_, [](const Entry& e) { return e.timer->cancelled; });
    // Erasing from the middle breaks the heap order, so it is rebuilt before the next push or pop.
    std::make_heap(heap_.begin(), heap_.end(), later);
}

void Timers::push(std::unique_ptr<Timer> t, bool keepPlace) {
    // Cancelled timers wait in the heap until they come due; drop them whenever it doubles.
    if (heap_.size() >= compactAt_) {
        compact();
        // With 100 entries left the next sweep waits for 200; with 10 left it waits for 64.
        compactAt_ = std::max<std::size_t>(64, 2 * heap_.size());
    }
    // A repeating timer keeps its first number, so at a shared tick it still fires before timers
    // made after it.
    if (!keepPlace) t->seq = nextSeq_++;
    Entry e{t->due, t->seq, std::move(t)};
    heap_.push_back(std::move(e));
    std::push_heap(heap_.begin(), heap_.end(), later);
}

TimerRef Timers::after(OwnerId owner, Ticks now, Ticks delay, std::function<void()> fn) {
    auto t = std::make_unique<Timer>(owner, now + std::max<Ticks>(delay, 0), 0, 1, std::move(fn));
    TimerRef ref(Ref<Timer>(t->life.anchor()));
    push(std::move(t));
    return ref;
}

TimerRef Timers::every(OwnerId owner, Ticks now, Ticks period, std::function<void()> fn, int times) {
    // A period of 0 would make fireNext treat the timer as one-shot.
    period = std::max<Ticks>(period, 1);
    auto t = std::make_unique<Timer>(owner, now + period, period, std::max(times, 0), std::move(fn));
    TimerRef ref(Ref<Timer>(t->life.anchor()));
    push(std::move(t));
    return ref;
}

void Timers::cancelOwner(OwnerId owner) {
    for (Entry& e : heap_)
        if (e.timer->owner == owner) e.timer->cancelled = true;
    // The running timer is out of the heap, so the loop above misses it.
    if (firing_ && firing_->owner == owner) firing_->cancelled = true;
}

void Timers::clear() {
    for (Entry& e : heap_) e.timer->cancelled = true;
    if (firing_) firing_->cancelled = true;
    heap_.clear();
}

void Timers::dropCancelledTop() {
    while (!heap_.empty() && heap_.front().timer->cancelled) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        heap_.pop_back();
    }
}

Ticks Timers::nextDue(Ticks none) {
    dropCancelledTop();
    return heap_.empty() ? none : heap_.front().due;
}

bool Timers::fireNext(Ticks now, const std::function<void(const std::function<void()>&)>& invoke) {
    dropCancelledTop();
    if (heap_.empty() || heap_.front().due > now) return false;
    std::pop_heap(heap_.begin(), heap_.end(), later);
    std::unique_ptr<Timer> t = std::move(heap_.back().timer);
    heap_.pop_back();

    // With times = 3, remaining goes 3, 2, 1 and the third firing is the last; 0 never matches and
    // repeats on.
    const bool last = t->period == 0 || t->remaining == 1;
    if (last) t->life.cut();  // handles stop reporting it pending while it runs
    firing_ = t.get();
    invoke(t->fn);
    firing_ = nullptr;
    if (!last && !t->cancelled) {
        if (t->remaining > 1) --t->remaining;
        // Counted from the due tick, not from now: period 100, due at 100 but fired at 130, comes
        // next at 200.
        t->due += t->period;
        push(std::move(t), true);
    }
    return true;
}

std::size_t Timers::live() const {
    return static_cast<std::size_t>(
        std::count_if(heap_.begin(), heap_.end(), [](const Entry& e) { return !e.timer->cancelled; }));
}

}  // namespace qv

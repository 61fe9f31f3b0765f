/*
 * Runs the game on one clock. A step first hands out queued input, then jumps now_ from one due
 * moment to the next, firing a timer or running a frame, until the target time is reached.
 * Callbacks go through invoke, which counts nesting; scene changes and the freeing of removed
 * objects wait in settle until the outermost one returns.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <limits>

#include "engine/core/dialogs.h"
#include "engine/core/log.h"
#include "engine/core/text_field.h"

namespace qv {

Engine::Engine() : stage_(std::make_unique<Stage>()) {
    input_ = std::make_unique<Input>(*stage_);
    // The scene layer is made first, so every later layer lies above the scenes.
    Ref<Group> layer = stage_->group();
    layer->name = "scenes";
    scenes_ = std::make_unique<SceneManager>(*this, *layer, registry_);
    input_->setGate([this](const DisplayObject& o) {
        return !(scenes_->changing() && o.isInside(&scenes_->layer()));
    });
    input_->setStaleGate([this](const DisplayObject& o) { return !o.isInside(&scenes_->layer()); });
    input_->setChangeProbe([this] { return scenes_->requests(); });
    keyboard_ = std::make_unique<Keyboard>(*stage_);
    dialogs_ = std::make_unique<Dialogs>(*this);
}

// Members are destroyed in reverse order, which would take dialogs_ and keyboard_ before scenes_,
// hence the explicit reset.
Engine::~Engine() {
    // Scenes go first: their members may hold handles into everything else.
    scenes_.reset();
    tweens_.clear();
    timers_.clear();
}

void Engine::settle() {
    // An invoke made while a scene starts ends in settle again; settling_ makes that a no-op, and
    // the loop below picks up what it asked for.
    if (depth_ > 0 || settling_) return;
    settling_ = true;
    while (scenes_->startPending()) {
    }
    scenes_->sweep();  // before their views, which scene destructors may still touch
    stage_->sweep();
    settling_ = false;
}

TimerRef Engine::after(OwnerId owner, double ms, std::function<void()> fn) {
    return timers_.after(owner, now_, msToTicks(ms), std::move(fn));
}

TimerRef Engine::every(OwnerId owner, double ms, std::function<void()> fn, int times) {
    return timers_.every(owner, now_, msToTicks(ms), std::move(fn), times);
}

TweenRef Engine::tween(DisplayObject& o, TweenParams p) {
    if (!o.alive()) return {};
    return tweens_.add(o, std::move(p), now_);
}

FrameRef Engine::onFrame(std::function<void()> fn, OwnerId owner) {
    auto l = std::make_unique<FrameListener>(owner, std::move(fn));
    FrameRef ref(Ref<FrameListener>(l->life.anchor()));
    frameListeners_.push_back(std::move(l));
    return ref;
}

void Engine::releaseOwner(OwnerId owner) {
    timers_.cancelOwner(owner);
    for (auto& l : frameListeners_)
        if (l->owner == owner) l->removed = true;
}

void Engine::runFrame() {
    ++frames_;
    invoke([this] {
        tweens_.update(now_);
        scenes_->frame(now_);
    });
    // Listeners added during this frame wait for the next one; removed ones are freed after it.
    const std::size_t count = frameListeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A callback may grow the vector, but the listener itself is on the heap, so l stays
        // valid.
        FrameListener* l = frameListeners_[i].get();
        if (!l->removed) invoke(l->fn);
    }
    std::erase_if(frameListeners_, [](const auto& l) { return l->removed; });
}

void Engine::step(double ms) {
    if (depth_ > 0) {
        console("Engine::step refused: called from inside a game callback");
        return;
    }
    while (input_->dispatchNext(invoker_)) {
    }
    const Ticks target = now_ + std::max<Ticks>(msToTicks(ms), 0);
    constexpr Ticks never = std::numeric_limits<Ticks>::max();
    for (;;) {
        const Ticks timerAt = timers_.nextDue(never);
        const Ticks at = std::min(timerAt, nextFrame_);
        if (at > target) break;
        now_ = at;
        // On a tie the timer goes first, so the frame sees its effects. From the start, step(40)
        // runs frames at about 16.7 and 33.3 ms; the next falls 10 ms into the following step.
        if (timerAt <= nextFrame_) {
            timers_.fireNext(now_, invoker_);
        } else {
            runFrame();
            nextFrame_ += kTicksPerFrame;
        }
    }
    now_ = target;
    settle();
}

}  // namespace qv

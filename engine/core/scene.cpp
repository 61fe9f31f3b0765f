/*
 * Carries scenes through their life by name: a request to change is stored, started once no other
 * change is under way, and taken through exit, load, effect and enter. change() fills pending_,
 * startPending() hands it to begin(), frame() moves the two views while the effect runs, and a
 * timer calls finish(). Hooks may ask for changes or remove scenes, even their own, so begin() and
 * load() look entries up again after a hook has run. Removed scenes wait in removed_ until sweep()
 * frees them.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace qv {

namespace {

// What a scene's constructor learns of itself; set by the manager around the factory call.
struct Birth {
    Engine* engine;
    const std::string* name;
    OwnerId owner;
    Ref<Group> view;
};
// Null except while load() runs a factory, which is how the constructor tells a scene that is made
// elsewhere.
Birth* birth = nullptr;

// Scales by s and shifts so that the middle stays put: x + s * width / 2 comes to width / 2 for
// any s. At s = 0.5 the view moves right by a quarter of the width.
void centreScale(Group& g, double s) {
    g.xScale = g.yScale = s;
    g.x = kContentWidth / 2 * (1 - s);
    g.y = kContentHeight / 2 * (1 - s);
}

}  // namespace

// ---------------------------------------------------------------- Scene

Scene::Scene() {
    if (!birth) {
        std::fputs("a Scene is made only by the scene manager\n", stderr);
        std::abort();
    }
    engine_ = birth->engine;
    // Copied, since the Birth lives only on the stack of load().
    name_ = *birth->name;
    owner_ = birth->owner;
    view_ = birth->view.get();
}

Scene::~Scene() = default;

TimerRef Scene::after(double ms, std::function<void()> fn) {
    return gone_ ? TimerRef{} : engine_->after(owner_, ms, std::move(fn));
}

TimerRef Scene::every(double ms, std::function<void()> fn, int times) {
    return gone_ ? TimerRef{} : engine_->every(owner_, ms, std::move(fn), times);
}

FrameRef Scene::onFrame(std::function<void()> fn) {
    return gone_ ? FrameRef{} : engine_->onFrame(std::move(fn), owner_);
}

// ---------------------------------------------------------------- SceneRegistry

std::unique_ptr<Scene> SceneRegistry::make(const std::string& name) const {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : it->second();
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, make] : table_) out.push_back(name);
    return out;
}

// ---------------------------------------------------------------- SceneManager

SceneManager::SceneManager(Engine& engine, Group& layer, SceneRegistry& registry)
    : engine_(engine), layer_(layer), registry_(registry) {}

SceneManager::~SceneManager() = default;

SceneManager::Loaded* SceneManager::find(const std::string& name) const {
    for (const auto& l : loaded_)
        if (l->name == name) return l.get();
    return nullptr;
}

Scene* SceneManager::scene(const std::string& name) const {
    Loaded* l = find(name);
    return l ? l->scene.get() : nullptr;
}

std::vector<std::string> SceneManager::loaded() const {
    std::vector<std::string> out;
    for (const auto& l : loaded_) out.push_back(l->name);
    return out;
}

bool SceneManager::change(const std::string& name, Effect effect, double ms) {
    if (name.empty() || !registry_.has(name)) {
        console("scene change refused: no scene named \"" + printable(name) + "\"");
        return false;
    }
    ++requests_;
    // A newer request overwrites one still waiting. A negative time becomes 0, which begin()
    // treats as no effect.
    pending_ = Request{name, effect, std::max<Ticks>(msToTicks(ms), 0)};
    engine_.settle();  // starts at once unless a callback runs or a change is under way
    return true;
}

bool SceneManager::preload(const std::string& name) {
    if (name.empty() || !registry_.has(name)) {
        console("scene preload refused: no scene named \"" + printable(name) + "\"");
        return false;
    }
    if (!find(name)) load(name, true);
    return true;
}

SceneManager::Loaded* SceneManager::findOwner(OwnerId owner) const {
    for (const auto& l : loaded_)
        if (l->owner == owner) return l.get();
    return nullptr;
}

void SceneManager::load(const std::string& name, bool hidden) {
    auto entry = std::make_unique<Loaded>();
    entry->name = name;
    entry->owner = nextOwner_++;
    entry->view = layer_.group();
    entry->view->name = name;
    entry->view->screen = true;
    entry->view->visible = !hidden;
    // Read before entry is moved into loaded_. The Loaded itself keeps its heap address when the
    // vector grows, so the name pointer in the Birth stays good.
    const OwnerId owner = entry->owner;
    Birth b{&engine_, &entry->name, owner, entry->view};
    loaded_.push_back(std::move(entry));

    // One callback, so nothing waiting starts between the load step and create.
    engine_.invoke([&] {
        // A constructor may itself load another scene, so the outer Birth is put back afterwards,
        // not null.
        Birth* outer = std::exchange(birth, &b);
        std::unique_ptr<Scene> made = registry_.make(name);
        birth = outer;
        // Looked up by owner and not by name: the load step may have removed this entry and loaded
        // the same name anew, and that entry has a different owner number.
        Loaded* still = findOwner(owner);  // the load step may have removed this very entry
        if (!still) {
            // remove() ran before the scene was stored and could not mark it, so it is marked here
            // and waits in removed_ like the others.
            if (made) made->gone_ = true;
            removed_.push_back(std::move(made));
            return;
        }
        still->scene = std::move(made);
        if (still->scene && still->view) still->scene->create(*still->view);
    });
}

void SceneManager::remove(const std::string& name) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& l) { return l->name == name; });
    if (it == loaded_.end()) return;
    // Taken out of loaded_ and current_ before destroy() runs, so a destroy hook that removes its
    // own name finds nothing and returns.
    std::unique_ptr<Loaded> entry = std::move(*it);
    loaded_.erase(it);
    // The name may be a reference to current_ itself, so it is not read after this.
    if (name == current_) current_.clear();
    if (entry->scene) {
        engine_.invoke([&] { entry->scene->destroy(); });
        entry->scene->gone_ = true;
    }
    // Comes after destroy(), so that timers made in that hook are dropped too.
    engine_.releaseOwner(entry->owner);
    if (Group* v = entry->view.get()) v->removeSelf();
    // Freed once no callback runs: the scene may be removing itself from its own handler.
    removed_.push_back(std::move(entry->scene));
    engine_.settle();  // freed at once unless a callback runs
}

void SceneManager::removeAllButCurrent() {
    // Names are collected first, since remove() and the hooks it runs change loaded_. A name
    // already gone when its turn comes is passed over.
    std::vector<std::string> others;
    for (const auto& l : loaded_)
        if (l->name != current_) others.push_back(l->name);
    for (const std::string& n : others) remove(n);
}

bool SceneManager::startPending() {
    if (changing_ || !pending_) return false;
    // Copied and cleared before begin(), whose hooks may store the next request in pending_.
    const Request r = *pending_;
    pending_.reset();
    begin(r);
    return true;
}

void SceneManager::begin(const Request& r) {
    if (r.name == current_ && find(r.name)) {
        console("scene change ignored: \"" + printable(r.name) + "\" is showing already");
        return;
    }
    // Set before the exit hook, so that a change asked for there or in create waits until finish()
    // has run.
    changing_ = true;
    const std::string fromName = current_;  // the exit hook may remove the scene it runs in
    if (Loaded* from = find(fromName); from && from->scene && from->view)
        engine_.invoke([&] { from->scene->exit(*from->view); });

    // Looked up only now, as the exit hook may have preloaded or removed the target.
    Loaded* to = find(r.name);
    previous_ = fromName;
    current_ = r.name;  // from here on, removing the new scene empties current()
    if (to) {
        to->view->visible = true;  // preloaded, or still there
        to->view->toFront();
    } else {
        load(r.name, false);
    }

    // Both are looked up again because the load step or create may have removed either scene; the
    // effect then runs with an empty handle on that side.
    Loaded* fromNow = find(previous_);
    Loaded* toNow = find(current_);
    Transition t{fromNow ? fromNow->view : Ref<Group>(), toNow ? toNow->view : Ref<Group>(), r.effect,
                 engine_.ticks(), r.duration, {}};
    if (r.effect == Effect::None || r.duration == 0) {
        transition_ = std::move(t);
        finish();
        return;
    }
    // Puts the views at their starting places at once, so the new one is not drawn at rest before
    // the first frame of the effect.
    apply(t, 0);
    // Owned by the engine and not by a scene: removing either scene must not cancel the call that
    // ends the change.
    t.end = engine_.after(kEngineOwned, ticksToMs(r.duration), [this] { finish(); });
    transition_ = std::move(t);
}

void SceneManager::finish() {
    if (transition_) {
        if (Group* from = transition_->from.get()) {
            // A slide leaves the old view a full width away and a fade leaves it at alpha 0, so it
            // is put back to rest for a later change that shows it again.
            resetView(*from);
            from->visible = false;  // the old scene stays hidden until it is removed
        }
        if (Group* to = transition_->to.get()) resetView(*to);
        transition_->end.cancel();
        transition_.reset();
    }
    // The effect is cleared before enter runs and changing_ only after it, so a change asked for
    // in enter waits its turn.
    if (Loaded* to = find(current_); to && to->scene && to->view) engine_.invoke([&] { to->scene->enter(*to->view); });
    changing_ = false;
}

void SceneManager::frame(Ticks now) {
    if (!transition_ || transition_->duration <= 0) return;
    // The share of the effect that is done: 30 ticks into 120 gives 0.25. The clamp covers a frame
    // that comes past the end but before the timer.
    const double k = std::clamp(static_cast<double>(now - transition_->start) / transition_->duration, 0.0, 1.0);
    apply(*transition_, k);
}

void SceneManager::resetView(Group& v) {
    v.x = v.y = 0;
    v.xScale = v.yScale = 1;
    v.rotation = 0;
    v.alpha = 1;
}

// Places the views from k alone, not from where they were, so skipped frames add up to no error.
// Either view may be gone by now.
void SceneManager::apply(const Transition& t, double k) {
    Group* from = t.from.get();
    Group* to = t.to.get();
    const double w = kContentWidth, h = kContentHeight;
    switch (t.effect) {
        case Effect::None: break;
        case Effect::CrossFade:
            if (from) from->alpha = 1 - k;
            if (to) to->alpha = k;
            break;
        case Effect::SlideLeft:
            // The views stay one width apart: at k = 0.25 the old one is at -w / 4 and the new one
            // at 3w / 4.
            if (from) from->x = -w * k;
            if (to) to->x = w * (1 - k);
            break;
        case Effect::SlideRight:
            if (from) from->x = w * k;
            if (to) to->x = -w * (1 - k);
            break;
        case Effect::SlideUp:
            if (from) from->y = -h * k;
            if (to) to->y = h * (1 - k);
            break;
        case Effect::SlideDown:
            if (from) from->y = h * k;
            if (to) to->y = -h * (1 - k);
            break;
        case Effect::FromTop:
            if (to) to->y = -h * (1 - k);
            break;
        case Effect::FromBottom:
            if (to) to->y = h * (1 - k);
            break;
        case Effect::FromRight:
            if (to) to->x = w * (1 - k);
            break;
        case Effect::ZoomOutInFade:
            // At k = 0.25 the old view has half size and half alpha. At 0.5 it is gone and the new
            // one starts from size 0, reaching half at 0.75.
            if (k < 0.5) {
                const double s = 1 - 2 * k;
                if (from) {
                    centreScale(*from, s);
                    from->alpha = s;
                }
                if (to) to->alpha = 0;
            } else {
                const double s = 2 * k - 1;
                if (from) from->alpha = 0;
                if (to) {
                    centreScale(*to, s);
                    to->alpha = s;
                }
            }
            break;
    }
}

}  // namespace qv

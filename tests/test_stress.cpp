// Fixed-seed random storms over scene, object, timer, tween and input lifetimes, plus the
// smallest cases they led to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

using qv::Effect;

// The only names storm() registers. World::name() also gives an empty name and "Nowhere", so
// asking for a scene that cannot be built gets exercised too.
const std::array<std::string, 5> kNames{"A", "B", "C", "D", "E"};

// Bounds that only a leak of timers or tweens would pass.
constexpr std::size_t kMaxLiveTimers = 400;
// Five loaded scenes that keep up to kKeep = 8 tween handles each come to about 40, so 200 leaves
// wide room and only steady growth reaches it.
constexpr std::size_t kMaxLiveTweens = 200;
// Handles one scene keeps before it cancels its oldest.
constexpr std::size_t kKeep = 8;

// Where a scene callback came from.
enum class Ctx { Load, Hook, Destroy, Touch, Tap, Timer, Frame, TweenEnd };

// The flag is shared with the callback's closure, so a callback can still tell it was cancelled
// after this entry has left the record. Tween and frame entries work the same way.
struct TimerEntry {
    qv::TimerRef ref;
    std::shared_ptr<bool> cancelled;
};
struct TweenEntry {
    qv::TweenRef ref;
    std::shared_ptr<bool> cancelled;
};
struct FrameEntry {
    qv::FrameRef ref;
    std::shared_ptr<bool> removed;
};

// What outlives a scene object: its sentinels and the handles it made.
struct Record {
    std::string name;
    // Holds the address of the qv::Scene base, the same type SceneManager::scene() returns, so the
    // two can be compared.
    const void* self = nullptr;  // identity only, never dereferenced
    bool alive = true;           // false once the scene object is freed
    bool loading = true;         // until its create returns
    bool created = false;
    bool destroyed = false;  // its destroy hook ran
    // Set when destroy runs before create has returned. checkAfterStep then accepts a current()
    // that names a scene no longer loaded.
    bool removedWhileLoading = false;
    // Goes null once the view is gone, and anyGroup passes that null on, so late callbacks of a
    // removed scene make no objects.
    qv::Ref<qv::Group> view;
    std::vector<qv::Ref<qv::DisplayObject>> objects;
    // Kept here rather than in the scene, so checkAfterStep can ask about timers and frame
    // listeners after the scene object is freed.
    std::vector<TimerEntry> timers;
    std::vector<TweenEntry> tweens;
    std::vector<FrameEntry> frames;
};

// Added up over all storms of one test. The max fields are peaks seen right after a step, not at
// every moment within it.
struct Totals {
    long ops = 0, steps = 0, callbacks = 0, scenes = 0, changes = 0;
    double gameMs = 0;
    std::uint64_t frames = 0;
    std::size_t maxLoaded = 0, maxTimers = 0, maxTweens = 0;
    std::map<std::string, long> byKind;  // callbacks by kind
};

// State shared by the driver and every scene of one run.
struct World {
    explicit World(std::uint64_t s) : rng(s), seed(s) {}

    qv::Random rng;
    qv::Engine* engine = nullptr;
    std::vector<std::shared_ptr<Record>> records;  // scenes made that may still change
    // Holds on to a record after checkAfterStep has dropped it from records, which the check on a
    // missing current scene needs.
    std::map<std::string, std::shared_ptr<Record>> latest;  // the last scene made of each name
    long made = 0;
    std::map<std::string, std::pair<int, std::string>> faults;  // what -> count, first place
    std::uint64_t seed;
    int op = -1;             // the driver operation now running
    std::string phase;       // or where the run is, outside the operations
    // Counts act() calls nested across all scenes, since an operation in one scene can build or
    // remove another whose hooks act in turn.
    int depth = 0;
    int loadSteps = 0;  // scene constructors now running
    int budget = 0;  // scene operations left for this driver operation
    bool tearingDown = false;
    // Never goes back to false within a run: after the first removal that empties current(), an
    // empty current() is accepted until the end.
    bool currentCleared = false;  // a removal emptied current()
    // Off: SceneManager::load writes freed memory when a load step removes its own scene.
    bool removalInLoadStep = false;
    std::vector<qv::TimerRef> shellTimers;
    long callbacks = 0;
    std::map<std::string, long> byKind;

    // Gives 0 to n - 1, so n must be at least 1. Callers test for an empty list first.
    int pick(int n) { return rng.range(0, n - 1); }
    // Passes when a draw from 0 to 99 is below percent: chance(25) passes on 0 to 24.
    bool chance(int percent) { return rng.range(0, 99) < percent; }

    // Out of 100 draws, 0 and 1 give the empty name, 2 and 3 the unregistered one, and the other
    // 96 share the five real names.
    std::string name() {
        const int r = rng.range(0, 99);
        if (r < 2) return "";
        if (r < 4) return "Nowhere";
        return kNames[static_cast<std::size_t>(pick(static_cast<int>(kNames.size())))];
    }
    // Ask for a change to a random name with a random effect (draws in a fixed order).
    void change() {
        // Each draw gets its own statement because C++ leaves the evaluation order of function
        // arguments open. Drawn inside the call, the same seed could give different storms with
        // different compilers.
        const std::string n = name();
        const auto effect = static_cast<Effect>(rng.range(0, 9));
        const double ms = chance(25) ? 0 : rng.range(1, 400);
        engine->scenes().change(n, effect, ms);
    }

    // After any removal: whether it emptied current().
    void removed() {
        if (engine->scenes().current().empty()) currentCleared = true;
    }
    void fault(const std::string& what) {
        // A new key starts at count 0, so only the first sighting stores its place. Later ones
        // just raise the count, which keeps a repeated fault to one line in the test output.
        auto& f = faults[what];
        if (f.first++ == 0)
            f.second = "seed " + std::to_string(seed) + " " + (op >= 0 ? "op " + std::to_string(op) : phase);
    }
    // Whether a callback of this scene may go on; notes a fault when it should not have run.
    bool admit(const Record& r, const char* kind) {
        // Counted before the tests, so refused callbacks show in the totals as well. Teardown is
        // tested first: from then on every callback is a fault, even a destroy hook.
        ++callbacks;
        ++byKind[kind];
        if (tearingDown) {
            fault(std::string(kind) + " ran during engine teardown");
            return false;
        }
        if (!r.alive) {
            fault(std::string(kind) + " ran on a freed scene");
            return false;
        }
        if (r.destroyed) {
            fault(std::string(kind) + " ran on a removed scene");
            return false;
        }
        return true;
    }
    // Called with the handler's own Ref, which goes null when its object is removed. The early
    // return keeps the later tests from using that null.
    void checkInput(const qv::Ref<qv::DisplayObject>& me, bool shownOnly) {
        if (!me) {
            fault("a removed object took input");
            return;
        }
        if (engine->scenes().changing()) fault("a scene took input during a change");
        // Asks the parent, not the object, so what is tested is whether the groups around it are
        // shown. An object with no parent is skipped.
        if (shownOnly && me->parent() && !me->parent()->shownInTree()) fault("a hidden object took input");
    }
};

template <class T>
void prune(std::vector<qv::Ref<T>>& v) {
    // A Ref tests false once its object is gone, so this leaves the live ones in their old order,
    // oldest first.
    std::erase_if(v, [](const qv::Ref<T>& r) { return !r; });
}

class StressScene : public qv::Scene {
public:
    explicit StressScene(World& w) : w_(w), rec_(std::make_shared<Record>()) {
        rec_->name = name();
        // The cast comes before the address is stored, because a base part need not sit at the
        // same address as the whole object.
        rec_->self = static_cast<const qv::Scene*>(this);
        rec_->view = qv::Ref<qv::Group>(view().ref().anchor());
        w_.records.push_back(rec_);
        // A rebuilt scene replaces the record of the earlier build with the same name here, while
        // records keeps both until the old one is spent.
        w_.latest[rec_->name] = rec_;
        ++w_.made;
        // A count and not a flag: a load step may preload another scene, whose constructor then
        // runs inside this one. Back in the outer constructor the count is still 1, so removals
        // stay held off.
        ++w_.loadSteps;
        if (w_.admit(*rec_, "load step")) act(Ctx::Load);
        --w_.loadSteps;
    }
    // The record outlives the scene through World and the closures, so they can read this flag
    // without touching the freed object.
    ~StressScene() override { rec_->alive = false; }

    void create(qv::Group&) override {
        if (!w_.admit(*rec_, "create")) return;
        if (rec_->created) w_.fault("create ran twice");
        rec_->created = true;
        // The count is drawn once, in the loop's start, so this asks for 1 to 4 objects.
        // makeObject may add none if the view is gone.
        for (int i = w_.rng.range(1, 4); i > 0; --i) makeObject();
        act(Ctx::Hook);
        // Cleared only after act(), so a scene that removes itself from its own create still
        // counts as removed while loading.
        rec_->loading = false;
    }
    void enter(qv::Group&) override {
        if (!w_.admit(*rec_, "enter")) return;
        if (!rec_->created) w_.fault("enter ran before create");
        act(Ctx::Hook);
    }
    void exit(qv::Group&) override {
        if (!w_.admit(*rec_, "exit")) return;
        if (!rec_->created) w_.fault("exit ran before create");
        act(Ctx::Hook);
    }
    void destroy() override {
        if (!w_.admit(*rec_, "destroy")) return;
        // Set after admit() has passed this call, so the hook itself is accepted while a second
        // destroy, or any later callback, is noted as running on a removed scene.
        rec_->destroyed = true;
        if (rec_->loading) rec_->removedWhileLoading = true;
        w_.removed();
        // A scene already marked destroyed still makes timers, tweens and listeners here.
        // checkAfterStep expects its timers and listeners to be spent after the next step.
        act(Ctx::Destroy);
    }

private:
    // A few random operations, as game code would do them from this callback.
    void act(Ctx ctx, const qv::Touch* touch = nullptr) {
        // Two limits keep a storm finite: at most six nested act() calls, and 300 operations per
        // driver operation shared by all the scenes it reaches.
        if (w_.depth >= 6 || w_.budget <= 0) return;
        ++w_.depth;
        // Frame listeners get here on only 3% of their runs, so they do at least one operation.
        // Other callbacks may do none.
        const int n = w_.rng.range(ctx == Ctx::Frame ? 1 : 0, 3);
        // The budget is tested on each round because a nested act() inside one() may have used up
        // the rest.
        for (int i = 0; i < n && w_.budget > 0; ++i) {
            --w_.budget;
            one(touch);
        }
        --w_.depth;
    }

    void one(const qv::Touch* touch) {
        qv::Engine& e = engine();
        qv::SceneManager& sm = e.scenes();
        // No removal while any load step runs, even from a scene it preloads.
        const bool mayRemove = w_.loadSteps == 0 || w_.removalInLoadStep;
        // The number of case labels sets the weight of an operation. Making objects has 4 of the
        // 32 slots, or 12.5%, and timers have 5. Slots 30 and 31 do nothing.
        switch (w_.rng.range(0, 31)) {
            case 0:
            case 1: w_.change(); break;
            case 2: sm.preload(w_.name()); break;
            case 3:
                if (mayRemove) {
                    sm.remove(w_.name());
                    w_.removed();
                }
                break;
            case 4:
                if (mayRemove && w_.chance(60)) {
                    // Removes the very scene whose callback is running. act() and one() go on
                    // using this object afterwards, so it must not be freed until the callback has
                    // returned.
                    sm.remove(name());
                    w_.removed();
                }
                break;
            case 5:
                if (mayRemove && w_.chance(40)) sm.removeAllButCurrent();
                break;
            case 6:
            case 7:
            case 8:
            case 9: makeObject(); break;
            case 10:
            case 11: dropObject(touch); break;
            case 12:
            case 13: reshape(); break;
            case 14:
            case 15:
            case 16:
            case 17: startTween(); break;
            case 18: cancelTween(); break;
            case 19:
            case 20:
            case 21: addTimer(false); break;
            case 22:
            case 23: addTimer(true); break;
            case 24: cancelTimer(); break;
            case 25: addFrame(); break;
            case 26: dropFrame(); break;
            case 27:
            case 28:
                // Focus is only tried from a touch handler, and only for a touch that has just
                // begun. Elsewhere touch is null and the slot becomes a tap or a multitouch
                // switch.
                if (touch && touch->phase == qv::TouchPhase::Began && w_.chance(60)) {
                    e.input().setFocus(w_.chance(80) ? touch->target : nullptr, touch->finger);
                } else if (w_.chance(50)) {
                    const double x = w_.rng.range(0, 479), y = w_.rng.range(0, 319);
                    e.input().tap(x, y, w_.rng.range(1, 2));
                } else {
                    e.input().setMultitouch(w_.chance(50));
                }
                break;
            case 29:
                if (w_.chance(10)) e.step(5);  // refused inside a callback
                break;
            default: break;
        }
    }

    // Prunes first, so a returned Ref is live at that moment. An empty list gives an empty Ref,
    // which callers must test.
    qv::Ref<qv::DisplayObject> anyObject() {
        prune(rec_->objects);
        if (rec_->objects.empty()) return {};
        return rec_->objects[static_cast<std::size_t>(w_.pick(static_cast<int>(rec_->objects.size())))];
    }
    qv::Group* anyGroup() {
        qv::Group* v = rec_->view.get();
        if (!v || w_.chance(50)) return v;
        qv::Ref<qv::DisplayObject> o = anyObject();
        // The cast is valid only after the kind test, and isInside keeps out a group that no
        // longer sits under this scene's view. Whatever fails falls back to the view.
        return o && o->kind() == qv::DisplayObject::Kind::Group && o->isInside(v) ? static_cast<qv::Group*>(o.get())
                                                                                   : v;
    }

    void makeObject() {
        qv::Group* parent = anyGroup();
        if (!parent) return;
        prune(rec_->objects);
        // At the limit the oldest object goes and nothing is added. The group case below adds two
        // entries at once, so a list of 11 can reach 13.
        if (rec_->objects.size() >= 12) {
            rec_->objects.front()->removeSelf();
            return;
        }
        // A quarter of the objects cover the whole 480 by 320 area, so random touches often land
        // on something and objects overlap.
        const bool big = w_.chance(25);
        const double x = big ? 0 : w_.rng.range(-20, 470), y = big ? 0 : w_.rng.range(-20, 310);
        const double wd = big ? 480 : w_.rng.range(10, 240), ht = big ? 320 : w_.rng.range(10, 200);
        qv::Ref<qv::DisplayObject> o;
        switch (w_.pick(5)) {
            case 0: o = parent->picture("stress.png", wd, ht, x, y); break;
            case 1: o = parent->rect(x, y, wd, ht); break;
            case 2: o = parent->hotspot(x, y, wd, ht, "spot"); break;
            case 3: {
                qv::Ref<qv::Group> g = parent->group();
                // The rectangle sits inside the new group and may have its own tap handler, so a
                // tap can meet handlers on both a child and its parent.
                qv::Ref<qv::DisplayObject> inner = g->rect(x, y, wd, ht);
                if (w_.chance(50)) inner->onTap = tapHandler(inner);
                rec_->objects.push_back(inner);
                o = g;
                break;
            }
            default: o = parent->text("words", x, y, 14); break;
        }
        if (w_.chance(70)) o->onTouch = touchHandler(o);
        if (w_.chance(60)) o->onTap = tapHandler(o);
        rec_->objects.push_back(o);
    }

    qv::TouchHandler touchHandler(const qv::Ref<qv::DisplayObject>& me) {
        World* w = &w_;
        std::shared_ptr<Record> rec = rec_;
        StressScene* self = this;
        // The closure holds the scene as a bare pointer, so admit() has to check the shared record
        // before self is used. Every callback made in this class follows that order.
        return [w, rec, self, me](const qv::Touch& t) {
            if (!w->admit(*rec, "touch handler")) return false;
            // A new touch is never focused yet, so it reaches shown objects only.
            w->checkInput(me, t.phase == qv::TouchPhase::Began);
            self->act(Ctx::Touch, &t);
            return w->chance(50);
        };
    }
    qv::TapHandler tapHandler(const qv::Ref<qv::DisplayObject>& me) {
        World* w = &w_;
        std::shared_ptr<Record> rec = rec_;
        StressScene* self = this;
        return [w, rec, self, me](const qv::Tap&) {
            if (!w->admit(*rec, "tap handler")) return false;
            // Taps are always held to the shown test, whereas touch handlers are held to it only
            // when the touch begins.
            w->checkInput(me, true);
            self->act(Ctx::Tap);
            return w->chance(50);
        };
    }

    void dropObject(const qv::Touch* touch) {
        // Removes the touched object from within its own handler, while the engine is still
        // delivering that touch.
        if (touch && touch->target && w_.chance(30)) {
            touch->target->removeSelf();
            return;
        }
        qv::Ref<qv::DisplayObject> o = anyObject();
        if (!o) return;
        // clear() empties the group but leaves it in place, so its children go while their parent
        // lives on.
        if (o->kind() == qv::DisplayObject::Kind::Group && w_.chance(40))
            static_cast<qv::Group&>(*o).clear();
        else
            o->removeSelf();
    }

    void reshape() {
        qv::Ref<qv::DisplayObject> o = anyObject();
        if (!o) return;
        switch (w_.pick(4)) {
            case 0: o->visible = !o->visible; break;
            case 1: o->alpha = w_.chance(50) ? 0 : 1; break;
            case 2: o->toFront(); break;
            default:
                // The two picks are independent, so g can be the object's present parent, the
                // object itself or a group within it. insert() is asked for all of these.
                if (qv::Group* g = anyGroup()) g->insert(*o);
                break;
        }
    }

    void startTween() {
        qv::Ref<qv::DisplayObject> o = anyObject();
        if (!o) return;
        // Finished tweens go first, so the limit counts active ones only and the oldest active one
        // is cancelled, not a spent entry.
        std::erase_if(rec_->tweens, [](const TweenEntry& t) { return !t.ref.active(); });
        if (rec_->tweens.size() >= kKeep) {
            *rec_->tweens.front().cancelled = true;
            // The shared flag is set before the cancel, so a completion run by the cancel itself
            // would be noted too.
            rec_->tweens.front().ref.cancel();
            rec_->tweens.erase(rec_->tweens.begin());
        }
        qv::TweenParams p;
        p.time = w_.chance(20) ? 0 : w_.rng.range(1, 500);
        p.delay = w_.chance(60) ? 0 : w_.rng.range(1, 300);
        p.easing = w_.chance(50) ? qv::Easing::Linear : qv::Easing::OutQuad;
        p.delta = w_.chance(30);
        // Each target is drawn separately, so about 13% of tweens set none of them (0.5 x 0.7 x
        // 0.7 x 0.8 x 0.8 x 0.85) and only run out their time.
        if (w_.chance(50)) p.x = w_.rng.range(0, 480);
        if (w_.chance(30)) p.y = w_.rng.range(0, 320);
        if (w_.chance(30)) p.alpha = w_.rng.fraction();
        if (w_.chance(20)) p.rotation = w_.rng.range(-180, 180);
        if (w_.chance(20)) p.xScale = w_.rng.fraction() * 2;
        if (w_.chance(15)) p.width = w_.rng.range(0, 300);
        auto cancelled = std::make_shared<bool>(false);
        if (w_.chance(60)) {
            World* w = &w_;
            std::shared_ptr<Record> rec = rec_;
            StressScene* self = this;
            // Captures the object's Ref as well, so the completion can tell whether its object has
            // gone since the tween started.
            p.onComplete = [w, rec, self, o, cancelled] {
                if (!w->admit(*rec, "tween completion")) return;
                if (*cancelled) w->fault("a cancelled tween completed");
                if (!o) w->fault("a tween completed after its object went");
                self->act(Ctx::TweenEnd);
            };
        }
        rec_->tweens.push_back({engine().tween(o, std::move(p)), cancelled});
    }

    void cancelTween() {
        if (rec_->tweens.empty()) return;
        // The entry stays listed until startTween clears spent ones, so a tween may be cancelled
        // twice or after it completed.
        const auto i = static_cast<std::size_t>(w_.pick(static_cast<int>(rec_->tweens.size())));
        *rec_->tweens[i].cancelled = true;
        rec_->tweens[i].ref.cancel();
    }

    void addTimer(bool repeat) {
        std::erase_if(rec_->timers, [](const TimerEntry& t) { return !t.ref.pending(); });
        if (rec_->timers.size() >= kKeep) {
            *rec_->timers.front().cancelled = true;
            rec_->timers.front().ref.cancel();
            rec_->timers.erase(rec_->timers.begin());
        }
        auto cancelled = std::make_shared<bool>(false);
        World* w = &w_;
        std::shared_ptr<Record> rec = rec_;
        StressScene* self = this;
        auto fn = [w, rec, self, cancelled] {
            if (!w->admit(*rec, "timer")) return;
            if (*cancelled) w->fault("a cancelled timer fired");
            self->act(Ctx::Timer);
        };
        qv::TimerRef ref;
        if (repeat) {
            // Drawn before the call, as the repeat count is drawn among the arguments and their
            // order is not fixed.
            const int period = w_.rng.range(1, 300);
            ref = every(period, fn, w_.rng.range(0, 3));
        } else {
            // One in five single timers has no delay, so timers due at once are made from within
            // running callbacks.
            ref = after(w_.chance(20) ? 0 : w_.rng.range(1, 500), fn);
        }
        rec_->timers.push_back({ref, cancelled});
    }

    void cancelTimer() {
        if (rec_->timers.empty()) return;
        const auto i = static_cast<std::size_t>(w_.pick(static_cast<int>(rec_->timers.size())));
        *rec_->timers[i].cancelled = true;
        rec_->timers[i].ref.cancel();
    }

    void addFrame() {
        std::erase_if(rec_->frames, [](const FrameEntry& f) { return !f.ref.active(); });
        // At three listeners nothing is added. Unlike timers and tweens, the oldest is not pushed
        // out, so only dropFrame or the engine ends one.
        if (rec_->frames.size() >= 3) return;
        auto removed = std::make_shared<bool>(false);
        World* w = &w_;
        std::shared_ptr<Record> rec = rec_;
        StressScene* self = this;
        rec_->frames.push_back({onFrame([w, rec, self, removed] {
                                    if (!w->admit(*rec, "frame listener")) return;
                                    if (*removed) w->fault("a removed frame listener ran");
                                    // Listeners run far more often than other callbacks. The 3%
                                    // keeps them from using up the budget of a long step.
                                    if (w->chance(3)) self->act(Ctx::Frame);
                                }),
                                removed});
    }

    void dropFrame() {
        if (rec_->frames.empty()) return;
        const auto i = static_cast<std::size_t>(w_.pick(static_cast<int>(rec_->frames.size())));
        *rec_->frames[i].removed = true;
        rec_->frames[i].ref.remove();
    }

    World& w_;
    std::shared_ptr<Record> rec_;
};

// What the shell may do from outside any scene: from the driver or a run-wide timer.
void shellOp(World& w) {
    // Needs no load step test as in StressScene::one, since neither the driver nor a timer runs
    // within a scene constructor.
    qv::SceneManager& sm = w.engine->scenes();
    switch (w.pick(5)) {
        case 0: w.change(); break;
        case 1: sm.preload(w.name()); break;
        case 2:
            sm.remove(w.name());
            w.removed();
            break;
        case 3: sm.removeAllButCurrent(); break;
        // Asks for the scene that is already current, or for an empty name when there is none.
        default: sm.change(sm.current()); break;
    }
}

void queueInput(World& w) {
    qv::Input& in = w.engine->input();
    const int finger = w.chance(70) ? 1 : 2;
    const double x = w.rng.range(-10, 490), y = w.rng.range(-10, 330);
    const int r = w.rng.range(0, 99);
    // Kinds are drawn without regard to earlier ones (35% taps, 20% presses, 20% moves, 15%
    // releases, 10% cancels), so releases without a press and repeated presses occur.
    if (r < 35) in.tap(x, y, finger);
    else if (r < 55) in.press(x, y, finger);
    else if (r < 75) in.move(x, y, finger);
    else if (r < 90) in.release(x, y, finger);
    else in.cancel(x, y, finger);
}

double stepMs(World& w) {
    // A quarter of the steps pass no time at all. The 15% of long ones, up to 700 ms, can cover
    // several periods of a repeating timer in one call.
    const int r = w.rng.range(0, 99);
    if (r < 25) return 0;
    if (r < 60) return w.rng.range(1, 20);
    if (r < 85) return w.rng.range(20, 100);
    return w.rng.range(100, 700);
}

// Everything that must hold whenever a step has returned.
void checkAfterStep(World& w, Totals& t) {
    qv::Engine& e = *w.engine;
    qv::SceneManager& sm = e.scenes();
    const std::vector<std::string> loaded = sm.loaded();

    if (e.stage().removedPending() != 0) w.fault("removed objects still pending after a step");
    if (sm.layer().size() != loaded.size()) w.fault("scene layer holds a view per loaded scene");
    if (loaded.size() > kNames.size()) w.fault("more scenes loaded than names");
    for (std::size_t i = 0; i < loaded.size(); ++i)
        if (std::count(loaded.begin(), loaded.end(), loaded[i]) != 1) w.fault("a name loaded twice");

    // Views may be hidden, faded or moved while a change runs, so these tests wait until none is
    // under way.
    if (!sm.changing()) {
        const std::string& cur = sm.current();
        if (cur.empty()) {
            if (!w.currentCleared) w.fault("current() empty though no removal cleared it");
        } else if (qv::Scene* s = sm.scene(cur)) {
            const qv::Group& v = s->view();
            // reshape() and startTween() work on the scene's listed objects and never on its view,
            // so any difference here was left behind by a transition.
            if (!v.visible || v.alpha != 1 || v.x != 0 || v.y != 0 || v.xScale != 1 || v.yScale != 1)
                w.fault("the current view is not shown plain after its change");
        } else {
            // Only a scene removed during its own load step or create is current yet gone.
            const auto last = w.latest.find(cur);
            // Looks in latest, not records, because the record of a freed scene may have been
            // erased after an earlier step.
            if (last == w.latest.end() || !last->second->removedWhileLoading)
                w.fault("current() names a scene not loaded");
        }
        for (const std::string& n : loaded)
            if (n != cur && sm.scene(n) && sm.scene(n)->view().visible)
                w.fault("a scene other than the current one shows after a change");
    }

    for (const auto& r : w.records) {
        if (r->alive) {
            // Compared for live records only, since a new scene may be given the address of a
            // freed one. Two live builds of one name cannot both match, so a leftover build is
            // caught.
            const qv::Scene* s = sm.scene(r->name);
            if (r->destroyed) w.fault("a removed scene not freed after a step");
            else if (static_cast<const void*>(s) != r->self) w.fault("a live scene object is not loaded");
        }
        if (r->destroyed || !r->alive) {
            for (const TimerEntry& te : r->timers)
                if (te.ref.pending()) w.fault("a removed scene's timer still pending");
            for (const FrameEntry& fe : r->frames)
                if (fe.ref.active()) w.fault("a removed scene's frame listener still active");
        }
    }
    std::size_t liveRecords = 0;
    for (const auto& r : w.records) liveRecords += r->alive ? 1 : 0;
    // The loop above shows that each live record is loaded. Equal counts add the other direction,
    // that no loaded scene lacks a record.
    if (liveRecords != loaded.size()) w.fault("live scene objects and loaded scenes differ in number");
    // A freed scene whose handles are all spent can change no more.
    std::erase_if(w.records, [](const std::shared_ptr<Record>& r) {
        return !r->alive && std::none_of(r->timers.begin(), r->timers.end(), [](const TimerEntry& te) {
            return te.ref.pending();
        }) && std::none_of(r->frames.begin(), r->frames.end(), [](const FrameEntry& fe) { return fe.ref.active(); });
    });

    if (e.liveTimers() > kMaxLiveTimers) w.fault("live timers grow without bound");
    if (e.liveTweens() > kMaxLiveTweens) w.fault("live tweens grow without bound");
    t.maxLoaded = std::max(t.maxLoaded, loaded.size());
    t.maxTimers = std::max(t.maxTimers, e.liveTimers());
    t.maxTweens = std::max(t.maxTweens, e.liveTweens());
}

// Console lines are expected (unknown names, refused steps); keep them off the output.
struct QuietConsole {
    QuietConsole() {
        qv::setConsoleSink([](std::string_view) {});
    }
    // An empty sink ends the silence with the test, even when a failed assertion returns early.
    ~QuietConsole() { qv::setConsoleSink({}); }
};

// One run: `ops` random driver operations, then the engine goes with whatever is pending.
void storm(std::uint64_t seed, int ops, bool endMidChange, Totals& t) {
    // Declared before the engine, so it is destroyed after it. The registry and timer closures
    // hold it by reference.
    World w(seed);
    auto engine = std::make_unique<qv::Engine>();
    w.engine = engine.get();
    for (const std::string& n : kNames) engine->registry().add(n, [&w] { return std::make_unique<StressScene>(w); });

    w.phase = "start";
    w.budget = 300;
    engine->scenes().change("A");
    for (int op = 0; op < ops; ++op) {
        w.op = op;
        w.budget = 300;
        // Out of 100 operations about 38 queue input, 3 switch multitouch, 44 step the engine, 11
        // are shell operations and 4 set a shell timer.
        const int r = w.rng.range(0, 99);
        if (r < 38) {
            queueInput(w);
        } else if (r < 41) {
            engine->input().setMultitouch(w.chance(50));
        } else if (r < 85) {
            const double ms = stepMs(w);
            engine->step(ms);
            t.gameMs += ms;
            ++t.steps;
            // Checked only here, because removed scenes and objects may wait for the step to end
            // before they are freed.
            checkAfterStep(w, t);
        } else if (r < 96) {
            shellOp(w);
        } else {
            std::erase_if(w.shellTimers, [](const qv::TimerRef& tr) { return !tr.pending(); });
            // Made on the engine and not on a scene, so these timers survive scene changes and
            // bring shell operations into the middle of a step.
            if (w.shellTimers.size() < 4)
                w.shellTimers.push_back(engine->after(w.rng.range(0, 600), [&w] { shellOp(w); }));
        }
    }
    if (endMidChange) {
        w.op = -1;
        w.phase = "last change";
        w.budget = 300;
        engine->input().press(240, 160, 1);
        const std::string n = w.name();
        // The change takes 500 ms and the step after it at most 400, so a change that starts is
        // still running when the engine goes, with a finger held down.
        engine->scenes().change(n, w.chance(50) ? Effect::CrossFade : Effect::ZoomOutInFade, 500);
        engine->step(w.rng.range(1, 400));
    }

    t.ops += ops;
    t.callbacks += w.callbacks;
    for (const auto& [kind, n] : w.byKind) t.byKind[kind] += n;
    t.scenes += w.made;
    // These counters belong to the engine, so they are read before it is destroyed.
    t.changes += static_cast<long>(engine->scenes().requests());
    t.frames += engine->frames();

    w.op = -1;
    w.phase = "teardown";
    // Must be set before the reset, so that admit() turns any callback run by the engine's
    // destructor into a fault.
    w.tearingDown = true;
    engine.reset();
    w.engine = nullptr;
    for (const auto& r : w.records)
        if (r->alive) w.fault("a scene object outlived the engine");

    // Failures are reported once per kind of fault and do not stop the test, so the remaining
    // seeds still run.
    for (const auto& [what, f] : w.faults)
        ADD_FAILURE() << what << ": " << f.first << " time(s), first at " << f.second;
}

void report(const char* what, const Totals& t) {
    std::printf("[ stress   ] %s: %ld ops, %ld steps, %.0f s game time, %llu frames, %ld scenes made, "
                "%ld changes, %ld callbacks; at most %zu loaded, %zu live timers, %zu live tweens\n",
                what, t.ops, t.steps, t.gameMs / 1000, static_cast<unsigned long long>(t.frames), t.scenes,
                t.changes, t.callbacks, t.maxLoaded, t.maxTimers, t.maxTweens);
    std::string kinds;
    // Joins the kinds in the map's alphabetical order, as in "create 12, destroy 9, enter 10".
    for (const auto& [kind, n] : t.byKind) kinds += (kinds.empty() ? "" : ", ") + kind + " " + std::to_string(n);
    std::printf("[ stress   ] %s callbacks: %s\n", what, kinds.c_str());
}

TEST(LifetimeStress, RandomScenesObjectsTimersTweensAndInputKeepEveryLifetimePromise) {
    QuietConsole quiet;
    Totals t;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) storm(seed, 2000, false, t);
    report("long runs", t);
}

TEST(LifetimeStress, EngineTornDownAtRandomMomentsLeavesNothingBehind) {
    QuietConsole quiet;
    Totals t;
    // A separate generator with its own fixed seed, so run lengths are the same each time and do
    // not depend on what the storms draw.
    qv::Random lengths(7);
    // 200 short runs with seeds apart from the long ones. The 100 even seeds end in the middle of
    // a change.
    for (std::uint64_t seed = 101; seed <= 300; ++seed) storm(seed, lengths.range(1, 150), seed % 2 == 0, t);
    report("short runs", t);
}

// ---------------------------------------------------------------- smallest cases

// A scene that counts its hooks into a log and runs extra work from them.
class Plain : public qv::Scene {
public:
    // Each member may stay empty: log and alive are tested for null, and the functions for being
    // set, before use.
    struct Hooks {
        std::vector<std::string>* log = nullptr;
        std::function<void(Plain&)> load, create;
        std::shared_ptr<bool> alive;  // set false when the scene object is freed
    };
    explicit Plain(Hooks h) : h_(std::move(h)) {
        // Logged ahead of the hook, so "B.load" comes before anything the load hook sets off.
        note("load");
        if (h_.load) h_.load(*this);
    }
    ~Plain() override {
        if (h_.alive) *h_.alive = false;
    }
    void create(qv::Group&) override {
        note("create");
        if (h_.create) h_.create(*this);
    }
    void enter(qv::Group&) override { note("enter"); }
    void exit(qv::Group&) override { note("exit"); }
    void destroy() override { note("destroy"); }

private:
    void note(const char* what) {
        if (h_.log) h_.log->push_back(name() + "." + what);
    }
    Hooks h_;
};

TEST(LifetimeEdges, TimersAndFrameListenersAddedByARemovedSceneNeverRun) {
    qv::Engine engine;
    auto alive = std::make_shared<bool>(true);
    engine.registry().add("A", [alive] { return std::make_unique<Plain>(Plain::Hooks{nullptr, {}, {}, alive}); });
    engine.registry().add("B", [] { return std::make_unique<Plain>(Plain::Hooks{}); });
    engine.scenes().change("A");
    qv::Scene* a = engine.scenes().scene("A");
    ASSERT_NE(a, nullptr);
    int late = 0;
    // The scene goes from its own timer, whose code then goes on to make more of its own.
    a->after(10, [&engine, a, &late] {
        engine.scenes().remove("A");
        engine.scenes().change("B");
        a->after(10, [&late] { ++late; });
        a->every(10, [&late] { ++late; });
        a->onFrame([&late] { ++late; });
    });
    // The first timer fires at 10 ms, leaving 90 ms of this step in which the late timers and the
    // listener would run if they had been accepted.
    engine.step(100);
    EXPECT_FALSE(*alive);  // freed once its timer returned
    EXPECT_EQ(late, 0);
    EXPECT_EQ(engine.liveTimers(), 0u);
}

TEST(LifetimeEdges, PreloadedSceneAskingForItselfInItsLoadStepIsCreatedBeforeItEnters) {
    std::vector<std::string> log;
    qv::Engine engine;
    engine.registry().add("A", [&log] { return std::make_unique<Plain>(Plain::Hooks{&log, {}, {}, {}}); });
    engine.registry().add("B", [&log] {
        return std::make_unique<Plain>(
            Plain::Hooks{&log, [](Plain& self) { self.engine().scenes().change("B"); }, {}, {}});
    });
    engine.scenes().change("A");
    // Drops the lines from A's own start, so the expected log begins with B's.
    log.clear();
    engine.scenes().preload("B");
    engine.step(1);
    // The change is asked for during B.load, yet A leaves and B enters only after B.create. A
    // single "B.load" shows that the request did not build B twice.
    EXPECT_EQ(log, (std::vector<std::string>{"B.load", "B.create", "A.exit", "B.enter"}));
    EXPECT_EQ(engine.scenes().current(), "B");
}

// B removes itself in the create of its first build only.
struct OnceGone {
    std::vector<std::string> log;
    int builds = 0;
    // Declared last, so it is destroyed first, while the log its scenes write to still exists. The
    // factories capture this, so the fixture must stay where it was built.
    qv::Engine engine;
    OnceGone() {
        engine.registry().add("A", [this] { return std::make_unique<Plain>(Plain::Hooks{&log, {}, {}, {}}); });
        engine.registry().add("B", [this] {
            Plain::Hooks h{&log, {}, {}, {}};
            // The counter is read before it is raised: the first build sees 0 and removes itself,
            // the second sees 1 and stays.
            if (builds++ == 0) h.create = [](Plain& self) { self.engine().scenes().remove(self.name()); };
            return std::make_unique<Plain>(std::move(h));
        });
        engine.scenes().change("A");
        engine.scenes().change("B");
    }
};

TEST(LifetimeEdges, ChangingAgainToASceneThatRemovedItselfInCreateShowsTheNewOne) {
    OnceGone g;
    qv::SceneManager& sm = g.engine.scenes();
    ASSERT_FALSE(sm.isLoaded("B"));
    // B was the last scene asked for, but its build is gone, so this change must build it anew and
    // not count as already done.
    sm.change("B");
    ASSERT_TRUE(sm.isLoaded("B"));
    EXPECT_EQ(sm.current(), "B");
    EXPECT_TRUE(sm.scene("B")->view().visible);
}

TEST(LifetimeEdges, PreloadingASceneThatRemovedItselfInCreateMakesNoHiddenCurrentScene) {
    OnceGone g;
    qv::SceneManager& sm = g.engine.scenes();
    sm.preload("B");
    ASSERT_TRUE(sm.isLoaded("B"));
    // Either outcome passes: current() does not name B, or it does and B's view is visible. The
    // assertion above keeps scene("B") from being null here.
    const bool hiddenCurrent = sm.current() == "B" && !sm.scene("B")->view().visible;
    EXPECT_FALSE(hiddenCurrent) << "current() names a hidden scene that never entered";
}

// The scene manager may touch freed memory here, so the case runs in a child process.
bool removedInLoadStepRun() {
    auto alive = std::make_shared<bool>(true);
    bool ok = true;
    {
        // The inner block destroys the engine before the function returns, so its teardown is part
        // of the run being judged.
        qv::Engine engine;
        engine.registry().add("A", [] { return std::make_unique<Plain>(Plain::Hooks{}); });
        engine.registry().add("B", [alive] {
            return std::make_unique<Plain>(
                Plain::Hooks{nullptr, [](Plain& self) { self.engine().scenes().remove(self.name()); }, {}, alive});
        });
        engine.scenes().change("A");
        engine.scenes().change("B");
        engine.step(100);
        ok = !engine.scenes().isLoaded("B") && engine.scenes().layer().size() == engine.scenes().loaded().size();
        // Read while the engine still lives, so the scene must have been freed by the step and not
        // just by the teardown.
        ok = ok && !*alive;  // freed with the step's other removals
    }
    return ok && !*alive;
}

TEST(LifetimeEdgesDeathTest, SceneRemovingItselfInItsLoadStepIsDroppedCleanly) {
    // The run happens in the child process, which exits with 0 on success and 1 on a wrong result.
    // A crash there fails this test but leaves the other tests running.
    EXPECT_EXIT(std::exit(removedInLoadStepRun() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"

namespace qv {

class Engine;

// How one scene gives way to the next.
enum class Effect : std::uint8_t {
    None,           // at once
    CrossFade,      // the old view fades out while the new one fades in
    SlideLeft,      // the new scene pushes in from the right
    SlideRight,     // the new scene pushes in from the left
    SlideUp,        // the new scene pushes in from the bottom
    SlideDown,      // the new scene pushes in from the top
    FromTop,        // the new scene moves in over the standing old one, from the top
    FromBottom,     // ... from the bottom
    FromRight,      // ... from the right
    ZoomOutInFade,  // the old one zooms out while fading, then the new one zooms in while appearing
};

// One screen of the game. The constructor is the load step (sounds, defaults, the keys written
// on every entry); the members are the scene's state, forgotten when the scene is removed.
class Scene {
public:
    Scene();
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Build the view; runs once per load, before the scene is shown.
    virtual void create(Group& view) { (void)view; }
    // The transition has ended and the scene shows.
    virtual void enter(Group& view) { (void)view; }
    // A change away from this scene starts.
    virtual void exit(Group& view) { (void)view; }
    // The scene is being removed.
    virtual void destroy() {}

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    // The scene's view; it lasts as long as the scene object, also in the handler that removes it.
    Group& view() const { return *view_; }

    // Timers of this scene: cancelled when it is removed, whatever its exit did; a removed
    // scene whose handler still runs gets empty handles.
    TimerRef after(double ms, std::function<void()> fn);
    TimerRef every(double ms, std::function<void()> fn, int times = 0);
    // A per-frame listener of this scene, dropped when it is removed.
    FrameRef onFrame(std::function<void()> fn);

private:
    friend class SceneManager;
    Engine* engine_;
    std::string name_;
    OwnerId owner_;
    Group* view_;  // freed in the same sweep as the scene, after it
    bool gone_ = false;  // removed: makes no more timers or listeners
};

// The one name-to-scene table.
class SceneRegistry {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    void add(const std::string& name, Factory make) { table_[name] = std::move(make); }
    template <class T>
    void add(const std::string& name) {
        add(name, [] { return std::make_unique<T>(); });
    }
    // Forget a name; nothing if it has no entry.
    void remove(const std::string& name) { table_.erase(name); }
    bool has(const std::string& name) const { return table_.count(name) != 0; }
    std::unique_ptr<Scene> make(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> table_;
};

// Loads scenes by name, runs their hooks in order and plays the effects between them.
// A change from A to B: A's exit; B's load step and create (unless B is loaded already);
// the effect with both views alive; B's enter. Changes asked for inside a callback start
// when it returns; changes asked for during a change wait for its enter (only the last one).
class SceneManager {
public:
    SceneManager(Engine& engine, Group& layer, SceneRegistry& registry);
    ~SceneManager();

    // Ask for a change; false (and a console line) for a name that is empty or unknown.
    bool change(const std::string& name, Effect effect = Effect::None, double ms = 0);
    // Run a scene's load step and create now, its view hidden and taking no input, so that a
    // later change to it runs only its enter. Nothing happens if it is loaded already.
    bool preload(const std::string& name);
    // Run the scene's destroy, remove its view and forget it; nothing if it is not loaded.
    void remove(const std::string& name);
    // Remove every loaded scene except the current one.
    void removeAllButCurrent();

    // The scene showing, or the one being changed to; empty before the first change.
    const std::string& current() const { return current_; }
    // The scene shown before the current one, or empty.
    const std::string& previous() const { return previous_; }
    bool isLoaded(const std::string& name) const { return find(name) != nullptr; }
    std::vector<std::string> loaded() const;
    Scene* scene(const std::string& name) const;
    // From the start of a change until the new scene's enter has run.
    bool changing() const { return changing_; }
    // Counts the changes asked for and accepted.
    std::uint64_t requests() const { return requests_; }
    Group& layer() const { return layer_; }

    // Engine side: start what waits, if nothing runs; advance the effect one frame; free
    // removed scenes (when no callback runs).
    bool startPending();
    void frame(Ticks now);
    void sweep() { removed_.clear(); }

private:
    struct Loaded {
        std::string name;
        std::unique_ptr<Scene> scene;
        Ref<Group> view;
        OwnerId owner;
    };
    struct Request {
        std::string name;
        Effect effect;
        Ticks duration;
    };
    struct Transition {
        Ref<Group> from, to;
        Effect effect;
        Ticks start, duration;
        TimerRef end;
    };

    Loaded* find(const std::string& name) const;
    void load(const std::string& name, bool hidden);
    Loaded* findOwner(OwnerId owner) const;
    void begin(const Request& r);
    void finish();
    void resetView(Group& v);
    void apply(const Transition& t, double k);

    Engine& engine_;
    Group& layer_;
    SceneRegistry& registry_;
    std::vector<std::unique_ptr<Loaded>> loaded_;
    std::vector<std::unique_ptr<Scene>> removed_;
    std::optional<Request> pending_;
    std::optional<Transition> transition_;
    std::string current_, previous_;
    bool changing_ = false;
    std::uint64_t requests_ = 0;
    OwnerId nextOwner_ = 2;
};

}  // namespace qv

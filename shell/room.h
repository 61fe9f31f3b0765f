#pragma once

// The room kit: the skeleton every room, close-up and puzzle scene stands on. A scene derives
// from Room, lists its save keys and sounds as members (written and loaded at its load step),
// and builds its view in build() from the verbs below, in the stacking order of its hotspot
// table. The hooks themselves are the kit's: no scene can forget to clear the arrows, close the
// backpack, cancel a timer or give the backpack back after busy mode.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/audio.h"
#include "engine/core/display.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/timers.h"
#include "engine/core/tweens.h"
#include "engine/core/value.h"

namespace qv {

class SparkLoop;
struct SparkSet;

// A rectangle as scene descriptions give it: left, top, width, height.
struct Area {
    double left = 0, top = 0, width = 0, height = 0;
    double centreX() const { return left + width / 2; }
    double centreY() const { return top + height / 2; }
};

// Where a picture stands: its centre, or one of its corners, at a point.
struct At {
    double x = 240, y = 160;
    double anchorX = 0.5, anchorY = 0.5;
};
inline constexpr At centre(double x, double y) { return {x, y, 0.5, 0.5}; }
inline constexpr At topLeft(double x, double y) { return {x, y, 0, 0}; }
inline constexpr At topRight(double x, double y) { return {x, y, 1, 0}; }
inline constexpr At bottomLeft(double x, double y) { return {x, y, 0, 1}; }
inline constexpr At bottomRight(double x, double y) { return {x, y, 1, 1}; }

// A navigation arrow of the HUD: style, direction, centre and size.
struct Arrow {
    const char* style = "smooth";
    const char* direction = "down";
    double x = 260, y = 300, size = 75;
};
namespace arrow {
inline constexpr Arrow down{"smooth", "down", 260, 300, 75};        // a room's way back
inline constexpr Arrow right{"smooth", "right", 455, 160, 75};      // a room's side exit
inline constexpr Arrow porchRight{"smooth", "right", 450, 150, 75}; // the later front porches' way on
inline constexpr Arrow back{"sharp", "down", 55, 260, 120};         // a close-up's back hotspot
}  // namespace arrow

// The back hotspot of almost every close-up.
inline constexpr Area kBackArea{0, 200, 120, 120};

// Walking sounds (transitionsound codes); 0 walks silently.
enum Walk : int { Silent = 0, Outdoors = 1, Indoors = 2, UpStairs = 3, DownStairs = 4, ClimbRope = 5, LockedDoor = 6 };

// Where an exit leads and the walking sound on the way; `atOnce` changes with no effect (a
// pedestal link, a hand-over) instead of the usual cross-fade; `marker` false leaves the touch
// marker where it is (a door that shows none, or one that showed it when the touch began).
struct Exit {
    std::string to;
    int sound = Silent;
    bool atOnce = false;
    bool marker = true;
};

// --- chapter twins ---------------------------------------------------------------------------
// A place of chapters two and three is one class registered under both scene names
// (QUORVANE_TWINS), made with its chapter digit; its names are built from the digit so that a
// chapter-three place keeps keys of its own. The names built here last for the run, so they
// stand wherever the kit takes a `const char*`.
struct Twin {
    int chapter = 2;  // 2 or 3
    // "C<d>" + rest: key("R13_doorOpen") is "C2R13_doorOpen" or "C3R13_doorOpen".
    const char* key(const char* rest) const;
    // "sceneC<d>" + rest: scene("R1_frontPorch") is "sceneC2R1_frontPorch" or "sceneC3R1_frontPorch".
    const char* scene(const char* rest) const;
    // The visited flag of this chapter's room `rest` ("mapC<d>" + rest).
    const char* visited(const char* rest) const;
    // A picture of the chapter's room folder: roomPicture("R24_town1") is
    // "images2/rooms/C2R24_town1.jpg" or "images3/rooms/C3R24_town1.jpg".
    std::string roomPicture(const char* rest) const;
    // What differs between the chapters, as data.
    template <class T>
    const T& pick(const T& two, const T& three) const {
        return chapter == 3 ? three : two;
    }
    bool three() const { return chapter == 3; }
};
// The visited flag of a room scene: "map" and the scene's name without its leading "scene"
// ("sceneC1R4b_insideCoop" gives "mapC1R4b_insideCoop").
const char* visitedFlag(const char* sceneName);
// A name kept for the run: the same text gives the same pointer.
const char* lastingName(const std::string& text);

// --- pedestal units --------------------------------------------------------------------------
// The unit of a colour ("Orange"): its scene "scene_pedestalOrange" and its key "Orange_turnedOn"
// (1 once solved), which the room leading to it writes with the default 0.
const char* pedestalScene(const char* colour);
const char* turnedOnKey(const char* colour);

// A line of the info line: English text (also the translation key) and colour code.
struct Message {
    const char* text = nullptr;
    int colour = 0;
    explicit operator bool() const { return text != nullptr; }
};

// One save key of a scene, as a member: the default is written (and saved) when the scene
// loads, so the member list reads as the scene's key table. A key without a default is only
// read (another scene owns it).
class SavedKey {
public:
    SavedKey(const char* name, Value fallback);
    explicit SavedKey(const char* name) : name_(name) {}

    const char* name() const { return name_; }
    const Value& value() const;
    // The key holds this whole number (a text "1" never does).
    bool is(int v) const;
    // The key's whole number if it lies in [lo, hi], else `otherwise`: a damaged or foreign value
    // shows a defined state.
    int state(int lo, int hi, int otherwise) const;
    // A 0/1 flag: 1 is true, 0 false, and any other value reads as `damaged`.
    bool flag(bool damaged) const { return state(0, 1, damaged ? 1 : 0) == 1; }
    // Write and save.
    void set(Value v);
    SavedKey& operator=(Value v) {
        set(std::move(v));
        return *this;
    }

private:
    const char* name_;
};

// The lock of an item lock: the key (1 is open), the item it takes and what it does.
struct Lock {
    SavedKey* key = nullptr;
    const char* item = nullptr;
    std::vector<const Sound*> sounds;        // played together when it opens
    std::function<void()> showOpen;          // the opened state's pictures
    Message opened;                          // the success line, if any
    Message emptyHand;                       // the line for an empty hand
    const Sound* refusal = nullptr;          // the refusal sound for an empty hand, if any
    Exit walkWhenOpen;                       // an opened door: a tap exit
    std::function<void()> whenOpen;          // or another role once open (nothing when empty)
    std::function<void()> afterOpen;         // after the opening's writes and line (busy mode)
    // A clue page the opening gives, held in the same commit as the key and the item's removal,
    // so that an animation cut short loses nothing; its pencil is the scene's to draw (`pencil`).
    const char* clue = nullptr;
    // What the key holds once open: 1, or 0 for a key that counts what is still missing (a
    // burnt tube replaced).
    int opensTo = 1;
};

// A pickup: while the key is `present` a tap takes the item (a damaged key counts as present
// while the backpack does not hold the item, so that it is never lost).
struct Pickup {
    SavedKey* key = nullptr;
    const char* item = nullptr;
    int present = 1, taken = 0;
    std::function<void()> showTaken;  // hide the item's picture, show the emptied state
    Message line;
    // A clue page that comes with the item (the notepad's first page), held at once without the
    // pencil; the notepad still opens on its stored page.
    const char* page = nullptr;
    // An item the pickup uses up (a tool that comes apart), removed in the same action.
    const char* usedUp = nullptr;
};

// What the load step writes as the resume scene: the scene's own name, its room's, or nothing.
enum class Resume : std::uint8_t { Self, Room, Nothing };

// A scene's `ghosts` that leaves Globals.GhostsOn as the scene before it set it.
inline constexpr int kGhostsUnwritten = -1;

// Load-step facts of a scene.
struct RoomSetup {
    int chapter = 0;                // written as "currentChapter" first of all, when given (1 to 3)
    const char* visited = nullptr;  // the room's visited flag, set to 1; none for a close-up
    Resume resume = Resume::Self;
    const char* resumeRoom = nullptr;  // the room written for Resume::Room
    int fog = 0, ghosts = 0;  // ghosts may be kGhostsUnwritten
};

class Room : public Scene {
public:
    explicit Room(RoomSetup setup);
    ~Room() override;

    void create(Group& view) final;
    void enter(Group& view) final;
    void exit(Group& view) final;
    void destroy() final;

    // Busy mode is on: the scripted success runs.
    bool busy() const { return busy_; }

    // How long a preloaded scene waits (preload).
    enum class Keep : std::uint8_t { WithThisScene, UntilEntered };

protected:
    // The scene's own part of create: pictures, arrows and hotspots, bottom to top.
    virtual void build(Group& view) = 0;
    // The end of create: what the scene does on every view (a clue page, an achievement).
    virtual void onView() {}
    // After the kit's enter steps (a preload).
    virtual void onEnter() {}
    // After the kit's exit steps (reset a key that holds only during a visit).
    virtual void onExit() {}

    // --- load step -------------------------------------------------------------------------
    // A sound of the scene, loaded now and released with it.
    Sound sound(const char* path);

    // --- pictures --------------------------------------------------------------------------
    // The 480 x 320 background at the centre.
    Ref<Picture> background(Group& view, const std::string& path);
    // A picture of a size at a place, shown or hidden.
    Ref<Picture> picture(Group& view, const std::string& path, double w, double h, At at, bool shown = true);
    // A picture with words in it: stem + language + extension.
    static std::string perLanguage(const char* stem, const char* extension);

    // --- arrows ----------------------------------------------------------------------------
    // Show an arrow now.
    static void showArrow(const Arrow& a);

    // --- hotspots --------------------------------------------------------------------------
    // An invisible hotspot taking nothing yet.
    Ref<Rect> spot(Group& view, const char* name, Area a);
    // A touch exit under an arrow: touch-down highlights it, the end of a touch over it walks.
    // `instead`, when given, is asked first at every phase; true means it handled the touch itself.
    Ref<Rect> touchExit(Group& view, const char* name, Area a, const Arrow& arrow, Exit exit,
                        std::function<bool(const Touch&)> instead = {});
    // A touch exit with no arrow (a doorway): touch-down does nothing, the end of a touch walks.
    Ref<Rect> touchExit(Group& view, const char* name, Area a, Exit exit,
                        std::function<bool(const Touch&)> instead = {});
    // A touch spot: an object that reacts to touches (every phase, and each is consumed).
    Ref<Rect> onTouch(Group& view, const char* name, Area a, std::function<void(const Touch&)> act);
    // The back hotspot of a close-up, silent unless a sound is given.
    Ref<Rect> backSpot(Group& view, const char* to, Area a = kBackArea, const Arrow& arrow = arrow::back,
                       int sound = Silent);
    // A tap exit, to a fixed target or to one chosen at the tap.
    Ref<Rect> tapExit(Group& view, const char* name, Area a, Exit exit);
    Ref<Rect> tapExit(Group& view, const char* name, Area a, std::function<Exit()> choose);
    // An object: the handler acts on a tap and the tap counts as handled.
    Ref<Rect> onTap(Group& view, const char* name, Area a, std::function<void()> act);
    // An object that may pass the tap on: the handler says whether it handled it.
    Ref<Rect> onTapOrPass(Group& view, const char* name, Area a, std::function<bool(const Tap&)> act);
    // The same roles on an object that is its own hotspot (a picture with a handler).
    void tapExit(DisplayObject& o, const char* name, Exit exit);
    void onTap(DisplayObject& o, const char* name, std::function<void()> act);
    // A touch spot on an object that is its own hotspot (a button's picture: shown, it takes
    // touches; hidden, none).
    void onTouch(DisplayObject& o, const char* name, std::function<void(const Touch&)> act);
    // A lock that takes an item; once open, the lock's next role.
    Ref<Rect> itemLock(Group& view, const char* name, Area a, Lock lock);
    void itemLock(DisplayObject& o, const char* name, Lock lock);
    // Whether an item lock's key says open: 1 open, 0 shut. A key holding anything else reads as
    // shut while the lock's item is in the backpack, so that using it opens the lock as ever,
    // and as open once it is not (it may be used up): the player is never shut out for good.
    static bool opened(const SavedKey& lockKey, const char* item);
    // Whether a pickup's item lies there: its key holds `present`; a key holding neither value
    // counts as the item there unless the backpack holds it, so that it is never lost.
    static bool lies(const Pickup& p);
    static bool lies(const SavedKey& key, const char* item, int present = 1, int taken = 0);
    // A door that opens on the first tap whatever the hand holds (the lock's item is unused);
    // once open, the lock's next role.
    Ref<Rect> opener(Group& view, const char* name, Area a, Lock lock);
    // A pickup spot; once taken, `whenTaken` (nothing when empty).
    Ref<Rect> pickup(Group& view, const char* name, Area a, Pickup p, std::function<void()> whenTaken = {});
    // An item's picture that is its own pickup spot while the item lies there (a damaged key
    // counts as there, so the item is never lost); taken, the picture hides and takes no taps.
    Ref<Picture> lyingItem(Group& view, const char* name, const char* path, double w, double h, At at, Pickup p);
    // A hidden-achievement spot: added on top of everything once build() is done, turned `turn`
    // degrees clockwise about its centre (a sign hanging askew).
    void achievementSpot(const char* name, Area a, const char* id, double turn = 0);
    // A pedestal link: walk sound, touch marker and the unit of that colour at once, with no
    // effect. A unit not built yet refuses the change with a console line; the player stays.
    Ref<Rect> pedestalLink(Group& view, const char* name, Area a, const char* colour, int sound);
    // The room's background, lit while the unit of that colour is on ("<Colour>_turnedOn" 1, or
    // with LitWhen::NotZero anything but 0), chosen once, when the view is built.
    enum class LitWhen : std::uint8_t { One, NotZero };
    Ref<Picture> litBackground(Group& view, const std::string& plain, const std::string& lit, const char* colour,
                               LitWhen when = LitWhen::One);
    // Sparks of a coil over the room (shell/sparkLoop.h): at the end of create the set's picture
    // 1, hidden, on top of the view and, while the coil key reads 1, the first tick at once, each
    // next one in `animationTimer`; exit ends the loop and empties the shared slots.
    void sparkLoop(Group& view, const SparkSet& set);
    // The room's loop, if it has one (tests and a room whose own tick carries the sparks).
    SparkLoop* sparks() const { return sparks_.get(); }

    // --- verbs of handlers -----------------------------------------------------------------
    // Walk: the walking sound, the touch marker at the point, the usual cross-fade.
    void walk(const Exit& exit, double x, double y);
    // Change to a scene with the usual cross-fade, no sound and no marker; false when the scene
    // manager refused it.
    bool leaveTo(const char* to);
    // Change to a scene at once, with no effect, sound or marker (a hand-over).
    bool leaveAtOnce(const char* to);
    // Open a lock now (the item is in hand, or a scene departs from the usual lock). The key, the
    // item's removal, the page and what showOpen writes are one action (commitAction): a refused
    // one changes nothing and says so once on the console.
    void unlock(const Lock& lock);
    // The shut lock's answer to the hand: open with its item, "wrong" for another, the refusal
    // for an empty hand (for a lock whose key counts further than open).
    void tryUnlock(const Lock& lock);
    // Take an item now; false when the backpack could not take it (then nothing changed). The
    // row, the key, the page and what showTaken writes are one action (commitAction).
    bool take(const Pickup& p);
    // Give a clue page once: only while the once-only key is 0. The page and the key are one
    // action.
    void clueOnce(SavedKey& once, const char* clue);
    // The same, with the pencil's wait held in a slot of this scene: the page and the key are
    // held at once, and the pencil starts after the notepad's usual wait only if the scene still
    // shows, so that a scene left at once brings no pencil over the next one.
    void clueOnce(SavedKey& once, const char* clue, TimerRef& pencilSlot);
    // Put one clue page in place of another: every page of `was` removed, `now` added as the last
    // page, the one the notepad opens on, and `once` set to 1, as one action (commitAction); then
    // the pencil. false when the database refused it: nothing changed, said once on the console.
    bool replaceClue(SavedKey& once, const char* was, const char* now);
    // The pencil animation of a page already held (a lock's clue).
    static void pencil();
    // Play sounds together.
    static void play(std::initializer_list<const Sound*> sounds);
    // Play a sound in a loop until the scene is left.
    Channel loop(const Sound& s);
    // Show a line.
    static void say(const Message& line);
    // Whether the hand holds an item, and which.
    static bool holding(const char* item);
    static bool emptyHand();
    // Whether the backpack holds a row of the item / the notepad a page of the clue: what a
    // once-only key that holds a value the game never writes is read by, for a thing found in
    // one place only, so that it is neither lost nor had twice.
    static bool inBackpack(const char* item);
    static bool inNotepad(const char* clue);
    // Write this scene's name as the resume scene (again, after a preload wrote another's).
    void recordAsResume();
    // Load a scene without showing it, so that a change to it later only enters it; nothing when
    // it is loaded already or not built. It is removed with this scene unless it shows by then,
    // so that no hidden scene stays behind, taking memory or playing, while the player walks on;
    // with `Keep::UntilEntered` it waits, hidden, until it is entered (the study's machine),
    // so that leaving and coming back loads nothing twice.
    void preload(const char* scene, Keep keep = Keep::WithThisScene);
    // Busy mode: arrows and line cleared, then the success line; the backpack and home button
    // hidden and taking nothing until the scene is left. After `ms` (when given) the scene goes
    // back to `to` with the usual cross-fade; should that change be refused, busy mode ends there
    // and then, so the player keeps the backpack and the home button.
    void beginBusy(const Message& line, double ms = 0, const char* to = nullptr);

    // Timers, tweens and frame listeners of the scene, all ended by exit: nothing of a left
    // scene runs during the cross-fade that follows.
    TimerRef after(double ms, std::function<void()> fn);
    TimerRef every(double ms, std::function<void()> fn, int times = 0);
    // A one-shot timer that is also held in a slot the scenes share (one shows at a time): exit
    // cancels it and empties the slot, unless the slot holds another scene's pending timer by then.
    TimerRef after(TimerRef& slot, double ms, std::function<void()> fn);
    TweenRef tween(const Ref<Picture>& p, TweenParams params);
    FrameRef onFrame(std::function<void()> fn);

private:
    void drawArrows() const;
    // Give the backpack and the home button back after busy mode.
    void endBusy();
    // The role of an open lock: walk through, or its next role.
    void openRole(const Lock& lock, const Tap& t);

    RoomSetup setup_;
    bool preloaded_ = false;
    bool busy_ = false;
    std::vector<Arrow> arrows_;
    struct AchievementSpot {
        const char* name;
        Area area;
        const char* id;
        double turn;
    };
    std::vector<AchievementSpot> achievements_;
    std::vector<TimerRef> timers_;
    std::vector<TweenRef> tweens_;
    std::vector<Channel> loops_;
    std::vector<FrameRef> frames_;
    std::vector<TimerRef*> slots_;
    std::vector<std::string> preloads_;
    std::unique_ptr<SparkLoop> sparks_;
};

// Registration: one line per scene, in the scene's own file.
using SceneFactory = std::unique_ptr<Scene> (*)();
struct SceneEntry {
    const char* name;
    SceneFactory make;
};
// Every scene registered by QUORVANE_SCENE, in no particular order.
std::vector<SceneEntry>& sceneTable();
struct SceneRegistrar {
    SceneRegistrar(const char* name, SceneFactory make) { sceneTable().push_back({name, make}); }
};

}  // namespace qv

#define QUORVANE_SCENE_JOIN2(a, b) a##b
#define QUORVANE_SCENE_JOIN(a, b) QUORVANE_SCENE_JOIN2(a, b)
#define QUORVANE_SCENE(name, Class)                                                                        \
    static const ::qv::SceneRegistrar QUORVANE_SCENE_JOIN(qvSceneRegistrar_, __LINE__)(                    \
        name, []() -> std::unique_ptr<::qv::Scene> { return std::make_unique<Class>(); })
// Chapter twins: one class, made with ::qv::Twin{2} under the first name and ::qv::Twin{3} under
// the second.
#define QUORVANE_TWINS(nameC2, nameC3, Class)                                                              \
    static const ::qv::SceneRegistrar QUORVANE_SCENE_JOIN(qvTwinRegistrar2_, __LINE__)(                    \
        nameC2, []() -> std::unique_ptr<::qv::Scene> { return std::make_unique<Class>(::qv::Twin{2}); });   \
    static const ::qv::SceneRegistrar QUORVANE_SCENE_JOIN(qvTwinRegistrar3_, __LINE__)(                    \
        nameC3, []() -> std::unique_ptr<::qv::Scene> { return std::make_unique<Class>(::qv::Twin{3}); })
// One class made from constant arguments (a row of a table of places built alike), once per name.
#define QUORVANE_SCENE_MADE(name, Class, ...)                                                              \
    static const ::qv::SceneRegistrar QUORVANE_SCENE_JOIN(qvMadeRegistrar_, __LINE__)(                     \
        name, []() -> std::unique_ptr<::qv::Scene> { return std::make_unique<Class>(__VA_ARGS__); })

/*
 * Gives room scenes a common life cycle, hotspots, locks, pickups, clue handling and timers that
 * end with the visit. create calls build and then draws arrows and achievement spots from lists,
 * enter and exit frame the visit, and destroy ends what a scene that was never entered left
 * running. The hotspot builders store handlers that later call verbs such as walk, unlock and
 * take. Those verbs change database rows and saved keys together inside commitAction, and play
 * sounds and show messages afterwards. Timers, tweens, loops and frame hooks started through the
 * class are listed so that exit can end them.
 */
#include "shell/room.h"

#include <algorithm>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/fog.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/main.h"
#include "shell/notepad.h"
#include "shell/sparkLoop.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {

namespace {

constexpr double kFullWidth = 480, kFullHeight = 320;

SceneManager& scenes() { return Game::current().engine.scenes(); }

}  // namespace

// --- chapter twins and pedestal units --------------------------------------------------------

const char* lastingName(const std::string& text) {
    // Node-based: a name, once in, never moves.
    static std::set<std::string, std::less<>> names;
    // For a text already held, insert yields the existing element, so equal names share one
    // pointer. Nothing is erased here, so scene names and saved keys can be passed about as plain
    // pointers.
    return names.insert(text).first->c_str();
}

const char* Twin::key(const char* rest) const { return lastingName("C" + std::to_string(chapter) + rest); }

const char* Twin::scene(const char* rest) const { return lastingName("sceneC" + std::to_string(chapter) + rest); }

// Agrees with visitedFlag for the same twin: with chapter 2 and rest "Hall", both this and the
// flag of "sceneC2Hall" are "mapC2Hall".
const char* Twin::visited(const char* rest) const { return lastingName("mapC" + std::to_string(chapter) + rest); }

// The chapter number appears in the folder and in the file name: chapter 2 with "Hall" gives
// "images2/rooms/C2Hall.jpg".
std::string Twin::roomPicture(const char* rest) const {
    const std::string d = std::to_string(chapter);
    return "images" + d + "/rooms/C" + d + rest + ".jpg";
}

const char* visitedFlag(const char* sceneName) {
    std::string_view n = sceneName;
    // A name without the prefix is kept whole, so "attic" becomes "mapattic".
    if (n.starts_with("scene")) n.remove_prefix(5);
    return lastingName("map" + std::string(n));
}

const char* pedestalScene(const char* colour) { return lastingName(std::string("scene_pedestal") + colour); }

const char* turnedOnKey(const char* colour) { return lastingName(std::string(colour) + "_turnedOn"); }

// --- saved keys ------------------------------------------------------------------------------

SavedKey::SavedKey(const char* name, Value fallback) : name_(name) {
    myData.setDefault(name_, std::move(fallback));
    myData.save();
}

// Reads myData at each call and caches nothing, so several SavedKey objects of one name agree.
const Value& SavedKey::value() const { return myData.get(name_); }

// A value that is not a number matches no v, so is(0) and is(1) can both be false. opened and lies
// have a third answer for that case.
bool SavedKey::is(int v) const {
    const Value& now = value();
    return now.isNumber() && now == Value(v);
}

// Both bounds are included. With lo 0, hi 3 and otherwise 0, a saved 2 gives 2, while a 5, a text
// or a number that is not whole gives 0.
int SavedKey::state(int lo, int hi, int otherwise) const {
    const Value& now = value();
    if (!now.isNumber()) return otherwise;
    const auto whole = now.whole();
    return whole && *whole >= lo && *whole <= hi ? static_cast<int>(*whole) : otherwise;
}

void SavedKey::set(Value v) {
    myData.set(name_, std::move(v));
    myData.save();
}

// --- the hooks -----------------------------------------------------------------------------

Room::Room(RoomSetup setup) : setup_(setup) {
    // A chapter of 0 leaves the saved chapter as it is. Otherwise it is written at construction,
    // so code in build already reads the new one.
    if (setup_.chapter) {
        myData.set(kKeyCurrentChapter, setup_.chapter);
        myData.save();
    }
    if (setup_.visited) {
        myData.setDefault(setup_.visited, 1);
        myData.save();
    }
    // The scene's name is known once the manager has made it; the resume scene is written from
    // create's first step for Self (same load, nothing runs in between).
    if (setup_.resume == Resume::Room && setup_.resumeRoom) {
        myData.set(kKeyCurrentScene, setup_.resumeRoom);
        myData.save();
    }
}

Room::~Room() = default;

// The order matters: build has to fill the achievement and arrow lists before they are read here,
// fog and ghosts are set before onView, and the sparks start last.
void Room::create(Group& view) {
    if (setup_.resume == Resume::Self) recordAsResume();
    // A scene that another one preloads builds while that one shows: its arrows would be
    // cleared by that scene's exit, so they wait for enter.
    preloaded_ = scenes().current() != name();
    build(view);
    for (const AchievementSpot& a : achievements_) {
        Ref<Rect> s = spot(view, a.name, a.area);
        s->rotation = a.turn;  // about the centre, which is where the sparkle shows
        // The values are copied out because the handler outlives the loop variable a. The raw
        // pointer below is enough, since the handler is stored on the rect it points to.
        const char* id = a.id;
        const double x = a.area.centreX(), y = a.area.centreY();
        Rect* self = s.get();
        s->onTap = [id, x, y, self](const Tap&) {
            makeSparkle(id, x, y);
            self->hitTestable = false;  // one tap a visit
            return true;
        };
    }
    if (!preloaded_) drawArrows();
    Globals.fogOn = setup_.fog;
    if (setup_.ghosts != kGhostsUnwritten) Globals.GhostsOn = setup_.ghosts;
    onView();
    if (sparks_) sparks_->start();
}

void Room::enter(Group& view) {
    (void)view;
    removePreviousScene();
    fingerPush("clear");
    // Arrows held back while another scene was showing are drawn now, after the finger marker is
    // cleared. Resetting the flag keeps a later enter from drawing them a second time.
    if (preloaded_) drawArrows();
    preloaded_ = false;
    onEnter();
}

void Room::exit(Group& view) {
    (void)view;
    bagMoveScene();
    foregroundarrow("clear");
    ghostClear();
    // The timers go before the slots are looked at, so that a slot holding one of this room's
    // timers no longer counts as pending and is emptied.
    for (TimerRef& t : timers_) t.cancel();
    timers_.clear();
    for (TweenRef& t : tweens_) t.cancel();
    tweens_.clear();
    for (const Channel c : loops_) Game::current().audio.stop(c);
    loops_.clear();
    for (FrameRef& f : frames_) f.remove();
    frames_.clear();
    // The scene's own timers are cancelled above; a slot still pending holds another's.
    for (TimerRef* slot : slots_)
        if (!slot->pending()) *slot = {};
    slots_.clear();
    // A room left in the middle of a busy stretch gives the backpack and the home button back
    // here.
    endBusy();
    if (sparks_) {
        SparkLoop::endSlots();
        sparks_.reset();
    }
    onExit();
}

void Room::destroy() {
    // A scene removed without being entered (a preload) never ran exit: its loops end here.
    for (const Channel c : loops_) Game::current().audio.stop(c);
    loops_.clear();
    for (const std::string& p : preloads_)
        if (p != scenes().current()) scenes().remove(p);
    preloads_.clear();
}

// --- load step and pictures ------------------------------------------------------------------

Sound Room::sound(const char* path) { return Game::current().audio.loadSound(path); }

Ref<Picture> Room::background(Group& view, const std::string& path) {
    return view.picture(path, kFullWidth, kFullHeight, kFullWidth / 2, kFullHeight / 2);
}

// Size is given at creation, while the position and the anchor it refers to come from At. A hidden
// picture is still built, so a handler can show it later.
Ref<Picture> Room::picture(Group& view, const std::string& path, double w, double h, At at, bool shown) {
    Ref<Picture> p = view.picture(path, w, h);
    p->anchorX = at.anchorX;
    p->anchorY = at.anchorY;
    p->x = at.x;
    p->y = at.y;
    p->visible = shown;
    return p;
}

std::string Room::perLanguage(const char* stem, const char* extension) { return languagePicture(stem, extension); }

void Room::showArrow(const Arrow& a) { foregroundarrow(a.style, a.direction, a.x, a.y, a.size, a.size); }

void Room::drawArrows() const {
    for (const Arrow& a : arrows_) showArrow(a);
}

// --- hotspots ------------------------------------------------------------------------------

Ref<Rect> Room::spot(Group& view, const char* name, Area a) {
    return view.hotspot(a.left, a.top, a.width, a.height, name);
}

Ref<Rect> Room::touchExit(Group& view, const char* name, Area a, const Arrow& arrow, Exit exit,
                          std::function<bool(const Touch&)> instead) {
    // Listed and not drawn: create or enter draws it from the list, so an exit added after those
    // have run would show no arrow by itself.
    arrows_.push_back(arrow);
    Ref<Rect> s = spot(view, name, a);
    // No touch focus: the touch's end walks only where it ends over the exit.
    s->onTouch = [this, arrow, exit = std::move(exit), instead = std::move(instead)](const Touch& t) {
        // instead sees the touch first, in each of its phases; when it returns true there is
        // neither a pressed arrow nor a walk.
        if (instead && instead(t)) return true;
        if (t.phase == TouchPhase::Began) foregroundarrowpressed(arrow.style, arrow.direction);
        if (t.ending()) walk(exit, t.x, t.y);
        return true;
    };
    return s;
}

Ref<Rect> Room::touchExit(Group& view, const char* name, Area a, Exit exit, std::function<bool(const Touch&)> instead) {
    Ref<Rect> s = spot(view, name, a);
    s->onTouch = [this, exit = std::move(exit), instead = std::move(instead)](const Touch& t) {
        if (instead && instead(t)) return true;
        if (t.ending()) walk(exit, t.x, t.y);
        return true;
    };
    return s;
}

// act receives each phase of the touch, not just its start, and the touch is claimed whatever act
// does.
Ref<Rect> Room::onTouch(Group& view, const char* name, Area a, std::function<void(const Touch&)> act) {
    Ref<Rect> s = spot(view, name, a);
    s->onTouch = [act = std::move(act)](const Touch& t) {
        act(t);
        return true;
    };
    return s;
}

Ref<Rect> Room::backSpot(Group& view, const char* to, Area a, const Arrow& arrow, int sound) {
    return touchExit(view, "back", a, arrow, Exit{to, sound});
}

Ref<Rect> Room::tapExit(Group& view, const char* name, Area a, Exit exit) {
    return tapExit(view, name, a, [exit = std::move(exit)] { return exit; });
}

// choose runs at the tap and not when the room is built, so the way out can depend on what has
// changed since.
Ref<Rect> Room::tapExit(Group& view, const char* name, Area a, std::function<Exit()> choose) {
    Ref<Rect> s = spot(view, name, a);
    s->onTap = [this, choose = std::move(choose)](const Tap& t) {
        walk(choose(), t.x, t.y);
        return true;
    };
    return s;
}

Ref<Rect> Room::onTap(Group& view, const char* name, Area a, std::function<void()> act) {
    Ref<Rect> s = spot(view, name, a);
    onTap(*s, name, std::move(act));
    return s;
}

void Room::tapExit(DisplayObject& o, const char* name, Exit exit) {
    o.name = name;
    o.onTap = [this, exit = std::move(exit)](const Tap& t) {
        walk(exit, t.x, t.y);
        return true;
    };
}

void Room::onTap(DisplayObject& o, const char* name, std::function<void()> act) {
    o.name = name;
    o.onTap = [act = std::move(act)](const Tap&) {
        act();
        return true;
    };
}

void Room::onTouch(DisplayObject& o, const char* name, std::function<void(const Touch&)> act) {
    o.name = name;
    o.onTouch = [act = std::move(act)](const Touch& t) {
        act(t);
        return true;
    };
}

// The result of act decides: true claims the tap, false lets it pass on.
Ref<Rect> Room::onTapOrPass(Group& view, const char* name, Area a, std::function<bool(const Tap&)> act) {
    Ref<Rect> s = spot(view, name, a);
    s->onTap = std::move(act);
    return s;
}

Ref<Rect> Room::itemLock(Group& view, const char* name, Area a, Lock lock) {
    Ref<Rect> s = spot(view, name, a);
    itemLock(*s, name, std::move(lock));
    return s;
}

void Room::itemLock(DisplayObject& o, const char* name, Lock lock) {
    o.name = name;
    o.onTap = [this, lock = std::move(lock)](const Tap& t) {
        // The lock's state is read at each tap, so the same hotspot first unlocks and later serves
        // as the door. lock.key is used without a null check and has to live as long as the
        // hotspot.
        if (opened(*lock.key, lock.item)) openRole(lock, t);
        else tryUnlock(lock);
        return true;
    };
}

Ref<Rect> Room::opener(Group& view, const char* name, Area a, Lock lock) {
    lock.item = nullptr;  // the hand keeps what it holds
    Ref<Rect> s = spot(view, name, a);
    s->onTap = [this, lock = std::move(lock)](const Tap& t) {
        // Here just the value 1 means open and the backpack is not asked. A Lock given to opener
        // therefore needs opensTo to be 1, or the next tap would run unlock again.
        if (lock.key->is(1)) openRole(lock, t);
        else unlock(lock);
        return true;
    };
    return s;
}

Ref<Rect> Room::pickup(Group& view, const char* name, Area a, Pickup p, std::function<void()> whenTaken) {
    Ref<Rect> s = spot(view, name, a);
    s->onTap = [this, p = std::move(p), whenTaken = std::move(whenTaken)](const Tap&) {
        // The hotspot stays active after the item is gone, and later taps go to whenTaken if there
        // is one.
        if (lies(p)) take(p);
        else if (whenTaken) whenTaken();
        return true;
    };
    return s;
}

// A saved 1 is open and 0 is shut. For other values the backpack decides: an item still held has
// not been used, so the lock is shut; an item not held, or no item at all, counts as open.
bool Room::opened(const SavedKey& lockKey, const char* item) {
    if (lockKey.is(1)) return true;
    if (lockKey.is(0)) return false;
    return !(item && bagHolds(item));
}

bool Room::lies(const Pickup& p) { return lies(*p.key, p.item, p.present, p.taken); }

// The counterpart of opened for things lying in a room. With present 0 and taken 1, a saved 5
// matches neither, and the item then lies there unless the backpack holds it.
bool Room::lies(const SavedKey& key, const char* item, int present, int taken) {
    if (key.is(present)) return true;
    if (key.is(taken)) return false;
    return !(item && bagHolds(item));
}

Ref<Picture> Room::lyingItem(Group& view, const char* name, const char* path, double w, double h, At at, Pickup p) {
    Ref<Picture> shown = picture(view, path, w, h, at, lies(p));
    // Wraps the caller's showTaken so that the picture is hidden first. take calls it inside its
    // action, after the rows are accepted, so a refused pickup leaves the picture in view.
    p.showTaken = [s = shown.get(), also = std::move(p.showTaken)] {
        s->visible = false;
        if (also) also();
    };
    onTap(*shown, name, [this, p = std::move(p)] { take(p); });
    return shown;
}

void Room::achievementSpot(const char* name, Area a, const char* id, double turn) {
    // Noted here and turned into a hotspot by create once build has returned, so this has to be
    // called from build or earlier.
    achievements_.push_back({name, a, id, turn});
}

Ref<Rect> Room::pedestalLink(Group& view, const char* name, Area a, const char* colour, int sound) {
    return tapExit(view, name, a, Exit{pedestalScene(colour), sound, true});
}

Ref<Picture> Room::litBackground(Group& view, const std::string& plain, const std::string& lit, const char* colour,
                                 LitWhen when) {
    const SavedKey on(turnedOnKey(colour));
    // The two modes differ for values other than 0 and 1: a saved 2 is plain under LitWhen::One
    // and lit under the other mode.
    return background(view, (when == LitWhen::One ? on.is(1) : !on.is(0)) ? lit : plain);
}

void Room::sparkLoop(Group& view, const SparkSet& set) {
    // The ticks run through the room's own after, so exit cancels them along with the other
    // timers.
    sparks_ = std::make_unique<SparkLoop>(set, view, [this](double ms, std::function<void()> tick) {
        after(animationTimer, ms, std::move(tick));
    });
}

// --- verbs of handlers -------------------------------------------------------------------------

void Room::walk(const Exit& exit, double x, double y) {
    if (exit.sound != Silent) transitionsound(exit.sound);
    if (exit.marker) fingerPush(x, y);
    // A scene that is not built yet refuses the change with a console line; the marker then
    // must not stay behind in a scene that does not change.
    const bool changed = exit.atOnce ? scenes().change(exit.to)
                                     : scenes().change(exit.to, Effect::CrossFade, Globals.transitionSpeed);
    if (!changed && exit.marker) fingerPush("clear");
}

bool Room::leaveTo(const char* to) { return scenes().change(to, Effect::CrossFade, Globals.transitionSpeed); }

bool Room::leaveAtOnce(const char* to) { return scenes().change(to); }

void Room::unlock(const Lock& lock) {
    // The scene's own writes in showOpen join the action; the sounds and the line follow it.
    const bool done = commitAction([&] {
        // The steps that can be refused come first. The key and showOpen are reached when the rows
        // have been accepted, so a refusal leaves the lock shut and the picture unchanged.
        if (lock.clue && !storeClue(lock.clue)) return false;
        if (lock.item && !removeItem(lock.item)) return false;
        lock.key->set(lock.opensTo);
        if (lock.showOpen) lock.showOpen();
        return true;
    });
    if (!done) {
        console(std::string("room: the lock was not opened, the database refused it") +
                (lock.item ? "; \"" + printable(lock.item) + "\" stays held" : std::string()));
        return;
    }
    if (lock.clue) showClues();
    if (lock.item) showDrop();
    for (const Sound* s : lock.sounds) play({s});
    say(lock.opened);
    // Runs last, after the sounds and the line, so whatever it does, such as leaving the room,
    // comes on top of them.
    if (lock.afterOpen) lock.afterOpen();
}

void Room::openRole(const Lock& lock, const Tap& t) {
    // A way out wins over whenOpen when both are given; with neither, a tap on the open lock does
    // nothing.
    if (!lock.walkWhenOpen.to.empty()) walk(lock.walkWhenOpen, t.x, t.y);
    else if (lock.whenOpen) lock.whenOpen();
}

// Three cases: the right item in hand opens the lock, another item gives the "wrong" text, and an
// empty hand gives the refusal sound and the lock's own hint.
void Room::tryUnlock(const Lock& lock) {
    if (holding(lock.item)) {
        unlock(lock);
    } else if (!emptyHand()) {
        setInfoText("wrong");
    } else {
        if (lock.refusal) play({lock.refusal});
        say(lock.emptyHand);
    }
}

bool Room::take(const Pickup& p) {
    const bool done = commitAction([&] {
        // The page is stored with turnTo false, so picking up an item does not change which page
        // the notepad opens on.
        if (!storeItem(p.item) || (p.page && !storeClue(p.page, false))) return false;
        if (p.usedUp && !removeItem(p.usedUp)) return false;
        p.key->set(p.taken);
        // Inside the action, so saved values written by showTaken belong to the same commit as the
        // rows and the key.
        if (p.showTaken) p.showTaken();
        return true;
    });
    // Before the test of done, so the count and an open notepad follow the table after a refusal
    // as well.
    if (p.page) showClues();
    if (!done) {
        console("backpack: \"" + printable(p.item) + "\" was not added" +
                (p.page ? " (nor its page \"" + printable(p.page) + "\")" : std::string()));
        return false;
    }
    showPickup();
    if (p.usedUp) showDrop();
    say(p.line);
    return true;
}

void Room::clueOnce(SavedKey& once, const char* clue) {
    if (!once.is(0)) return;
    // once.set(1) is reached when the row was stored, and the comma makes the result true. Row and
    // flag change in one action, so a refused clue can be tried again on the next call.
    if (!commitAction([&] { return storeClue(clue) && (once.set(1), true); })) {
        console("notepad: \"" + printable(clue) + "\" was not added");
        return;
    }
    showClues();
    drawPencil();
}

void Room::clueOnce(SavedKey& once, const char* clue, TimerRef& pencilSlot) {
    if (!once.is(0)) return;
    if (!commitAction([&] { return storeClue(clue) && (once.set(1), true); })) {
        console("notepad: \"" + printable(clue) + "\" was not added");
        return;
    }
    showClues();
    // The timer is the room's own, unlike that of drawPencil: leaving within the 500 ms cancels
    // the pencil, while the page itself is already stored.
    after(pencilSlot, kPencilDelayMs, [] { moveNotepadOnScreen(); });
}

bool Room::replaceClue(SavedKey& once, const char* was, const char* now) {
    const bool done = commitAction([&] {
        // Removing first puts the new clue on the last page. With four pages of which one is
        // replaced, storeClue counts four again and stores page 4. The flag once is written here
        // but not tested, so the caller decides when to replace.
        if (!unstoreClue(was) || !storeClue(now)) return false;
        once.set(1);
        return true;
    });
    showClues();
    if (!done) {
        console("notepad: \"" + printable(now) + "\" was not put in place of \"" + printable(was) + "\"");
        return false;
    }
    drawPencil();
    return true;
}

void Room::pencil() { drawPencil(); }

// Null entries are skipped, so a caller can pass an optional sound without testing it.
void Room::play(std::initializer_list<const Sound*> sounds) {
    Audio& audio = Game::current().audio;
    for (const Sound* s : sounds)
        if (s) audio.play(*s);
}

void Room::say(const Message& line) {
    if (line) setInfoText(line.text, line.colour);
}

Channel Room::loop(const Sound& s) {
    // A loop count of -1 repeats without end, so the channel is listed for exit or destroy to
    // stop. A play that gave no channel is returned but not listed.
    const Channel c = Game::current().audio.play(s, {.loops = -1});
    if (c) loops_.push_back(c);
    return c;
}

// A null item is never held, so a lock without an item goes on to the other cases in tryUnlock.
bool Room::holding(const char* item) { return item && inHand == item; }

bool Room::emptyHand() { return inHand == kItemBlank; }

bool Room::inBackpack(const char* item) {
    return !db.rows("SELECT id FROM pockets WHERE item = ?;", {item}).empty();
}

bool Room::inNotepad(const char* clue) { return !db.rows("SELECT id FROM clues WHERE clue = ?;", {clue}).empty(); }

void Room::recordAsResume() {
    myData.set(kKeyCurrentScene, name());
    myData.save();
}

void Room::preload(const char* scene, Keep keep) {
    SceneManager& manager = scenes();
    // A scene that is not built yet is simply not there to preload.
    if (!Game::current().engine.registry().has(scene) || scene == manager.current()) return;
    if (!manager.isLoaded(scene)) manager.preload(scene);
    // Under UntilEntered the scene is not listed, so this room's destroy leaves it loaded.
    // Otherwise it is listed once, even if it was loaded before, and destroy removes it unless it
    // is showing.
    if (keep == Keep::UntilEntered) return;
    if (std::find(preloads_.begin(), preloads_.end(), scene) == preloads_.end()) preloads_.emplace_back(scene);
}

void Room::beginBusy(const Message& line, double ms, const char* to) {
    foregroundarrow("clear");
    say(line);
    invisibleBackpack(true);
    makeHomeButton("no");
    busy_ = true;
    // With no time or no target there is no timer, and the busy state lasts until endBusy or exit.
    // The pointer to is kept until the timer fires, so its text has to live that long, as names
    // from lastingName do.
    if (ms > 0 && to) after(ms, [this, to] {
        // A refused change would leave the player in the room without backpack or home button, so
        // both are given back.
        if (!leaveTo(to)) endBusy();
    });
}

void Room::endBusy() {
    // exit calls this on each visit, so without the test it would bring the backpack and home
    // button back even when beginBusy had not hidden them.
    if (!busy_) return;
    invisibleBackpack(false);
    makeHomeButton("yes");
    busy_ = false;
}

TimerRef Room::after(double ms, std::function<void()> fn) {
    TimerRef t = Scene::after(ms, std::move(fn));
    // Finished timers are dropped at each new one, so a tick that keeps starting the next does not
    // make the list grow through a long visit.
    std::erase_if(timers_, [](const TimerRef& old) { return !old.pending(); });
    timers_.push_back(t);
    return t;
}

TimerRef Room::after(TimerRef& slot, double ms, std::function<void()> fn) {
    slot = after(ms, std::move(fn));
    // The slot's address is kept, once per slot, so exit can empty it; the slot therefore has to
    // outlive the visit. Giving a slot a new timer does not cancel the earlier one, which stays in
    // timers_.
    if (std::find(slots_.begin(), slots_.end(), &slot) == slots_.end()) slots_.push_back(&slot);
    return slot;
}

TimerRef Room::every(double ms, std::function<void()> fn, int times) {
    TimerRef t = Scene::every(ms, std::move(fn), times);
    std::erase_if(timers_, [](const TimerRef& old) { return !old.pending(); });
    timers_.push_back(t);
    return t;
}

FrameRef Room::onFrame(std::function<void()> fn) {
    FrameRef f = Scene::onFrame(std::move(fn));
    std::erase_if(frames_, [](const FrameRef& old) { return !old.active(); });
    frames_.push_back(f);
    return f;
}

// Tweens started here are cancelled by exit, so their callbacks do not run on in a room that has
// been left. A tween started on the engine directly is not in this list.
TweenRef Room::tween(const Ref<Picture>& p, TweenParams params) {
    TweenRef t = Game::current().engine.tween(p, std::move(params));
    std::erase_if(tweens_, [](const TweenRef& old) { return !old.active(); });
    tweens_.push_back(t);
    return t;
}

std::vector<SceneEntry>& sceneTable() {
    // Created at the first call, so the table can be filled even while other files are still
    // initialising their statics.
    static std::vector<SceneEntry> table;
    return table;
}

}  // namespace qv

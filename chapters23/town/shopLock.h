#pragma once

// The shop-door locks of the town: three shop doors (the General Store, the Meat Market, the
// tool shop) are each shut by a puzzle, in chapters two and three alike, with a door key per
// chapter. All six scenes stand on one frame, ShopLock, which does what they share: the load
// step (the door key's default 1, the street's visited flag, the lock as its own resume scene),
// the background, the back hotspot under the sharp down arrow, the opening line, no fog and no
// ghosts, the solve with its wait and its opening of the door, and the exit.
//
// How a lock stands on it:
//   class MyLock final : public ShopLock {
//   public:
//       explicit MyLock(Twin t) : ShopLock(t, kMyLockFrame) {}   // one of the rows below
//   private:
//       Sound beep = sound("audio/sounds/...");                 // its sounds, as members
//       void buildPuzzle(Group& view) override { ... }          // its pictures and hotspots
//   };
//   QUORVANE_TWINS(scene::C2..., scene::C3..., MyLock);
//
// - buildPuzzle runs in create after the background, the back hotspot and the opening line and
//   before the fog values; pictures and hotspots added there stack above the frame's.
// - A timed step of the puzzle goes through `step(ms, fn)`: it waits in StepTimer, the one
//   pending step of a lock, and the exit cancels it (and anything else the scene waits for).
// - When the puzzle is solved the lock calls `solveBegins()` as its success display starts (the
//   back arrow and the info line go, the back hotspot is off for good), runs its own success
//   display, and at its end calls `solveWaitStarts()`: 1000 ms later the door key is written 0
//   and saved, the door sound plays and the door close-up follows, showing the door open.
// - Touch focus: `holdFocus(touch, control)` at a touch's beginning and `dropFocus(touch)` at its
//   end do what the row says for this chapter (only the chapter-two light-sequence lock's
//   controls take it); elsewhere they do nothing, so a touch's end goes to whatever control lies
//   under the finger then.
// - The exit (the kit's: backpack closed, arrows and line cleared, ghost gone, every timer of the
//   scene cancelled) also cancels and empties StepTimer. The solve wait is the scene's own timer,
//   so whichever way the player leaves during it (the home button, the cryptex, the notepad's
//   map or hint button, a suspend), the exit cancels it: no door key, door sound or scene change
//   follows, and the door stays locked until the lock is solved again.

#include <functional>

#include "engine/core/display.h"
#include "shell/room.h"

namespace qv {

// What the frame of one lock holds. Names are given without their chapter: the twin adds it.
struct LockFrame {
    const char* place;      // the lock: "sceneC<n>" + place
    const char* door;       // its door close-up, the back and the solve target: "sceneC<n>" + door
    const char* doorKey;    // the door key "sceneC<n>" + doorKey: 1 locked (default), 0 open
    const char* street;     // the street whose visited flag the load step writes
    const char* picture;    // the background, 480 x 320 at the centre (both chapters)
    Arrow back;             // the sharp down arrow over the back hotspot
    Area backArea;          // the back hotspot, taking touches
    bool markerOnBack;      // the touch marker pushed where a touch through the back ends
    const char* opening;    // the opening line, in green
    bool focusInChapter2;   // the puzzle's controls take touch focus in chapter two
};

// Two spellings of one line, each its own translation key.
inline constexpr const char* kLockTextA =
    "The door is locked.  It looks like Zorvek installed some sort of locking mechanism for this store owner.";
inline constexpr const char* kLockTextB =
    "The door is locked.  It looks like Zorvek installed some sort of locking mechanism \nfor this store owner.";

inline constexpr Area kLockBackLowerLeft{0, 200, 120, 120};
inline constexpr Area kLockBackUpperRight{360, 0, 120, 120};

// The General Store: the light sequence; its success display is the green blink (1000 ms).
inline constexpr LockFrame kLightSequenceLock{
    "R25b_GeneralStorePuzzle", "R25b_GeneralStoreDoor", "R25b_doorLocked", "R25_town2",
    "images2/closeUps/generalStorePuzzle/C2R25b_GeneralStorePuzzle.jpg", {"sharp", "down", 55, 260, 120},
    kLockBackLowerLeft, true, kLockTextA, true};
// The Meat Market: the next symbol; its success display is the fourth green light.
inline constexpr LockFrame kNextSymbolLock{
    "R25c_MeatMarketPuzzle", "R25c_MeatMarketDoor", "R25c_doorLocked", "R25_town2",
    "images2/closeUps/meatMarketPuzzle/MeatMarketPuzzle.jpg", {"sharp", "down", 415, 60, 120},
    kLockBackUpperRight, true, kLockTextB, false};
// The tool shop: the xylophone; its success display is the green light.
inline constexpr LockFrame kXylophoneLock{
    "R26b_toolShopPuzzle", "R26b_toolShopDoor", "R26b_doorLocked", "R26_town3",
    "images2/closeUps/toolShopPuzzle/ToolShopPuzzle.jpg", {"sharp", "down", 55, 260, 120},
    kLockBackLowerLeft, false, kLockTextA, false};

class ShopLock : public Room {
public:
    ShopLock(Twin t, const LockFrame& f);

    // The solve has begun (the back hotspot is off for good).
    bool solving() const { return solving_; }

protected:
    // The lock's own pictures and hotspots, above the frame's.
    virtual void buildPuzzle(Group& view) = 0;
    // What the lock does at its exit beyond the frame's (nothing as a rule).
    virtual void puzzleExit() {}

    // A timed step of the puzzle, held in StepTimer (one pending at a time).
    void step(double ms, std::function<void()> fn);
    // The solve: its first step as the success display starts, the wait once it has ended.
    void solveBegins();
    void solveWaitStarts();
    // Touch focus for a control of the puzzle, as the row and the chapter say.
    bool takesFocus() const { return frame.focusInChapter2 && !twin.three(); }
    void holdFocus(const Touch& t, const DisplayObject& control);
    void dropFocus(const Touch& t);

    const Twin twin;
    const LockFrame& frame;

private:
    SavedKey doorKey{twin.scene(frame.doorKey), 1};
    SavedKey streetVisited{twin.visited(frame.street), 1};
    Sound doorSound = sound("audio/sounds/DOOR_2.WAV");
    Ref<Rect> backSpot_;
    bool solving_ = false;

    void build(Group& view) final;
    void onExit() final;
};

}  // namespace qv

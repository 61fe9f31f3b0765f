#pragma once

#include <array>
#include <string>

#include "engine/core/audio.h"
#include "engine/core/display.h"
#include "engine/core/ref.h"
#include "engine/core/timers.h"

namespace qv {

class Game;

// The HUD layer and its pictures, the bolt layer and the sparkle.
struct ForegroundState {
    Ref<Group> hud;
    Ref<Group> bolts;
    // Arrows by style (0 smooth, 1 sharp) and direction (0 down, 1 up, 2 right, 3 left).
    std::array<std::array<Ref<Picture>, 4>, 2> arrows, highlighted;
    Ref<Picture> touchMarker;
    Ref<Picture> homeButton, homeButtonPressed;
    Ref<Picture> sparkle;      // the frame shown now
    int sparkleFrame = 0;      // 0 to 8
    TimerRef sparkleTimer;
    Sound sparkleSound;
    TimerRef layerOrderTimer;
    std::array<TimerRef, 5> boltTimers;
};

// Periods of the five bolt timers, in ms.
inline constexpr double kBoltPeriods[5] = {10000, 9500, 6000, 3500, 3000};
// The 22 hidden achievements; each id is also its save key.
inline constexpr const char* kAchievementIds[22] = {
    "zorvek_auntWinniesNote", "zorvek_violin",      "zorvek_hay",         "zorvek_mirror",
    "zorvek_chicken",         "zorvek_911",         "zorvek_redKettle",   "zorvek_cagedBird",
    "zorvek_woodClock",       "zorvek_4Drawers",    "zorvek_townSign",    "zorvek_butcherCow",
    "zorvek_bigNickel",       "zorvek_coffee",      "zorvek_star",        "zorvek_cobwebs",
    "zorvek_waterCloset",     "zorvek_coatRack",    "zorvek_littleChalkBoard", "zorvek_wagon",
    "zorvek_rockyMountains",  "zorvek_ship"};

// The colour of a bolt for a fog value; false for the values that have no bolt.
bool boltColor(int fogOn, Color& out);

// Start-up: the HUD layer with its hidden arrows, touch marker and home button, the bolt
// layer, the bolt timers and the 50 ms layer-order timer.
void loadForeground(Game& game);
// Show the plain arrow of a style ("smooth", "sharp") and direction at (x, y) in that size.
void foregroundarrow(const std::string& style, const std::string& direction, double x, double y, double width,
                     double height);
// "clear": empty the info line and hide every arrow.
void foregroundarrow(const std::string& what);
// Show the highlighted twin of an arrow where the plain one stands, and hide the plain one.
void foregroundarrowpressed(const std::string& style, const std::string& direction);
// Show the touch marker centred at (x, y).
void fingerPush(double x, double y);
// "clear": hide the touch marker.
void fingerPush(const std::string& what);
// "yes" shows the home button and lets it take touches; anything else hides it.
void makeHomeButton(const std::string& flag);
// One bolt from (x1, y1) to (x2, y2) into the bolt layer, by midpoint displacement.
void drawLightning(double x1, double y1, double x2, double y2, double displacement, int red, int green, int blue);
// One bolt for the current fog, cleared 200 ms later.
void makeLighting();
// Replace the bolt layer with a new, empty one.
void clearLighting();
// Report a hidden achievement once, with the sparkle centred at (x, y).
void makeSparkle(const std::string& id, double x, double y);
// One frame of the sparkle.
void animateSparkle();

}  // namespace qv

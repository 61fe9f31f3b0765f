/*
 * Draws what lies over the scenes: arrows, home button, touch marker, achievement sparkle and
 * lightning bolts. loadForeground makes the arrows, the button and the marker once in the hud
 * group, and later calls only place, show or hide them, while bolts and sparkle frames are made
 * and removed each time. Its timers restore the stacking of the layers and call makeLighting,
 * which schedules clearLighting. The shared handles live in the game's ForegroundState and are
 * used without a null check, so loadForeground has to run before the drawing calls.
 */
#include "shell/foreground.h"

#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/notepad.h"
#include "shell/textWindow.h"

namespace qv {

namespace {

// This table and the two file tables share one index: 0 down, 1 up, 2 right, 3 left. Reordering
// one alone would show the wrong arrow for a direction.
constexpr const char* kDirections[4] = {"down", "up", "right", "left"};
constexpr const char* kSmoothFiles[4] = {"Arrow2Down", "Arrow2Up", "Arrow2Right", "Arrow2Left"};
constexpr const char* kSharpFiles[4] = {"ArrowDown", "ArrowUp", "ArrowRight", "ArrowLeft"};
constexpr const char* kSmoothFolder = "images/buttons/glassArrows_fat/";
constexpr const char* kSharpFolder = "images/buttons/glassArrows_sharp/";
constexpr double kSmoothSize = 75, kSharpSize = 120;

constexpr double kHomeX = 22, kHomeY = 298, kHomeSize = 40;
constexpr double kMarkerSize = 96, kMarkerAlpha = 0.15;
constexpr double kLayerOrderMs = 50;

constexpr double kBoltClearMs = 200;
constexpr double kBoltDisplacement = 100;

constexpr double kSparkleSize = 100;
constexpr double kSparkleFirstMs = 100, kSparkleFrameMs = 50;
constexpr int kSparkleFrames = 7;

// The result is the first index of the arrow arrays as makeArrows fills them. Callers must test
// for -1 before the cast to size_t, which would turn it into a huge index.
int styleIndex(const std::string& style) {
    if (style == "smooth") return 0;
    if (style == "sharp") return 1;
    return -1;
}

int directionIndex(const std::string& direction) {
    for (int i = 0; i < 4; ++i)
        if (direction == kDirections[i]) return i;
    return -1;
}

// A hidden picture that never takes input.
Ref<Picture> hiddenPicture(Group& layer, const std::string& path, double size) {
    // No position is given here; whoever shows the picture sets x and y first.
    Ref<Picture> p = layer.picture(path, size, size);
    p->visible = false;
    return p;
}

void makeArrows(ForegroundState& s, std::array<std::array<Ref<Picture>, 4>, 2>& into, const char* suffix) {
    for (std::size_t d = 0; d < 4; ++d)
        into[0][d] = hiddenPicture(*s.hud, std::string(kSmoothFolder) + kSmoothFiles[d] + suffix + ".png", kSmoothSize);
    for (std::size_t d = 0; d < 4; ++d)
        into[1][d] = hiddenPicture(*s.hud, std::string(kSharpFolder) + kSharpFiles[d] + suffix + ".png", kSharpSize);
}

// Goes home on the end of any touch over the button, wherever it began.
bool homeButtonTouch(const Touch& touch) {
    Game& game = Game::current();
    ForegroundState& s = game.foreground;
    if (touch.phase == TouchPhase::Began) {
        s.homeButtonPressed->visible = true;
    } else if (touch.ending()) {
        Globals.parallaxOn = 0;
        game.audio.play(soundItemSelect);
        musicTransition("menu");
        s.homeButtonPressed->visible = false;
        game.engine.scenes().removeAllButCurrent();
        game.engine.scenes().change(kSceneMainMenu, Effect::CrossFade, Globals.transitionSpeed);
    }
    return true;
}

// Keeps the shell's layers above whatever was put on top since the last tick.
void restoreLayerOrder() {
    // Each call puts its group above the previous ones, so the order from bottom to top is bolts,
    // hud, backpack, notepad, drawing. Swapping two lines swaps those layers on the screen.
    Game& game = Game::current();
    game.foreground.bolts->toFront();
    game.foreground.hud->toFront();
    game.bag.groupBackpack->toFront();
    game.notepad.groupNotepad->toFront();
    game.notepad.groupDraw->toFront();
}

void putSparkleFrame(ForegroundState& s, int frame, bool shown) {
    // Only the handle is replaced. The caller has to remove the previous frame first, or that
    // picture would stay on the hud with nothing left to remove it by.
    s.sparkle = s.hud->picture("images/particles/sparkle" + std::to_string(frame) + ".png", kSparkleSize,
                               kSparkleSize, Globals.sparkleX, Globals.sparkleY);
    s.sparkle->visible = shown;
}

}  // namespace

// Only fog values 2 to 8 have a bolt colour. For others, such as 0, 1 or 9, the result is false
// and out is not written.
bool boltColor(int fogOn, Color& out) {
    switch (fogOn) {
        case 2: out = {255, 0, 0}; return true;
        case 3: out = {255, 120, 0}; return true;
        case 4: out = {200, 200, 0}; return true;
        case 5: out = {0, 255, 0}; return true;
        case 6: out = {0, 0, 255}; return true;
        case 7: out = {150, 0, 255}; return true;
        case 8: out = {230, 230, 230}; return true;
        default: return false;
    }
}

void loadForeground(Game& game) {
    ForegroundState& s = game.foreground;
    Engine& engine = game.engine;
    s.hud = engine.stage().group();
    s.hud->name = "hud";
    makeArrows(s, s.arrows, "");
    makeArrows(s, s.highlighted, "Highlight");
    s.touchMarker = hiddenPicture(*s.hud, "images/items/selected.png", kMarkerSize);
    s.touchMarker->alpha = kMarkerAlpha;
    s.homeButton = s.hud->picture("images/menu/menuHomeButton.png", kHomeSize, kHomeSize, kHomeX, kHomeY);
    s.homeButton->onTouch = homeButtonTouch;
    // Made after homeButton at the same place and size, so it covers the plain button while
    // visible.
    s.homeButtonPressed = s.hud->picture("images/menu/menuHomeButtonPressed.png", kHomeSize, kHomeSize, kHomeX, kHomeY);
    s.homeButtonPressed->visible = false;

    s.bolts = engine.stage().group();
    s.bolts->name = "bolts";
    for (std::size_t i = 0; i < s.boltTimers.size(); ++i)
        s.boltTimers[i] = engine.every(kBoltPeriods[i], [] { makeLighting(); });
    // The callback also dereferences the groups of the backpack and the notepad, so those must
    // exist before the first tick, 50 ms from now.
    s.layerOrderTimer = engine.every(kLayerOrderMs, restoreLayerOrder);
    s.sparkleSound = game.audio.loadSound("audio/sounds/itemPickUp2.wav");
}

void foregroundarrow(const std::string& style, const std::string& direction, double x, double y, double width,
                     double height) {
    ForegroundState& s = Game::current().foreground;
    s.hud->toFront();
    const int st = styleIndex(style), dir = directionIndex(direction);
    if (st < 0 || dir < 0) return;
    // There is one picture for each style and direction: a second call with the same pair moves
    // the arrow instead of adding another.
    Picture& arrow = *s.arrows[static_cast<std::size_t>(st)][static_cast<std::size_t>(dir)];
    arrow.x = x;
    arrow.y = y;
    arrow.width = width;
    arrow.height = height;
    arrow.visible = true;
}

void foregroundarrow(const std::string& what) {
    ForegroundState& s = Game::current().foreground;
    s.hud->toFront();
    if (what != "clear") return;
    // An empty line stays as it is: a scene that clears on every tick (the time machine's show)
    // would otherwise start a drift of nothing each time.
    if (!Game::current().infoLine.main->text().empty()) setInfoText("");
    // Both sets are hidden, since a pressed arrow has its highlighted picture visible and its
    // plain one hidden.
    for (auto* set : {&s.arrows, &s.highlighted})
        for (auto& style : *set)
            for (auto& arrow : style) arrow->visible = false;
}

void foregroundarrowpressed(const std::string& style, const std::string& direction) {
    ForegroundState& s = Game::current().foreground;
    const int st = styleIndex(style), dir = directionIndex(direction);
    if (st < 0 || dir < 0) return;
    const auto si = static_cast<std::size_t>(st), di = static_cast<std::size_t>(dir);
    Picture& plain = *s.arrows[si][di];
    Picture& lit = *s.highlighted[si][di];
    // The plain arrow still holds the place and size from foregroundarrow, so the highlight lands
    // exactly over it. It stays lit until foregroundarrow("clear"); showing the plain arrow again
    // does not hide it.
    lit.x = plain.x;
    lit.y = plain.y;
    lit.width = plain.width;
    lit.height = plain.height;
    lit.visible = true;
    plain.visible = false;
}

void fingerPush(double x, double y) {
    Picture& marker = *Game::current().foreground.touchMarker;
    marker.x = x;
    marker.y = y;
    marker.visible = true;
}

void fingerPush(const std::string& what) {
    // Any other text leaves the marker as it is.
    if (what == "clear") Game::current().foreground.touchMarker->visible = false;
}

// Any text but "yes" hides the button.
void makeHomeButton(const std::string& flag) {
    // Hidden objects take no touches, so visibility alone decides.
    Game::current().foreground.homeButton->visible = flag == "yes";
}

void drawLightning(double x1, double y1, double x2, double y2, double displacement, int red, int green, int blue) {
    Game& game = Game::current();
    Group& layer = *game.foreground.bolts;
    // Halving ends the recursion. From 100 the displacement falls to 50, 25, 12.5 and so on to
    // 0.78 after seven halvings, so one bolt becomes 128 short segments of five lines each.
    if (displacement < 1) {
        const Color color{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                          static_cast<std::uint8_t>(blue)};
        // The glow narrows as it grows stronger, from width 10 at alpha 0.05 to width 2.5 at alpha
        // 0.2, and the thin white core is drawn last, on top.
        for (int i = 1; i <= 4; ++i) {
            Ref<Line> line = layer.line(x1, y1, x2, y2, 10.0 / i);
            line->color = color;
            line->alpha = 0.05 * i;
        }
        Ref<Line> core = layer.line(x1, y1, x2, y2, 1);
        core->color = {255, 255, 255};
        core->alpha = 0.2;
        return;
    }
    Random& random = game.engine.random();
    double midX = (x1 + x2) / 2, midY = (y1 + y2) / 2;
    // The midpoint shifts by at most half the displacement on each axis, so up to 50 at the first
    // level and less at each deeper one.
    midX += (random.range(0, 1) - 0.5) * displacement;
    midY += (random.range(0, 1) - 0.5) * displacement;
    // Both halves end at the same shifted midpoint, which keeps the bolt in one piece from end to
    // end.
    drawLightning(x1, y1, midX, midY, displacement / 2, red, green, blue);
    drawLightning(x2, y2, midX, midY, displacement / 2, red, green, blue);
}

void makeLighting() {
    Game& game = Game::current();
    Color color;
    if (boltColor(Globals.fogOn, color)) {
        Random& random = game.engine.random();
        const int startY = random.range(272, 300);
        const int endY = random.range(272, 320);
        drawLightning(0, startY, 480, endY, kBoltDisplacement, color.r, color.g, color.b);
    }
    // Scheduled even when no bolt was drawn. Clearing empties the whole layer, so a bolt drawn 150
    // ms after another lasts only about 50 ms.
    game.engine.after(kBoltClearMs, [] { clearLighting(); });
}

void clearLighting() {
    Game& game = Game::current();
    ForegroundState& s = game.foreground;
    s.bolts.removeAndForget();
    // A new group is needed at once, because drawLightning and the layer timer dereference it. It
    // lies on top of the stage until that timer next puts the hud and the other layers above it.
    s.bolts = game.engine.stage().group();
    s.bolts->name = "bolts";
}

void makeSparkle(const std::string& id, double x, double y) {
    Game& game = Game::current();
    ForegroundState& s = game.foreground;
    // The key set to 1 below makes this a one-time event: a later call with the same id returns
    // here, without sound, text or report.
    if (!Globals.loggedIntoGC || myData.get(id) == Value(1)) return;
    // One frame picture at a time: a sparkle still running gives way to the new one.
    s.sparkleTimer.cancel();
    s.sparkle.removeAndForget();
    s.sparkleFrame = 0;
    Globals.sparkleX = x;
    Globals.sparkleY = y;
    // Frame 1 is made hidden, and the first animateSparkle call replaces it with a visible one.
    putSparkleFrame(s, 1, false);
    s.sparkleTimer = game.engine.after(kSparkleFirstMs, [] { animateSparkle(); });
    setInfoText("You found a hidden achievement!", 3);
    game.audio.play(s.sparkleSound);
    myData.set(id, 1);
    myData.save();
    game.platform.gameService().reportAchievement(id);
}

void animateSparkle() {
    Game& game = Game::current();
    ForegroundState& s = game.foreground;
    // The count starts at 0, so frames 1 to 7 show from 100 ms to 400 ms after makeSparkle. The
    // eighth call, at 450 ms, removes the last picture and sets no further timer.
    ++s.sparkleFrame;
    s.sparkle.removeAndForget();
    if (s.sparkleFrame < 1 || s.sparkleFrame > kSparkleFrames) return;
    putSparkleFrame(s, s.sparkleFrame, true);
    s.sparkleTimer = game.engine.after(kSparkleFrameMs, [] { animateSparkle(); });
}

}  // namespace qv

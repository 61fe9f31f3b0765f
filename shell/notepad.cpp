/*
 * Keeps the clue pages as rows of a database table, shows them in an overlay with a page-turn
 * effect, and plays a pencil animation when a page is added. loadNotepad has to run first, because
 * it builds the hidden overlay and pencil layer that opening, turning and drawing rely on. After
 * the rows change, the count in numberOfPages is taken again and an open overlay is rebuilt by
 * makeClues. The number of the page shown lives in the saved data, so opening, turning and the
 * arrows read one value. Both the page turn and the pencil animation finish through tween
 * callbacks.
 */
#include "shell/notepad.h"

#include <algorithm>
#include <array>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/loading.h"
#include "shell/main.h"

namespace qv {

int numberOfPages = 1;

namespace {

constexpr const char* kCountRows = "SELECT COUNT(clue) AS n FROM clues;";
// The order by id fixes the page numbers: page k is the k-th row, whatever its id, so deleting a
// row moves the later pages down by one.
constexpr const char* kListRows = "SELECT clue FROM clues ORDER BY id;";
constexpr const char* kDeleteRows = "DELETE FROM clues WHERE clue = ?;";

constexpr double kScreenW = 480, kScreenH = 320;
constexpr Color kBackdropFill{65, 47, 22};
constexpr double kBackdropAlpha = 0.9;
constexpr double kButtonSize = 100, kArrowSize = 150;
constexpr double kPageW = 340, kPageH = 300, kPageX = 200, kPageY = 160;
constexpr double kPageFadeMs = 300, kFrameStepMs = 100;

constexpr double kPadSize = 160, kPencilSize = 90;
// A pad 160 wide centred at x 560 has its left edge at 480, the width of the layout, so at rest
// the pad and the smaller pencil lie just past the right edge.
constexpr Point kRest{560, 370}, kPadOnScreen{390, 270}, kPencilOnScreen{360, 230};
constexpr double kPadArriveMs = 300, kPencilArriveMs = 500;
constexpr double kBlankDelayMs = 200, kBlankFadeMs = 500, kScribbleMs = 20;
constexpr double kPadHomeMs = 500, kPencilHomeMs = 750;

// Three strokes of eight.
constexpr std::array<Point, 24> kScribble{{
    {365, 231}, {370, 234}, {375, 230}, {380, 234}, {385, 231}, {390, 233}, {395, 230}, {400, 233},
    {365, 233}, {372, 237}, {380, 233}, {386, 237}, {392, 233}, {398, 237}, {404, 233}, {410, 237},
    {370, 236}, {380, 242}, {390, 236}, {400, 242}, {410, 236}, {420, 242}, {430, 236}, {440, 242},
}};

NotepadState& notepad() { return Game::current().notepad; }

// A stored value that gives no whole number reads as 0, which is no page; pageAt answers null for
// it and makeClues brings it back into range.
int storedPage() { return static_cast<int>(myData.get(kKeyNotepadPage).whole().value_or(0)); }

void storePage(int page) {
    myData.set(kKeyNotepadPage, page);
    myData.save();
}


// Shared by buildOverlay and notepadUpdateLanguage, so a picture made again lands in the same
// place. The touch handler sits on a separate hotspot, which is why the picture can be replaced
// without wiring input again.
Ref<Picture> makeMapButton(Group& layer) {
    return layer.picture(languagePicture("images/map/MapButtonA1_", ".png"), kButtonSize, kButtonSize, 40, 40);
}

Ref<Picture> makeHintButton(Group& layer) {
    return layer.picture(languagePicture("images/buttons/hintButton_", ".png"), kButtonSize, kButtonSize, 40, 280);
}

// The page pictures stay in memory while hidden; the next makeClues drops them and builds new
// ones.
void hideOverlay() { notepad().groupNotepad->visible = false; }

bool overlayShown() { return notepad().groupNotepad->visible; }

// A touch that began elsewhere must not use a target chosen by an earlier touch.
void forgetTargets() {
    NotepadState& s = notepad();
    s.mapTarget.clear();
    s.hintTarget.clear();
}

// Serves both book buttons: target names the member that remembers the choice and sceneFor finds
// the book for the chapter. The book is chosen when the touch begins and opened when it ends. In
// chapter 2 the map button remembers "map2" and goes there on release.
bool bookButtonTouch(const Touch& touch, std::string NotepadState::*target, std::string (*sceneFor)(const Value&)) {
    Game& game = Game::current();
    NotepadState& s = game.notepad;
    if (touch.phase == TouchPhase::Began) {
        forgetTargets();
        fingerPush(touch.x, touch.y);
        s.*target = sceneFor(myData.get(kKeyCurrentChapter));
    } else if (touch.ending()) {
        // A copy is needed because forgetTargets clears the very string that s.*target refers to.
        const std::string chosen = s.*target;
        forgetTargets();
        // Empty when the touch did not begin on this button or when the chapter has no book; the
        // touch is still claimed.
        if (chosen.empty()) return true;
        // Without the book the loading card could go nowhere: stay here with the notepad open.
        if (!game.engine.registry().has(chosen)) {
            console("notepad: no scene named \"" + chosen + "\"; staying");
            return true;
        }
        // The change below goes to the loading scene and the book's name travels in
        // Globals.loadNext, so it is written first.
        Globals.loadNext = chosen;
        hideOverlay();
        game.engine.scenes().change(kSceneLoading, Effect::CrossFade, Globals.transitionSpeed);
    }
    return true;
}

void dropAll(std::vector<Ref<Picture>>& pictures) {
    for (Ref<Picture>& p : pictures) p.removeAndForget();
    pictures.clear();
}

// Pages count from 1 and the vector from 0: with three pages, 1 to 3 give index 0 to 2, while 0
// and 4 give null.
Picture* pageAt(int page) {
    NotepadState& s = notepad();
    if (page < 1 || page > static_cast<int>(s.cluePage.size())) return nullptr;
    return s.cluePage[static_cast<std::size_t>(page - 1)].get();
}

// Takes the result of pageAt unchecked: a null picture starts no tween, and done is then not
// called.
void fadeTo(Picture* p, double alpha, double ms, double delay = 0, std::function<void()> done = {}) {
    if (!p) return;
    TweenParams t;
    t.time = ms;
    t.delay = delay;
    t.easing = Easing::Linear;
    t.alpha = alpha;
    t.onComplete = std::move(done);
    Game::current().engine.tween(*p, std::move(t));
}

void moveTo(const Ref<Picture>& p, Point to, double ms, std::function<void()> done = {}) {
    TweenParams t;
    t.time = ms;
    t.easing = Easing::Linear;
    t.x = to.x;
    t.y = to.y;
    t.onComplete = std::move(done);
    Game::current().engine.tween(p, std::move(t));
}

// Runs when the last frame of a turn has faded out. By then turnPage has stored the new page, so
// the arrows come back to suit it.
void endOfTurn() {
    for (Ref<Picture>& frame : notepad().scrollFrames)
        if (frame) frame->visible = false;
    notepadArrowsAlpha();
}

bool turnPage(int by) {
    Game& game = Game::current();
    NotepadState& s = game.notepad;
    // The stored page is the page shown while the notepad is open (a new clue re-opens it).
    const int from = storedPage();
    const int to = from + by;
    // With three pages, turning on from page 3 asks for page 4, which is null: nothing moves, the
    // stored page is kept and the tap still counts as handled.
    if (!pageAt(to)) return true;
    game.audio.play(s.turnPage);
    (by > 0 ? s.clueDownPressed : s.clueUpPressed)->visible = true;
    s.clueUp->visible = false;
    s.clueDown->visible = false;
    fadeTo(pageAt(from), 0, kPageFadeMs);
    fadeTo(pageAt(to), 1, kPageFadeMs);

    const std::size_t frames = s.scrollFrames.size();
    // Frame i starts at i times 100 ms, takes 100 ms to appear and 100 ms to fade, so each frame
    // fades out while the next one comes in. Three frames end at 400 ms, after the 300 ms page
    // fade.
    for (std::size_t i = 0; i < frames; ++i) {
        // Turning back plays the same frames from last to first.
        Picture* frame = s.scrollFrames[by > 0 ? i : frames - 1 - i].get();
        if (!frame) continue;
        frame->alpha = 0;
        frame->visible = true;
        const double start = kFrameStepMs * static_cast<double>(i);
        fadeTo(frame, 1, kFrameStepMs, start);
        fadeTo(frame, 0, kFrameStepMs, start + kFrameStepMs, i + 1 == frames ? endOfTurn : std::function<void()>{});
    }
    // Stored while the tweens still run, because endOfTurn judges the arrows by the stored page.
    storePage(to);
    return true;
}

void buildOverlay(NotepadState& s) {
    Group& layer = *s.groupNotepad;
    Ref<Rect> backdrop = layer.rect(0, 0, kScreenW, kScreenH);
    backdrop->fill = kBackdropFill;
    backdrop->alpha = kBackdropAlpha;
    // Returning true claims the tap, so it does not go on to the room behind the overlay.
    backdrop->onTap = [](const Tap&) { return true; };
    backdrop->onTouch = [](const Touch& touch) {
        if (touch.phase == TouchPhase::Began) forgetTargets();
        return true;
    };

    Ref<Picture> close = layer.picture("images/buttons/Xbutton1.png", kButtonSize, kButtonSize, 440, 40);
    close->onTap = [](const Tap&) {
        hideOverlay();
        return true;
    };

    s.mapButton = makeMapButton(layer);
    // Hotspots are placed by their top left corner, pictures by their centre. A picture 100 wide
    // centred at 40 spans -10 to 90, hence the -10 here; the hint picture centred at y 280
    // likewise gives 230.
    Ref<Rect> mapArea = layer.hotspot(-10, -10, kButtonSize, kButtonSize, "notepad map");
    mapArea->onTouch = [](const Touch& t) { return bookButtonTouch(t, &NotepadState::mapTarget, mapSceneFor); };
    s.hintButton = makeHintButton(layer);
    Ref<Rect> hintArea = layer.hotspot(-10, 230, kButtonSize, kButtonSize, "notepad hint");
    hintArea->onTouch = [](const Touch& t) { return bookButtonTouch(t, &NotepadState::hintTarget, hintSceneFor); };

    const std::string arrows = "images/buttons/glassArrows_sharp/";
    s.clueUp = layer.picture(arrows + "ArrowLeft.png", kArrowSize, kArrowSize, 70, 188);
    s.clueUp->onTap = [](const Tap&) { return movePadUp(); };
    s.clueUpPressed = layer.picture(arrows + "ArrowLeftHighlight.png", kArrowSize, kArrowSize, 70, 188);
    s.clueUpPressed->visible = false;
    s.clueDown = layer.picture(arrows + "ArrowRight.png", kArrowSize, kArrowSize, 410, 180);
    s.clueDown->onTap = [](const Tap&) { return movePadDown(); };
    s.clueDownPressed = layer.picture(arrows + "ArrowRightHighlight.png", kArrowSize, kArrowSize, 410, 180);
    s.clueDownPressed->visible = false;
}

void buildPencilLayer(NotepadState& s) {
    Group& layer = *s.groupDraw;
    s.pad = layer.picture("images/notepad/draw/notepad.png", kPadSize, kPadSize, kRest.x, kRest.y);
    // Lies exactly over pad at alpha 0, so fading one out and the other in reads as the sheet
    // changing.
    s.padBlank = layer.picture("images/notepad/draw/notepad_b.png", kPadSize, kPadSize, kRest.x, kRest.y);
    s.padBlank->alpha = 0;
    s.pencil = layer.picture("images/notepad/draw/pencil.png", kPencilSize, kPencilSize, kRest.x, kRest.y);
}

}  // namespace

std::string cluePicturePath(const std::string& clue) {
    return Assets::plainName(clue) ? "images/notepad/" + clue + ".png" : std::string();
}

namespace {
// The book's number by the chapter: 1 for 1 or less, 2, 3; 0 for no book.
int bookOf(const Value& chapter) {
    const auto n = chapter.number();
    if (!n) return 0;
    // Chapter 0, the default given by loadNotepad, lands here and opens the first book, while
    // chapter 4 has none.
    if (*n <= 1) return 1;
    return *n == 2 ? 2 : *n == 3 ? 3 : 0;
}
}  // namespace

std::string mapSceneFor(const Value& chapter) {
    const int book = bookOf(chapter);
    return book == 0 ? "" : book == 1 ? "map" : "map" + std::to_string(book);
}

std::string hintSceneFor(const Value& chapter) {
    const int book = bookOf(chapter);
    return book == 0 ? "" : book == 1 ? "hint" : "hint" + std::to_string(book);
}

void loadNotepad(Game& game) {
    NotepadState& s = game.notepad;
    s = NotepadState{};
    numberOfPages = 1;
    myData.setDefault(kKeyNotepadPage, 1);
    myData.save();
    myData.setDefault(kKeyCurrentChapter, 0);
    myData.save();
    s.turnPage = game.audio.loadSound("audio/sounds/turnPage.wav");
    s.scribble = game.audio.loadSound("audio/sounds/pencilScribble2.wav");
    s.groupNotepad = game.engine.stage().group();
    s.groupNotepad->name = "groupNotepad";
    s.groupNotepad->visible = false;
    buildOverlay(s);
    s.groupDraw = game.engine.stage().group();
    s.groupDraw->name = "groupDraw";
    s.groupDraw->visible = false;
    buildPencilLayer(s);
    // Replaces the starting 1 with the real number of rows before the notepad is first opened.
    countClues();
}

// Also serves as the refresh of an open notepad, so it drops the pictures of the last opening
// before making new ones. The backdrop, buttons and arrows from buildOverlay are kept.
void makeClues() {
    NotepadState& s = notepad();
    Group& layer = *s.groupNotepad;
    countClues();
    forgetTargets();
    dropAll(s.cluePage);
    dropAll(s.scrollFrames);
    for (const std::string& clue : db.texts(kListRows, "clue")) {
        Ref<Picture> page = layer.picture(cluePicturePath(clue), kPageW, kPageH, kPageX, kPageY);
        page->alpha = 0;
        s.cluePage.push_back(page);
    }
    for (int k = 1; k <= 3; ++k) {
        Ref<Picture> frame = layer.picture("images/notepad/scroll animation " + std::to_string(k) + ".png", kPageW,
                                           kPageH, kPageX, kPageY);
        frame->alpha = 0;
        frame->visible = false;
        s.scrollFrames.push_back(frame);
    }
    // A stored page beyond the pages held comes back to the nearest one, so the arrows stay true.
    const int pages = static_cast<int>(s.cluePage.size());
    const int stored = storedPage();
    // With three pages a stored 4 becomes 3 and a stored 0 becomes 1. With no pages the value is
    // left alone, since std::clamp must not be given an upper bound of 0 below a lower bound of 1.
    if (pages > 0 && (stored < 1 || stored > pages)) storePage(std::clamp(stored, 1, pages));
    if (Picture* shown = pageAt(storedPage())) shown->alpha = 1;
    notepadArrowsAlpha();
    layer.visible = true;
}

// A page added or removed while the notepad is open shows at once, so the page shown and the
// stored page stay one and the arrows lead only to pages that exist.
void showChangedPages() {
    if (overlayShown()) makeClues();
}

bool drawClueInNotepad(const std::string& clue) {
    // The pencil would tell the player of a page that is not there.
    if (!addClueToNotepad(clue)) return false;
    drawPencil();
    return true;
}

bool addClueToNotepad(const std::string& clue) {
    const bool done = commitAction([&] { return storeClue(clue); });
    if (!done) console("notepad: \"" + printable(clue) + "\" was not added");
    // Runs after a failure too, so the count and an open notepad follow what the table holds
    // either way.
    showClues();
    return done;
}

bool storeClue(const std::string& clue, bool turnTo) {
    if (!db.exec(kAddClueRow, {Value(clue)})) return false;
    // Counted afresh after the insert, because numberOfPages is not updated until showClues. With
    // four rows before, the stored page becomes 5, the new last page.
    if (turnTo) storePage(db.count(kCountRows));
    return true;
}

bool unstoreClue(const std::string& clue) { return db.exec(kDeleteRows, {Value(clue)}); }

void showClues() {
    // Needed although makeClues counts as well, because makeClues is not run while the overlay is
    // hidden.
    countClues();
    showChangedPages();
}

void drawPencil() {
    Game& game = Game::current();
    // The timer belongs to the engine and not to a room's own list, so leaving the room does not
    // cancel it.
    game.notepad.drawtimer = game.engine.after(kPencilDelayMs, moveNotepadOnScreen);
}

void eraseClueFromNotepad(const std::string& clue) {
    db.exec(kDeleteRows, {Value(clue)});
    countClues();
    // One past the last page: with three rows left this stores 4, the number the next added page
    // will have. If the notepad is open, makeClues then brings it back to 3, so the store has to
    // come before the refresh.
    storePage(numberOfPages + 1);
    showChangedPages();
}

void countClues() {
    numberOfPages = db.count(kCountRows);
}

void notepadUpdateLanguage() {
    NotepadState& s = notepad();
    s.mapButton.removeAndForget();
    s.hintButton.removeAndForget();
    s.mapButton = makeMapButton(*s.groupNotepad);
    s.hintButton = makeHintButton(*s.groupNotepad);
}

std::string getStringOfClues() {
    std::string out;
    for (const std::string& clue : db.texts(kListRows, "clue")) out += clue + "\n";
    return out;
}

// Relies on the stored page and numberOfPages both being up to date. On page 1 of 3 just clueDown
// shows, on page 3 just clueUp, and with a single page neither.
void notepadArrowsAlpha() {
    NotepadState& s = notepad();
    const int page = storedPage();
    s.clueUpPressed->visible = false;
    s.clueDownPressed->visible = false;
    // Past either end counts as the end, so no turn leads off the pages held.
    s.clueUp->visible = page > 1;
    s.clueDown->visible = page < numberOfPages;
}

bool movePadUp() { return turnPage(-1); }

bool movePadDown() { return turnPage(1); }

void moveNotepadOnScreen() {
    NotepadState& s = notepad();
    // The last run left the pad at alpha 0 and the blank sheet at 1, so both are set back before
    // the layer is shown.
    s.pad->alpha = 1;
    s.padBlank->alpha = 0;
    s.groupDraw->visible = true;
    moveTo(s.pad, kPadOnScreen, kPadArriveMs);
    moveTo(s.padBlank, kPadOnScreen, kPadArriveMs);
    // The pencil needs 500 ms against 300 for the pads, so the next step starts when the pads are
    // already in place.
    moveTo(s.pencil, kPencilOnScreen, kPencilArriveMs, transitionBlankNotepad);
}

// The fades end 700 ms from here, while the scribble of 24 moves at 20 ms takes about 480, so the
// sheet is still changing as the pencil leaves.
void transitionBlankNotepad() {
    NotepadState& s = notepad();
    fadeTo(s.pad.get(), 0, kBlankFadeMs, kBlankDelayMs);
    fadeTo(s.padBlank.get(), 1, kBlankFadeMs, kBlankDelayMs);
    movePencilAround();
}

void movePencilAround() {
    Game& game = Game::current();
    NotepadState& s = game.notepad;
    // After point 24 the step is 25: it goes back to 1 for the next run and the layer moves away.
    if (s.scribbleStep < 1 || s.scribbleStep > static_cast<int>(kScribble.size())) {
        s.scribbleStep = 1;
        moveNotepadOffScreen();
        return;
    }
    if (s.scribbleStep == 1) game.audio.play(s.scribble);
    const Point to = kScribble[static_cast<std::size_t>(s.scribbleStep - 1)];
    // Each finished move raises the step and calls this function again, so the strokes run as a
    // chain of callbacks and not as a loop.
    moveTo(s.pencil, to, kScribbleMs, [] {
        ++notepad().scribbleStep;
        movePencilAround();
    });
}

void moveNotepadOffScreen() {
    NotepadState& s = notepad();
    moveTo(s.pad, kRest, kPadHomeMs);
    moveTo(s.padBlank, kRest, kPadHomeMs);
    // The pencil travels longest, 750 ms against 500, so hiding the layer from its callback cuts
    // neither pad short.
    moveTo(s.pencil, kRest, kPencilHomeMs, makeDrawGroupInvisible);
}

void makeDrawGroupInvisible() { notepad().groupDraw->visible = false; }

}  // namespace qv

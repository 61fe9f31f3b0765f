// The puzzle box in the library: eight sliding pieces; 2, 5, 4, 6 from all home open it.
#include <array>

#include "chapter1/rules/puzzleBox.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

// Turns taps on eight pieces into a saved box state, and moves the pictures to match it. Each
// slide or reset reads the state from the keys, lets the puzzle rules change it, writes it back
// and then starts the tweens. A slide that opens the box shuts off further input, sends the pieces
// home and lifts the lid from the dice. Taking the dice swaps in the empty box. Later visits
// rebuild whichever stage the keys record, without animation.
struct Piece {
    const char* picture;
    const char* name;
    double width, height;
    At home, out;
    Area hit;
    double turn;  // of the hit rectangle, degrees clockwise
};
// Entry i belongs to piece i + 1. The hit area does not follow the picture, so it has to overlap
// the piece in both positions: piece 1 spans x 40 to 180 at home and 0 to 140 slid out, and its
// area runs from 0 to 160.
constexpr std::array<Piece, puzzlebox::kPieces> kPieces{{
    {"images/closeUps/puzzleBox/piece1.png", "piece 1", 140, 84, centre(110, 234), centre(70, 234), {0, 200, 160, 70}, 2},
    {"images/closeUps/puzzleBox/piece2.png", "piece 2", 230, 80, centre(151, 168), centre(91, 166), {0, 142, 250, 54}, 3},
    {"images/closeUps/puzzleBox/piece3.png", "piece 3", 160, 60, centre(180, 120), centre(140, 118), {80, 100, 155, 42}, 4},
    {"images/closeUps/puzzleBox/piece4.png", "piece 4", 160, 80, centre(280, 120), centre(310, 122), {245, 107, 120, 42}, 3},
    {"images/closeUps/puzzleBox/piece5.png", "piece 5", 184, 62, centre(242, 81), centre(182, 79), {116, 58, 200, 40}, 3},
    {"images/closeUps/puzzleBox/piece6.png", "piece 6", 70, 120, centre(408, 100), centre(434, 70), {360, 50, 120, 60}, -36},
    {"images/closeUps/puzzleBox/piece7.png", "piece 7", 124, 50, centre(342, 49), centre(357, 29), {285, 4, 110, 60}, 3},
    {"images/closeUps/puzzleBox/piece8.png", "piece 8", 74, 124, centre(287, 212), centre(258, 246), {220, 200, 140, 60}, -45},
}};

struct Divider {
    const char* picture;
    double width, height;
    At at;
};
constexpr std::array<Divider, 4> kDividers{{
    {"images/closeUps/puzzleBox/boxDividers1.png", 250, 40, centre(159, 196)},
    {"images/closeUps/puzzleBox/boxDividers2.png", 230, 40, centre(215, 144)},
    {"images/closeUps/puzzleBox/boxDividers3.png", 220, 40, centre(260, 100)},
    {"images/closeUps/puzzleBox/boxDividers4.png", 200, 30, centre(300, 65)},
}};

// Pieces and dividers from the bottom up: a piece by its number, a divider by minus its number.
constexpr int kLayers[] = {7, 1, 6, 8, -4, 5, -3, 3, 4, -2, 2, -1};

constexpr double kSlideMs = 200;
constexpr double kResetX = 210, kResetY = 240;
constexpr At kLidShut = centre(230, 114), kLidOpen = centre(325, 34);
// Twenty steps of 0.99 multiply the scale by about 0.82, close to the 0.8 that a later visit sets
// directly. With 50 ms between steps the last one falls at about 950 ms, before the 1250 ms move
// ends.
constexpr double kLidMoveMs = 1250, kLidStepMs = 50, kLidStepScale = 0.99, kLidOpenScale = 0.8;
constexpr int kLidSteps = 20;

class PuzzleBox final : public Room {
public:
    PuzzleBox() : Room({.fog = 0, .ghosts = 0}) {}

private:
    Sound slideSound = sound("audio/sounds/putBookOnShelf.wav");
    Sound homeSound = sound("audio/sounds/movePainting.wav");
    Sound lidSound = sound("audio/sounds/puzzleOpen.wav");
    // -1 home, 1 slid out.
    std::array<SavedKey, puzzlebox::kPieces> pieceKeys{{
        {"C1R13d_piece1", -1}, {"C1R13d_piece2", -1}, {"C1R13d_piece3", -1}, {"C1R13d_piece4", -1},
        {"C1R13d_piece5", -1}, {"C1R13d_piece6", -1}, {"C1R13d_piece7", -1}, {"C1R13d_piece8", -1},
    }};
    // A text: "0" and the digit of every slide since all pieces were last home.
    SavedKey sequence{"C1R13d_sequence", puzzlebox::kEmptySequence};
    // Becomes 1 when the lid opens and marks the dice as still there; openEmpty takes over once
    // they are taken.
    SavedKey openFull{"C1R13d_openFull", 0};
    SavedKey openEmpty{"C1R13d_openEmpty", 0};

    // Pictures, hit areas, keys and kPieces share one index, the piece number minus one.
    std::array<Ref<Picture>, puzzlebox::kPieces> pieces;
    std::array<Ref<Rect>, puzzlebox::kPieces> hits;
    Ref<Picture> resetArrow, fullBox, emptyBox, lid;
    TimerRef AnimateOpenBox_timer;

    // The library preloads this scene, so the view can be built before the player opens the box.
    // It only draws what the keys say and starts no sound, tween or timer.
    void build(Group& view) override {
        background(view, "images/closeUps/puzzleBox/puzzleBox.jpg");
        backSpot(view, scene::C1R13_library, {0, 0, 90, 90}, Arrow{"sharp", "down", 50, 45, 120});
        const puzzlebox::Box box = stored();
        for (const int layer : kLayers) {
            if (layer < 0) {
                // Layer -4 gives index 3, the fourth divider. Dividers never move, so their
                // pictures are not kept.
                const Divider& d = kDividers[static_cast<std::size_t>(-layer - 1)];
                picture(view, d.picture, d.width, d.height, d.at);
                continue;
            }
            // Layer 7 gives index 6. The picture is stored by piece number, not by drawing order,
            // so slide can find it later.
            const auto i = static_cast<std::size_t>(layer - 1);
            const Piece& p = kPieces[i];
            pieces[i] = picture(view, p.picture, p.width, p.height, box.out[i] ? p.out : p.home);
        }
        for (std::size_t i = 0; i < kPieces.size(); ++i) {
            hits[i] = onTap(view, kPieces[i].name, kPieces[i].hit, [this, i] { slide(static_cast<int>(i) + 1); });
            hits[i]->rotation = kPieces[i].turn;
        }
        resetArrow = picture(view, "images/closeUps/puzzleBox/resetArrow.png", 70, 40, centre(kResetX, kResetY));
        onTap(*resetArrow, "reset arrow", [this] { reset(); });
        // Both box pictures fill the whole 480 by 320 view and are added after the pieces, so
        // showing one covers the puzzle. The lid is added last to lie above them.
        fullBox = picture(view, "images/closeUps/puzzleBox/puzzleBoxBottom_dice.jpg", 480, 320, centre(240, 160), false);
        onTap(*fullBox, "open box with the dice", [this] { takeDice(); });
        emptyBox = picture(view, "images/closeUps/puzzleBox/puzzleBoxBottom_empty.jpg", 480, 320, centre(240, 160), false);
        // Built at its open place, so a return visit only has to show and scale it; openLid first
        // moves it back to the shut place.
        lid = picture(view, "images/closeUps/puzzleBox/puzzleBoxLid.png", 400, 200, kLidOpen, false);

        // A damaged pair of keys shows the emptied box: no second dice.
        const bool empty = openEmpty.is(1), full = !empty && openFull.is(1);
        if (empty || full) {
            fullBox->visible = full;
            emptyBox->visible = empty;
            lid->visible = true;
            lid->xScale = lid->yScale = kLidOpenScale;
            shut();
        }
    }

    // A piece counts as out only when its key is exactly 1, so a damaged key reads as home. A
    // sequence that is not text leaves the box with its default one.
    puzzlebox::Box stored() const {
        puzzlebox::Box box;
        for (std::size_t i = 0; i < pieceKeys.size(); ++i) box.out[i] = pieceKeys[i].is(1);
        if (sequence.value().isText()) box.sequence = sequence.value().text();
        return box;
    }

    void store(const puzzlebox::Box& box) {
        sequence = box.sequence;
        for (std::size_t i = 0; i < pieceKeys.size(); ++i) pieceKeys[i] = box.out[i] ? 1 : -1;
    }

    // The target is an absolute position, so a piece that is already there stays put. That lets
    // movePieces run over all eight without checking which ones changed.
    void movePiece(std::size_t i, bool out) {
        const At to = out ? kPieces[i].out : kPieces[i].home;
        tween(pieces[i], {.time = kSlideMs, .x = to.x, .y = to.y});
    }

    void movePieces(const puzzlebox::Box& box) {
        for (std::size_t i = 0; i < pieces.size(); ++i) movePiece(i, box.out[i]);
    }

    // The pieces and the reset arrow take no more taps this visit.
    void shut() {
        for (Ref<Rect>& h : hits) h->hitTestable = false;
        resetArrow->onTap = nullptr;
    }

    void slide(int piece) {
        puzzlebox::Box box = stored();
        puzzlebox::slide(box, piece);
        // Saved before the tween starts, so leaving in the middle of a slide still keeps the move.
        store(box);
        // Only this piece moves: another one still on its way keeps its own time.
        const auto i = static_cast<std::size_t>(piece - 1);
        movePiece(i, box.out[i]);
        play({&slideSound});
        if (puzzlebox::opens(box)) win();
    }

    void reset() {
        play({&slideSound});
        puzzlebox::Box box = stored();
        puzzlebox::reset(box);
        store(box);
        // The arrow dips from y 240 to 250 and returns; the second tween waits 100 ms for the
        // first to end.
        tween(resetArrow, {.time = 100, .y = kResetY + 10});
        tween(resetArrow, {.time = 100, .delay = 100, .y = kResetY});
        movePieces(box);
    }

    // The winning slide's own move runs; the pieces go home at 200 ms and the lid opens at 600.
    void win() {
        // Comes first, because a tap during the next 600 ms would otherwise change the stored box
        // while the opening runs.
        shut();
        tween(resetArrow, {.time = 200, .y = kResetY + 1});
        // The wait equals kSlideMs, so the last piece is fully out before everything moves home.
        after(200, [this] {
            puzzlebox::Box box = stored();
            box.out.fill(false);  // the sequence keeps the winning slides
            store(box);
            movePieces(box);
            play({&homeSound});
            // The way home takes 200 ms of these 400, which leaves a short rest before the lid
            // moves.
            after(400, [this] { openLid(); });
        });
    }

    void openLid() {
        play({&lidSound});
        // Saved as the lid starts to move, so leaving during the animation still finds the box
        // open on return.
        openFull = 1;
        fullBox->visible = true;
        lid->x = kLidShut.x;
        lid->y = kLidShut.y;
        lid->visible = true;
        tween(lid, {.time = kLidMoveMs, .x = kLidOpen.x, .y = kLidOpen.y});
        shrinkLid(kLidSteps);
    }

    void shrinkLid(int steps) {
        lid->xScale *= kLidStepScale;
        lid->yScale *= kLidStepScale;
        // The first step runs at once and the call with steps at 1 sets no timer, so 20 steps need
        // 19 waits.
        if (steps > 1) AnimateOpenBox_timer = after(kLidStepMs, [this, steps] { shrinkLid(steps - 1); });
    }

    void takeDice() {
        // The key's 1 means the dice are present and 0 that they are gone, the same 1 that build
        // tests to show the full box.
        take({.key = &openFull, .item = item::dice, .present = 1, .taken = 0,
              .showTaken = [this] {
                  fullBox->visible = false;
                  emptyBox->visible = true;
                  // Recorded along with the picture swap, so the next build shows the empty box
                  // under the open lid.
                  openEmpty = 1;
              },
              .line = {"            You picked up the dice.", 0}});
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R13d_chinesePuzzle, PuzzleBox);
}  // namespace qv

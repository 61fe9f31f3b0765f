// The door puzzle behind the bookcase: seven pieces turned upright open the way to the secret room.
#include <array>
#include <string>

#include "chapter1/rules/doorPuzzle.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

// Keeps one saved turn per piece and mirrors it in the rotation of that piece's picture. A tap
// stores the piece's next turn, redraws it and tests all seven together. Once they are solved, a
// saved flag is raised and the scene leaves for the library, which reads that flag when it comes
// into view and slides the panel. The same flag stops the pieces from turning until the library
// clears it.
class DoorPuzzle final : public Room {
public:
    DoorPuzzle() : Room({}) {}

private:
    Sound pieceTurns = sound("audio/sounds/putBookOnShelf.wav");
    Sound panelSolved = sound("audio/sounds/movePainting.wav");
    std::array<SavedKey, doorpuzzle::kPieces> turns{{{"C1R13c_piece1", doorpuzzle::kPiece[0].start},
                                                     {"C1R13c_piece2", doorpuzzle::kPiece[1].start},
                                                     {"C1R13c_piece3", doorpuzzle::kPiece[2].start},
                                                     {"C1R13c_piece4", doorpuzzle::kPiece[3].start},
                                                     {"C1R13c_piece5", doorpuzzle::kPiece[4].start},
                                                     {"C1R13c_piece6", doorpuzzle::kPiece[5].start},
                                                     {"C1R13c_piece7", doorpuzzle::kPiece[6].start}}};
    // The library writes its default and clears it once its panel has slid away.
    SavedKey panelMoving{key::C1R13_DoorPuzzleMoving};
    std::array<Ref<Picture>, doorpuzzle::kPieces> pieces;

    void build(Group& view) override {
        background(view, "images/closeUps/secretDoorPuzzle/secretDoorPuzzle.jpg");
        backSpot(view, scene::C1R13_library);
        // Several tap rectangles share one piece, each rotated by another star angle about the
        // same area, so together they approximate its outline. All of them pass the same index to
        // turn.
        for (int i = 0; i < doorpuzzle::kPieces; ++i) {
            const doorpuzzle::Piece& p = doorpuzzle::kPiece[i];
            const std::string name = "piece " + std::to_string(i + 1);
            for (const double degrees : doorpuzzle::kStarDegrees)
                onTap(view, name.c_str(), {p.left, p.top, p.width, p.height}, [this, i] { turn(i); })->rotation =
                    degrees;
        }
        for (int i = 0; i < doorpuzzle::kPieces; ++i) {
            const doorpuzzle::Piece& p = doorpuzzle::kPiece[i];
            pieces[i] = picture(view, std::string("images/closeUps/secretDoorPuzzle/") + p.picture, 110, 110,
                                centre(p.x, p.y));
            pieces[i]->rotation = doorpuzzle::degrees(turnOf(i));
        }
    }

    // A damaged turn reads as the piece's start.
    int turnOf(int i) const { return turns[i].state(0, doorpuzzle::kTurns - 1, doorpuzzle::kPiece[i].start); }

    void turn(int i) {
        // The flag is saved, so the pieces also stay fixed if the player comes back before the
        // library's slide has finished.
        if (panelMoving.is(1)) return;  // solved: the panel is on its way
        const int now = doorpuzzle::turned(turnOf(i));
        turns[i] = now;
        pieces[i]->rotation = doorpuzzle::degrees(now);
        play({&pieceTurns});
        std::array<int, doorpuzzle::kPieces> all{};
        // Read after the new turn is stored, so the test includes this tap.
        for (int k = 0; k < doorpuzzle::kPieces; ++k) all[k] = turnOf(k);
        if (doorpuzzle::solved(all)) solve();
    }

    void solve() {
        play({&panelSolved});
        // Set before the 1500 ms wait, so the solution is already recorded when the library opens.
        panelMoving = 1;
        beginBusy({}, 1500, scene::C1R13_library);
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R13c_doorPuzzle, DoorPuzzle);
}  // namespace qv

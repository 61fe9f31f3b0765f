#pragma once

// The door puzzle's seven hexagonal pieces: where each sits, how it starts, and the turn a tap
// gives it. Every piece upright opens the panel. Pure: the scene saves and draws around it.

#include <array>

namespace qv::doorpuzzle {

inline constexpr int kPieces = 7;
inline constexpr int kTurns = 6;              // a full circle in steps
inline constexpr double kStepDegrees = 60;    // one step, clockwise
// A piece's hit area: its rectangle turned by each of these about its centre, a six-pointed star.
inline constexpr std::array<double, 3> kStarDegrees{0, 60, 120};

struct Piece {
    const char* picture;  // under the puzzle's folder
    double x, y;          // centre of the picture
    int start;            // turn on a fresh game
    double left, top, width, height;  // hit rectangle before turning
};

inline constexpr std::array<Piece, kPieces> kPiece{{
    {"piece_1.png", 172, 113.75, 1, 146, 70, 52, 88},
    {"piece_2.png", 172, 204, 3, 146, 159, 52, 88},
    {"piece_3.png", 250.5, 68.75, 4, 225, 23, 52, 88},
    {"piece_4.png", 250.5, 159.5, 1, 225, 112, 52, 88},
    {"piece_5.png", 250.75, 250, 2, 225, 201, 52, 88},
    {"piece_6.png", 329, 113.75, 5, 304, 70, 52, 88},
    {"piece_7.png", 329.4, 204.5, 3, 304, 159, 52, 88},
}};

// One tap: a step further, the last step back to upright (0).
constexpr int turned(int turn) { return (turn + 1) % kTurns; }
// How far a piece is drawn turned.
constexpr double degrees(int turn) { return kStepDegrees * turn; }
// Every piece upright.
bool solved(const std::array<int, kPieces>& turns);

}  // namespace qv::doorpuzzle

/*
 * Accepts only turn 0; a 6, though a full circle, fails.
 */
#include "chapter1/rules/doorPuzzle.h"

namespace qv::doorpuzzle {

bool solved(const std::array<int, kPieces>& turns) {
    for (const int t : turns)
        if (t != 0) return false;
    return true;
}

}  // namespace qv::doorpuzzle

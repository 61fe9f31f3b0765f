/*
 * Records slides as digits, so opening depends on their order and not just on which pieces are
 * out.
 */
#include "chapter1/rules/puzzleBox.h"

#include <algorithm>

namespace qv::puzzlebox {

bool allHome(const Box& box) {
    return std::none_of(box.out.begin(), box.out.end(), [](bool out) { return out; });
}

void slide(Box& box, int piece) {
    if (piece < 1 || piece > kPieces) return;
    box.sequence += static_cast<char>('0' + piece);
    bool& out = box.out[static_cast<std::size_t>(piece - 1)];
    out = !out;
    // Piece 2 out and in again gives "022", which becomes "0".
    if (allHome(box)) box.sequence = kEmptySequence;
}

void reset(Box& box) {
    box.out.fill(false);
    box.sequence = kEmptySequence;
}

bool opens(const Box& box) { return box.sequence == kOpening; }

}  // namespace qv::puzzlebox

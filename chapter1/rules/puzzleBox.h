#pragma once

// The puzzle box's rules: eight pieces that slide out and back in, the recorded sequence of
// slides, and the test that opens the box. No pictures here; the scene wires them up.

#include <array>
#include <string>

namespace qv::puzzlebox {

inline constexpr int kPieces = 8;
// The slides that open the box, from every piece home: "0", then pieces 2, 5, 4 and 6.
inline constexpr const char* kOpening = "02546";
// What the sequence holds while every piece is home.
inline constexpr const char* kEmptySequence = "0";

struct Box {
    std::array<bool, kPieces> out{};  // piece k (1 to 8) is out at index k - 1
    std::string sequence = kEmptySequence;
};

// Every piece home.
bool allHome(const Box& box);
// Slide piece k (1 to 8): its digit joins the sequence, the piece changes side, and the
// sequence starts over once every piece is home again. A number outside 1 to 8 changes nothing.
void slide(Box& box, int piece);
// The reset arrow: every piece home and the sequence starts over.
void reset(Box& box);
// The sequence that opens the box.
bool opens(const Box& box);

}  // namespace qv::puzzlebox

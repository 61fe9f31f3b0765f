#pragma once

// The dice safe's rule: four dice in a row of holes, each turned one face at a tap, and the
// handle that opens only at one combination.

#include <array>

namespace qv::dice_safe {

inline constexpr int kHoles = 4;
inline constexpr int kFaces = 6;
using Faces = std::array<int, kHoles>;

// The faces the dice show when they are first placed, left to right.
inline constexpr Faces kStartFaces{4, 1, 2, 5};
// The faces that open the safe.
inline constexpr Faces kOpeningFaces{3, 4, 1, 6};

// The face after one turn: 1 to 6 and round again; anything else turns to 1.
int turned(int face);
// Whether the handle opens the safe at these faces.
bool opens(const Faces& faces);

}  // namespace qv::dice_safe

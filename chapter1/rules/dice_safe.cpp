/*
 * Steps one die's face and compares four faces, position by position.
 */
#include "chapter1/rules/dice_safe.h"

namespace qv::dice_safe {

int turned(int face) { return face >= 1 && face < kFaces ? face + 1 : 1; }

bool opens(const Faces& faces) { return faces == kOpeningFaces; }

}  // namespace qv::dice_safe

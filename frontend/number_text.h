#pragma once

#include <optional>
#include <string_view>

#include "engine/core/value.h"

namespace qv {

// The number a typed text stands for, or nothing when it is a text. The whole text must be the
// number, with blanks (spaces, tabs) around it allowed: an optional sign, then either decimal
// digits with an optional fraction and exponent ("12", "-0.5", ".5", "3.", "1e-3") or a
// hexadecimal whole number after 0x or 0X ("0x1F").
// Digits alone (decimal or hexadecimal) give a whole number as long as it fits 64 bits, exactly,
// also beyond 2^53; a larger one, or one written with a fraction or an exponent, gives the
// nearest fraction. What a fraction cannot hold ("1e400", "1e-400") is a text, and so are
// "inf", "nan" and hexadecimal fractions ("0x1p3", "0x1.8").
std::optional<Value> numberFromText(std::string_view text);

}  // namespace qv

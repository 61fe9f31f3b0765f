#pragma once

#include <cstddef>
#include <string_view>

namespace qv {

// Length of the well-formed UTF-8 character at s[i]: 1 to 4 bytes, or 0 when the bytes there
// are not one (strict: no overlong forms, no surrogates, nothing past U+10FFFF).
std::size_t utf8CharLength(std::string_view s, std::size_t i);
// Whether the whole text is well-formed UTF-8.
bool validUtf8(std::string_view s);
// Characters in a text: every byte that is not a continuation byte.
std::size_t utf8Count(std::string_view s);

}  // namespace qv

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace qv {

// One line on the console (standard error unless a sink is set).
void console(std::string_view line);

// Send console lines elsewhere (tests capture them); an empty sink restores standard error.
void setConsoleSink(std::function<void(std::string_view)> sink);

// Longest stretch of outside text printed on a console line.
inline constexpr std::size_t kPrintableBytes = 200;

// Outside text (names from the save, the database, a typed field, a file) made safe for one
// console line: control characters, escape sequences and bytes that are not UTF-8 become \n,
// \r, \t or \xNN, a backslash becomes \\, valid UTF-8 stays; beyond `limit` bytes of that the
// text is cut and marked with its full length.
std::string printable(std::string_view text, std::size_t limit = kPrintableBytes);

// A value read from outside as one console line shows it: a text quoted and printable, others as literals.
std::string printableValue(const Value& v);

}  // namespace qv

#pragma once

#include <functional>
#include <string_view>

namespace qv {

// One line on the console (standard error unless a sink is set).
void console(std::string_view line);

// Send console lines elsewhere (tests capture them); an empty sink restores standard error.
void setConsoleSink(std::function<void(std::string_view)> sink);

}  // namespace qv

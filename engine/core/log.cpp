#include "engine/core/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace qv {

namespace {
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}
}  // namespace

void console(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setConsoleSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

}  // namespace qv

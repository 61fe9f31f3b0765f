/*
 * Turns game paths into files under the root, checking the text before touching the disk: find
 * goes through locate, which goes through safe. Misses go to the observer, or to the console when
 * none is set.
 */
#include "engine/core/assets.h"

#include <system_error>

#include "engine/core/log.h"

namespace qv {

bool Assets::plainName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool Assets::safe(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos ||
        p.find('\0') != std::string_view::npos) {
        return false;
    }
    // Whole segments between slashes are compared, so "a/../b" is refused while "a..b" passes.
    std::size_t start = 0;
    while (start <= p.size()) {
        const std::size_t end = std::min(p.find('/', start), p.size());
        if (p.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Assets::locate(std::string_view gamePath) const {
    if (!safe(gamePath)) return std::nullopt;
    return root_ / std::filesystem::path(gamePath);
}

std::optional<std::filesystem::path> Assets::find(std::string_view gamePath) const {
    auto file = locate(gamePath);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
    return file;
}

std::string Assets::twin2x(std::string_view p) {
    const std::size_t slash = p.rfind('/');
    const std::size_t dot = p.rfind('.');
    // A dot counts only after the last slash, so "a.b/c" becomes "a.b/c@2x".
    const bool hasExt = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    std::string out(p.substr(0, hasExt ? dot : p.size()));
    out += "@2x";
    if (hasExt) out += p.substr(dot);
    return out;
}

void Assets::missing(AssetKind kind, const std::string& gamePath, const std::string& line) const {
    if (missObserver_) missObserver_(kind, gamePath);
    else console(line);
}

}  // namespace qv

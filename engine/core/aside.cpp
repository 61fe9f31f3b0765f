/*
 * Finds a free name beside a file by probing the disk: each candidate is tested together with its
 * companion names, and the first unused one is returned without creating anything.
 */
#include "engine/core/aside.h"

#include <string>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

bool present(const fs::path& p) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling symlink still occupies its name.
    return fs::exists(fs::symlink_status(p, ec));
}

bool taken(const fs::path& p, std::span<const std::string_view> companions) {
    if (present(p)) return true;
    for (std::string_view c : companions)
        if (present(withSuffix(p, c))) return true;
    return false;
}

}  // namespace

fs::path asideName(const fs::path& file, std::span<const std::string_view> companions) {
    fs::path aside = withSuffix(file, ".corrupt");
    for (int n = 2; taken(aside, companions); ++n) aside = withSuffix(file, ".corrupt-" + std::to_string(n));
    return aside;
}

}  // namespace qv

#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace qv {

// The first free name for keeping a damaged file beside itself: file + ".corrupt", then
// ".corrupt-2", ".corrupt-3" ... A name counts as taken when it, or it with any of the
// companion suffixes (a database's "-wal", "-journal"), exists.
std::filesystem::path asideName(const std::filesystem::path& file,
                                std::span<const std::string_view> companions = {});

}  // namespace qv

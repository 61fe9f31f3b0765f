#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The asset tree: pictures, sounds and phrase tables under one root folder. Game paths are
// relative ("images/items/key.png"); nothing outside the root can be named.
class Assets {
public:
    explicit Assets(std::filesystem::path root = {}) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    // The file a game path names, or nothing when the path is empty, absolute or climbs
    // out of the root. The file need not exist.
    std::optional<std::filesystem::path> locate(std::string_view gamePath) const;
    // The file a game path names, only if it exists (exact case).
    std::optional<std::filesystem::path> find(std::string_view gamePath) const;
    // The double-resolution twin of a game path: "a/b.png" -> "a/b@2x.png".
    static std::string twin2x(std::string_view gamePath);
    // Whether a game path is one the tree can hold (relative, no "..", no backslash).
    static bool safe(std::string_view gamePath);
    // Whether a name can stand as one file name in a folder (no separator, no "..", not empty).
    static bool plainName(std::string_view name);

private:
    std::filesystem::path root_;
};

}  // namespace qv

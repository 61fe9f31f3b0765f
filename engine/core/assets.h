#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/placeholder_look.h"

namespace qv {

// What a game path was asked for as.
enum class AssetKind : std::uint8_t { Picture, Sound, Music };
// Told of every game path the running game asks for: a picture made or repointed, a sound or
// music loaded. Checks (a list of known files) hang on it; the game never depends on it.
using AssetObserver = std::function<void(AssetKind, const std::string& gamePath)>;
// Told of a game path whose file is not there (or cannot be read), once per path and kind.
using MissObserver = std::function<void(AssetKind, const std::string& gamePath)>;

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

    // Who is told of the paths asked for (none by default).
    void setObserver(AssetObserver o) { observer_ = std::move(o); }
    // Tell the observer of a request; an empty path asks for nothing.
    void asked(AssetKind kind, const std::string& gamePath) const {
        if (observer_ && !gamePath.empty()) observer_(kind, gamePath);
    }

    // Who is told of the files that are not there; without one, `line` is said on the console.
    void setMissObserver(MissObserver o) { missObserver_ = std::move(o); }
    const MissObserver& missObserver() const { return missObserver_; }
    void missing(AssetKind kind, const std::string& gamePath, const std::string& line) const;

    // How the pictures that are missing are drawn (none: every one a plain panel).
    void setPlaceholderLooks(std::shared_ptr<const PlaceholderLooks> looks) { looks_ = std::move(looks); }
    const std::shared_ptr<const PlaceholderLooks>& placeholderLooks() const { return looks_; }

private:
    std::filesystem::path root_;
    AssetObserver observer_;
    MissObserver missObserver_;
    std::shared_ptr<const PlaceholderLooks> looks_;
};

}  // namespace qv

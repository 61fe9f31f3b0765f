#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/core/assets.h"

namespace qv {

// Says on the console which of the game's files are missing, without a line for every one: at
// the first miss of a run of each kind (pictures; sounds and music) one line with how many of
// the files of that kind the manifest lists are not there; with `verbose`, each missing name as
// well, once.
class MissingReport {
public:
    MissingReport(std::filesystem::path assetsRoot, bool verbose);
    void missed(AssetKind kind, const std::string& gamePath);
    // Hand this report to an asset tree; the report must outlive it.
    void watch(Assets& assets);

    // The summary line of a kind, as said at its first miss (for tests).
    std::string summary(AssetKind kind);

private:
    enum Kind { kPictures, kSounds, kKinds };
    static Kind kindOf(AssetKind k) { return k == AssetKind::Picture ? kPictures : kSounds; }
    void count();

    Assets tree_;
    bool verbose_;
    bool counted_ = false;
    bool listed_ = false;  // the manifest could be read
    std::array<int, kKinds> total_{}, absent_{};
    std::array<bool, kKinds> said_{};
    std::set<std::string> named_[kKinds];
};

}  // namespace qv

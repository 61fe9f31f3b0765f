/*
 * Turns the misses of a watched asset tree into console lines. A miss comes in through the
 * observer that watch sets, and the first of its kind prints the line that summary builds. For its
 * numbers, summary relies on count, which looks the manifest's paths up in the report's own tree,
 * so they cover files the game has not asked for yet.
 */
#include "app/missing_report.h"

#include "engine/core/log.h"
#include "shell/manifest.h"

namespace qv {

namespace {

bool isPicture(const std::string& path) {
    for (const char* ext : {".png", ".jpg", ".jpeg"})
        if (path.ends_with(ext)) return true;
    return false;
}

}  // namespace

MissingReport::MissingReport(std::filesystem::path assetsRoot, bool verbose)
    : tree_(std::move(assetsRoot)), verbose_(verbose) {}

void MissingReport::watch(Assets& assets) {
    assets.setMissObserver([this](AssetKind kind, const std::string& path) { missed(kind, path); });
}

// The work is done once, even when the manifest cannot be read: counted_ is set before the load,
// listed_ then stays false, and summary falls back to a line without numbers.
void MissingReport::count() {
    if (counted_) return;
    counted_ = true;
    std::string error;
    const auto list = manifest::Manifest::load(tree_.root() / "manifest.txt", error);
    if (!list) return;
    listed_ = true;
    std::set<std::string> seen;
    for (const auto& group : list->groups()) {
        for (const std::string& path : group.paths) {
            // A path with a '{' is left out of both counts, and one listed in several groups
            // counts once.
            if (path.find('{') != std::string::npos || !seen.insert(path).second) continue;
            const Kind k = isPicture(path) ? kPictures : kSounds;
            ++total_[k];
            if (!tree_.find(path)) ++absent_[k];
        }
    }
}

std::string MissingReport::summary(AssetKind kind) {
    count();
    const Kind k = kindOf(kind);
    const std::string what = k == kPictures ? "pictures" : "sounds";
    const std::string stand = k == kPictures ? "drawn as placeholders" : "silent";
    const std::string names = verbose_ ? "" : "; --verbose names each";
    if (!listed_) return what + " missing: some are not in " + tree_.root().string() + " (" + stand + names + ")";
    return what + " missing: " + std::to_string(absent_[k]) + " of the manifest's " + std::to_string(total_[k]) +
           " are not in " + tree_.root().string() + " (" + stand + names + ")";
}

void MissingReport::missed(AssetKind kind, const std::string& gamePath) {
    const Kind k = kindOf(kind);
    if (!said_[k]) {
        said_[k] = true;
        console(summary(kind));
    }
    if (verbose_ && named_[k].insert(gamePath).second)
        console((k == kPictures ? "picture missing: " : "sound missing: ") + printable(gamePath));
}

}  // namespace qv

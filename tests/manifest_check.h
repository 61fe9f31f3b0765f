#pragma once

// The check of a run against the asset list (shell/manifest.h): every picture and sound path a
// game asks for must be listed, and a listed path of a built scene that no run asked for is
// worth a look (a forgotten picture). Header-only, for any test that plays games.

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/core/session.h"
#include "shell/manifest.h"

namespace qv::manifest {

// The paths the games of a test asked for, each with the first run that asked for it.
class RequestLog {
public:
    // A factory that starts `game` and records its asset requests under `run` (a restart makes a
    // new game through it and records on).
    GameFactory recording(GameFactory game, std::string run) {
        return [this, game = std::move(game), run = std::move(run)](Services& services) {
            watch(services, run);
            return game(services);
        };
    }
    // Record what the game on these services asks for, under `run`.
    void watch(Services& services, std::string run) {
        services.assets.setObserver(
            [this, run = std::move(run)](AssetKind, const std::string& path) { asked_.emplace(path, run); });
    }
    const std::map<std::string, std::string>& asked() const { return asked_; }
    std::set<std::string> paths() const {
        std::set<std::string> out;
        for (const auto& [path, run] : asked_) out.insert(path);
        return out;
    }

private:
    std::map<std::string, std::string> asked_;
};

// One line per asked path the manifest does not list: the path and the run that asked for it.
inline std::vector<std::string> unlisted(const Manifest& m, const RequestLog& log) {
    std::vector<std::string> out;
    for (const auto& [path, run] : log.asked())
        if (!m.lists(path)) out.push_back(path + " (asked for by " + run + ")");
    return out;
}

inline std::filesystem::path defaultManifestFile() {
    return std::filesystem::path(QUORVANE_SOURCE_DIR) / "assets" / "manifest.txt";
}

}  // namespace qv::manifest

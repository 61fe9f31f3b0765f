#pragma once

// The asset list (assets/manifest.txt): every picture and sound path the game asks for, in
// groups by the scenes that use them. Read by the run, to say how many listed files are missing,
// and by the tests, which check every run against it.

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"

namespace qv::manifest {

inline constexpr const char* kShellGroup = "shell";
inline const std::vector<std::string> kLanguages = {"english", "spanish", "french"};

// Every path one pattern line stands for. `{language}` is each language, `{a..b}` each whole
// number from a to b (as wide as a when a starts with 0), `{x,y}` each word; `{scene}` stays
// as it is (it matches any scene name). Empty with `error` set for a malformed brace.
inline std::vector<std::string> expand(const std::string& line, std::string& error) {
    std::size_t open = line.find('{');
    while (open != std::string::npos && line.compare(open, 7, "{scene}") == 0) open = line.find('{', open + 1);
    if (open == std::string::npos) return {line};
    const std::size_t close = line.find('}', open);
    if (close == std::string::npos) {
        error = "an unclosed brace";
        return {};
    }
    const std::string inside = line.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    if (inside == "language") {
        choices = kLanguages;
    } else if (const std::size_t dots = inside.find(".."); dots != std::string::npos) {
        const std::string from = inside.substr(0, dots), to = inside.substr(dots + 2);
        if (from.empty() || to.empty() || from.find_first_not_of("0123456789") != std::string::npos ||
            to.find_first_not_of("0123456789") != std::string::npos || std::stoi(from) > std::stoi(to)) {
            error = "a range that is not a..b: {" + inside + "}";
            return {};
        }
        const std::size_t width = from.size() > 1 && from[0] == '0' ? from.size() : 0;
        for (int n = std::stoi(from); n <= std::stoi(to); ++n) {
            std::string digits = std::to_string(n);
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            choices.push_back(digits);
        }
    } else {
        std::stringstream words(inside);
        for (std::string w; std::getline(words, w, ',');) choices.push_back(w);
        if (choices.size() < 2) {
            error = "an unknown pattern {" + inside + "}";
            return {};
        }
    }
    std::vector<std::string> out;
    for (const std::string& choice : choices) {
        for (std::string& rest : expand(line.substr(close + 1), error)) out.push_back(line.substr(0, open) + choice + rest);
        if (!error.empty()) return {};
    }
    return out;
}

// The asset list: groups of paths, each group under the scenes that use them.
class Manifest {
public:
    struct Group {
        std::vector<std::string> scenes;  // {"shell"} for the shell's own
        std::vector<std::string> paths;   // expanded
    };

    // Reads the list; nothing, with the line and reason in `error`, when it is malformed.
    static std::optional<Manifest> load(const std::filesystem::path& file, std::string& error) {
        std::ifstream in(file);
        if (!in) {
            error = "cannot read " + file.string();
            return std::nullopt;
        }
        Manifest m;
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            if (line.front() == '[' && line.back() == ']') {
                Group g;
                std::stringstream names(line.substr(1, line.size() - 2));
                for (std::string s; names >> s;) g.scenes.push_back(s);
                m.groups_.push_back(std::move(g));
                continue;
            }
            std::string why;
            const std::vector<std::string> paths = expand(line, why);
            if (m.groups_.empty()) why = "a path before the first [group]";
            if (!why.empty()) {
                error = file.string() + ":" + std::to_string(number) + ": " + why;
                return std::nullopt;
            }
            for (const std::string& p : paths) m.add(p);
        }
        return m;
    }

    const std::vector<Group>& groups() const { return groups_; }

    bool lists(const std::string& path) const {
        if (exact_.count(path)) return true;
        for (const auto& [before, after] : wildcards_)
            if (path.size() > before.size() + after.size() && path.starts_with(before) && path.ends_with(after) &&
                isSceneName(path.substr(before.size(), path.size() - before.size() - after.size())))
                return true;
        return false;
    }

    // The listed paths (wildcards aside) of the groups whose scenes are all registered, and of
    // the shell, that are not in `asked`.
    std::vector<std::string> builtButNotAsked(const SceneRegistry& registry, const std::set<std::string>& asked) const {
        std::vector<std::string> out;
        for (const Group& g : groups_) {
            bool built = true;
            for (const std::string& s : g.scenes) built = built && (s == kShellGroup || registry.has(s));
            if (!built) continue;
            for (const std::string& p : g.paths)
                if (!asked.count(p) && p.find("{scene}") == std::string::npos) out.push_back(p);
        }
        return out;
    }

private:
    static bool isSceneName(const std::string& s) {
        return !s.empty() && s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
                                 std::string::npos;
    }
    void add(const std::string& path) {
        groups_.back().paths.push_back(path);
        if (const std::size_t at = path.find("{scene}"); at != std::string::npos)
            wildcards_.emplace_back(path.substr(0, at), path.substr(at + 7));
        else
            exact_.insert(path);
    }

    std::vector<Group> groups_;
    std::set<std::string> exact_;
    std::vector<std::pair<std::string, std::string>> wildcards_;
};

}  // namespace qv::manifest

/*
 * Looks a setting up in the environment first and then in settings.json, giving an empty string
 * when neither holds a text.
 */
#include "shell/config.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace qv {

std::string setting(const std::filesystem::path& dataDir, std::string_view name) {
    std::string env = "QUORVANE_";
    // The cast matters because toupper is undefined for negative char values.
    for (char c : name) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A variable that is set but empty counts as unset, so the file is tried.
    if (const char* v = std::getenv(env.c_str()); v && *v) return v;

    std::ifstream in(dataDir / "settings.json");
    if (!in) return {};
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        console("settings.json in the data folder is not a JSON object; its settings are ignored");
        return {};
    }
    const auto it = j.find(std::string(name));
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace qv

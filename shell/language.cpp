/*
 * Finds translations by position: the place of a text in the English list is the place of its
 * translation in the Spanish and French ones. loadLanguage fills the run's tables, and
 * getTranslation looks a text up in them with the language stored at the moment of the call, so a
 * change of language needs no reload. A text without a translation comes back as it was given.
 */
#include "shell/language.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "shell/database.h"
#include "shell/main.h"

namespace qv {

namespace {

PhraseTables tables_;

std::vector<std::optional<std::string>> readList(const std::filesystem::path& file) {
    std::vector<std::optional<std::string>> list;
    std::ifstream in(file);
    if (!in) {
        console("no phrase table " + printable(file.string()) + ": its language shows English");
        return list;
    }
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        console("phrase table " + printable(file.string()) + " is not a JSON list: its language shows English");
        return list;
    }
    // An entry that is not a string still takes its place, so later phrases keep the same index in
    // every list: with a text, a null and a text, the last stays at 2.
    for (const auto& e : j) {
        if (e.is_string()) list.emplace_back(e.get<std::string>());
        else list.emplace_back(std::nullopt);
    }
    return list;
}

}  // namespace

void PhraseTables::reindex() {
    index.clear();
    // emplace leaves an existing key alone, so of two equal English texts the lower index wins.
    for (std::size_t i = 0; i < english.size() && english[i]; ++i) index.emplace(*english[i], i);
}

PhraseTables loadPhraseTables(const std::filesystem::path& assetsRoot) {
    PhraseTables t;
    const auto dir = assetsRoot / "text";
    t.english = readList(dir / "english.json");
    t.spanish = readList(dir / "spanish.json");
    t.french = readList(dir / "french.json");
    t.reindex();
    return t;
}

std::string translate(const PhraseTables& tables, const std::string& language, const std::string& text) {
    const std::vector<std::optional<std::string>>* list = nullptr;
    if (language == "spanish") list = &tables.spanish;
    else if (language == "french") list = &tables.french;
    if (!list) return text;
    const auto found = tables.index.find(text);
    // A translated list may be shorter than the English one: index 40 in a list of 40 entries
    // falls back to the text.
    if (found == tables.index.end() || found->second >= list->size()) return text;
    const auto& entry = (*list)[found->second];
    return entry && !entry->empty() ? *entry : text;
}

void loadLanguage(const std::filesystem::path& assetsRoot) { tables_ = loadPhraseTables(assetsRoot); }

std::string getTranslation(const std::string& text) {
    return translate(tables_, myData.get(kKeyLanguage).text(), text);
}

std::string languagePicture(const std::string& stem, const std::string& extension) {
    const std::string& language = myData.get(kKeyLanguage).text();
    return Assets::plainName(language) ? stem + language + extension : std::string();
}

}  // namespace qv

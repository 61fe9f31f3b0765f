#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {

// The phrase lists of the languages that have phrases; phrase n of a translation is the
// translation of English phrase n. A missing entry (null in the file) is no entry.
struct PhraseTables {
    std::vector<std::optional<std::string>> english, spanish, french;
    // English text to its first phrase index, up to the first missing entry.
    std::unordered_map<std::string, std::size_t> index;
    // Build the index from the English list.
    void reindex();
};

// Read the English, Spanish and French lists from <assets>/text/<language>.json (JSON lists of
// texts); a missing or broken file gives an empty list and a console line. Every other
// language has no list, so it shows English.
PhraseTables loadPhraseTables(const std::filesystem::path& assetsRoot);
// The translation of `text` into `language`, or `text` itself when there is none.
std::string translate(const PhraseTables& tables, const std::string& language, const std::string& text);

// Start-up: load the run's tables.
void loadLanguage(const std::filesystem::path& assetsRoot);
// The text in the language of "options_setLanguage" now, or the text itself when it has none.
std::string getTranslation(const std::string& text);
// A picture with words in it: stem + the stored language + extension; a language that is no
// plain file name gives the placeholder's empty path.
std::string languagePicture(const std::string& stem, const std::string& extension);

}  // namespace qv

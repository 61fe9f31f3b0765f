/*
 * Turns captions.json into a table from picture path to caption, role and width, and serves it to
 * the placeholders in the stored language. load reads the file and parse builds the table, giving
 * up the whole of it at the first bad entry; look and caption then answer through find, which
 * prefers a picture's own entry to a folder's. captionLooks wraps a finished table in Looks, which
 * adds the language from myData and a revision number that moves when the language does.
 */
#include "shell/captions.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "shell/database.h"
#include "shell/main.h"

namespace qv {

namespace {

constexpr std::string_view kAnyLanguage = "{language}";
const char* const kLanguages[] = {"english", "spanish", "french"};

// Stops at the first bad field and may leave e half filled; parse then discards the whole table.
// The message lacks the path, which parse puts in front, as in "images/x.png: an unknown role".
bool readEntry(const nlohmann::json& j, CaptionTable::Entry& e, std::string& error) {
    if (!j.is_object()) {
        error = "an entry that is not an object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "english" || key == "spanish" || key == "french") {
            if (!value.is_string()) {
                error = "a caption that is not a text";
                return false;
            }
            (key == "english" ? e.english : key == "spanish" ? e.spanish : e.french) = value.get<std::string>();
        } else if (key == "role") {
            const std::string role = value.is_string() ? value.get<std::string>() : std::string();
            if (role == "cover") e.role = PlaceholderLook::Role::Cover;
            else if (role == "puff") e.role = PlaceholderLook::Role::Puff;
            else if (role == "panel") e.role = PlaceholderLook::Role::Panel;
            else {
                error = "an unknown role";
                return false;
            }
        } else if (key == "width") {
            // The type is tested first because get<double> throws on a value that is no number.
            // 0.6 and 1 pass; 0 and 1.5 do not.
            if (!value.is_number() || value.get<double>() <= 0 || value.get<double>() > 1) {
                error = "a width that is not a share of the picture (above 0, at most 1)";
                return false;
            }
            e.width = value.get<double>();
        } else {
            error = "an unknown field \"" + key + "\"";
            return false;
        }
    }
    return true;
}

class Looks : public PlaceholderLooks {
public:
    explicit Looks(CaptionTable table) : table_(std::move(table)) {}
    PlaceholderLook look(const std::string& gamePath) const override {
        return table_.look(gamePath, myData.get(kKeyLanguage).text());
    }
    // Compares the stored language with the one seen at the last call: "english" on the first call
    // gives 1, asking again stays at 1, and "spanish" then gives 2.
    std::uint64_t revision() const override {
        const std::string& language = myData.get(kKeyLanguage).text();
        if (language != language_) {
            language_ = language;
            ++revision_;
        }
        return revision_;
    }

private:
    CaptionTable table_;
    mutable std::string language_;
    mutable std::uint64_t revision_ = 0;
};

}  // namespace

// error is written on failure and not cleared on success, so it must come in empty, as load passes
// it, for the caller to tell the two apart. The false given to the JSON parser makes broken text
// come back as discarded instead of throwing.
CaptionTable CaptionTable::parse(std::string_view json, std::string& error) {
    CaptionTable t;
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return {};
    }
    for (const auto& [section, entries] : j.items()) {
        if ((section != "pictures" && section != "folders") || !entries.is_object()) {
            error = "an unknown section \"" + section + "\"";
            return {};
        }
        for (const auto& [path, value] : entries.items()) {
            Entry e;
            if (!readEntry(value, e, error)) {
                error = path + ": " + error;
                return {};
            }
            if (section == "folders") {
                t.folders_.emplace_back(path, e);
                continue;
            }
            const std::size_t at = path.find(kAnyLanguage);
            if (at == std::string::npos) {
                t.pictures_[path] = e;
                continue;
            }
            // Each language's path gets the same entry with all its captions:
            // "menuStart_{language}.png" becomes menuStart_english.png, menuStart_spanish.png and
            // menuStart_french.png. Just the first "{language}" in a path is replaced.
            for (const char* language : kLanguages) {
                std::string one = path;
                one.replace(at, kAnyLanguage.size(), language);
                t.pictures_[one] = e;
            }
        }
    }
    return t;
}

CaptionTable CaptionTable::load(const std::filesystem::path& assetsRoot) {
    const std::filesystem::path file = assetsRoot / "text" / "captions.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        console("no picture captions " + printable(file.string()) + ": placeholders show their file names");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    CaptionTable t = parse(text.str(), error);
    if (!error.empty()) console("picture captions " + printable(file.string()) + " are broken (" + error +
                                "): placeholders show their file names");
    return t;
}

// An exact path wins, then the longest folder that begins the path. Folders compare as plain text,
// so the closing "/" matters: "images/part" would also match "images/particles/a.png". The pointer
// leads into the table and holds while the table is unchanged.
const CaptionTable::Entry* CaptionTable::find(const std::string& path) const {
    if (const auto it = pictures_.find(path); it != pictures_.end()) return &it->second;
    const Entry* best = nullptr;
    std::size_t longest = 0;
    for (const auto& [folder, e] : folders_) {
        if (path.starts_with(folder) && folder.size() >= longest) {
            best = &e;
            longest = folder.size();
        }
    }
    return best;
}

std::string CaptionTable::caption(const std::string& path, const std::string& language) const {
    const Entry* e = find(path);
    if (!e) return {};
    // Any language other than spanish or french reads the English text, and a missing translation
    // falls back to it below.
    const std::string& own = language == "spanish" ? e->spanish : language == "french" ? e->french : e->english;
    return own.empty() ? e->english : own;
}

PlaceholderLook CaptionTable::look(const std::string& path, const std::string& language) const {
    const Entry* e = find(path);
    if (!e) return {};
    return {e->role, caption(path, language), e->width};
}

std::shared_ptr<const PlaceholderLooks> captionLooks(CaptionTable table) {
    return std::make_shared<Looks>(std::move(table));
}

}  // namespace qv

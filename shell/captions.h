#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/placeholder_look.h"

namespace qv {

// What the game's pictures show, for the placeholders that stand in for them while their files
// are missing, so that the game can be solved from the screen: a caption in each language, and
// the pictures that cover what lies below or are particles. One table, beside the phrase tables
// (assets/text/captions.json); a later scene adds its pictures' entries there and nothing else.
//
//   {"pictures": {"images/notepad/clue date.png": {"english": "...", "spanish": "...", "french": "..."},
//                 "images/menu/buttons/menuStart_{language}.png": {"english": "Start", ...},
//                 "images/extraStuff/hintHider01.png": {"role": "cover"},
//                 "images/closeUps/machine/MachineSlot 5_1.png": {"english": "1", "width": 0.6}},
//    "folders": {"images/particles/": {"role": "puff"}}}
//
// "{language}" in a path stands for each language's picture; a folder's entry holds for every
// picture under it that has no entry of its own.
class CaptionTable {
public:
    struct Entry {
        std::string english, spanish, french;
        PlaceholderLook::Role role = PlaceholderLook::Role::Panel;
        double width = 1;
    };

    // The table of <assets>/text/captions.json; a missing or broken file gives an empty table and
    // a console line (the placeholders then show their file names).
    static CaptionTable load(const std::filesystem::path& assetsRoot);
    // The table in a JSON text; nothing but an empty table, with `error` set, when it is broken.
    static CaptionTable parse(std::string_view json, std::string& error);

    // The caption of a picture in a language ("english", "spanish", "french"): English where the
    // language has none; empty for a picture without a caption.
    std::string caption(const std::string& path, const std::string& language) const;
    // How the picture's placeholder is drawn in that language.
    PlaceholderLook look(const std::string& path, const std::string& language) const;
    std::size_t size() const { return pictures_.size(); }

private:
    const Entry* find(const std::string& path) const;

    std::unordered_map<std::string, Entry> pictures_;
    std::vector<std::pair<std::string, Entry>> folders_;
};

// The looks the renderer asks for: the run's table in the stored language, made again when the
// player chooses another language.
std::shared_ptr<const PlaceholderLooks> captionLooks(CaptionTable table);

}  // namespace qv

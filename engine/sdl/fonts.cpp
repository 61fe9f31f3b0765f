/*
 * Turns font names into files, files into open SDL_ttf fonts, and those into text measurements.
 * Layout, line height and measure all use the same enlarged pixel size and divide the results back
 * to points, so they agree with each other. The const methods fill shared caches and a scratch
 * string without locking, so calls must not overlap across threads.
 */
#include "engine/sdl/fonts.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/log.h"

namespace qv {

namespace {

constexpr const char* kDefaultAsset = "fonts/DejaVuSans.ttf";
constexpr const char* kSystemDir = "/usr/share/fonts/truetype/dejavu";

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Case counts: "A.TTF" is taken as having no extension and gets ".ttf" added.
bool hasFontExtension(std::string_view name) {
    return name.ends_with(".ttf") || name.ends_with(".otf") || name.ends_with(".ttc");
}

}  // namespace

FontLibrary::FontLibrary(const Assets& assets) : assets_(assets) {}

FontLibrary::~FontLibrary() {
    // Runs before session_ is destroyed, so SDL_ttf is still up when the fonts close.
    for (auto& [key, f] : open_) TTF_CloseFont(f);
}

int FontLibrary::measurePixels(double size) {
    // 12.3 points become 25 pixels; the floor of 1 keeps tiny sizes from being refused by font().
    return std::max(1, static_cast<int>(std::lround(size * kMeasureScale)));
}

// "Title" is tried as fonts/Title.ttf, then fonts/Title.otf, then Title.ttf in the system
// directory. An empty path means not found.
std::filesystem::path FontLibrary::lookUp(const std::string& name) const {
    // A game name is a file under fonts/ in the tree, or one of the system's DejaVu faces.
    if (!Assets::safe(name)) return {};
    const std::string stem = hasFontExtension(name) ? name : name + ".ttf";
    if (auto f = assets_.find("fonts/" + stem)) return *f;
    if (!hasFontExtension(name))
        if (auto f = assets_.find("fonts/" + name + ".otf")) return *f;
    if (name.find('/') == std::string::npos) {
        const std::filesystem::path system = std::filesystem::path(kSystemDir) / stem;
        if (isFile(system)) return system;
    }
    return {};
}

const std::filesystem::path& FontLibrary::fileFor(const std::string& name) const {
    if (!defaultResolved_) {
        // Set before the search, so a missing default is searched for and reported once.
        defaultResolved_ = true;
        if (auto f = assets_.find(kDefaultAsset)) defaultFile_ = *f;
        else if (const auto system = std::filesystem::path(kSystemDir) / "DejaVuSans.ttf"; isFile(system))
            defaultFile_ = system;
        else console("fonts: DejaVuSans.ttf not found; texts are not drawn");
    }
    if (name.empty()) return defaultFile_;
    auto it = files_.find(name);
    // Failed lookups are remembered as empty paths. Map nodes do not move, so the returned
    // reference survives later insertions.
    if (it == files_.end()) it = files_.emplace(name, lookUp(name)).first;
    return it->second.empty() ? defaultFile_ : it->second;
}

TTF_Font* FontLibrary::font(const std::string& name, int pixelSize) const {
    const std::filesystem::path& file = fileFor(name);
    if (file.empty() || pixelSize <= 0) return nullptr;
    // Keyed by file, not name, so all names that fall back to the default share one open font per
    // size. The library keeps ownership; callers must not close it.
    auto key = std::make_pair(file, pixelSize);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) console("fonts: cannot open " + file.filename().string() + ": " + TTF_GetError());
    // A failure is kept too, so a broken file is not retried every frame.
    open_.emplace(std::move(key), f);
    return f;
}

std::vector<TextLine> FontLibrary::layout(std::string_view text, const std::string& name, double size,
                                          double wrapWidth) const {
    TTF_Font* f = font(name, measurePixels(size));
    if (!f) {
        // No font: keep the stand-in's layout so sizes stay sensible.
        return layoutLines(text, wrapWidth, [size](std::string_view piece) { return standInWidth(piece, size); });
    }
    return layoutLines(text, wrapWidth, [this, f](std::string_view piece) {
        scratch_.assign(piece);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return 0.0;
        // A piece 101 pixels wide at the doubled size is 50.5 points.
        return w / kMeasureScale;
    });
}

double FontLibrary::lineHeight(const std::string& name, double size) const {
    TTF_Font* f = font(name, measurePixels(size));
    return f ? TTF_FontLineSkip(f) / kMeasureScale : standInLineHeight(size);
}

Point FontLibrary::measure(const std::string& text, const std::string& name, double size, double wrapWidth) const {
    const std::vector<TextLine> lines = layout(text, name, size, wrapWidth);
    double widest = 0;
    for (const TextLine& l : lines) widest = std::max(widest, l.width);
    // A wrapped text reports the full wrap width even when its lines are shorter: lines up to 150
    // wide in a wrap of 200 give 200. Three lines of height 14 give 42.
    return {wrapWidth > 0 ? wrapWidth : widest, static_cast<double>(lines.size()) * lineHeight(name, size)};
}

}  // namespace qv

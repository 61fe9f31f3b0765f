#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/display.h"
#include "engine/core/text_layout.h"
#include "engine/sdl/sdl_session.h"

namespace qv {

// The game's fonts over SDL_ttf, opened on first use and kept per file and pixel size.
// Unknown names fall back to DejaVu Sans (from the asset tree, else the system's copy).
class FontLibrary : public FontMetrics {
public:
    explicit FontLibrary(const Assets& assets);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Size in points, from the same line layout the renderer draws.
    Point measure(const std::string& text, const std::string& font, double size, double wrapWidth) const override;
    // The lines of a text in points, as measure() breaks them.
    std::vector<TextLine> layout(std::string_view text, const std::string& font, double size,
                                 double wrapWidth) const;
    // Distance between baselines in points.
    double lineHeight(const std::string& font, double size) const;
    // An open font at a pixel size; null when no font file can be opened.
    TTF_Font* font(const std::string& name, int pixelSize) const;
    // The file a font name draws with; empty when not even the default exists.
    const std::filesystem::path& fileFor(const std::string& name) const;

private:
    // Measuring happens at this many pixels per point, so hinting hardly skews the widths.
    static constexpr double kMeasureScale = 2;
    static int measurePixels(double size);
    std::filesystem::path lookUp(const std::string& name) const;

    SdlSession session_;  // keeps SDL_ttf up while fonts are open
    const Assets& assets_;
    mutable bool defaultResolved_ = false;
    mutable std::filesystem::path defaultFile_;
    mutable std::map<std::string, std::filesystem::path, std::less<>> files_;
    mutable std::map<std::pair<std::filesystem::path, int>, TTF_Font*> open_;
    mutable std::string scratch_;  // TTF wants terminated strings
};

}  // namespace qv

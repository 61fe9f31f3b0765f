#pragma once

#include <cstdint>
#include <string>

namespace qv {

// How a picture whose file is missing is drawn, as the game describes the picture. The engine
// knows no picture; the game tells it through Assets::setPlaceholderLooks.
struct PlaceholderLook {
    enum class Role : std::uint8_t {
        Panel,  // a tinted panel with the file name (or the caption); translucent unless a background
        Cover,  // hides what lies below, as a lid or a shutter does: always opaque
        Puff,   // a particle: one small soft puff, no panel, no outline, no words
    };
    Role role = Role::Panel;
    // What the picture shows, drawn in place of the file name when not empty.
    std::string caption;
    // The share of the picture's width the panel fills, centred: pictures that stand closer
    // than their width (a row of wheels) keep apart. 1 fills it.
    double panelWidth = 1;

    bool operator==(const PlaceholderLook&) const = default;
};

// The game's looks of its pictures, asked when a placeholder is made.
class PlaceholderLooks {
public:
    virtual ~PlaceholderLooks() = default;
    virtual PlaceholderLook look(const std::string& gamePath) const = 0;
    // Changes whenever a look may have changed (another language chosen): placeholders made
    // before are made again. Asked once a frame; it must not allocate.
    virtual std::uint64_t revision() const { return 0; }
};

}  // namespace qv

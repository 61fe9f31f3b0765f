#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/geometry.h"

namespace qv {

// Where the content area stands in a window of w x h pixels: at its own shape, as large as fits
// and centred, with bars on the two sides that are left over.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;

    static Letterbox fit(int windowW, int windowH) {
        const int ww = std::max(windowW, 1), wh = std::max(windowH, 1);
        const double scale = std::min(ww / kContentWidth, wh / kContentHeight);
        const int w = std::clamp(static_cast<int>(std::lround(kContentWidth * scale)), 1, ww);
        const int h = std::clamp(static_cast<int>(std::lround(kContentHeight * scale)), 1, wh);
        return {(ww - w) / 2, (wh - h) / 2, w, h};
    }

    // Window pixels to content points; a point on a bar lies outside the content area.
    Point toContent(double px, double py) const {
        return {(px - x) * kContentWidth / w, (py - y) * kContentHeight / h};
    }
};

}  // namespace qv

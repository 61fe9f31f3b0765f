#pragma once

#include "engine/core/display.h"

namespace qv::help {

// The help screens place their pictures and texts by the top-left corner, as their layouts are
// given; later moves then set x and y alone.
inline void placeTopLeft(DisplayObject& o, double left, double top) {
    o.anchorX = 0;
    o.anchorY = 0;
    o.x = left;
    o.y = top;
}

}  // namespace qv::help

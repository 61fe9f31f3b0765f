#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A picture path's file name without its folder and extension.
std::string_view pictureStem(std::string_view path);

struct FittedLabel {
    std::vector<std::string> lines;
    bool cut = false;  // some of the name did not fit and ends in "…"
};

// The label of a missing picture, fitted into a box: the file name without folder and extension,
// broken into words after a blank, '_', '-' or '.' and before a capital or a digit that follows a
// small letter, packed into at most `maxLines` lines no wider than `maxWidth`. A word too wide,
// or the words past the last line, are cut and end in "…".
FittedLabel fitLabel(std::string_view path, double maxWidth, int maxLines,
                     const std::function<double(std::string_view)>& width);

// A caption fitted into a box the same way: broken at its line breaks and between words (at
// blanks), packed into at most `maxLines` lines no wider than `maxWidth`; a word too wide, or the
// words past the last line, are cut and end in "…".
FittedLabel fitCaption(std::string_view caption, double maxWidth, int maxLines,
                       const std::function<double(std::string_view)>& width);

}  // namespace qv

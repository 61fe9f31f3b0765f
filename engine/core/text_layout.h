#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace qv {

// One laid-out line: a byte range of the text and its measured width.
struct TextLine {
    std::size_t begin = 0, end = 0;
    double width = 0;
};

// Break UTF-8 text into lines. "\n" always breaks; with wrapWidth > 0 a line breaks at the
// last blank that keeps it within the width (that blank is dropped) and a word wider than
// the width breaks between characters. Leading and inner blanks are kept. Measuring and
// drawing both call this, so they agree. An empty text is one empty line.
std::vector<TextLine> layoutLines(std::string_view text, double wrapWidth,
                                  const std::function<double(std::string_view)>& width);

// The measure used while no font is loaded: every character 0.55 em wide, lines 1.2 em high.
double standInWidth(std::string_view piece, double size);
inline double standInLineHeight(double size) { return 1.2 * size; }

}  // namespace qv

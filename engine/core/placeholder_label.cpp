/*
 * Cuts a file name or a caption into words, then lets pack() fill lines greedily and shorten what
 * does not fit. Widths come only from the caller's width function, so maxWidth is in whatever unit
 * that function returns. The words are views into the caller's text, while the finished lines are
 * strings of their own that outlive it.
 */
#include "engine/core/placeholder_label.h"

#include <cctype>

namespace qv {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

bool isSeparator(char c) { return c == ' ' || c == '_' || c == '-' || c == '.'; }
// The cast matters: these functions are undefined for negative values, which a char of a UTF-8
// letter can have.
bool isSmall(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool isCapitalOrDigit(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Words keep their trailing separator, so joined lines read as the name does.
std::vector<std::string_view> words(std::string_view name) {
    // "bigWheel_red2" gives "big", "Wheel_", "red" and "2"; a run of separators stays whole on the
    // word before it.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const bool after = isSeparator(name[i - 1]) && !isSeparator(name[i]);
        const bool before = isSmall(name[i - 1]) && isCapitalOrDigit(name[i]);
        if (after || before) {
            out.push_back(name.substr(start, i - start));
            start = i;
        }
    }
    if (start < name.size()) out.push_back(name.substr(start));
    return out;
}

// The start of the character before byte `end`.
std::size_t previousBoundary(std::string_view text, std::size_t end) {
    if (end == 0) return 0;
    // Bytes of the form 10xxxxxx continue a character and are stepped over: in "aé", three bytes
    // long, the step from 3 lands on 1.
    --end;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

// The longest start of `text` that fits with an ellipsis after it (at least one character).
std::string cutToFit(std::string_view text, double maxWidth, const std::function<double(std::string_view)>& width) {
    std::size_t end = text.size();
    std::string candidate;
    while (true) {
        candidate.assign(text.substr(0, end));
        candidate += kEllipsis;
        if (width(candidate) <= maxWidth) return candidate;
        const std::size_t shorter = previousBoundary(text, end);
        // Stops at the first character even if that is still too wide, so the loop ends and the
        // result is never the ellipsis alone. At one unit per character and a width of 4, "Wheel"
        // becomes "Whe…".
        if (shorter == 0) return candidate;
        end = shorter;
    }
}

}  // namespace

std::string_view pictureStem(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // A dot in front is part of the name: ".cfg" stays whole, and "a.b.png" gives "a.b".
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

namespace {

// Packs words into lines; `breakBefore[i]` forces word i onto a new line.
FittedLabel pack(const std::vector<std::string_view>& ws, const std::vector<bool>& breakBefore, double maxWidth,
                 int maxLines, const std::function<double(std::string_view)>& width) {
    FittedLabel out;
    if (maxLines <= 0) {
        out.cut = true;
        return out;
    }
    std::string line;
    bool open = false;  // a line has been started (it may be empty after a cut word)
    for (std::size_t i = 0; i < ws.size(); ++i) {
        const std::string_view word = ws[i];
        if (open && !breakBefore[i] && !line.empty()) {
            std::string joined = line + std::string(word);
            if (width(joined) <= maxWidth) {
                line = std::move(joined);
                continue;
            }
        }
        if (open && !line.empty()) out.lines.push_back(std::move(line));
        open = true;
        line.assign(word);
        if (width(line) > maxWidth) {
            out.lines.push_back(cutToFit(line, maxWidth, width));
            out.cut = true;
            // A cut word ends its line, so the next word starts a fresh one rather than following
            // the ellipsis.
            line.clear();
            open = false;
        }
    }
    if (!line.empty()) out.lines.push_back(std::move(line));
    // All lines are laid out before the surplus is dropped. At one unit per character, width 6 and
    // one line, "big", "Wheel_" and "red" leave "big…".
    if (static_cast<int>(out.lines.size()) > maxLines) {
        out.lines.resize(static_cast<std::size_t>(maxLines));
        std::string& last = out.lines.back();
        last = width(last + std::string(kEllipsis)) <= maxWidth ? last + std::string(kEllipsis)
                                                                 : cutToFit(last, maxWidth, width);
        out.cut = true;
    }
    return out;
}

}  // namespace

FittedLabel fitLabel(std::string_view path, double maxWidth, int maxLines,
                     const std::function<double(std::string_view)>& width) {
    const std::vector<std::string_view> ws = words(pictureStem(path));
    return pack(ws, std::vector<bool>(ws.size(), false), maxWidth, maxLines, width);
}

FittedLabel fitCaption(std::string_view caption, double maxWidth, int maxLines,
                       const std::function<double(std::string_view)>& width) {
    std::vector<std::string_view> ws;
    std::vector<bool> breakBefore;
    bool newLine = false;
    std::size_t start = 0;
    const auto flush = [&](std::size_t end) {
        // An empty stretch adds no word and leaves newLine waiting, so several line breaks in a
        // row act as one: "Big wheel\n\nred" gives "Big ", "wheel" and "red", with a break only
        // before the last.
        if (end > start) {
            ws.push_back(caption.substr(start, end - start));
            breakBefore.push_back(newLine);
            newLine = false;
        }
    };
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '\n') {
            flush(i);
            newLine = true;
            start = i + 1;
        } else if (caption[i] == ' ' && (i + 1 == caption.size() || caption[i + 1] != ' ')) {
            flush(i + 1);  // a word keeps its blanks, as the file name's words keep their separator
            start = i + 1;
        }
    }
    flush(caption.size());
    FittedLabel out = pack(ws, breakBefore, maxWidth, maxLines, width);
    // A line keeps the blank it broke after; it is not drawn, and would shift the centring.
    for (std::string& l : out.lines)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    return out;
}

}  // namespace qv

#include "engine/core/placeholder_label.h"

#include <cctype>

namespace qv {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

bool isSeparator(char c) { return c == ' ' || c == '_' || c == '-' || c == '.'; }
bool isSmall(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool isCapitalOrDigit(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Words keep their trailing separator, so joined lines read as the name does.
std::vector<std::string_view> words(std::string_view name) {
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
        if (shorter == 0) return candidate;
        end = shorter;
    }
}

}  // namespace

std::string_view pictureStem(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

FittedLabel fitLabel(std::string_view path, double maxWidth, int maxLines,
                     const std::function<double(std::string_view)>& width) {
    FittedLabel out;
    if (maxLines <= 0) {
        out.cut = true;
        return out;
    }
    std::string line;
    for (const std::string_view word : words(pictureStem(path))) {
        if (!line.empty()) {
            std::string joined = line + std::string(word);
            if (width(joined) <= maxWidth) {
                line = std::move(joined);
                continue;
            }
            out.lines.push_back(std::move(line));
        }
        line.assign(word);
        if (width(line) > maxWidth) {
            out.lines.push_back(cutToFit(line, maxWidth, width));
            out.cut = true;
            line.clear();
        }
    }
    if (!line.empty()) out.lines.push_back(std::move(line));
    if (static_cast<int>(out.lines.size()) > maxLines) {
        out.lines.resize(static_cast<std::size_t>(maxLines));
        std::string& last = out.lines.back();
        last = width(last + std::string(kEllipsis)) <= maxWidth ? last + std::string(kEllipsis)
                                                                 : cutToFit(last, maxWidth, width);
        out.cut = true;
    }
    return out;
}

}  // namespace qv

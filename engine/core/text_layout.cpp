#include "engine/core/text_layout.h"

#include "engine/core/utf8.h"

namespace qv {

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte after the UTF-8 character that starts at i.
std::size_t nextChar(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && continuationByte(s[i])) ++i;
    return i;
}

class Breaker {
public:
    Breaker(std::string_view text, double wrapWidth, const std::function<double(std::string_view)>& width,
            std::vector<TextLine>& out)
        : text_(text), wrap_(wrapWidth), width_(width), out_(out) {}

    // Lay out text_[begin, end), which holds no "\n".
    void paragraph(std::size_t begin, std::size_t end) {
        if (wrap_ <= 0) {
            emit(begin, end);
            return;
        }
        std::size_t start = begin;
        for (;;) {
            const double whole = measure(start, end);
            if (whole <= wrap_) {
                out_.push_back({start, end, whole});
                return;
            }
            const std::size_t blank = lastFittingBlank(start, end);
            if (blank != kNone) {
                emit(start, blank);
                start = blank + 1;
            } else {
                start = breakWord(start, end);
            }
            if (start == end) return;  // nothing follows the break
        }
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    double measure(std::size_t b, std::size_t e) const { return width_(text_.substr(b, e - b)); }
    void emit(std::size_t b, std::size_t e) { out_.push_back({b, e, measure(b, e)}); }

    // A blank after some ink whose line still fits; blanks before the first word never break,
    // so an indent stays on its line.
    std::size_t lastFittingBlank(std::size_t start, std::size_t end) const {
        std::size_t best = kNone;
        bool ink = false;
        for (std::size_t i = start; i < end; ++i) {
            if (text_[i] != ' ') {
                ink = true;
                continue;
            }
            if (!ink) continue;
            if (measure(start, i) > wrap_) break;
            best = i;
        }
        return best;
    }

    // Emit the longest run of whole characters that fits (at least one); returns where the rest starts.
    std::size_t breakWord(std::size_t start, std::size_t end) {
        std::size_t cut = nextChar(text_, start);
        while (cut < end) {
            const std::size_t next = nextChar(text_, cut);
            if (measure(start, next) > wrap_) break;
            cut = next;
        }
        emit(start, cut);
        return cut;
    }

    std::string_view text_;
    double wrap_;
    const std::function<double(std::string_view)>& width_;
    std::vector<TextLine>& out_;
};

}  // namespace

std::vector<TextLine> layoutLines(std::string_view text, double wrapWidth,
                                  const std::function<double(std::string_view)>& width) {
    std::vector<TextLine> out;
    Breaker breaker(text, wrapWidth, width, out);
    std::size_t begin = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', begin);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        breaker.paragraph(begin, end);
        if (nl == std::string_view::npos) break;
        begin = nl + 1;
    }
    return out;
}

double standInWidth(std::string_view piece, double size) {
    return 0.55 * size * static_cast<double>(utf8Count(piece));
}

}  // namespace qv

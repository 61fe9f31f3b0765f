/*
 * Implements a tagged value with two text forms: toString drops the kind, while literal keeps it
 * so that parseLiteral can restore it. parseLiteral picks the parser by the first character, and
 * each parser must consume the whole input or it returns nothing. Whole numbers and fractions stay
 * separate kinds throughout; exactWhole is the one bridge between them, used by whole() and by
 * mixed comparison.
 */
#include "engine/core/value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace qv {

namespace {

// The integral value of a fraction, when it has one that an int64 can hold.
std::optional<std::int64_t> exactWhole(double d) {
    // 2^63 is exactly representable; anything from there up does not fit.
    constexpr double limit = 9223372036854775808.0;
    // The range test is negated so that NaN fails it too, and it comes before the cast, which is
    // undefined for a double outside the int64 range.
    if (!(d >= -limit && d < limit) || std::trunc(d) != d) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

// The longest result, the lowest int64, takes 20 characters, so the buffer always suffices.
std::string wholeText(std::int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Shortest form that reads back to the same double.
std::string fractionText(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits; false when there is none.
bool digits(std::string_view s, std::size_t& i) {
    const std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    return i > start;
}

// Checks the grammar by hand first, because the kind depends on the spelling: digits alone make a
// whole number, a point or an exponent makes a fraction. Forms like "1.", ".5" and "+1" are
// refused.
std::optional<Value> parseNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    const std::string_view rest = s.substr(i);
    if (rest == "inf" || rest == "nan") {
        double d = rest == "inf" ? std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::quiet_NaN();
        // i is 1 only when a minus sign was skipped.
        return Value(i ? -d : d);
    }
    if (!digits(s, i)) return std::nullopt;
    bool fraction = false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits(s, i)) return std::nullopt;
        fraction = true;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits(s, i)) return std::nullopt;
        // "1e3" is therefore the fraction 1000.0, not the whole number 1000.
        fraction = true;
    }
    if (i != s.size()) return std::nullopt;

    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (fraction) {
        double d = 0;
        auto r = std::from_chars(first, last, d);
        // A number too large for a double, such as 1e999, is refused rather than turned into
        // infinity.
        if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
        return Value(d);
    }
    std::int64_t w = 0;
    auto r = std::from_chars(first, last, w);
    // Digits beyond the int64 range, such as 9223372036854775808, give nothing; they do not fall
    // back to a fraction.
    if (r.ec != std::errc() || r.ptr != last) return std::nullopt;
    return Value(static_cast<long long>(w));
}

std::optional<Value> parseText(std::string_view s) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    std::string out;
    out.reserve(s.size() - 2);
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const char c = s[i];
        // A bare quote inside would end the text early, so it must come escaped.
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 2 >= s.size()) return std::nullopt;  // a backslash escaping the closing quote
        const char e = s[++i];
        if (e == '"' || e == '\\') {
            out += e;
        } else if (e == 'n') {
            out += '\n';
        } else {
            // Only the three escapes that literal() writes are known.
            return std::nullopt;
        }
    }
    return Value(std::move(out));
}

}  // namespace

std::optional<double> Value::number() const {
    // Beyond 2^53 this can round: 9007199254740993 becomes 9007199254740992.
    if (auto w = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*w);
    if (auto f = std::get_if<double>(&data_)) return *f;
    return std::nullopt;
}

std::optional<std::int64_t> Value::whole() const {
    if (auto w = std::get_if<std::int64_t>(&data_)) return *w;
    if (auto f = std::get_if<double>(&data_)) return exactWhole(*f);
    return std::nullopt;
}

const std::string& Value::text() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    auto t = std::get_if<std::string>(&data_);
    return t ? *t : empty;
}

std::string Value::toString() const {
    switch (type()) {
        case Type::None: return {};
        case Type::Whole: return wholeText(std::get<std::int64_t>(data_));
        case Type::Fraction: return fractionText(std::get<double>(data_));
        case Type::Text: return std::get<std::string>(data_);
    }
    return {};
}

std::string Value::literal() const {
    switch (type()) {
        case Type::None: return "none";
        case Type::Whole: return wholeText(std::get<std::int64_t>(data_));
        case Type::Fraction: {
            const double d = std::get<double>(data_);
            if (std::isnan(d)) return "nan";  // one spelling, whatever the payload or sign
            std::string s = fractionText(d);
            // An integral fraction needs a mark, or it would read back as a whole number.
            if (std::isfinite(d) && s.find_first_of(".e") == std::string::npos) s += ".0";
            return s;
        }
        case Type::Text: {
            const std::string& t = std::get<std::string>(data_);
            std::string s;
            s.reserve(t.size() + 2);
            s += '"';
            // Escapes just what parseText undoes; other bytes pass through unchanged.
            for (char c : t) {
                if (c == '"' || c == '\\') {
                    s += '\\';
                    s += c;
                } else if (c == '\n') {
                    s += "\\n";
                } else {
                    s += c;
                }
            }
            s += '"';
            return s;
        }
    }
    return {};
}

std::optional<Value> Value::parseLiteral(std::string_view s) {
    // Built in place: GCC 12 warns on moving an empty variant into an optional.
    if (s == "none") return std::optional<Value>(std::in_place);
    // A leading quote commits to text, so a malformed text is not retried as a number.
    if (!s.empty() && s.front() == '"') return parseText(s);
    return parseNumber(s);
}

bool operator==(const Value& a, const Value& b) {
    using T = Value::Type;
    const T ta = a.type();
    const T tb = b.type();
    if (ta == T::Whole && tb == T::Whole) return std::get<std::int64_t>(a.data_) == std::get<std::int64_t>(b.data_);
    if (ta == T::Fraction && tb == T::Fraction) return std::get<double>(a.data_) == std::get<double>(b.data_);
    // Compared as integers, because converting the whole number to double could make different
    // values equal: 9007199254740993 would match 9007199254740992.0. A fraction such as 2.5 yields
    // no whole number and so equals none.
    if (ta == T::Whole && tb == T::Fraction) return exactWhole(std::get<double>(b.data_)) == a.whole();
    if (ta == T::Fraction && tb == T::Whole) return exactWhole(std::get<double>(a.data_)) == b.whole();
    if (ta == T::Text && tb == T::Text) return std::get<std::string>(a.data_) == std::get<std::string>(b.data_);
    return ta == T::None && tb == T::None;
}

}  // namespace qv

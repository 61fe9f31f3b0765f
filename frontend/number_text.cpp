#include "frontend/number_text.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace qv {

namespace {

constexpr std::string_view kBlanks = " \t";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Digits, a fraction and an exponent, at least one digit before the exponent; sets `whole`
// when there are digits only.
bool decimalShape(std::string_view s, bool& whole) {
    std::size_t i = 0, digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    whole = i == s.size() && digits > 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        if (i == start) return false;
    }
    return i == s.size();
}

bool hexShape(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!isHexDigit(c)) return false;
    return true;
}

// The whole number of these digits with its sign, when it fits 64 bits.
std::optional<Value> wholeNumber(std::string_view digits, int base, bool negative) {
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!negative && magnitude <= kMax) return Value(static_cast<long long>(magnitude));
    if (negative && magnitude <= kMax + 1) {
        // Negate in unsigned arithmetic, so that -2^63 needs no positive counterpart.
        return Value(static_cast<long long>(std::uint64_t{0} - magnitude));
    }
    return std::nullopt;
}

// The nearest fraction, when it is finite and not rounded away to zero (a subnormal one is kept).
std::optional<Value> fraction(std::string_view digits, std::chars_format format, bool negative) {
    double d = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), d, format);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return Value(negative ? -d : d);
}

}  // namespace

std::optional<Value> numberFromText(std::string_view text) {
    std::string_view s = trimmed(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        if (!hexShape(s)) return std::nullopt;
        if (auto w = wholeNumber(s, 16, negative)) return w;
        return fraction(s, std::chars_format::hex, negative);
    }
    bool whole = false;
    if (!decimalShape(s, whole)) return std::nullopt;
    if (whole)
        if (auto w = wholeNumber(s, 10, negative)) return w;
    return fraction(s, std::chars_format::general, negative);
}

}  // namespace qv

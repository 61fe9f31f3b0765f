#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace qv {

// A save value: nothing, a whole number, a fraction or a text. The kind is kept exactly,
// because the game compares and counts with these and "2" must never turn into 2.0.
class Value {
public:
    // The kinds a value can be.
    enum class Type : std::uint8_t { None, Whole, Fraction, Text };

    // No value.
    Value() = default;
    // A whole number.
    Value(int v) : data_(std::int64_t{v}) {}
    // A whole number.
    Value(long v) : data_(std::int64_t{v}) {}
    // A whole number.
    Value(long long v) : data_(static_cast<std::int64_t>(v)) {}
    // A fraction, even when its value is integral.
    Value(double v) : data_(v) {}
    // A text.
    Value(std::string v) : data_(std::move(v)) {}
    // A text.
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    // A text.
    Value(std::string_view v) : data_(std::string(v)) {}

    // Which kind this value is.
    Type type() const { return static_cast<Type>(data_.index()); }
    // Whether this is no value.
    bool none() const { return type() == Type::None; }
    // Whether this is a whole number or a fraction.
    bool isNumber() const { return type() == Type::Whole || type() == Type::Fraction; }
    // Whether this is a text.
    bool isText() const { return type() == Type::Text; }

    // The number; a text is never read as one.
    std::optional<double> number() const;
    // The whole number, also from a fraction whose value is integral and fits.
    std::optional<std::int64_t> whole() const;
    // The text, or "" for any other kind.
    const std::string& text() const;

    // How the game shows it: "4", "0.25", the text itself, "" for no value.
    std::string toString() const;
    // A form that reads back with its kind: 4, 0.25, 2.0, "a \"quoted\" text", none.
    std::string literal() const;
    // Reads what literal() writes; nothing when malformed.
    static std::optional<Value> parseLiteral(std::string_view s);

    // Numbers by value (2 == 2.0), texts by bytes; no value equals only no value.
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, std::int64_t, double, std::string> data_;
};

}  // namespace qv

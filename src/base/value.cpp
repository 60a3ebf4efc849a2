/*
 * Stores one value of a changing kind in a variant and converts it on request. The to... readers
 * convert between scalars, while text, array and map insist on the exact kind; a mismatch ends in
 * failAs, which does not return.
 */
#include "base/value.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/error.h"
#include "base/number.h"

Value::Value() = default;
Value::Value(bool boolean) : data_(boolean) {}
Value::Value(std::int64_t integer) : data_(integer) {}
Value::Value(double real) : data_(real) {}
Value::Value(std::string text) : data_(std::move(text)) {}
// std::string takes a string_view only explicitly, so the alternative has to be named.
Value::Value(std::string_view text) : data_(std::in_place_type<std::string>, text) {}
// The pointer must not be null, as std::string reads it up to its terminator.
Value::Value(const char* text) : data_(std::in_place_type<std::string>, text) {}
Value::Value(Array array) : data_(std::move(array)) {}
Value::Value(Map map) : data_(std::move(map)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

// Kind must list its names in the order of the variant's alternatives, because the index is cast
// straight to it.
Value::Kind Value::kind() const { return static_cast<Kind>(data_.index()); }

bool Value::toBoolean() const {
    // Other texts go through toReal, so one that is neither of these words nor a number throws.
    if (isText() && (text() == "true" || text() == "false")) return text() == "true";
    return toReal() != 0;
}

std::int64_t Value::toInteger() const {
    if (const auto* integer = std::get_if<std::int64_t>(&data_)) return *integer;
    // Tried before toReal because a double cannot hold every integer past 2^53: 9007199254740993
    // would become 9007199254740992.
    if (const auto integer = isText() ? parseInteger(text()) : std::nullopt) return *integer;
    const double real = toReal();
    // Written as a negation so that NaN fails too. 2^63 is the first double above the integer
    // range; a real of exactly -2^63 is refused with it.
    if (!(std::abs(real) < 0x1p63)) failAs("an integer");
    return floorToInteger(real);
}

double Value::toReal() const {
    if (const auto* real = std::get_if<double>(&data_)) return *real;
    if (const auto* integer = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*integer);
    if (const auto* boolean = std::get_if<bool>(&data_)) return *boolean;
    if (const auto real = isText() ? parseNumber(text()) : std::nullopt) return *real;
    failAs("a number");
}

std::string Value::toText() const {
    switch (kind()) {
        case Kind::Boolean: return toBoolean() ? "true" : "false";
        case Kind::Integer: return std::to_string(toInteger());
        case Kind::Real: return numberText(toReal());
        default: return text();
    }
}

const std::string& Value::text() const {
    if (!isText()) failAs("a text");
    return std::get<std::string>(data_);
}

const Value::Array& Value::array() const {
    if (!isArray()) failAs("an array");
    return std::get<Array>(data_);
}

const Value::Map& Value::map() const {
    if (!isMap()) failAs("a map");
    return std::get<Map>(data_);
}

// Without as_const this would call itself for ever. Casting const away is allowed here because the
// object itself is not const.
Value::Array& Value::array() { return const_cast<Array&>(std::as_const(*this).array()); }
Value::Map& Value::map() { return const_cast<Map&>(std::as_const(*this).map()); }

// Searches in written order, so the first of two equal keys wins, and keys that are not texts are
// passed over. A missing key gives the shared absent value, on which a further [] throws, since it
// is not a map.
const Value& Value::operator[](std::string_view key) const {
    static const Value absent;
    for (const Entry& entry : map()) {
        if (entry.key.isText() && entry.key.text() == key) return entry.value;
    }
    return absent;
}

bool Value::operator==(const Value& other) const {
    // Integer 1 equals real 1.0, but neither equals the text "1" or the boolean true.
    if (kind() != other.kind()) return isNumber() && other.isNumber() && toReal() == other.toReal();
    switch (kind()) {
        case Kind::Absent: return true;
        case Kind::Real: return toReal() == other.toReal();
        case Kind::Text: return text() == other.text();
        case Kind::Array: return array() == other.array();
        case Kind::Map:
            // Entries are compared pairwise in written order, so maps with the same entries in
            // another order are unequal.
            return std::ranges::equal(map(), other.map(), [](const Entry& left, const Entry& right) {
                return left.key == right.key && left.value == right.value;
            });
        // Booleans and integers; two integers are compared without passing through a double, so
        // large ones stay distinct.
        default: return toInteger() == other.toInteger();
    }
}

void Value::failAs(std::string_view expected) const {
    // These kinds must be handled before toText below, which would fail on them and call failAs
    // again without end.
    if (isTable() || isAbsent()) {
        fail("expected {}, found {}", expected, isArray() ? "an array" : isMap() ? "a map" : "nothing");
    }
    fail("expected {}, found {} \"{:.40}\"", expected, isText() ? "the text" : "the value", toText());
}

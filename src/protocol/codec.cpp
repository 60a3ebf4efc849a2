/*
 * Turns a Value tree into MessagePack bytes and back, and bytes into hex text and back. Packing
 * recurses through pack(), which picks the form by kind and turns whole reals into integers and
 * sequence-like maps into arrays. Unpacking runs the library's parser over a ValueBuilder, whose
 * callbacks keep finished values on a stack and fold them into their array or map when it ends.
 * The limits on size, depth and count apply to unpacking only.
 */
#include "protocol/codec.h"

#define MSGPACK_NO_BOOST
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <msgpack/null_visitor.hpp>
#include <msgpack/pack.hpp>
#include <msgpack/sbuffer.hpp>
#include <msgpack/unpack.hpp>
#include <utility>

#include "base/error.h"
#include "base/log.h"

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// Bounds the arrays and maps open at one time: 32 may be nested, the 33rd fails.
constexpr std::size_t MAX_DEPTH = 32;
// Counted over the whole body, with map keys and the arrays and maps themselves included.
constexpr std::size_t MAX_VALUES = 500'000;
constexpr double INTEGER_LIMIT = 0x1p63;

void pack(Packer& out, const Value& value);

// Takes the shortest signed form that holds the number: 200 does not fit int8_t and goes out as d1
// 00 c8.
void packInteger(Packer& out, std::int64_t number) {
    if (std::in_range<std::int8_t>(number)) {
        out.pack_int8(static_cast<std::int8_t>(number));
    } else if (std::in_range<std::int16_t>(number)) {
        out.pack_fix_int16(static_cast<std::int16_t>(number));
    } else if (std::in_range<std::int32_t>(number)) {
        out.pack_fix_int32(static_cast<std::int32_t>(number));
    } else {
        out.pack_fix_int64(number);
    }
}

// 2.0 goes out as the integer 2, 1.5 as a double. NaN fails the first test and the infinities the
// second, so neither reaches the cast, which is undefined outside the range of int64_t.
void packReal(Packer& out, double number) {
    if (number == std::floor(number) && std::abs(number) < INTEGER_LIMIT) {
        return packInteger(out, static_cast<std::int64_t>(number));
    }
    // Written by hand: the library's own form turns a whole number into an unsigned integer, and past the range of one
    // converts it with undefined behaviour.
    const auto bits = std::bit_cast<std::uint64_t>(number);
    // The marker of a 64-bit float; its eight bytes follow, highest first, so 1.5 becomes cb 3f f8
    // and six zero bytes.
    std::array<char, 9> bytes{static_cast<char>(0xcb)};
    for (std::size_t at = 1; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>(bits >> (8 * (bytes.size() - 1 - at)));
    out.pack_v4raw_body(bytes.data(), bytes.size());
}

void packArray(Packer& out, const Value::Array& array) {
    out.pack_array(array.size());
    for (const Value& element : array) pack(out, element);
}

// The values in the order of their keys when those are exactly 1 to n; else nothing.
std::vector<const Value*> inSequence(const Value::Map& map) {
    std::vector<const Value*> sequence(map.size());
    for (const auto& [key, value] : map) {
        const std::int64_t position = key.kind() == Value::Kind::Integer ? key.toInteger() : 0;
        // With n entries, n different positions from 1 to n fill every slot, so it is enough to
        // refuse one that is out of range or taken. Keys 1 and 3 in a map of two fail, as 3
        // exceeds 2; a key that is no integer counts as 0 and fails too.
        if (position < 1 || position > std::ssize(map) || sequence[position - 1]) return {};
        sequence[position - 1] = &value;
    }
    return sequence;
}

void packMap(Packer& out, const Value::Map& map) {
    // A refused map has at least one entry, so the empty sequence it gives differs from it in
    // size. An empty map matches, 0 against 0, and goes out as an empty array.
    if (const auto sequence = inSequence(map); sequence.size() == map.size()) {
        out.pack_array(sequence.size());
        for (const Value* element : sequence) pack(out, *element);
        return;
    }
    out.pack_map(map.size());
    for (const auto& [key, value] : map) {
        pack(out, key);
        pack(out, value);
    }
}

void pack(Packer& out, const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Absent: out.pack_nil(); break;
        case Value::Kind::Boolean: value.toBoolean() ? out.pack_true() : out.pack_false(); break;
        case Value::Kind::Integer: packInteger(out, value.toInteger()); break;
        case Value::Kind::Real: packReal(out, value.toReal()); break;
        case Value::Kind::Text:
            out.pack_v4raw(value.text().size()).pack_v4raw_body(value.text().data(), value.text().size());
            break;
        case Value::Kind::Array: packArray(out, value.array()); break;
        case Value::Kind::Map: packMap(out, value.map()); break;
    }
}

// Builds a Value as its parts arrive, so a count that a packet merely claims costs no memory.
class ValueBuilder : public msgpack::null_visitor {
public:
    // Needs a parse that succeeded, which leaves one finished value on the stack. Popping it
    // readies the builder for the next.
    Value take() {
        Value value = std::move(values_.back());
        values_.pop_back();
        return value;
    }

    bool visit_nil() { return add({}); }
    bool visit_boolean(bool truth) { return add(truth); }
    bool visit_positive_integer(std::uint64_t number) {
        // Past the range of int64_t the number becomes a double, which may lose low digits but
        // does not turn negative.
        return add(std::in_range<std::int64_t>(number) ? Value(number) : Value(static_cast<double>(number)));
    }
    bool visit_negative_integer(std::int64_t number) { return add(number); }
    bool visit_float32(float number) { return add(static_cast<double>(number)); }
    bool visit_float64(double number) { return add(number); }
    bool visit_str(const char* text, std::uint32_t size) { return add(std::string_view(text, size)); }
    bool visit_bin(const char* text, std::uint32_t size) { return visit_str(text, size); }
    bool visit_ext(const char*, std::uint32_t) { fail("the packet holds an extension type"); }

    bool start_array(std::uint32_t) { return open(); }
    bool end_array() { return add(close()); }
    bool start_map(std::uint32_t) { return open(); }
    bool end_map() {
        // Keys and values arrive by turns in one flat list, so they are paired two by two; a
        // repeated key stays as a second entry.
        Value::Array parts = close();
        Value::Map map;
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            map.push_back({std::move(parts[i]), std::move(parts[i + 1])});
        return add(std::move(map));
    }

private:
    bool add(Value value) {
        if (++count_ > MAX_VALUES) fail("the packet holds more than {} values", MAX_VALUES);
        values_.push_back(std::move(value));
        return true;
    }

    bool open() {
        if (starts_.size() == MAX_DEPTH) fail("the packet is nested more than {} deep", MAX_DEPTH);
        starts_.push_back(values_.size());
        return true;
    }

    Value::Array close() {
        const auto first = values_.begin() + static_cast<std::ptrdiff_t>(starts_.back());
        // For [1, [2, 3]] the inner array begins at 1: closing it takes off 2 and 3, add() puts
        // [2, 3] in their place, and the outer one then takes both values from 0.
        Value::Array parts(std::make_move_iterator(first), std::make_move_iterator(values_.end()));
        values_.erase(first, values_.end());
        starts_.pop_back();
        return parts;
    }

    Value::Array values_;
    std::vector<std::size_t> starts_;  // where in `values_` each open array or map begins
    std::size_t count_ = 0;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

}  // namespace

std::string packValue(const Value& value) {
    msgpack::sbuffer buffer;
    Packer out(buffer);
    pack(out, value);
    return {buffer.data(), buffer.size()};
}

std::optional<Value> unpackTable(std::string_view bytes) {
    if (bytes.size() > MAX_BODY_SIZE) fail("the packet is longer than {} bytes", MAX_BODY_SIZE);
    ValueBuilder builder;
    // Each parse moves the offset past one value. A body of 7 and then [1] logs the 7 and returns
    // [1]; whatever follows the first table is not read.
    for (std::size_t offset = 0; offset < bytes.size();) {
        if (!msgpack::parse(bytes.data(), bytes.size(), offset, builder)) fail("the packet is cut short or malformed");
        Value value = builder.take();
        if (value.isTable()) return value;
        debug_log("unpack msgpack error!");
    }
    return std::nullopt;
}

Value unpackBody(std::string_view bytes) { return unpackTable(bytes).value_or(Value::Array()); }

std::string bytesToHex(std::string_view bytes) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    // Unsigned, since a negative char would give a negative index into the digits.
    for (const unsigned char byte : bytes) {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 15];
    }
    return text;
}

std::string hexToBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (text[i] == '#') {
            // Goes to the end of the line, and the loop steps past it. Without the min, a comment
            // with no newline after it would leave npos, which the step wraps to 0, and the text
            // would be read again without end.
            i = std::min(text.find('\n', i), text.size());
        } else if (high >= 0 && low >= 0) {
            bytes += static_cast<char>(high << 4 | low);
            // Uses up the second digit; otherwise "0a1b" would also yield the a1 in its middle.
            ++i;
        }
    }
    return bytes;
}

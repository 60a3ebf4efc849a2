/*
 * Turns JSON text into a tree of Value and back. Reading parses the whole text first; then
 * toValue, toArray and toMap call one another down the tree. Writing descends the same way through
 * write, writeArray and writeMap, which append to one string that toJson owns.
 */
#include "base/json.h"

#include <simdjson.h>

#include <cmath>

#include "base/error.h"
#include "base/files.h"

namespace {

Value toValue(simdjson::dom::element element);

Value toArray(simdjson::dom::array source) {
    Value::Array array;
    array.reserve(source.size());
    for (const auto element : source) array.push_back(toValue(element));
    return array;
}

Value toMap(simdjson::dom::object source) {
    Value::Map map;
    map.reserve(source.size());
    for (const auto [key, element] : source) map.emplace_back(key, toValue(element));
    return map;
}

// value_unsafe skips the error check, so each getter must match the type its case has just
// established. A JSON null falls to the default and becomes an absent value.
Value toValue(simdjson::dom::element element) {
    using Type = simdjson::dom::element_type;
    switch (element.type()) {
        case Type::ARRAY: return toArray(element.get_array().value_unsafe());
        case Type::OBJECT: return toMap(element.get_object().value_unsafe());
        case Type::INT64: return element.get_int64().value_unsafe();
        case Type::UINT64:
        // Whole numbers too large for a signed 64-bit integer arrive as UINT64 and become doubles,
        // which may round their last digits.
        case Type::DOUBLE: return element.get_double().value_unsafe();
        case Type::STRING: return element.get_string().value_unsafe();
        case Type::BOOL: return element.get_bool().value_unsafe();
        default: return {};
    }
}

void writeText(std::string_view text, std::string& out) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        static_cast<unsigned char>(c) < ' ' ? out += fmt::format("\\u{:04x}", static_cast<int>(c)) : out += c;
    }
    out += '"';
}

void write(const Value& value, std::string& out);

void writeArray(const Value::Array& array, std::string& out) {
    out += '[';
    for (const Value& element : array) {
        // The elements lie side by side, so only the first has the address data() gives, and it
        // alone gets no comma.
        if (&element != array.data()) out += ',';
        write(element, out);
    }
    out += ']';
}

void writeMap(const Value::Map& map, std::string& out) {
    out += '{';
    for (const Value::Entry& entry : map) {
        if (&entry != map.data()) out += ',';
        writeText(entry.key.toText(), out);
        out += ':';
        write(entry.value, out);
    }
    out += '}';
}

void write(const Value& value, std::string& out) {
    switch (value.kind()) {
        case Value::Kind::Absent: out += "null"; break;
        case Value::Kind::Real:
            // JSON has no infinity or not-a-number, so both are written as null.
            out += std::isfinite(value.toReal()) ? fmt::format("{}", value.toReal()) : "null";
            break;
        case Value::Kind::Text: writeText(value.text(), out); break;
        case Value::Kind::Array: writeArray(value.array(), out); break;
        case Value::Kind::Map: writeMap(value.map(), out); break;
        default: out += value.toText();
    }
}

}  // namespace

Value parseJson(std::string_view text, std::string_view origin) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // An empty view may hold a null pointer, so the parser is given a real one instead.
    if (const auto error = parser.parse(text.empty() ? "" : text.data(), text.size()).get(root)) {
        fail("{}: not valid JSON: {}", origin, simdjson::error_message(error));
    }
    // The elements refer to memory of the local parser, so the tree is converted before it goes.
    return toValue(root);
}

Value readJsonResource(std::string_view path) { return parseJson(readResource(path), path); }

std::string toJson(const Value& value) {
    std::string out;
    write(value, out);
    return out;
}

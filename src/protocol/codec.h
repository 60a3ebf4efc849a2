#pragma once

#include <optional>

#include "base/value.h"

// No packet's body is longer, in bytes.
inline constexpr std::size_t MAX_BODY_SIZE = 4 << 20;

// MessagePack as the server reads it: signed integer forms only, whole reals as integers, no str8, and a map whose
// keys are 1 to n as an array.
std::string packValue(const Value& value);

// The first array or map in the bytes; nothing when there is none. Throws on a malformed body.
std::optional<Value> unpackTable(std::string_view bytes);
// The same, but an empty array when there is none.
Value unpackBody(std::string_view bytes);

// The host hands bodies over as hex text, in which "#" starts a comment and whatever is no pair of digits is skipped.
std::string bytesToHex(std::string_view bytes);
std::string hexToBytes(std::string_view text);

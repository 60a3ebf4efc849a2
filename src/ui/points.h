#pragma once

#include "base/number.h"
#include "engine/geometry.h"

// A position as the tables write it: "120,45". A side that is no number reads as 0.
inline Vec2 stringToPoint(std::string_view text) {
    const std::size_t comma = text.find(',');
    const std::string_view y = comma == text.npos ? "" : text.substr(comma + 1);
    return {parseNumber(text.substr(0, comma)).value_or(0), parseNumber(y).value_or(0)};
}

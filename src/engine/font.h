#pragma once

#include <string_view>

#include "engine/art/art.h"
#include "engine/text.h"

// The game's type faces. Measures are shares of the type size.
namespace font {

inline constexpr double lineHeight = 1.25;
inline constexpr double baseline = 0.27;  // above the bottom of the line

double advance(char32_t character, bool bold);

struct LineImage {
    art::Pixels bitmap;
    int margin = 0;  // pixels around the line's box, for the outline and for tall marks
};

// The style's size and outline are in pixels here.
LineImage rasterise(std::string_view line, const TextStyle& style);

}  // namespace font

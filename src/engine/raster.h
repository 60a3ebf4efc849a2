#pragma once

#include <cstdint>

#include "engine/draw_list.h"

// Draws a frame's draw list into pixels, on several threads, as a graphics card would: pictures sampled between
// their pixels, blended over what is below or added to it, inside each batch's clip.
namespace raster {

// 32-bit pixels 0x00RRGGBB, row after row; `pitch` is in pixels.
struct Target {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;
};

// Clears the target to black first.
void draw(const DrawList& list, const Target& target);

}  // namespace raster

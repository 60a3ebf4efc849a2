#pragma once

#include <cstdint>
#include <vector>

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

struct Region {
    int x = 0, y = 0, width = 0, height = 0;
};

// Draws over black. Given the list that the target shows, it draws again only where the two differ. Gives the
// regions that it drew.
std::vector<Region> draw(const DrawList& list, const Target& target, const DrawList* shown = nullptr);

}  // namespace raster

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/state.h"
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

// What a window keeps from frame to frame beside the frame it shows: in each tile, what lies under the quads that
// changed there, so that a tile drawn again starts from that rather than from the bottom.
struct Underlay {
    std::vector<std::uint32_t> pixels;  // as the target's, row after row without room between them
    std::vector<std::size_t> depths;    // for each tile, how many of the shown list's first quads it holds; 0 for none
    int width = 0, height = 0;
    // Where the quads that lie above every change of a tile hide all below them, whatever it is: there the pixel comes
    // out as the window shows it, and is left so. For each tile, a word for each of its rows whose bits, from the
    // lowest, tell of its pixels from the left, set where hidden; and the place in the shown list of the first of the
    // quads that hide, or none where the tile's pixels hide nothing.
    std::vector<std::uint64_t> hidden;
    std::vector<std::size_t> hiddenFrom;
    // For each tile, how many of its pixels are hidden, or `HIDDEN_DUE` where the frame finds them before drawing it.
    std::vector<std::uint16_t> hiddenCounts;
    std::vector<std::size_t> stillFrom;  // for each tile, the place of the first quad above every change, last frame
};
inline constexpr std::uint16_t HIDDEN_DUE = 0xFFFF;

// How the fill lays pictures between their texels: four pixels at a time where the processor has 256-bit integer
// lanes, else two. Both lay the same pixels.
struct Fill {
    static constexpr Scope scope = Scope::Run;
    bool fourAtOnce = true;
};
bool canLayFourAtOnce();

// Draws over black. Given the list that the target shows, it draws again only where the two differ, and from the
// underlay where it can, which it keeps. Gives the regions that it drew.
std::vector<Region> draw(const DrawList& list, const Target& target, const DrawList* shown = nullptr,
                         Underlay* underlay = nullptr);

// Where a frame differs from the one shown, as `draw` finds it: the places in their lists of the quads that changed,
// in this one and in that, the regions drawn again, and the count of tiles of 64 by 16 pixels in them.
struct Damage {
    std::vector<std::size_t> changed, former;
    std::vector<Region> regions;
    int tiles = 0;
    int coveredTiles = 0;  // of those, the tiles that an opaque quad covers, drawn from that quad up
};
Damage damageOf(const DrawList& list, const DrawList& shown, Size pixels);

}  // namespace raster

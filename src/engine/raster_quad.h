#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/geometry.h"
#include "engine/texture_cache.h"

// A quad as the fill lays it, shared by the rasteriser's parts.
namespace raster {

// For the functions compiled for processors with 256-bit integer lanes, which lay four pixels at a time.
#define FOUR_AT_ONCE __attribute__((target("avx2")))

inline constexpr int TEXEL = 1 << 16;  // texel coordinates in fixed point

// What colours a quad's pixels before they meet those below: nothing, one colour with its opacity, or a colour graded
// between its corners.
enum class Tint : std::uint8_t { None, Flat, Gradient };

struct Quad;

// The pixels of a row that lie inside a quad: `count` from `first`, with s, t, u and v in fixed point at the first.
struct Run {
    int first = 0, count = 0;
    int s = 0, t = 0, u = 0, v = 0;
};

// Lays a run of a quad's pixels: one loop for each way a quad can be drawn, so that no pixel asks which it is.
using Lay = void (*)(const Quad&, const Run&, std::uint32_t* row);

// A quad ready to be filled: a pixel whose centre is at x, y is inside where 0 <= s < 1 and 0 <= t < 1.
struct Quad {
    const std::uint8_t* texels = nullptr;  // none for plain colour
    const Texture::InkMap* ink = nullptr;  // where its picture shows
    int textureWidth = 0, textureHeight = 0;
    bool onTexels = false;  // each pixel lies on a texel's centre, so it takes that one alone
    Tint tint = Tint::None;
    Lay lay = nullptr;
    std::size_t place = 0;                         // in its draw list
    int left = 0, top = 0, right = 0, bottom = 0;  // the pixels it may touch, in its clip; right and bottom outside
    double originX = 0, originY = 0;
    double sx = 0, sy = 0, tx = 0, ty = 0;  // the steps of s and t a pixel across and down
    double u0 = 0, us = 0, ut = 0;          // the texel column at s and t, whose centre is at .5
    double v0 = 0, vs = 0, vt = 0;
    double pixelsPerS = 0, pixelsPerT = 0;           // along a row; 0 where s or t stays the same along it
    int sStep = 0, tStep = 0, uStep = 0, vStep = 0;  // a pixel across, in fixed point
    Color corners[4];                                // clockwise from the one at s = t = 0

    double sAt(double x, double y) const { return (x - originX) * sx + (y - originY) * sy; }
    double tAt(double x, double y) const { return (x - originX) * tx + (y - originY) * ty; }
};

// The four bytes of a texel at `at`.
inline std::uint32_t load(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// How a picture's quad is laid four pixels at a time, untinted or of one tint, on its texels or between them.
Lay fourAtOnceLay(Tint tint, bool onTexels, bool additive);

}  // namespace raster

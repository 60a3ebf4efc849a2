#include "engine/raster.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

#include "base/state.h"
#include "engine/art/parallel.h"
#include "engine/raster_damage.h"
#include "engine/raster_quad.h"
#include "engine/texture_cache.h"

namespace raster {
namespace {

// Inlined wherever it is called, so that a caller compiled for wide processors has it compiled for them too.
#define INLINED [[gnu::always_inline]] inline
#define INLINED_LAMBDA __attribute__((always_inline))

constexpr double SMALLEST_AREA = 1e-9;  // pixels²: a quad thinner than this shows nothing
constexpr double THINNEST = 128;        // a quad narrower than 1/128 of a pixel across shows nothing either
constexpr double ON_TEXEL = 1.0 / 512;  // how near a texel's centre a pixel counts as on it
constexpr int ONE = 1 << 24;            // s and t in fixed point
constexpr int INKED_RUN = 16;           // pixels of a run, from which it is laid only where its picture shows
constexpr int INKED_TURNED_RUN = 48;    // the same for a turned picture, whose shorter rows gain less than asking costs

bool isWhole(double value) { return std::abs(value - std::round(value)) < ON_TEXEL; }

// Rounded to fixed point. A step too large for it comes only from a quad thinner than a pixel's sliver, whose fill is
// then a few wrong pixels at worst; it saturates rather than overflow.
INLINED int fixed(double value, int one) {
    constexpr double LARGEST = std::numeric_limits<int>::max() / 2;
    const double scaled = std::clamp(value * one, -LARGEST, LARGEST);
    return static_cast<int>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

constexpr std::uint32_t LANES = 0x00FF00FF;  // two bytes of four, each with a byte of room above it

inline std::uint32_t channel(std::uint32_t value, int shift) { return value >> shift & 255; }

// Each lane of `lanes`, which holds at most 255 * 255, divided by 255 and rounded.
inline std::uint32_t byLanes255(std::uint32_t lanes) {
    lanes += 0x00800080;
    return ((lanes + (lanes >> 8 & LANES)) >> 8) & LANES;
}

// Eight 16-bit lanes: the bytes of two pixels, or of one and room.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Longs = std::uint64_t __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));
using EightBytes = std::uint8_t __attribute__((vector_size(8)));

// The eight bytes of two pixels, each in a lane.
inline Lanes widen(std::uint64_t pixels) {
    const Bytes bytes = reinterpret_cast<Bytes>(Longs{pixels, 0});
    return reinterpret_cast<Lanes>(
        __builtin_shufflevector(bytes, Bytes{}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

// Lanes that hold bytes, as the eight bytes of two pixels.
inline std::uint64_t narrow(Lanes lanes) {
    return std::bit_cast<std::uint64_t>(__builtin_convertvector(lanes, EightBytes));
}

inline std::uint64_t twoPixels(const std::uint32_t* at) {
    std::uint64_t pixels;
    std::memcpy(&pixels, at, 8);
    return pixels;
}

inline Lanes lanesOf(Color first, Color second) {
    return Lanes{first.r, first.g, first.b, first.a, second.r, second.g, second.b, second.a};
}

// Each lane, which holds at most 255 * 255, divided by 255 and rounded.
inline Lanes by255(Lanes lanes) {
    lanes += 128;
    return (lanes + (lanes >> 8)) >> 8;
}

// Reads a quad's picture. Texel coordinates are in fixed point, with texels' centres at whole numbers; a texel's bytes
// are R, G, B, A from the lowest, as the pictures hold them. Held apart from the quad so that a loop keeps it in
// registers, which the pixels it writes cannot overlap.
class Sampler {
public:
    explicit Sampler(const Quad& quad)
        : texels_(quad.texels),
          width_(quad.textureWidth),
          height_(quad.textureHeight),
          uStep_(quad.uStep),
          vStep_(quad.vStep) {}

    // Sets `texels` to the texels of two pixels, at u and v and one pixel further, each weighted from the four around
    // it, or the nearest. `places` holds both pixels' u and v, as u, v, u, v. False when all are clear.
    template <bool NEAREST>
    bool pair(int u, int v, Ints places, Lanes& texels) const {
        const int nextU = u + uStep_, nextV = v + vStep_;
        if constexpr (NEAREST) {
            texels = widen(nearest(u, v) | std::uint64_t{nearest(nextU, nextV)} << 32);
            return true;
        } else {
            // Lanes 0, 2, 4 and 6: each pixel's weight across, then down, in 256ths.
            const Lanes weights = reinterpret_cast<Lanes>((places >> 8) & 255);
            Lanes one{}, other{};
            const bool first = upright(u, v, __builtin_shufflevector(weights, weights, 2, 2, 2, 2, 2, 2, 2, 2), one);
            const bool second =
                upright(nextU, nextV, __builtin_shufflevector(weights, weights, 6, 6, 6, 6, 6, 6, 6, 6), other);
            if (!first && !second) return false;
            const Lanes lefts = __builtin_shufflevector(one, other, 0, 1, 2, 3, 8, 9, 10, 11);
            const Lanes rights = __builtin_shufflevector(one, other, 4, 5, 6, 7, 12, 13, 14, 15);
            const Lanes across = __builtin_shufflevector(weights, weights, 0, 0, 0, 0, 4, 4, 4, 4);
            texels = (lefts * (256 - across) + rights * across) >> 8;
            return true;
        }
    }

private:
    const std::uint8_t* at(int x, int y) const { return texels_ + 4 * (static_cast<std::size_t>(y) * width_ + x); }

    std::uint32_t nearest(int u, int v) const {
        return load(
            at(std::clamp((u + TEXEL / 2) >> 16, 0, width_ - 1), std::clamp((v + TEXEL / 2) >> 16, 0, height_ - 1)));
    }

    // Sets `upright` to the texels left and right of a point, each weighted with the one below it by `down` in 256ths
    // in every lane. False when all four are clear.
    bool upright(int u, int v, Lanes down, Lanes& upright) const {
        const int column = u >> 16, row = v >> 16;
        std::uint64_t above, below;  // two texels each
        if (static_cast<unsigned>(column) < static_cast<unsigned>(width_ - 1) &&
            static_cast<unsigned>(row) < static_cast<unsigned>(height_ - 1)) {
            const std::uint8_t* first = at(column, row);
            std::memcpy(&above, first, 8);
            std::memcpy(&below, first + 4 * static_cast<std::size_t>(width_), 8);
        } else {
            const int left = std::clamp(column, 0, width_ - 1), right = std::clamp(column + 1, 0, width_ - 1);
            const int top = std::clamp(row, 0, height_ - 1), bottom = std::clamp(row + 1, 0, height_ - 1);
            above = load(at(left, top)) | std::uint64_t{load(at(right, top))} << 32;
            below = load(at(left, bottom)) | std::uint64_t{load(at(right, bottom))} << 32;
        }
        if (((above | below) & 0xFF000000FF000000) == 0) return false;
        upright = (widen(above) * (256 - down) + widen(below) * down) >> 8;
        return true;
    }

    const std::uint8_t* texels_;
    int width_, height_;
    int uStep_, vStep_;
};

// Two coloured texels laid over two pixels 0x00RRGGBB, or added to them; the pixels' lanes as they are where a
// texel is clear, and its colour alone where it is opaque.
template <bool ADDITIVE>
inline std::uint64_t shade(Lanes below, Lanes texels) {
    const Lanes alpha = __builtin_shufflevector(texels, texels, 3, 3, 3, 3, 7, 7, 7, 7);
    const Lanes source = __builtin_shufflevector(texels, texels, 2, 1, 0, 3, 6, 5, 4, 7);  // as the pixels' B, G, R
    Lanes laid;
    if constexpr (ADDITIVE) {
        laid = below + by255(source * alpha);
        laid = laid > 255 ? Lanes{} + 255 : laid;
    } else {
        laid = by255(source * alpha + below * (255 - alpha));
    }
    return narrow(laid) & 0x00FFFFFF00FFFFFF;
}

inline Color mix(Color from, Color to, double share) {
    const auto one = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(a + (b - a) * share + 0.5);
    };
    return {one(from.r, to.r), one(from.g, to.g), one(from.b, to.b), one(from.a, to.a)};
}

inline Color colourAt(const Quad& quad, int s, int t) {
    const double across = std::clamp(s, 0, ONE) / double(ONE), down = std::clamp(t, 0, ONE) / double(ONE);
    return mix(mix(quad.corners[0], quad.corners[1], across), mix(quad.corners[3], quad.corners[2], across), down);
}

// Lays a source 0x00RRGGBB of some opacity over a pixel 0x00RRGGBB, or adds it.
template <bool ADDITIVE>
inline std::uint32_t blend(std::uint32_t below, std::uint32_t source, std::uint32_t alpha) {
    if constexpr (ADDITIVE) {
        const std::uint32_t added = byLanes255((source & LANES) * alpha) | byLanes255((source >> 8 & 255) * alpha) << 8;
        return std::min(255u, channel(below, 16) + channel(added, 16)) << 16 |
               std::min(255u, channel(below, 8) + channel(added, 8)) << 8 |
               std::min(255u, channel(below, 0) + channel(added, 0));
    }
    const std::uint32_t rest = 255 - alpha;
    return byLanes255((source & LANES) * alpha + (below & LANES) * rest) |
           byLanes255((source >> 8 & 255) * alpha + (below >> 8 & 255) * rest) << 8;
}

template <bool NEAREST, Tint TINT, bool ADDITIVE>
void layPicture(const Quad& quad, const Run& run, std::uint32_t* row) {
    const Sampler sampler(quad);
    const Lanes flat = lanesOf(quad.corners[0], quad.corners[0]);
    const int uStep = 2 * quad.uStep, vStep = 2 * quad.vStep;
    int u = run.u, v = run.v, s = run.s, t = run.t;
    Ints places{u, v, u + quad.uStep, v + quad.vStep};
    const Ints placeStep{uStep, vStep, uStep, vStep};
    const auto tinted = [&](Lanes texels) {
        if constexpr (TINT == Tint::Flat) return by255(texels * flat);
        if constexpr (TINT == Tint::Gradient) {
            const Color here = colourAt(quad, s, t), next = colourAt(quad, s + quad.sStep, t + quad.tStep);
            return by255(texels * lanesOf(here, next));
        }
        return texels;
    };
    std::uint32_t* pixel = row + run.first;
    for (int left = run.count; left > 0; left -= 2, pixel += 2, u += uStep, v += vStep, places += placeStep) {
        if (Lanes texels; sampler.pair<NEAREST>(u, v, places, texels)) {
            const Lanes laid = tinted(texels);
            if (left >= 2) {
                const std::uint64_t pixels = shade<ADDITIVE>(widen(twoPixels(pixel)), laid);
                std::memcpy(pixel, &pixels, 8);
            } else {
                *pixel = static_cast<std::uint32_t>(shade<ADDITIVE>(widen(*pixel), laid));
            }
        }
        if constexpr (TINT == Tint::Gradient) s += 2 * quad.sStep, t += 2 * quad.tStep;
    }
}

template <bool GRADIENT, bool ADDITIVE>
void layColour(const Quad& quad, const Run& run, std::uint32_t* row) {
    std::uint32_t* pixel = row + run.first;
    const Color flat = quad.corners[0];
    if constexpr (!GRADIENT) {
        const std::uint32_t source = flat.r << 16 | flat.g << 8 | flat.b;
        if (flat.a == 255 && !ADDITIVE) return std::fill(pixel, pixel + run.count, source);
        if (flat.a == 0) return;
    }
    int s = run.s, t = run.t;
    for (int i = 0; i < run.count; ++i, ++pixel, s += quad.sStep, t += quad.tStep) {
        const Color colour = GRADIENT ? colourAt(quad, s, t) : flat;
        const std::uint32_t source = colour.r << 16 | colour.g << 8 | colour.b, alpha = colour.a;
        if (alpha == 255 && !ADDITIVE) {
            *pixel = source;
        } else if (alpha != 0) {
            *pixel = blend<ADDITIVE>(*pixel, source, alpha);
        }
    }
}

template <bool NEAREST, bool ADDITIVE>
constexpr Lay pictureLay(Tint tint) {
    switch (tint) {
        case Tint::None: return layPicture<NEAREST, Tint::None, ADDITIVE>;
        case Tint::Flat: return layPicture<NEAREST, Tint::Flat, ADDITIVE>;
        case Tint::Gradient: break;
    }
    return layPicture<NEAREST, Tint::Gradient, ADDITIVE>;
}

Lay layOf(const Quad& quad, bool additive, bool fourAtOnce) {
    if (quad.texels && quad.tint != Tint::Gradient && fourAtOnce)
        return fourAtOnceLay(quad.tint, quad.onTexels, additive);
    if (!quad.texels) {
        const bool graded = quad.tint == Tint::Gradient;
        if (additive) return graded ? layColour<true, true> : layColour<false, true>;
        return graded ? layColour<true, false> : layColour<false, false>;
    }
    if (quad.onTexels) return additive ? pictureLay<true, true>(quad.tint) : pictureLay<true, false>(quad.tint);
    return additive ? pictureLay<false, true>(quad.tint) : pictureLay<false, false>(quad.tint);
}

Tint tintOf(const Vertex* corner) {
    const Color first = corner[0].color;
    if (!std::all_of(corner + 1, corner + 4, [&](const Vertex& each) { return each.color == first; }))
        return Tint::Gradient;
    return first == colors::white ? Tint::None : Tint::Flat;
}

// Null when it shows nothing.
std::optional<Quad> prepare(const Vertex* corner, const Batch& batch, const PixelBox& clip, bool fourAtOnce) {
    Quad quad;
    const double ax = corner[1].x - corner[0].x, ay = corner[1].y - corner[0].y;
    const double bx = corner[3].x - corner[0].x, by = corner[3].y - corner[0].y;
    const double area = ax * by - ay * bx;
    if (!std::isfinite(area) || std::abs(area) < SMALLEST_AREA) return std::nullopt;
    quad.originX = corner[0].x;
    quad.originY = corner[0].y;
    quad.sx = by / area, quad.sy = -bx / area, quad.tx = -ay / area, quad.ty = ax / area;
    if (std::max({std::abs(quad.sx), std::abs(quad.sy), std::abs(quad.tx), std::abs(quad.ty)}) > THINNEST)
        return std::nullopt;
    const auto [lowX, highX] = std::minmax({corner[0].x, corner[1].x, corner[2].x, corner[3].x});
    const auto [lowY, highY] = std::minmax({corner[0].y, corner[1].y, corner[2].y, corner[3].y});
    quad.left = std::max(clip.left, static_cast<int>(std::floor(std::max(lowX, -1.0f))));
    quad.top = std::max(clip.top, static_cast<int>(std::floor(std::max(lowY, -1.0f))));
    quad.right = std::min(clip.right, static_cast<int>(std::ceil(std::min(highX, 1e6f))));
    quad.bottom = std::min(clip.bottom, static_cast<int>(std::ceil(std::min(highY, 1e6f))));
    if (quad.left >= quad.right || quad.top >= quad.bottom) return std::nullopt;
    for (int i = 0; i < 4; ++i) quad.corners[i] = corner[i].color;
    quad.tint = tintOf(corner);
    quad.sStep = fixed(quad.sx, ONE), quad.tStep = fixed(quad.tx, ONE);
    const auto inverse = [](double step) { return std::abs(step) < 1e-12 ? 0 : 1 / step; };
    quad.pixelsPerS = inverse(quad.sx), quad.pixelsPerT = inverse(quad.tx);
    if (const Texture* texture = batch.texture.get()) {
        const art::Pixels& bitmap = texture->bitmap;
        if (bitmap.rgba.empty()) return std::nullopt;
        quad.texels = bitmap.rgba.data();
        quad.textureWidth = bitmap.width, quad.textureHeight = bitmap.height;
        quad.u0 = corner[0].u * bitmap.width, quad.us = (corner[1].u - corner[0].u) * bitmap.width;
        quad.ut = (corner[3].u - corner[0].u) * bitmap.width;
        quad.v0 = corner[0].v * bitmap.height, quad.vs = (corner[1].v - corner[0].v) * bitmap.height;
        quad.vt = (corner[3].v - corner[0].v) * bitmap.height;
        // The texel under the first pixel's centre, and the steps of both a pixel across and down.
        const double s = quad.sAt(quad.left + 0.5, quad.top + 0.5), t = quad.tAt(quad.left + 0.5, quad.top + 0.5);
        const double u = quad.u0 + s * quad.us + t * quad.ut - 0.5, v = quad.v0 + s * quad.vs + t * quad.vt - 0.5;
        const double uAcross = quad.sx * quad.us + quad.tx * quad.ut, vAcross = quad.sx * quad.vs + quad.tx * quad.vt;
        const double uDown = quad.sy * quad.us + quad.ty * quad.ut, vDown = quad.sy * quad.vs + quad.ty * quad.vt;
        quad.onTexels =
            isWhole(u) && isWhole(v) && isWhole(uAcross) && isWhole(vAcross) && isWhole(uDown) && isWhole(vDown);
        quad.uStep = fixed(uAcross, TEXEL), quad.vStep = fixed(vAcross, TEXEL);
        quad.ink = &texture->inkMap();
    }
    quad.lay = layOf(quad, batch.additive, fourAtOnce);
    return quad;
}

// A run from `skip` pixels into another, with s, t, u and v stepped as the fill would have stepped them there.
INLINED Run partOf(const Quad& quad, const Run& run, int skip, int count) {
    const auto after = [&](int start, int step) {
        return static_cast<int>(static_cast<unsigned>(start) + skip * static_cast<unsigned>(step));
    };
    return {run.first + skip,         count,
            after(run.s, quad.sStep), after(run.t, quad.tStep),
            after(run.u, quad.uStep), after(run.v, quad.vStep)};
}

// A stretch of a row's pixels, from `first` up to `end`.
struct Stretch {
    int first = 0, end = 0;
};

// Lays a run whose pixels lie from the first stretch's first to the last one's end, only within the stretches.
INLINED void layWithin(const Quad& quad, const Run& run, std::uint32_t* row, std::span<const Stretch> within) {
    if (within.size() == 1) return quad.lay(quad, run, row);
    for (const Stretch& each : within) {
        const int from = std::max(run.first, each.first), to = std::min(run.first + run.count, each.end);
        if (from < to) quad.lay(quad, partOf(quad, run, from - run.first, to - from), row);
    }
}

// The pixels of a run that may read texels of the columns from `first` up to `end`, as a share of the run, one pixel
// wider at either end than they need be. Where u lies outside the picture, its edge column is read.
INLINED std::pair<int, int> pixelsReading(const Quad& quad, const Run& run, int first, int end) {
    constexpr double FAR = 1e18;
    const double low = first == 0 ? -FAR : double(first - 1) * TEXEL;
    const double high = end >= quad.textureWidth ? FAR : double(end) * TEXEL;
    const double a = (low - run.u) / quad.uStep, b = (high - run.u) / quad.uStep;
    const double from = std::clamp(std::floor(std::min(a, b)) - 1, 0.0, double(run.count));
    const double to = std::clamp(std::ceil(std::max(a, b)) + 1, 0.0, double(run.count));
    return {static_cast<int>(from), static_cast<int>(to)};
}

// Lays only the stretches of a run whose texels may show. Where all the texels a pixel reads are wholly clear, laying
// it leaves it as it was, so leaving it out changes nothing; each texel that a pixel may read, between texels or the
// nearest, lies in a block looked at, so no pixel that shows is left out.
INLINED void layInked(const Quad& quad, const Run& run, std::uint32_t* row, std::span<const Stretch> within) {
    constexpr int BLOCK = Texture::INK_BLOCK;
    const std::int64_t lastU = run.u + std::int64_t{run.count - 1} * quad.uStep;
    if (quad.uStep == 0 || lastU != static_cast<int>(lastU)) return layWithin(quad, run, row, within);
    const Texture::InkMap& ink = *quad.ink;
    const auto blockRow = [&](int texelRow) INLINED_LAMBDA {
        const int block = std::clamp(texelRow, 0, quad.textureHeight - 1) / BLOCK;
        return &ink.words[static_cast<std::size_t>(block) * ink.wordsARow];
    };
    const std::uint64_t *above = blockRow(run.v >> 16), *below = blockRow((run.v >> 16) + 1);
    const auto blockColumn = [&](std::int64_t u) INLINED_LAMBDA {
        return static_cast<int>(std::clamp<std::int64_t>(u >> 16, 0, quad.textureWidth - 1)) / BLOCK;
    };
    const int firstBlock = blockColumn(std::min<std::int64_t>(run.u, lastU));
    const int lastBlock = blockColumn(std::max<std::int64_t>(run.u, lastU) + TEXEL);
    // The first block from `from` that shows, or that shows nothing, up to one past the last.
    const auto next = [&](int from, bool shows) INLINED_LAMBDA {
        for (; from <= lastBlock; from = (from | 63) + 1) {
            std::uint64_t word = above[from >> 6] | below[from >> 6];
            if (!shows) word = ~word;
            if (word >>= from & 63) return std::min(from + std::countr_zero(word), lastBlock + 1);
        }
        return lastBlock + 1;
    };
    std::pair<int, int> pending{0, 0};  // the pixels still to lay, which the next stretch may join
    for (int start = next(firstBlock, true); start <= lastBlock;) {
        const int end = next(start, false);
        const auto [from, to] = pixelsReading(quad, run, start * BLOCK, end * BLOCK);
        if (from < to && from <= pending.second && to >= pending.first && pending.first < pending.second) {
            pending = {std::min(from, pending.first), std::max(to, pending.second)};
        } else if (from < to) {
            if (pending.first < pending.second)
                layWithin(quad, partOf(quad, run, pending.first, pending.second - pending.first), row, within);
            pending = {from, to};
        }
        start = next(end, true);
    }
    if (pending.first < pending.second)
        layWithin(quad, partOf(quad, run, pending.first, pending.second - pending.first), row, within);
}

// Whether a texel that the pixels of a run from `from` up to `to` read may show. Along a row u and v go straight, so
// those pixels read texels within the box around the texels read at its ends, and the next column and row of them.
INLINED bool readsInk(const Quad& quad, const Run& run, int from, int to) {
    constexpr int BLOCK_BITS = std::countr_zero(unsigned{Texture::INK_BLOCK});
    const auto blocks = [&](int start, int step, int size) INLINED_LAMBDA {
        const std::int64_t first = start + std::int64_t{from} * step, last = start + std::int64_t{to - 1} * step;
        const int low = static_cast<int>(std::min(first, last) >> 16),
                  high = static_cast<int>(std::max(first, last) >> 16);
        return std::pair{std::clamp(low, 0, size - 1) >> BLOCK_BITS,
                         (std::clamp(high + 1, 0, size - 1) >> BLOCK_BITS) + 1};
    };
    const auto [left, right] = blocks(run.u, quad.uStep, quad.textureWidth);
    const auto [top, bottom] = blocks(run.v, quad.vStep, quad.textureHeight);
    return quad.ink->inks(left, top, right, bottom);
}

// Lays a run of a turned quad from its first stretch of a few pixels whose texels may show to its last: the clear
// corners of a turned picture's box lie at the ends of its rows.
INLINED void layInkedTurned(const Quad& quad, const Run& run, std::uint32_t* row, std::span<const Stretch> within) {
    constexpr int STRETCH = 8;
    const auto fits = [](std::int64_t start, int step, int count) {
        const std::int64_t last = start + std::int64_t{count - 1} * step;
        return last == static_cast<int>(last);
    };
    if (!fits(run.u, quad.uStep, run.count) || !fits(run.v, quad.vStep, run.count))
        return layWithin(quad, run, row, within);
    // Whether the stretches from `first` up to `end` may read a texel that shows.
    const auto inked = [&](int first, int end) INLINED_LAMBDA {
        return readsInk(quad, run, first * STRETCH, std::min(run.count, end * STRETCH));
    };
    // Asked a few stretches at a time first: where none of their texels shows, none of each one's does.
    constexpr int LEAP = 4;
    const int stretches = (run.count + STRETCH - 1) / STRETCH;
    int first = 0;
    for (int leap = 0; first < stretches; first = leap) {
        leap = std::min(stretches, first + LEAP);
        if (!inked(first, leap)) continue;
        while (first < leap && !inked(first, first + 1)) ++first;
        if (first < leap) break;
    }
    if (first == stretches) return;
    int last = stretches - 1;
    for (int leap = last; last > first; last = leap) {
        leap = std::max(first, last - LEAP);
        if (!inked(leap + 1, last + 1)) continue;
        while (last > leap && !inked(last, last + 1)) --last;
        if (last > leap) break;
    }
    const int from = first * STRETCH, to = std::min(run.count, (last + 1) * STRETCH);
    layWithin(quad, partOf(quad, run, from, to - from), row, within);
}

// The pixels of a row that may be inside: where s and t, both linear along it, lie in [0, 1).
INLINED std::pair<int, int> spanOf(const Quad& quad, double centreY) {
    double from = quad.left + 0.5, to = quad.right - 0.5;
    const auto narrow = [&](double start, double inverseStep) {
        if (inverseStep == 0) {
            if (start < 0 || start >= 1) from = 1, to = 0;
            return;
        }
        const double a = -start * inverseStep, b = (1 - start) * inverseStep;
        from = std::max(from, std::min(a, b) - 1), to = std::min(to, std::max(a, b) + 1);
    };
    narrow(quad.sAt(0, centreY), quad.pixelsPerS);
    narrow(quad.tAt(0, centreY), quad.pixelsPerT);
    if (from > to) return {0, 0};
    return {std::max(quad.left, static_cast<int>(std::floor(from))),
            std::min(quad.right, static_cast<int>(std::ceil(to)) + 1)};
}

// Whether the pixel `steps` along a row from one at s and t lies inside, as the fixed-point steps reach it.
INLINED bool insideAfter(const Quad& quad, int s, int t, int steps) {
    const auto at = [&](int start, int step) {
        return static_cast<unsigned>(start) + steps * static_cast<unsigned>(step);
    };
    return at(s, quad.sStep) < ONE && at(t, quad.tStep) < ONE;
}

// Lays a quad's pixels of a row within the stretches, which lie in order along it. The pixels inside the quad are one
// run of the row, found once for all the stretches and then cut by each.
INLINED void fillRow(const Quad& quad, std::uint32_t* row, int y, std::span<const Stretch> within) {
    const double centreY = y + 0.5;
    const auto [spanFirst, spanEnd] = spanOf(quad, centreY);
    const int first = std::max(spanFirst, within.front().first), end = std::min(spanEnd, within.back().end);
    if (first >= end) return;
    // In fixed point from the span's first pixel, whichever part of the row is drawn: a pixel comes out the same
    // whether its tile is drawn alone or with the whole row.
    const double s0 = quad.sAt(spanFirst + 0.5, centreY), t0 = quad.tAt(spanFirst + 0.5, centreY);
    const int s = fixed(s0, ONE), t = fixed(t0, ONE);
    // The span holds the pixels inside and at most a few outside at either end.
    int skip = first - spanFirst, count = end - first;
    while (count > 0 && !insideAfter(quad, s, t, skip)) ++skip, --count;
    while (count > 0 && !insideAfter(quad, s, t, skip + count - 1)) --count;
    if (count <= 0) return;
    const auto after = [&](int start, int step) {
        return static_cast<int>(static_cast<unsigned>(start) + skip * static_cast<unsigned>(step));
    };
    Run run{spanFirst + skip, count, after(s, quad.sStep), after(t, quad.tStep)};
    if (quad.texels) {
        run.u = after(fixed(quad.u0 + s0 * quad.us + t0 * quad.ut - 0.5, TEXEL), quad.uStep);
        run.v = after(fixed(quad.v0 + s0 * quad.vs + t0 * quad.vt - 0.5, TEXEL), quad.vStep);
    }
    if (quad.ink && count >= (quad.vStep == 0 ? INKED_RUN : INKED_TURNED_RUN))
        return quad.vStep == 0 ? layInked(quad, run, row, within) : layInkedTurned(quad, run, row, within);
    layWithin(quad, run, row, within);
}

INLINED void fillRow(const Quad& quad, std::uint32_t* row, int y, int fromX, int toX) {
    const Stretch within{fromX, toX};
    fillRow(quad, row, y, std::span(&within, 1));
}

// The quads that reach each band of BAND_ROWS rows, in the order they are drawn.
class Bands {
public:
    Bands(const std::vector<Quad>& quads, int height) : firsts_((height + BAND_ROWS - 1) / BAND_ROWS + 1) {
        const auto eachBand = [&](auto&& call) {
            for (std::size_t i = 0; i < quads.size(); ++i) {
                for (int band = quads[i].top / BAND_ROWS; band <= (quads[i].bottom - 1) / BAND_ROWS; ++band)
                    call(band, i);
            }
        };
        eachBand([&](int band, std::size_t) { ++firsts_[band + 1]; });
        for (std::size_t band = 1; band < firsts_.size(); ++band) firsts_[band] += firsts_[band - 1];
        std::vector<std::size_t> next(firsts_.begin(), firsts_.end() - 1);
        quads_.resize(firsts_.back());
        eachBand([&](int band, std::size_t i) { quads_[next[band]++] = &quads[i]; });
    }

    std::span<const Quad* const> of(int band) const {
        return {quads_.data() + firsts_[band], quads_.data() + firsts_[band + 1]};
    }

private:
    std::vector<std::size_t> firsts_;  // where each band's quads begin, and where the last ones end
    std::vector<const Quad*> quads_;
};

// Copies a box's rows from one set of pixels to another.
void copyRows(const PixelBox& box, const std::uint32_t* from, int fromPitch, std::uint32_t* to, int toPitch) {
    for (int y = box.top; y < box.bottom; ++y)
        std::copy(from + static_cast<std::size_t>(y) * fromPitch + box.left,
                  from + static_cast<std::size_t>(y) * fromPitch + box.right,
                  to + static_cast<std::size_t>(y) * toPitch + box.left);
}

// The band's quads from a place on.
std::span<const Quad* const> quadsFrom(std::span<const Quad* const> quads, std::size_t place) {
    return {std::ranges::lower_bound(quads, place, {}, [](const Quad* quad) { return quad->place; }), quads.end()};
}

// Marks the pixels of a tile that the quads from `from` on hide, whatever lies below them: those that come out the same
// over black and over white. Each quad's blend gives more of a colour over more of it, so such a pixel comes out the
// same over anything between.
INLINED void findHidden(std::span<const Quad* const> quads, const PixelBox& tile, std::size_t index,
                        Underlay& underlay) {
    thread_local std::vector<std::uint32_t> overBlack, overWhite;
    overBlack.resize(static_cast<std::size_t>(underlay.width));
    overWhite.resize(static_cast<std::size_t>(underlay.width));
    const std::span<const Quad* const> above = quadsFrom(quads, underlay.hiddenFrom[index]);
    std::uint16_t count = 0;
    for (int y = tile.top; y < tile.bottom; ++y) {
        std::fill(overBlack.begin() + tile.left, overBlack.begin() + tile.right, 0u);
        std::fill(overWhite.begin() + tile.left, overWhite.begin() + tile.right, 0xFFFFFFu);
        for (const Quad* quad : above) {
            if (quad->right <= tile.left || quad->left >= tile.right || y < quad->top || y >= quad->bottom) continue;
            for (std::uint32_t* over : {overBlack.data(), overWhite.data()})
                fillRow(*quad, over, y, tile.left, tile.right);
        }
        std::uint64_t hidden = 0;
        for (int x = tile.left; x < tile.right; ++x) {
            const bool same = overBlack[x] == overWhite[x];
            hidden |= std::uint64_t{same} << (x - tile.left);
            count += same;
        }
        underlay.hidden[index * BAND_ROWS + (y - tile.top)] = hidden;
    }
    underlay.hiddenCounts[index] = count;
}

// The stretches of each row of a run of a band's tiles that show what lies below the quads above its changes.
class ShownRows {
public:
    ShownRows(const PixelBox& box, const Underlay& underlay) : box_(box) {
        const int columns = (underlay.width + TILE_COLUMNS - 1) / TILE_COLUMNS, band = box.top / BAND_ROWS;
        stretches_.clear();
        for (int y = box.top; y < box.bottom; ++y) {
            firsts_[y - box.top] = stretches_.size();
            for (int column = box.left / TILE_COLUMNS; column * TILE_COLUMNS < box.right; ++column) {
                const std::size_t tile = static_cast<std::size_t>(band) * columns + column;
                add(underlay.hidden[tile * BAND_ROWS + (y - band * BAND_ROWS)], column * TILE_COLUMNS, y);
            }
        }
        firsts_[box.bottom - box.top] = stretches_.size();
    }

    std::span<const Stretch> of(int y) const {
        return {stretches_.data() + firsts_[y - box_.top], stretches_.data() + firsts_[y - box_.top + 1]};
    }

private:
    // Adds the stretches of a tile's row, whose hidden pixels are the bits set from the lowest, from `left` on. A few
    // hidden pixels between two stretches are drawn with them, as laying a stretch costs more than its pixels.
    void add(std::uint64_t hidden, int left, int y) {
        constexpr int FEWEST_LEFT = 16;
        const int from = std::max(0, box_.left - left), to = std::min(TILE_COLUMNS, box_.right - left);
        if (from > 0) hidden |= ~std::uint64_t{0} >> (TILE_COLUMNS - from);  // outside the box, as if hidden
        if (to < TILE_COLUMNS) hidden |= ~std::uint64_t{0} << to;
        for (int x = std::countr_one(hidden); x < TILE_COLUMNS;) {
            const int end = std::min(TILE_COLUMNS, x + std::countr_zero(hidden >> x));
            if (stretches_.size() > firsts_[y - box_.top] && stretches_.back().end + FEWEST_LEFT > left + x)
                stretches_.back().end = left + end;
            else
                stretches_.push_back({left + x, left + end});
            x = end >= TILE_COLUMNS ? TILE_COLUMNS : end + std::countr_one(hidden >> end);
        }
    }

    static thread_local std::vector<Stretch> stretches_;
    PixelBox box_;
    std::array<std::size_t, BAND_ROWS + 1> firsts_{};  // where each row's stretches begin, and where the last end
};
thread_local std::vector<Stretch> ShownRows::stretches_;

// Draws one run of a band's tiles as `fillBand` does, but only where the quads above its changes do not hide what is
// below: elsewhere they lay over it what the window already shows. Finds first what they hide where it is due.
INLINED void fillShown(std::span<const Quad* const> quads, const Target& target, const DamagedBox& damaged,
                       Underlay* underlayKept) {
    Underlay& underlay = *underlayKept;
    const PixelBox& box = damaged.box;
    const int columns = (target.width + TILE_COLUMNS - 1) / TILE_COLUMNS, band = box.top / BAND_ROWS;
    for (int column = box.left / TILE_COLUMNS; column * TILE_COLUMNS < box.right; ++column) {
        const std::size_t tile = static_cast<std::size_t>(band) * columns + column;
        const PixelBox whole{column * TILE_COLUMNS, band * BAND_ROWS,
                             std::min(target.width, (column + 1) * TILE_COLUMNS),
                             std::min(target.height, (band + 1) * BAND_ROWS)};
        if (underlay.hiddenCounts[tile] == HIDDEN_DUE) findHidden(quads, whole, tile, underlay);
    }
    const ShownRows shown(box, underlay);
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = target.pixels + static_cast<std::size_t>(y) * target.pitch;
        for (const Stretch& stretch : shown.of(y)) {
            if (damaged.restored) {
                const std::size_t at = static_cast<std::size_t>(y) * underlay.width + stretch.first;
                std::copy_n(underlay.pixels.begin() + at, stretch.end - stretch.first, row + stretch.first);
            } else if (!damaged.covered) {
                std::fill(row + stretch.first, row + stretch.end, 0u);
            }
        }
    }
    for (const Quad* quad : quadsFrom(quads, damaged.firstQuad)) {
        if (quad->right <= box.left || quad->left >= box.right) continue;
        for (int y = std::max(box.top, quad->top); y < std::min(box.bottom, quad->bottom); ++y) {
            std::uint32_t* row = target.pixels + static_cast<std::size_t>(y) * target.pitch;
            for (const Stretch& stretch : shown.of(y)) {
                if (stretch.end > quad->left && stretch.first < quad->right)
                    fillRow(*quad, row, y, stretch.first, stretch.end);
            }
        }
    }
}

// Starts a run of a band's tiles: over black, over what the underlay holds, or over nothing where its first quad hides
// all below.
INLINED void startRun(const Target& target, const DamagedBox& damaged, const Underlay* underlay) {
    const PixelBox& box = damaged.box;
    if (damaged.restored) {
        copyRows(box, underlay->pixels.data(), underlay->width, target.pixels, target.pitch);
    } else if (!damaged.covered) {
        for (int y = box.top; y < box.bottom; ++y)
            std::fill(target.pixels + static_cast<std::size_t>(y) * target.pitch + box.left,
                      target.pixels + static_cast<std::size_t>(y) * target.pitch + box.right, 0u);
    }
}

// The stretches of row `y` that the runs hold, those that meet joined: the runs lie along the band in order.
INLINED std::span<const Stretch> stretchesAt(std::span<const DamagedBox* const> runs, int y,
                                             std::vector<Stretch>& stretches) {
    stretches.clear();
    for (const DamagedBox* run : runs) {
        const PixelBox& box = run->box;
        if (y < box.top || y >= box.bottom) continue;
        if (!stretches.empty() && stretches.back().end == box.left)
            stretches.back().end = box.right;
        else
            stretches.push_back({box.left, box.right});
    }
    return stretches;
}

// Draws runs of one band's tiles, each as it would be drawn alone, and leaves in the underlay what each will start from
// next. A quad's row that reaches several runs is found once for all of them.
INLINED void fillBand(std::span<const Quad* const> quads, const Target& target, std::span<const DamagedBox> runs,
                      Underlay* underlay) {
    thread_local std::vector<char> kept;
    thread_local std::vector<const DamagedBox*> reached;
    thread_local std::vector<Stretch> stretches;
    kept.assign(runs.size(), 0);
    std::size_t firstQuad = NOWHERE;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        startRun(target, runs[i], underlay);
        kept[i] = runs[i].keptAt == NOWHERE;
        firstQuad = std::min(firstQuad, runs[i].firstQuad);
    }
    const auto keep = [&](std::size_t i) {
        copyRows(runs[i].box, target.pixels, target.pitch, underlay->pixels.data(), underlay->width);
        kept[i] = 1;
    };
    for (const Quad* quad : quadsFrom(quads, firstQuad)) {
        reached.clear();
        int top = target.height, bottom = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const DamagedBox& run = runs[i];
            if (!kept[i] && quad->place >= run.keptAt) keep(i);
            if (quad->place < run.firstQuad || quad->right <= run.box.left || quad->left >= run.box.right) continue;
            reached.push_back(&run);
            top = std::min(top, run.box.top), bottom = std::max(bottom, run.box.bottom);
        }
        for (int y = std::max(top, quad->top); y < std::min(bottom, quad->bottom); ++y) {
            const std::span<const Stretch> within = stretchesAt(reached, y, stretches);
            if (!within.empty()) fillRow(*quad, target.pixels + static_cast<std::size_t>(y) * target.pitch, y, within);
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!kept[i]) keep(i);
    }
}

// As `fillBand`, compiled for processors that lay four pixels at a time, whose instructions also round and convert
// in one: the same sums.
FOUR_AT_ONCE void fillBandFourAtOnce(std::span<const Quad* const> quads, const Target& target,
                                     std::span<const DamagedBox> runs, Underlay* underlay) {
    fillBand(quads, target, runs, underlay);
}

FOUR_AT_ONCE void fillShownFourAtOnce(std::span<const Quad* const> quads, const Target& target,
                                      const DamagedBox& damaged, Underlay* underlay) {
    fillShown(quads, target, damaged, underlay);
}

// The bands that a frame draws again, and the first quad that any of them starts from.
class DamagedBands {
public:
    DamagedBands(const std::vector<DamagedBox>& damage, int height) : bands_((height + BAND_ROWS - 1) / BAND_ROWS + 1) {
        for (const DamagedBox& each : damage) {
            bands_[each.box.top / BAND_ROWS + 1] = 1;
            firstQuad_ = std::min(firstQuad_, each.firstQuad);
        }
        for (std::size_t band = 1; band < bands_.size(); ++band) bands_[band] += bands_[band - 1];
    }

    std::size_t firstQuad() const { return firstQuad_; }

    // Whether a quad may reach a band drawn again: false only when all its corners lie outside them.
    bool reached(const Vertex* corner) const {
        const auto [low, high] = std::minmax({corner[0].y, corner[1].y, corner[2].y, corner[3].y});
        if (!std::isfinite(low + high)) return true;
        const int last = static_cast<int>(bands_.size()) - 2;
        const auto row = [](float y) { return static_cast<int>(std::clamp(y, -1e6f, 1e6f)) / BAND_ROWS; };
        const int top = std::clamp(row(std::floor(low)), 0, last + 1),
                  bottom = std::clamp(row(std::ceil(high)), -1, last);
        return top <= bottom && bands_[bottom + 1] > bands_[top];
    }

private:
    std::vector<int> bands_;  // the count of bands drawn again above each
    std::size_t firstQuad_ = NOWHERE;
};

// The quads that show something in the bands drawn again, each with its place in the list.
std::vector<Quad> prepared(const std::vector<Drawn>& drawn, const Target& target, const DamagedBands& bands) {
    const bool fourAtOnce = state<Fill>().fourAtOnce && canLayFourAtOnce();
    std::vector<Quad> quads;
    quads.reserve(drawn.size());
    const Batch* batch = nullptr;
    PixelBox clip;
    for (std::size_t place = bands.firstQuad(); place < drawn.size(); ++place) {
        if (!bands.reached(drawn[place].corners)) continue;
        if (drawn[place].batch != batch) batch = drawn[place].batch, clip = clipPixels(batch->clip, target);
        if (clip.isEmpty()) continue;
        if (auto quad = prepare(drawn[place].corners, *batch, clip, fourAtOnce)) {
            quad->place = place;
            quads.push_back(*quad);
        }
    }
    return quads;
}

// The boxes drawn, those that meet along a band with the same rows as one: a small change's box beside a whole tile
// spans fewer rows, and joining the two would leave the tile's other rows unsent.
std::vector<Region> regionsOf(const std::vector<DamagedBox>& damage) {
    std::vector<Region> regions;
    for (const DamagedBox& each : damage) {
        const PixelBox& box = each.box;
        Region* last = regions.empty() ? nullptr : &regions.back();
        if (last && last->y == box.top && last->height == box.bottom - box.top && last->x + last->width == box.left) {
            last->width += box.right - box.left;
        } else {
            regions.push_back({box.left, box.top, box.right - box.left, box.bottom - box.top});
        }
    }
    return regions;
}

// About how many pixels a box's fill writes: the box once, as it is cleared or taken from the underlay, and then the
// part of it that each quad drawn there reaches. `quads` are its band's, in the order they are drawn.
std::int64_t pixelsLaidIn(const DamagedBox& damaged, std::span<const Quad* const> quads) {
    const PixelBox& box = damaged.box;
    const auto area = [](int width, int height) { return std::int64_t{std::max(width, 0)} * std::max(height, 0); };
    std::int64_t pixels = area(box.right - box.left, box.bottom - box.top);
    const auto first =
        std::ranges::lower_bound(quads, damaged.firstQuad, {}, [](const Quad* quad) { return quad->place; });
    for (auto each = first; each != quads.end(); ++each) {
        const Quad& quad = **each;
        pixels += area(std::min(box.right, quad.right) - std::max(box.left, quad.left),
                       std::min(box.bottom, quad.bottom) - std::max(box.top, quad.top));
    }
    return pixels;
}

// The damage cut into runs of boxes that lay about as many pixels, one for each thread that it is worth waking:
// where each run begins, and where the last ends. A woken thread costs the processor more than the little it lays of
// a frame at rest, which one or two threads draw well within its time; a frame drawn whole still takes every thread.
std::vector<std::size_t> sharesOf(const std::vector<DamagedBox>& damage, const Bands& bands) {
    constexpr std::int64_t PIXELS_A_THREAD = 1024 * 1024;
    std::vector<std::int64_t> upTo{0};  // the pixels laid in the boxes before each
    for (const DamagedBox& each : damage)
        upTo.push_back(upTo.back() + pixelsLaidIn(each, bands.of(each.box.top / BAND_ROWS)));
    const std::int64_t threads = std::clamp<std::int64_t>(upTo.back() / PIXELS_A_THREAD, 1, art::parallelThreads());
    std::vector<std::size_t> shares{0};
    for (std::int64_t share = 1; share < threads; ++share) {
        const auto end = std::ranges::lower_bound(upTo, upTo.back() * share / threads);
        const std::size_t box = end - upTo.begin();
        if (box > shares.back() && box < damage.size()) shares.push_back(box);
    }
    shares.push_back(damage.size());
    return shares;
}

// How many of the runs from the first are drawn together: the first alone where it is masked, else those that follow
// it along its band, none masked.
std::size_t drawnTogether(std::span<const DamagedBox> runs) {
    if (runs[0].masked) return 1;
    const int band = runs[0].box.top / BAND_ROWS;
    std::size_t count = 1;
    while (count < runs.size() && !runs[count].masked && runs[count].box.top / BAND_ROWS == band) ++count;
    return count;
}

}  // namespace

bool canLayFourAtOnce() {
    static const bool can = __builtin_cpu_supports("avx2");
    return can;
}

std::vector<Region> draw(const DrawList& list, const Target& target, const DrawList* former, Underlay* underlay) {
    const std::vector<Drawn> now = quadsOf(list);
    const std::vector<Drawn> before = former ? quadsOf(*former) : std::vector<Drawn>{};
    const std::vector<DamagedBox> damage = damagedBoxes(now, former ? &before : nullptr, target, underlay);
    if (damage.empty()) return {};
    if (underlay && std::ranges::any_of(damage, [](const DamagedBox& each) { return each.keptAt != NOWHERE; }))
        underlay->pixels.resize(static_cast<std::size_t>(target.width) * target.height);
    if (underlay && std::ranges::any_of(damage, &DamagedBox::masked))
        underlay->hidden.resize(underlay->depths.size() * BAND_ROWS);
    const std::vector<Quad> quads = prepared(now, target, DamagedBands(damage, target.height));
    const Bands bands(quads, target.height);
    const std::vector<std::size_t> shares = sharesOf(damage, bands);
    const bool fourAtOnce = state<Fill>().fourAtOnce && canLayFourAtOnce();
    const auto fill = fourAtOnce ? fillBandFourAtOnce : fillBand;
    const auto fillMasked = fourAtOnce ? fillShownFourAtOnce : fillShown;
    art::inParallel(shares.size() - 1, [&](std::size_t share) {
        const std::span<const DamagedBox> runs(damage.begin() + shares[share], damage.begin() + shares[share + 1]);
        for (std::size_t i = 0, count = 0; i < runs.size(); i += count) {
            count = drawnTogether(runs.subspan(i));
            const std::span<const Quad* const> quads = bands.of(runs[i].box.top / BAND_ROWS);
            if (runs[i].masked)
                fillMasked(quads, target, runs[i], underlay);
            else
                fill(quads, target, runs.subspan(i, count), underlay);
        }
    });
    return regionsOf(damage);
}

Damage damageOf(const DrawList& list, const DrawList& shown, Size pixels) {
    const Target target{nullptr, static_cast<int>(pixels.width), static_cast<int>(pixels.height),
                        static_cast<int>(pixels.width)};
    const std::vector<Drawn> now = quadsOf(list), before = quadsOf(shown);
    Unpaired unpaired = unpairedQuads(now, before);
    const std::vector<DamagedBox> boxes = damagedBoxes(now, &before, target);
    Damage damage{std::move(unpaired.now), std::move(unpaired.before), regionsOf(boxes)};
    for (const DamagedBox& each : boxes) {
        const int tiles = (each.box.right - 1) / TILE_COLUMNS - each.box.left / TILE_COLUMNS + 1;
        damage.tiles += tiles;
        if (each.covered) damage.coveredTiles += tiles;
    }
    return damage;
}

}  // namespace raster

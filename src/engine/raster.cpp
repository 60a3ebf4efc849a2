#include "engine/raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/art/parallel.h"
#include "engine/texture_cache.h"

namespace raster {
namespace {

constexpr int BAND_ROWS = 16;
constexpr int TILE_COLUMNS = 64;
constexpr double SMALLEST_AREA = 1e-9;  // pixels²: a quad thinner than this shows nothing
constexpr double THINNEST = 128;        // a quad narrower than 1/128 of a pixel across shows nothing either
constexpr double ON_TEXEL = 1.0 / 512;  // how near a texel's centre a pixel counts as on it

// A quad ready to be filled: a pixel whose centre is at x, y is inside where 0 <= s < 1 and 0 <= t < 1.
struct Quad {
    const std::uint8_t* texels = nullptr;  // none for plain colour
    int textureWidth = 0, textureHeight = 0;
    bool additive = false;
    bool onTexels = false;                         // each pixel lies on a texel's centre, so it takes that one alone
    bool flat = true;                              // one colour all over
    int left = 0, top = 0, right = 0, bottom = 0;  // the pixels it may touch, in its clip; right and bottom outside
    double originX = 0, originY = 0;
    double sx = 0, sy = 0, tx = 0, ty = 0;  // the steps of s and t a pixel across and down
    double u0 = 0, us = 0, ut = 0;          // the texel column at s and t, whose centre is at .5
    double v0 = 0, vs = 0, vt = 0;
    Color corners[4];  // clockwise from the one at s = t = 0

    double sAt(double x, double y) const { return (x - originX) * sx + (y - originY) * sy; }
    double tAt(double x, double y) const { return (x - originX) * tx + (y - originY) * ty; }
};

struct PixelBox {
    int left, top, right, bottom;
};

PixelBox clipPixels(const Rect& clip, const Target& target) {
    return {std::max(0, static_cast<int>(std::lround(clip.x))), std::max(0, static_cast<int>(std::lround(clip.y))),
            std::min(target.width, static_cast<int>(std::lround(clip.right()))),
            std::min(target.height, static_cast<int>(std::lround(clip.top())))};
}

bool isWhole(double value) { return std::abs(value - std::round(value)) < ON_TEXEL; }

// Null when it shows nothing.
std::optional<Quad> prepare(const Vertex* corner, const Batch& batch, const PixelBox& clip) {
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
    quad.flat = std::all_of(corner + 1, corner + 4, [&](const Vertex& each) { return each.color == corner[0].color; });
    quad.additive = batch.additive;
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
    }
    return quad;
}

constexpr int ONE = 1 << 24;                 // s and t in fixed point
constexpr int TEXEL = 1 << 16;               // texel coordinates in fixed point
constexpr std::uint32_t LANES = 0x00FF00FF;  // two bytes of four, each with a byte of room above it

inline std::uint32_t channel(std::uint32_t value, int shift) { return value >> shift & 255; }

// x * y / 255, rounded, for bytes.
inline std::uint32_t times(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t product = x * y + 128;
    return (product + (product >> 8)) >> 8;
}

// Each lane of `lanes`, which holds at most 255 * 255, divided by 255 and rounded.
inline std::uint32_t byLanes255(std::uint32_t lanes) {
    lanes += 0x00800080;
    return ((lanes + (lanes >> 8 & LANES)) >> 8) & LANES;
}

// Between two texels, `weight` of 256 from the first to the second.
inline std::uint32_t between(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t rest = 256 - weight;
    const std::uint32_t low = ((a & LANES) * rest + (b & LANES) * weight) >> 8 & LANES;
    const std::uint32_t high = ((a >> 8 & LANES) * rest + (b >> 8 & LANES) * weight) >> 8 & LANES;
    return low | high << 8;
}

inline std::uint32_t load(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// Eight 16-bit lanes: the bytes of two pixels, or of one and room.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using EightBytes = std::uint8_t __attribute__((vector_size(8)));

inline Lanes widen(const std::uint8_t* at) {
    EightBytes bytes;
    std::memcpy(&bytes, at, 8);
    return __builtin_convertvector(bytes, Lanes);
}

inline Lanes widen(std::uint32_t pixel) {
    EightBytes bytes{};
    std::memcpy(&bytes, &pixel, 4);
    return __builtin_convertvector(bytes, Lanes);
}

inline std::uint32_t narrow(Lanes lanes) {
    const EightBytes bytes = __builtin_convertvector(lanes, EightBytes);
    std::uint32_t pixel;
    std::memcpy(&pixel, &bytes, 4);
    return pixel;
}

// Each lane, which holds at most 255 * 255, divided by 255 and rounded.
inline Lanes by255(Lanes lanes) {
    lanes += 128;
    return (lanes + (lanes >> 8)) >> 8;
}

// Bytes R, G, B, A from the lowest, as the pictures hold them, in the first four lanes; at texel coordinates in fixed
// point, whose centres are at whole numbers: the four texels around, weighted, or the one nearest when the quad lies
// on them.
inline Lanes sample(const Quad& quad, int u, int v) {
    const int width = quad.textureWidth, height = quad.textureHeight;
    const auto at = [&](int x, int y) { return quad.texels + 4 * (static_cast<std::size_t>(y) * width + x); };
    if (quad.onTexels) {
        return widen(load(
            at(std::clamp((u + TEXEL / 2) >> 16, 0, width - 1), std::clamp((v + TEXEL / 2) >> 16, 0, height - 1))));
    }
    const int column = u >> 16, row = v >> 16;
    const std::uint16_t across = (u >> 8) & 255, down = (v >> 8) & 255;
    Lanes top, bottom;  // the texels left and right of the point, above it and below
    if (column >= 0 && row >= 0 && column + 1 < width && row + 1 < height) {
        std::uint64_t above, below;  // two texels each
        std::memcpy(&above, at(column, row), 8);
        std::memcpy(&below, at(column, row + 1), 8);
        if (((above | below) & 0xFF000000FF000000) == 0) return Lanes{};  // all four are clear
        top = __builtin_convertvector(std::bit_cast<EightBytes>(above), Lanes);
        bottom = __builtin_convertvector(std::bit_cast<EightBytes>(below), Lanes);
    } else {
        const int left = std::clamp(column, 0, width - 1), right = std::clamp(column + 1, 0, width - 1);
        const int above = std::clamp(row, 0, height - 1), below = std::clamp(row + 1, 0, height - 1);
        top = widen(load(at(left, above)));
        top = __builtin_shufflevector(top, widen(load(at(right, above))), 0, 1, 2, 3, 8, 9, 10, 11);
        bottom = widen(load(at(left, below)));
        bottom = __builtin_shufflevector(bottom, widen(load(at(right, below))), 0, 1, 2, 3, 8, 9, 10, 11);
    }
    const Lanes upright = (top * static_cast<std::uint16_t>(256 - down) + bottom * down) >> 8;
    const Lanes swapped = __builtin_shufflevector(upright, upright, 4, 5, 6, 7, 0, 1, 2, 3);
    return (upright * static_cast<std::uint16_t>(256 - across) + swapped * across) >> 8;
}

// A picture's texel, tinted, laid over a pixel 0x00RRGGBB or added to it.
inline std::uint32_t shade(std::uint32_t below, Lanes texel, Lanes tint, bool tinted, bool additive) {
    if (tinted) texel = by255(texel * tint);
    const std::uint16_t alpha = texel[3];
    if (alpha == 0) return below;
    const Lanes source = __builtin_shufflevector(texel, texel, 2, 1, 0, 7, 6, 5, 4, 7);  // as the pixel's B, G, R
    if (additive) {
        const Lanes sum = widen(below) + by255(source * alpha);
        return narrow(sum > 255 ? Lanes{} + 255 : sum) & 0xFFFFFF;
    }
    if (alpha == 255) return narrow(source) & 0xFFFFFF;
    return narrow(by255(source * alpha + widen(below) * static_cast<std::uint16_t>(255 - alpha))) & 0xFFFFFF;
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
inline std::uint32_t blend(std::uint32_t below, std::uint32_t source, std::uint32_t alpha, bool additive) {
    if (additive) {
        const std::uint32_t added = byLanes255((source & LANES) * alpha) | byLanes255((source >> 8 & 255) * alpha) << 8;
        return std::min(255u, channel(below, 16) + channel(added, 16)) << 16 |
               std::min(255u, channel(below, 8) + channel(added, 8)) << 8 |
               std::min(255u, channel(below, 0) + channel(added, 0));
    }
    const std::uint32_t rest = 255 - alpha;
    return byLanes255((source & LANES) * alpha + (below & LANES) * rest) |
           byLanes255((source >> 8 & 255) * alpha + (below >> 8 & 255) * rest) << 8;
}

// The pixels of a row that may be inside: where s and t, both linear along it, lie in [0, 1).
std::pair<int, int> spanOf(const Quad& quad, double centreY) {
    double from = quad.left + 0.5, to = quad.right - 0.5;
    const auto narrow = [&](double start, double step) {
        if (std::abs(step) < 1e-12) {
            if (start < 0 || start >= 1) from = 1, to = 0;
            return;
        }
        const double a = -start / step, b = (1 - start) / step;
        from = std::max(from, std::min(a, b) - 1), to = std::min(to, std::max(a, b) + 1);
    };
    narrow(quad.sAt(0, centreY), quad.sx);
    narrow(quad.tAt(0, centreY), quad.tx);
    if (from > to) return {0, 0};
    return {std::max(quad.left, static_cast<int>(std::floor(from))),
            std::min(quad.right, static_cast<int>(std::ceil(to)) + 1)};
}

// Rounded to fixed point. A step too large for it comes only from a quad thinner than a pixel's sliver, whose fill is
// then a few wrong pixels at worst; it saturates rather than overflow.
int fixed(double value, int one) {
    constexpr double LARGEST = std::numeric_limits<int>::max() / 2;
    const double scaled = std::clamp(value * one, -LARGEST, LARGEST);
    return static_cast<int>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

void fillRow(const Quad& quad, std::uint32_t* row, int y, int fromX, int toX) {
    const double centreY = y + 0.5;
    auto [first, end] = spanOf(quad, centreY);
    first = std::max(first, fromX), end = std::min(end, toX);
    if (first >= end) return;
    const double s0 = quad.sAt(first + 0.5, centreY), t0 = quad.tAt(first + 0.5, centreY);
    int s = fixed(s0, ONE), t = fixed(t0, ONE);
    const int sStep = fixed(quad.sx, ONE), tStep = fixed(quad.tx, ONE);
    int u = 0, v = 0, uStep = 0, vStep = 0;
    if (quad.texels) {
        u = fixed(quad.u0 + s0 * quad.us + t0 * quad.ut - 0.5, TEXEL);
        v = fixed(quad.v0 + s0 * quad.vs + t0 * quad.vt - 0.5, TEXEL);
        uStep = fixed(quad.sx * quad.us + quad.tx * quad.ut, TEXEL);
        vStep = fixed(quad.sx * quad.vs + quad.tx * quad.vt, TEXEL);
    }
    const Color flat = quad.corners[0];
    const bool tinted = !quad.flat || flat != colors::white;
    const Lanes flatTint{flat.r, flat.g, flat.b, flat.a, 0, 0, 0, 0};
    for (int x = first; x < end; ++x, s += sStep, t += tStep, u += uStep, v += vStep) {
        if (static_cast<unsigned>(s) >= ONE || static_cast<unsigned>(t) >= ONE) continue;
        const Color tint = quad.flat ? flat : colourAt(quad, s, t);
        if (quad.texels) {
            const Lanes tintLanes = quad.flat ? flatTint : Lanes{tint.r, tint.g, tint.b, tint.a, 0, 0, 0, 0};
            row[x] = shade(row[x], sample(quad, u, v), tintLanes, tinted, quad.additive);
            continue;
        }
        const std::uint32_t source = tint.r << 16 | tint.g << 8 | tint.b, alpha = tint.a;
        if (alpha == 255 && !quad.additive) {
            row[x] = source;
        } else if (alpha != 0) {
            row[x] = blend(row[x], source, alpha, quad.additive);
        }
    }
}

// Draws the rows from `top` to `bottom`, between the columns `fromX` and `toX`.
void fillBand(const std::vector<Quad>& quads, const Target& target, const PixelBox& box) {
    for (int y = box.top; y < box.bottom; ++y)
        std::fill(target.pixels + static_cast<std::size_t>(y) * target.pitch + box.left,
                  target.pixels + static_cast<std::size_t>(y) * target.pitch + box.right, 0u);
    for (const Quad& quad : quads) {
        if (quad.right <= box.left || quad.left >= box.right) continue;
        const int from = std::max(box.top, quad.top), to = std::min(box.bottom, quad.bottom);
        for (int y = from; y < to; ++y)
            fillRow(quad, target.pixels + static_cast<std::size_t>(y) * target.pitch, y, box.left, box.right);
    }
}

// A quad of a draw list, where it is drawn and how.
struct Drawn {
    const Batch* batch;
    const Vertex* corners;

    bool operator==(const Drawn& other) const {
        return batch->texture == other.batch->texture && batch->additive == other.batch->additive &&
               batch->clip == other.batch->clip && std::equal(corners, corners + 4, other.corners);
    }
};

std::vector<Drawn> quadsOf(const DrawList& list) {
    std::vector<Drawn> drawn;
    drawn.reserve(list.vertices().size() / 4);
    for (const Batch& batch : list.batches()) {
        for (std::size_t first = 0; first + 4 <= batch.vertexCount; first += 4)
            drawn.push_back({&batch, &list.vertices()[batch.firstVertex + first]});
    }
    return drawn;
}

// The pixels that a quad may touch, in its clip.
PixelBox reachOf(const Drawn& quad, const Target& target) {
    const PixelBox clip = clipPixels(quad.batch->clip, target);
    float lowX = quad.corners[0].x, highX = lowX, lowY = quad.corners[0].y, highY = lowY;
    for (int i = 1; i < 4; ++i) {
        lowX = std::min(lowX, quad.corners[i].x), highX = std::max(highX, quad.corners[i].x);
        lowY = std::min(lowY, quad.corners[i].y), highY = std::max(highY, quad.corners[i].y);
    }
    if (!std::isfinite(lowX + highX + lowY + highY)) return clip;
    return {std::max(clip.left, static_cast<int>(std::floor(std::max(lowX, -1.0f)))),
            std::max(clip.top, static_cast<int>(std::floor(std::max(lowY, -1.0f)))),
            std::min(clip.right, static_cast<int>(std::ceil(std::min(highX, 1e6f)))),
            std::min(clip.bottom, static_cast<int>(std::ceil(std::min(highY, 1e6f))))};
}

// The tiles of BAND_ROWS by TILE_COLUMNS pixels, each marked when something in it changed.
class Damage {
public:
    explicit Damage(const Target& target)
        : target_(target),
          columns_((target.width + TILE_COLUMNS - 1) / TILE_COLUMNS),
          rows_((target.height + BAND_ROWS - 1) / BAND_ROWS),
          tiles_(static_cast<std::size_t>(columns_) * rows_) {}

    void mark(const PixelBox& box) {
        if (box.left >= box.right || box.top >= box.bottom) return;
        for (int row = box.top / BAND_ROWS; row <= (box.bottom - 1) / BAND_ROWS && row < rows_; ++row) {
            for (int column = box.left / TILE_COLUMNS; column <= (box.right - 1) / TILE_COLUMNS && column < columns_;
                 ++column)
                tiles_[row * columns_ + column] = true;
        }
    }
    void markAll() { std::fill(tiles_.begin(), tiles_.end(), true); }

    // Runs of marked tiles along each band, as pixels.
    std::vector<PixelBox> boxes() const {
        std::vector<PixelBox> boxes;
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_;) {
                if (!tiles_[row * columns_ + column]) {
                    ++column;
                    continue;
                }
                const int first = column;
                while (column < columns_ && tiles_[row * columns_ + column]) ++column;
                boxes.push_back({first * TILE_COLUMNS, row * BAND_ROWS, std::min(target_.width, column * TILE_COLUMNS),
                                 std::min(target_.height, (row + 1) * BAND_ROWS)});
            }
        }
        return boxes;
    }

private:
    const Target& target_;
    int columns_, rows_;
    std::vector<bool> tiles_;
};

// Where the two lists differ; nowhere where both draw the same quads in the same order. Without a former list,
// everywhere.
std::vector<PixelBox> damagedBoxes(const DrawList& list, const DrawList* former, const Target& target) {
    Damage damage(target);
    if (!former) {
        damage.markAll();
        return damage.boxes();
    }
    const std::vector<Drawn> now = quadsOf(list), before = quadsOf(*former);
    for (std::size_t i = 0; i < std::max(now.size(), before.size()); ++i) {
        if (i < now.size() && i < before.size() && now[i] == before[i]) continue;
        if (i < now.size()) damage.mark(reachOf(now[i], target));
        if (i < before.size()) damage.mark(reachOf(before[i], target));
    }
    return damage.boxes();
}

}  // namespace

std::vector<Region> draw(const DrawList& list, const Target& target, const DrawList* former) {
    std::vector<PixelBox> damage = damagedBoxes(list, former, target);
    if (damage.empty()) return {};
    std::vector<Quad> quads;
    quads.reserve(list.vertices().size() / 4);
    for (const Batch& batch : list.batches()) {
        const PixelBox clip = clipPixels(batch.clip, target);
        if (clip.left >= clip.right || clip.top >= clip.bottom) continue;
        const Vertex* vertices = &list.vertices()[batch.firstVertex];
        for (std::size_t first = 0; first + 4 <= batch.vertexCount; first += 4) {
            if (auto quad = prepare(vertices + first, batch, clip)) quads.push_back(*quad);
        }
    }
    art::inParallel(damage.size(), [&](std::size_t band) { fillBand(quads, target, damage[band]); });
    std::vector<Region> regions;
    for (const PixelBox& box : damage)
        regions.push_back({box.left, box.top, box.right - box.left, box.bottom - box.top});
    return regions;
}

}  // namespace raster

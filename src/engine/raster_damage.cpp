#include "engine/raster_damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <unordered_map>

#include "engine/texture_cache.h"

namespace raster {
namespace {

constexpr int SMALLEST_COVER = 16;     // pixels a side: a smaller opaque quad hides too little to be worth asking
constexpr float LARGEST_COVER = 4096;  // pixels a side: past it, the fill's fixed point may miss a pixel at its edge

// Mixes in eight bytes at a time.
std::uint64_t mixed(std::uint64_t hash, const void* bytes, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t at = 0; at < size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, byte + at, std::min<std::size_t>(8, size - at));
        hash = (hash ^ word) * 0x9e3779b97f4a7c15;
        hash ^= hash >> 29;
    }
    return hash;
}

std::uint64_t hashOf(const Drawn& quad) {
    const Texture* texture = quad.batch->texture.get();
    const Rect& clip = quad.batch->clip;
    const double sides[4] = {clip.x, clip.y, clip.width, clip.height};
    std::uint64_t hash = reinterpret_cast<std::uintptr_t>(texture) ^ quad.batch->additive;
    hash = mixed(hash, sides, sizeof sides);
    return mixed(hash, quad.corners, 4 * sizeof(Vertex));
}

// The places of a list's quads from one on, found by what they draw.
class QuadIndex {
public:
    QuadIndex(const std::vector<Drawn>& quads, std::size_t first) : quads_(quads) {
        places_.reserve(quads.size() - std::min(first, quads.size()));
        for (std::size_t place = first; place < quads.size(); ++place) places_.push_back({hashOf(quads[place]), place});
        std::ranges::sort(places_);
    }

    // The first place from `from` on, which is not before the first indexed, of a quad that draws what `quad` does.
    std::size_t next(const Drawn& quad, std::size_t from) const {
        const std::uint64_t hash = hashOf(quad);
        for (auto at = std::ranges::lower_bound(places_, Entry{hash, from}); at != places_.end() && at->hash == hash;
             ++at) {
            if (quads_[at->place] == quad) return at->place;
        }
        return NOWHERE;
    }

private:
    struct Entry {
        std::uint64_t hash;
        std::size_t place;

        auto operator<=>(const Entry&) const = default;
    };

    const std::vector<Drawn>& quads_;
    std::vector<Entry> places_;
};

bool isWholePixel(float value) { return value == std::floor(value); }

// The pixels of the clip of a run of quads, rounded once for each batch.
class Clips {
public:
    explicit Clips(const Target& target) : target_(target) {}

    const PixelBox& of(const Batch* batch) {
        if (batch != batch_) batch_ = batch, clip_ = clipPixels(batch->clip, target_);
        return clip_;
    }

private:
    const Target& target_;
    const Batch* batch_ = nullptr;
    PixelBox clip_;
};

// The pixels that a quad may touch, in its clip.
PixelBox reachOf(const Drawn& quad, const PixelBox& clip) {
    float lowX = quad.corners[0].x, highX = lowX, lowY = quad.corners[0].y, highY = lowY;
    for (int i = 1; i < 4; ++i) {
        lowX = std::min(lowX, quad.corners[i].x), highX = std::max(highX, quad.corners[i].x);
        lowY = std::min(lowY, quad.corners[i].y), highY = std::max(highY, quad.corners[i].y);
    }
    if (!std::isfinite(lowX + highX + lowY + highY)) return clip;
    return clip.intersection(
        {static_cast<int>(std::floor(std::max(lowX, -1.0f))), static_cast<int>(std::floor(std::max(lowY, -1.0f))),
         static_cast<int>(std::ceil(std::min(highX, 1e6f))), static_cast<int>(std::ceil(std::min(highY, 1e6f)))});
}

// Where a quad's pixels take their texels from: the texel coordinates, in texels, as they go with the pixel's.
class TexelMap {
public:
    explicit TexelMap(const Drawn& quad) {
        const Texture* texture = quad.batch->texture.get();
        if (!texture) return;
        const Vertex* corner = quad.corners;
        const double ax = corner[1].x - corner[0].x, ay = corner[1].y - corner[0].y;
        const double bx = corner[3].x - corner[0].x, by = corner[3].y - corner[0].y;
        const double area = ax * by - ay * bx;
        if (!std::isfinite(area) || std::abs(area) < 1e-6) return;
        // s and t, from 0 to 1 along the quad's sides, go with x and y as s = sx x + sy y + s0.
        const double sx = by / area, sy = -bx / area, tx = -ay / area, ty = ax / area;
        const double s0 = -(corner[0].x * sx + corner[0].y * sy), t0 = -(corner[0].x * tx + corner[0].y * ty);
        const auto along = [&](float Vertex::*of, int size, Line& line) {
            const double ds = (corner[1].*of - corner[0].*of) * size, dt = (corner[3].*of - corner[0].*of) * size;
            line = {ds * sx + dt * tx, ds * sy + dt * ty, corner[0].*of * size + ds * s0 + dt * t0};
        };
        along(&Vertex::u, texture->bitmap.width, u_);
        along(&Vertex::v, texture->bitmap.height, v_);
        texture_ = texture;
    }

    // Whether the quad may change a pixel of the box: for a picture, whether any of the texels that the box's pixels
    // take, with a texel of room on every side for the fill's fixed point, shows.
    bool inksWithin(const PixelBox& part) const {
        if (!texture_) return true;
        // Texel coordinates go evenly with the pixel's, so over the centres of the box's pixels they lie within a
        // reach of their value at its middle; a hair more, so that rounding can only widen what is asked.
        constexpr double SLACK = 1e-6;
        const double middleX = 0.5 * (part.left + part.right), middleY = 0.5 * (part.top + part.bottom);
        const double halfX = 0.5 * (part.right - part.left - 1), halfY = 0.5 * (part.bottom - part.top - 1);
        const auto range = [&](const Line& line) {
            const double at = line.at(middleX, middleY);
            const double reach = std::abs(line.x) * halfX + std::abs(line.y) * halfY + SLACK;
            return std::pair{at - reach, at + reach};
        };
        const auto [lowU, highU] = range(u_);
        const auto [lowV, highV] = range(v_);
        if (!std::isfinite(lowU + highU + lowV + highV)) return true;
        // A pixel at texel coordinate u - 0.5 blends the texels at its floor and the next one.
        const auto first = [](double at) { return static_cast<int>(std::clamp(std::floor(at - 0.5) - 1, -1.0, 1e6)); };
        const auto end = [](double at) { return static_cast<int>(std::clamp(std::floor(at - 0.5) + 3, -1.0, 1e6)); };
        return texture_->inks({first(lowU), first(lowV), end(highU), end(highV)});
    }

private:
    struct Line {
        double x = 0, y = 0, at0 = 0;
        double at(double px, double py) const { return x * px + y * py + at0; }
    };

    const Texture* texture_ = nullptr;  // none where any pixel may change
    Line u_, v_;
};

// The pixels from `from` up to `to` along one axis whose texels, and the next ones that a pixel between two blends in,
// all lie from `first` up to `end`, the texel coordinate going from `low` at `from` to `high` at `to`.
std::pair<int, int> pixelsOnTexels(int from, int to, double low, double high, int first, int end) {
    // The texel coordinate at a pixel's centre, where texels' centres are whole, is `start` + `step` * pixel.
    const double step = (high - low) / (to - from), start = low + (0.5 - from) * step - 0.5;
    // A texel of room on either side, for the fixed point of the fill.
    const double lowest = first + 1, highest = end - 2;
    if (lowest > highest) return {0, 0};
    if (step == 0) return start >= lowest && start <= highest ? std::pair{from, to} : std::pair{0, 0};
    const double a = (lowest - start) / step, b = (highest - start) / step;
    return {std::max(from, static_cast<int>(std::ceil(std::min(a, b)))),
            std::min(to, static_cast<int>(std::floor(std::max(a, b))) + 1)};
}

// The part of an upright quad's box whose pixels take their texels from within the picture's opaque core.
PixelBox opaquePart(const PixelBox& box, const Vertex* corner, const Texture& texture) {
    const Texture::TexelBox& core = texture.opaqueCore();
    const int width = texture.bitmap.width, height = texture.bitmap.height;
    const bool mirroredX = corner[0].x > corner[1].x, mirroredY = corner[0].y > corner[3].y;
    const double leftU = (mirroredX ? corner[1] : corner[0]).u, rightU = (mirroredX ? corner[0] : corner[1]).u;
    const double topV = (mirroredY ? corner[3] : corner[0]).v, bottomV = (mirroredY ? corner[0] : corner[3]).v;
    const auto [left, right] =
        pixelsOnTexels(box.left, box.right, leftU * width, rightU * width, core.left, core.right);
    const auto [top, bottom] =
        pixelsOnTexels(box.top, box.bottom, topV * height, bottomV * height, core.top, core.bottom);
    return {left, top, right, bottom};
}

// How a cover's picture hides: by its texels as they are (one still to be rendered hides nothing), with one still to be
// rendered taken for opaque, or taken for wholly opaque, which bounds what any picture there may hide.
enum class Texels { AsTheyAre, UnrenderedOpaque, AllOpaque };

// The pixels where an upright quad lays its own colour whatever lies below: an opaque colour or picture, not added.
std::optional<PixelBox> coverOf(const Drawn& quad, const PixelBox& clip, Texels texels = Texels::AsTheyAre) {
    const Vertex* corner = quad.corners;
    if (quad.batch->additive || std::any_of(corner, corner + 4, [](const Vertex& each) { return each.color.a != 255; }))
        return std::nullopt;
    if (corner[0].y != corner[1].y || corner[2].y != corner[3].y || corner[0].x != corner[3].x ||
        corner[1].x != corner[2].x)
        return std::nullopt;
    const auto [left, right] = std::minmax(corner[0].x, corner[1].x);
    const auto [top, bottom] = std::minmax(corner[0].y, corner[3].y);
    if (!isWholePixel(left) || !isWholePixel(right) || !isWholePixel(top) || !isWholePixel(bottom) ||
        right - left >= LARGEST_COVER || bottom - top >= LARGEST_COVER)
        return std::nullopt;
    PixelBox box{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    const Texture* texture = quad.batch->texture.get();
    const bool opaque =
        texels == Texels::AllOpaque || (texels == Texels::UnrenderedOpaque && texture && texture->bitmap.rgba.empty());
    if (texture && !opaque) box = opaquePart(box, corner, *texture);
    box = box.intersection(clip);
    if (box.right - box.left < SMALLEST_COVER || box.bottom - box.top < SMALLEST_COVER) return std::nullopt;
    return box;
}

// An opaque quad, by its place in its list.
struct Cover {
    std::size_t place;
    PixelBox box;
};

std::vector<Cover> coversOf(const std::vector<Drawn>& quads, const Target& target, Texels texels = Texels::AsTheyAre) {
    std::vector<Cover> covers;
    Clips clips(target);
    for (std::size_t place = 0; place < quads.size(); ++place) {
        if (const auto box = coverOf(quads[place], clips.of(quads[place].batch), texels))
            covers.push_back({place, *box});
    }
    return covers;
}

// The covers drawn after a place.
std::span<const Cover> coversAfter(const std::vector<Cover>& covers, std::size_t place) {
    const auto first = std::ranges::upper_bound(covers, place, {}, &Cover::place);
    return {first, covers.end()};
}

// The tiles of BAND_ROWS by TILE_COLUMNS pixels, each marked when something in it changed.
class Tiles {
public:
    explicit Tiles(const Target& target)
        : target_(target),
          columns_((target.width + TILE_COLUMNS - 1) / TILE_COLUMNS),
          rows_((target.height + BAND_ROWS - 1) / BAND_ROWS),
          shown_(static_cast<std::size_t>(columns_) * rows_) {}

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool isMarked(int row, int column) const { return !changed(row, column).isEmpty(); }
    // The part of a tile where what changed shows: empty where nothing does.
    const PixelBox& changed(int row, int column) const { return shown_[row * columns_ + column]; }
    PixelBox box(int row, int column) const {
        return {column * TILE_COLUMNS, row * BAND_ROWS, std::min(target_.width, (column + 1) * TILE_COLUMNS),
                std::min(target_.height, (row + 1) * BAND_ROWS)};
    }

    // A quad's part of a tile where it may show.
    struct Part {
        std::size_t tile;
        PixelBox part;
    };

    // Marks the parts where a quad that reaches so far may show, save where a cover drawn above it hides them.
    void mark(const PixelBox& reach, std::span<const Part> parts, std::span<const Cover> above) {
        if (reach.isEmpty()) return;
        std::vector<PixelBox> hiding;
        for (const Cover& cover : above) {
            if (cover.box.contains(reach)) return;
            if (!cover.box.intersection(reach).isEmpty()) hiding.push_back(cover.box);
        }
        for (const auto& [tile, part] : parts) {
            if (std::ranges::none_of(hiding, [&](const PixelBox& cover) { return cover.contains(part); }))
                shown_[tile] = shown_[tile].isEmpty() ? part : shown_[tile].unionWith(part);
        }
    }
    void markAll() {
        for (std::size_t tile = 0; tile < shown_.size(); ++tile)
            shown_[tile] = box(static_cast<int>(tile) / columns_, static_cast<int>(tile) % columns_);
    }

    std::size_t count() const { return shown_.size(); }
    // Calls with the index of each tile that the box reaches.
    template <class Call>
    void eachIn(const PixelBox& box, Call call) const {
        if (box.isEmpty()) return;
        for (int row = box.top / BAND_ROWS; row <= (box.bottom - 1) / BAND_ROWS && row < rows_; ++row) {
            for (int column = box.left / TILE_COLUMNS; column <= (box.right - 1) / TILE_COLUMNS && column < columns_;
                 ++column)
                call(static_cast<std::size_t>(row) * columns_ + column);
        }
    }

    // Calls with the index of each tile where the quad may show, and the part of the tile that it reaches. A quad of
    // a few tiles is taken to show in all, since asking would cost more than it saves.
    template <class Call>
    void eachInked(const Drawn& quad, const PixelBox& reach, Call call) const {
        constexpr int FEWEST_TILES_ASKED = 9;
        if (reach.isEmpty()) return;
        const int tiles = ((reach.right - 1) / TILE_COLUMNS - reach.left / TILE_COLUMNS + 1) *
                          ((reach.bottom - 1) / BAND_ROWS - reach.top / BAND_ROWS + 1);
        const std::optional<TexelMap> texels =
            tiles >= FEWEST_TILES_ASKED ? std::optional(TexelMap(quad)) : std::nullopt;
        eachIn(reach, [&](std::size_t tile) {
            const PixelBox part =
                box(static_cast<int>(tile) / columns_, static_cast<int>(tile) % columns_).intersection(reach);
            if (!texels || texels->inksWithin(part)) call(tile, part);
        });
    }

private:
    const Target& target_;
    int columns_, rows_;
    std::vector<PixelBox> shown_;  // of each tile, the part where what changed shows
};

// Where the quads that one list draws and the other does not may show: the pixels that each reaches, and the parts of
// tiles where its texels may show, asked once for marking the tiles and for the underlay.
class ChangedQuads {
public:
    ChangedQuads(const Tiles& tiles, const std::vector<Drawn>& quads, const std::vector<std::size_t>& places,
                 const Target& target)
        : places_(places) {
        Clips clips(target);
        firsts_.reserve(places.size() + 1);
        for (const std::size_t place : places) {
            firsts_.push_back(parts_.size());
            reaches_.push_back(reachOf(quads[place], clips.of(quads[place].batch)));
            tiles.eachInked(quads[place], reaches_.back(), [&](std::size_t tile, const PixelBox& part) {
                parts_.push_back({tile, part});
            });
        }
        firsts_.push_back(parts_.size());
    }

    std::size_t size() const { return places_.size(); }
    std::size_t place(std::size_t i) const { return places_[i]; }
    const PixelBox& reach(std::size_t i) const { return reaches_[i]; }
    std::span<const Tiles::Part> parts(std::size_t i) const {
        return {parts_.data() + firsts_[i], parts_.data() + firsts_[i + 1]};
    }

private:
    const std::vector<std::size_t>& places_;
    std::vector<PixelBox> reaches_;
    std::vector<std::size_t> firsts_;  // where each quad's parts begin, and where the last ones end
    std::vector<Tiles::Part> parts_;
};

// Marks where the quads that one list draws and the other does not show, unless a later opaque quad of their own list
// hides them there. Where neither shows, both lists lay the same quads over what hides all below them.
void markUnpaired(Tiles& tiles, const ChangedQuads& changed, const std::vector<Cover>& covers) {
    for (std::size_t i = 0; i < changed.size(); ++i)
        tiles.mark(changed.reach(i), changed.parts(i), coversAfter(covers, changed.place(i)));
}

// For each band, the covers that span all its rows, in the order they are drawn.
std::vector<std::vector<Cover>> coversByBand(const std::vector<Cover>& covers, const Tiles& tiles) {
    std::vector<std::vector<Cover>> bands(tiles.rows());
    for (const Cover& cover : covers) {
        for (int row = cover.box.top / BAND_ROWS; row < tiles.rows() && row * BAND_ROWS < cover.box.bottom; ++row) {
            const PixelBox band = tiles.box(row, 0);
            if (cover.box.top <= band.top && band.bottom <= cover.box.bottom) bands[row].push_back(cover);
        }
    }
    return bands;
}

}  // namespace

PixelBox PixelBox::unionWith(const PixelBox& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

PixelBox PixelBox::intersection(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

PixelBox clipPixels(const Rect& clip, const Target& target) {
    return {std::max(0, static_cast<int>(std::lround(clip.x))), std::max(0, static_cast<int>(std::lround(clip.y))),
            std::min(target.width, static_cast<int>(std::lround(clip.right()))),
            std::min(target.height, static_cast<int>(std::lround(clip.top())))};
}

bool Drawn::operator==(const Drawn& other) const {
    return batch->texture == other.batch->texture && batch->additive == other.batch->additive &&
           batch->clip == other.batch->clip && std::equal(corners, corners + 4, other.corners);
}

std::vector<Drawn> quadsOf(const DrawList& list) {
    std::vector<Drawn> drawn;
    drawn.reserve(list.vertices().size() / 4);
    for (const Batch& batch : list.batches()) {
        for (std::size_t first = 0; first + 4 <= batch.vertexCount; first += 4)
            drawn.push_back({&batch, &list.vertices()[batch.firstVertex + first]});
    }
    return drawn;
}

namespace {

// How far past a parting the lists are looked at for a quad that changed where it stands: a pulse, a turn or a step
// changes a few quads in a row and keeps their places.
constexpr std::size_t CHANGED_IN_PLACE = 8;

// How many quads from the places on changed where they stand, before both lists draw the same again; 0 when they do
// not meet again so soon.
std::size_t changedInPlace(const std::vector<Drawn>& now, std::size_t i, const std::vector<Drawn>& before,
                           std::size_t j) {
    for (std::size_t ahead = 1; ahead <= CHANGED_IN_PLACE && i + ahead < now.size() && j + ahead < before.size();
         ++ahead) {
        if (now[i + ahead] == before[j + ahead]) return ahead;
    }
    return 0;
}

}  // namespace

// Pairs the quads in order, and where they part, goes on from the nearer place where one list draws again what the
// other does: so a quad put in or taken out changes that quad alone, not all those after it. Until a parting is more
// than a few quads changed in their places, it looks no further than those, and finds no places by what they draw.
Unpaired unpairedQuads(const std::vector<Drawn>& now, const std::vector<Drawn>& before) {
    Unpaired unpaired;
    std::optional<QuadIndex> nowPlaces, beforePlaces;  // from the first parting that is not a change in place on
    std::size_t i = 0, j = 0;
    while (i < now.size() && j < before.size()) {
        if (now[i] == before[j]) {
            ++i, ++j;
            continue;
        }
        if (const std::size_t changed = nowPlaces ? 0 : changedInPlace(now, i, before, j); changed > 0) {
            for (const std::size_t end = i + changed; i < end; ++i, ++j) {
                unpaired.now.push_back(i);
                unpaired.before.push_back(j);
            }
            continue;
        }
        if (!nowPlaces) nowPlaces.emplace(now, i), beforePlaces.emplace(before, j);
        const std::size_t inBefore = beforePlaces->next(now[i], j), inNow = nowPlaces->next(before[j], i);
        if (inBefore == NOWHERE && inNow == NOWHERE) {
            unpaired.now.push_back(i++);
            unpaired.before.push_back(j++);
        } else if (inNow == NOWHERE || (inBefore != NOWHERE && inBefore - j <= inNow - i)) {
            while (j < inBefore) unpaired.before.push_back(j++);
        } else {
            while (i < inNow) unpaired.now.push_back(i++);
        }
    }
    while (i < now.size()) unpaired.now.push_back(i++);
    while (j < before.size()) unpaired.before.push_back(j++);
    return unpaired;
}

namespace {

// Where each quad of a list stands in the other, or, for one that the other does not draw, the next quad that both
// draw: so a quad put in stands where the other's following quad does. Each has one more place, for the end.
struct Places {
    std::vector<std::size_t> beforeOfNow, nowOfBefore;
};

Places placesBetween(const Unpaired& unpaired, std::size_t nowCount, std::size_t beforeCount) {
    Places places{std::vector<std::size_t>(nowCount + 1, NOWHERE), std::vector<std::size_t>(beforeCount + 1, NOWHERE)};
    std::size_t i = 0, j = 0;
    auto nextNow = unpaired.now.begin(), nextBefore = unpaired.before.begin();
    for (;; ++i, ++j) {
        for (; nextNow != unpaired.now.end() && *nextNow == i; ++nextNow) ++i;
        for (; nextBefore != unpaired.before.end() && *nextBefore == j; ++nextBefore) ++j;
        if (i >= nowCount || j >= beforeCount) break;
        places.beforeOfNow[i] = j, places.nowOfBefore[j] = i;
    }
    const auto fillBackwards = [](std::vector<std::size_t>& of, std::size_t end) {
        for (auto at = of.rbegin(); at != of.rend(); ++at) {
            if (*at == NOWHERE) *at = end;
            end = *at;
        }
    };
    fillBackwards(places.beforeOfNow, beforeCount);
    fillBackwards(places.nowOfBefore, nowCount);
    return places;
}

// For each tile, the first place in each list of something that changed there: the first that the underlay kept
// no longer holds, and the first that it will not keep; and the first place in this list above every change there.
struct FirstChanges {
    std::vector<std::size_t> before, now, above;
};

// What changed between the lists: the quads that they do not share, where they may show, and where each quad stands
// in the other list.
struct Changes {
    Changes(const Tiles& tiles, const std::vector<Drawn>& nowQuads, const std::vector<Drawn>& beforeQuads,
            const Target& target)
        : unpaired(unpairedQuads(nowQuads, beforeQuads)),
          places(placesBetween(unpaired, nowQuads.size(), beforeQuads.size())),
          now(tiles, nowQuads, unpaired.now, target),
          before(tiles, beforeQuads, unpaired.before, target) {}
    Changes(const Changes&) = delete;

    Unpaired unpaired;
    Places places;
    ChangedQuads now, before;
};

// The covers of the list before: this one's that both draw, at their places there, and those that it alone drew.
std::vector<Cover> coversBefore(const std::vector<Cover>& covers, const Changes& changes,
                                const std::vector<Drawn>& before, const Target& target) {
    std::vector<Cover> shared, own;
    auto unpaired = changes.unpaired.now.begin();
    for (const Cover& cover : covers) {
        while (unpaired != changes.unpaired.now.end() && *unpaired < cover.place) ++unpaired;
        if (unpaired == changes.unpaired.now.end() || *unpaired != cover.place)
            shared.push_back({changes.places.beforeOfNow[cover.place], cover.box});
    }
    Clips clips(target);
    for (const std::size_t place : changes.unpaired.before) {
        if (const auto box = coverOf(before[place], clips.of(before[place].batch))) own.push_back({place, *box});
    }
    std::vector<Cover> all;
    all.reserve(shared.size() + own.size());
    std::ranges::merge(shared, own, std::back_inserter(all), {}, &Cover::place, &Cover::place);
    return all;
}

FirstChanges firstChanges(const Tiles& tiles, const Changes& changes) {
    FirstChanges first{std::vector<std::size_t>(tiles.count(), NOWHERE),
                       std::vector<std::size_t>(tiles.count(), NOWHERE), std::vector<std::size_t>(tiles.count(), 0)};
    const auto mark = [&](std::span<const Tiles::Part> parts, std::size_t inBefore, std::size_t inNow,
                          std::size_t above) {
        for (const Tiles::Part& part : parts) {
            first.before[part.tile] = std::min(first.before[part.tile], inBefore);
            first.now[part.tile] = std::min(first.now[part.tile], inNow);
            first.above[part.tile] = std::max(first.above[part.tile], above);
        }
    };
    for (std::size_t i = 0; i < changes.now.size(); ++i) {
        const std::size_t place = changes.now.place(i);
        mark(changes.now.parts(i), changes.places.beforeOfNow[place], place, place + 1);
    }
    // A quad taken out lies under the next that both lists draw.
    for (std::size_t i = 0; i < changes.before.size(); ++i) {
        const std::size_t place = changes.before.place(i);
        const std::size_t inNow = changes.places.nowOfBefore[place];
        mark(changes.before.parts(i), place, inNow, inNow);
    }
    return first;
}

// Where each tile starts and what it leaves in the underlay; and, in `depths`, what the underlay holds afterwards.
class UnderlayPlan {
public:
    UnderlayPlan(Underlay& underlay, const Tiles& tiles, const std::vector<Drawn>& now, const Changes* changes,
                 const Target& target)
        : underlay_(underlay) {
        if (underlay.width != target.width || underlay.height != target.height || !changes ||
            underlay.depths.size() != tiles.count()) {
            underlay = {{}, std::vector<std::size_t>(tiles.count(), 0), target.width, target.height};
            return;
        }
        first_ = firstChanges(tiles, *changes);
        followHidden(tiles, *changes, now.size());
        // What each tile holds, as places in this list; nothing where something that it holds has changed.
        // Neighbouring tiles mostly hold as deep, so each depth is looked up once for a run of them.
        std::size_t lastDepth = 0, lastPlace = 0;
        for (std::size_t tile = 0; tile < tiles.count(); ++tile) {
            std::size_t& depth = underlay.depths[tile];
            if (depth == 0 || depth > first_.before[tile]) {
                depth = 0;
                continue;
            }
            if (depth != lastDepth) {
                const auto& from = changes->places.beforeOfNow;
                lastDepth = depth, lastPlace = std::lower_bound(from.begin(), from.end() - 1, depth) - from.begin();
            }
            depth = lastPlace;
        }
        // A tile holds as well all that lies between there and the next quad that reaches it, changed or not: quads
        // that changed elsewhere, such as the other petals of a shower, do not make it keep itself again.
        firstDrawn_.assign(tiles.count(), NOWHERE);
        std::vector<std::size_t> nextReaching(tiles.count(), now.size());
        Clips clips(target);
        for (std::size_t place = now.size(); place-- > 0;) {
            tiles.eachIn(reachOf(now[place], clips.of(now[place].batch)), [&](std::size_t tile) {
                firstDrawn_[tile] = place;
                if (place >= underlay.depths[tile]) nextReaching[tile] = place;
            });
        }
        for (std::size_t tile = 0; tile < tiles.count(); ++tile) {
            std::size_t& depth = underlay.depths[tile];
            if (depth > 0) depth = std::min(first_.now[tile], nextReaching[tile]);
        }
    }

    // Draws the tile from what the underlay holds, if that is more than a cover beneath it leaves out.
    void start(std::size_t tile, DamagedBox& damaged, std::size_t quadCount) {
        std::size_t& depth = underlay_.depths[tile];
        if (depth > 0 && (!damaged.covered || depth > damaged.firstQuad)) {
            damaged.firstQuad = depth, damaged.covered = false, damaged.restored = true;
        }
        const std::size_t changed = first_.now.empty() ? NOWHERE : first_.now[tile];
        const std::size_t lowest = damaged.restored ? depth : damaged.covered ? damaged.firstQuad + 1 : 0;
        depth = 0;
        if (changed == NOWHERE) return;
        depth = std::min(std::max(changed, lowest), quadCount);
        // Nothing to keep where nothing lies under what changes, as when all that the tile shows moves.
        if (!damaged.restored && !damaged.covered && firstDrawn_[tile] >= depth) depth = 0;
        if (depth > 0 && (!damaged.restored || depth != damaged.firstQuad)) damaged.keptAt = depth;
    }

    // Leaves as shown the pixels that the quads above the tile's changes hide, where the underlay knows them. It finds
    // them where it knows none and those quads started at the same place in the frame before, so that a tile whose
    // changes move from frame to frame does not pay for finding them each time; and not where the underlay takes the
    // tile.
    void mask(std::size_t tile, DamagedBox& damaged, std::size_t quadCount) {
        if (!following_ || damaged.keptAt != NOWHERE) return;
        std::size_t& from = underlay_.hiddenFrom[tile];
        const std::size_t above = first_.above[tile];
        // Drawing around a few hidden pixels costs more than they do.
        constexpr std::uint16_t FEWEST_HIDDEN = 2 * TILE_COLUMNS;
        std::uint16_t& hidden = underlay_.hiddenCounts[tile];
        if (from == NOWHERE && above < quadCount && steady_[tile]) from = above, hidden = HIDDEN_DUE;
        damaged.masked = from != NOWHERE && hidden >= FEWEST_HIDDEN;
    }

private:
    // Carries each tile's hidden pixels over to this list, and forgets them where something changed among the quads
    // that hide them.
    void followHidden(const Tiles& tiles, const Changes& changes, std::size_t quadCount) {
        Underlay& underlay = underlay_;
        if (underlay.hiddenFrom.size() != tiles.count()) {
            underlay.hiddenFrom.assign(tiles.count(), NOWHERE);
            underlay.hiddenCounts.assign(tiles.count(), 0);
            underlay.stillFrom.assign(tiles.count(), NOWHERE);
        }
        // The place in this list of a quad of the shown one, where both draw it.
        const auto inNow = [&](std::size_t place) {
            if (place == NOWHERE) return NOWHERE;
            const std::size_t now = changes.places.nowOfBefore[place];
            return now < quadCount && changes.places.beforeOfNow[now] == place ? now : NOWHERE;
        };
        steady_.assign(tiles.count(), false);
        for (std::size_t tile = 0; tile < tiles.count(); ++tile) {
            std::size_t &from = underlay.hiddenFrom[tile], &still = underlay.stillFrom[tile];
            const std::size_t above = first_.above[tile];
            if (from == NOWHERE && still == NOWHERE && above == 0) continue;  // a tile that nothing changes
            if (from != NOWHERE && (from = inNow(from)) < above) from = NOWHERE;
            if (from == NOWHERE && underlay.hiddenCounts[tile] != 0) {
                std::fill_n(underlay.hidden.begin() + static_cast<std::ptrdiff_t>(tile) * BAND_ROWS, BAND_ROWS, 0);
                underlay.hiddenCounts[tile] = 0;
            }
            steady_[tile] = above > 0 && inNow(still) == above;
            still = above > 0 ? above : NOWHERE;
        }
        following_ = true;
    }

    Underlay& underlay_;
    FirstChanges first_;
    std::vector<std::size_t> firstDrawn_;  // for each tile, the place of the first quad that reaches it
    std::vector<bool>
        steady_;  // for each tile, where the quads above its changes begin where they did the frame before
    bool following_ = false;
};

}  // namespace

std::vector<DamagedBox> damagedBoxes(const std::vector<Drawn>& now, const std::vector<Drawn>* before,
                                     const Target& target, Underlay* underlay) {
    Tiles tiles(target);
    const std::vector<Cover> covers = coversOf(now, target);
    std::optional<Changes> changes;
    if (!before) {
        tiles.markAll();
    } else {
        changes.emplace(tiles, now, *before, target);
        markUnpaired(tiles, changes->now, covers);
        if (changes->before.size() > 0)
            markUnpaired(tiles, changes->before, coversBefore(covers, *changes, *before, target));
    }
    const std::vector<std::vector<Cover>> bandCovers = coversByBand(covers, tiles);
    std::optional<UnderlayPlan> plan;
    if (underlay) plan.emplace(*underlay, tiles, now, changes ? &*changes : nullptr, target);
    std::vector<DamagedBox> boxes;
    for (int row = 0; row < tiles.rows(); ++row) {
        for (int column = 0; column < tiles.columns(); ++column) {
            if (!tiles.isMarked(row, column)) continue;
            const PixelBox tile = tiles.box(row, column);
            DamagedBox damaged{tile};
            const auto& covers = bandCovers[row];
            const auto hiding = std::find_if(covers.rbegin(), covers.rend(),
                                             [&](const Cover& cover) { return cover.box.contains(tile); });
            if (hiding != covers.rend()) damaged.firstQuad = hiding->place, damaged.covered = true;
            if (plan) {
                plan->start(static_cast<std::size_t>(row) * tiles.columns() + column, damaged, now.size());
                plan->mask(static_cast<std::size_t>(row) * tiles.columns() + column, damaged, now.size());
            }
            // Elsewhere in the tile the window already shows this frame; but what the underlay takes, it takes whole,
            // and a tile mostly changed is drawn whole, so that it joins its neighbours in one run.
            const PixelBox& changed = tiles.changed(row, column);
            const auto area = [](const PixelBox& box) { return (box.right - box.left) * (box.bottom - box.top); };
            if (damaged.keptAt == NOWHERE && 2 * area(changed) < area(tile)) damaged.box = changed;
            DamagedBox* last = boxes.empty() ? nullptr : &boxes.back();
            if (last && last->box.top == damaged.box.top && last->box.bottom == damaged.box.bottom &&
                last->box.right == damaged.box.left && last->startsAsThe(damaged)) {
                last->box.right = damaged.box.right;
            } else {
                boxes.push_back(damaged);
            }
        }
    }
    return boxes;
}

// A picture's opaque part is found only for the quads whose box could hide one asked about: finding it reads every
// texel.
std::unordered_set<const Texture*> hiddenPictures(const DrawList& list, const Target& target,
                                                  const std::unordered_set<const Texture*>& asked,
                                                  bool unrenderedHide) {
    const std::vector<Drawn> quads = quadsOf(list);
    const std::vector<Cover> bounds = coversOf(quads, target, Texels::AllOpaque);
    const Texels texels = unrenderedHide ? Texels::UnrenderedOpaque : Texels::AsTheyAre;
    std::unordered_map<std::size_t, std::optional<PixelBox>> covers;  // by place, of the quads looked at
    const auto hides = [&](const Cover& bound, const PixelBox& reach) {
        if (!bound.box.contains(reach)) return false;
        auto [cover, added] = covers.try_emplace(bound.place);
        const Drawn& quad = quads[bound.place];
        if (added) cover->second = coverOf(quad, clipPixels(quad.batch->clip, target), texels);
        return cover->second && cover->second->contains(reach);
    };
    std::unordered_set<const Texture*> hidden, shown;
    Clips clips(target);
    for (std::size_t place = 0; place < quads.size(); ++place) {
        const Texture* texture = quads[place].batch->texture.get();
        if (!asked.contains(texture) || shown.contains(texture)) continue;
        const PixelBox reach = reachOf(quads[place], clips.of(quads[place].batch));
        if (reach.isEmpty() ||
            std::ranges::any_of(coversAfter(bounds, place), [&](const Cover& bound) { return hides(bound, reach); })) {
            hidden.insert(texture);
        } else {
            hidden.erase(texture);
            shown.insert(texture);
        }
    }
    return hidden;
}

}  // namespace raster

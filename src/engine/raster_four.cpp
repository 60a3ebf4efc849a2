// Pictures laid four pixels at a time in 256-bit lanes, with the sums of the fill's two at a time (raster.cpp), lane
// for lane, so that each pixel comes out the same.
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/raster_quad.h"

namespace raster {
namespace {

// The four pixels from `row` laid next: the row's own where four or more are left, else a copy of the few left, put
// back once they are laid.
class FewPixels {
public:
    FewPixels(std::uint32_t* row, int left) : row_(row), count_(std::min(left, 4)) {
        if (count_ < 4) std::copy(row, row + count_, copy_);
    }
    FewPixels(const FewPixels&) = delete;
    ~FewPixels() {
        if (count_ < 4) std::copy(copy_, copy_ + count_, row_);
    }

    std::uint32_t* pixels() { return count_ < 4 ? copy_ : row_; }

private:
    std::uint32_t* row_;
    int count_;
    std::uint32_t copy_[4] = {};
};

FOUR_AT_ONCE inline __m256i by255(__m256i lanes) {
    lanes = _mm256_add_epi16(lanes, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(lanes, _mm256_srli_epi16(lanes, 8)), 8);
}

// Each 16-bit lane, which holds at most 255, weighted with the same lane of `other`: by 256 - `weight` and `weight`.
FOUR_AT_ONCE inline __m256i between(__m256i one, __m256i other, __m256i weight) {
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), weight);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(one, rest), _mm256_mullo_epi16(other, weight)), 8);
}

// The weights in 256ths of four texel coordinates, (coordinate >> 8) & 255, each in the 16-bit lanes that `order`
// gives it: a 32-bit lane of the result takes the coordinate of that number.
FOUR_AT_ONCE inline __m256i weightsOf(__m128i coordinates, __m256i order) {
    const __m128i weights = _mm_and_si128(_mm_srai_epi32(coordinates, 8), _mm_set1_epi32(255));
    const __m128i doubled = _mm_or_si128(weights, _mm_slli_epi32(weights, 16));
    return _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(doubled), order);
}

// The texels that four pixels read, each pixel's left and right side by side: the rows above, of pixels 0 and 1 and of
// 2 and 3, and those below.
struct FourTexels {
    __m128i above01, above23, below01, below23;
};

FOUR_AT_ONCE inline __m128i texelPairs(const std::uint8_t* first, const std::uint8_t* second) {
    std::uint64_t one, other;
    std::memcpy(&one, first, 8);
    std::memcpy(&other, second, 8);
    return _mm_set_epi64x(static_cast<long long>(other), static_cast<long long>(one));
}

// Where all four texels of each pixel lie inside the picture: each pixel's two texels above read as one, and the two
// below. Read one by one, which takes less time than a gathered load.
FOUR_AT_ONCE inline FourTexels texelsInside(const Quad& quad, __m128i u, __m128i v) {
    const __m128i index =
        _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(v, 16), _mm_set1_epi32(quad.textureWidth)), _mm_srai_epi32(u, 16));
    const std::uint8_t* texels = quad.texels;
    const std::size_t below = 4 * static_cast<std::size_t>(quad.textureWidth);
    const auto* at0 = texels + 4 * static_cast<std::size_t>(_mm_cvtsi128_si32(index));
    const auto* at1 = texels + 4 * static_cast<std::size_t>(_mm_extract_epi32(index, 1));
    const auto* at2 = texels + 4 * static_cast<std::size_t>(_mm_extract_epi32(index, 2));
    const auto* at3 = texels + 4 * static_cast<std::size_t>(_mm_extract_epi32(index, 3));
    return {texelPairs(at0, at1), texelPairs(at2, at3), texelPairs(at0 + below, at1 + below),
            texelPairs(at2 + below, at3 + below)};
}

FOUR_AT_ONCE inline __m128i clampedTo(__m128i at, __m128i last) {
    return _mm_min_epi32(_mm_max_epi32(at, _mm_setzero_si128()), last);
}

// Anywhere: a texel past the picture's edge is the edge's own, as `Sampler` reads it.
FOUR_AT_ONCE inline FourTexels texelsClamped(const Quad& quad, __m128i u, __m128i v) {
    const __m128i one = _mm_set1_epi32(1), width = _mm_set1_epi32(quad.textureWidth);
    const __m128i lastColumn = _mm_set1_epi32(quad.textureWidth - 1), lastRow = _mm_set1_epi32(quad.textureHeight - 1);
    const __m128i column = _mm_srai_epi32(u, 16), row = _mm_srai_epi32(v, 16);
    const __m128i left = clampedTo(column, lastColumn), right = clampedTo(_mm_add_epi32(column, one), lastColumn);
    const __m128i top = _mm_mullo_epi32(clampedTo(row, lastRow), width);
    const __m128i bottom = _mm_mullo_epi32(clampedTo(_mm_add_epi32(row, one), lastRow), width);
    const auto* texels = reinterpret_cast<const std::uint32_t*>(quad.texels);
    // Each pixel's texel at the left beside the one at the right: pixels 0 and 1 from the low lanes, 2 and 3 from the
    // high.
    const __m128i aboveLeft = _mm_add_epi32(top, left), aboveRight = _mm_add_epi32(top, right);
    const __m128i belowLeft = _mm_add_epi32(bottom, left), belowRight = _mm_add_epi32(bottom, right);
    alignas(16) std::int32_t index[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_unpacklo_epi32(aboveLeft, aboveRight));
    _mm_store_si128(reinterpret_cast<__m128i*>(index + 4), _mm_unpackhi_epi32(aboveLeft, aboveRight));
    _mm_store_si128(reinterpret_cast<__m128i*>(index + 8), _mm_unpacklo_epi32(belowLeft, belowRight));
    _mm_store_si128(reinterpret_cast<__m128i*>(index + 12), _mm_unpackhi_epi32(belowLeft, belowRight));
    const auto four = [&](int first) {
        return _mm_setr_epi32(static_cast<int>(texels[index[first]]), static_cast<int>(texels[index[first + 1]]),
                              static_cast<int>(texels[index[first + 2]]), static_cast<int>(texels[index[first + 3]]));
    };
    return {four(0), four(4), four(8), four(12)};
}

// Four texels, tinted, laid over the four pixels below them or added to them, each pixel in four 16-bit lanes.
template <bool ADDITIVE>
FOUR_AT_ONCE inline __m256i shadeFour(__m256i laid, __m256i under) {
    const __m256i alpha =
        _mm256_shuffle_epi8(laid, _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7,
                                                   6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
    const __m256i source =
        _mm256_shuffle_epi8(laid, _mm256_setr_epi8(4, 5, 2, 3, 0, 1, 6, 7, 12, 13, 10, 11, 8, 9, 14, 15, 4, 5, 2, 3, 0,
                                                   1, 6, 7, 12, 13, 10, 11, 8, 9, 14, 15));
    if constexpr (ADDITIVE) {
        return _mm256_min_epu16(_mm256_add_epi16(under, by255(_mm256_mullo_epi16(source, alpha))),
                                _mm256_set1_epi16(255));
    }
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return by255(_mm256_add_epi16(_mm256_mullo_epi16(source, alpha), _mm256_mullo_epi16(under, rest)));
}

// Lays four pixels from `pixel`, whose texel coordinates are `u` and `v`. The lanes hold the pixels in the order 0, 2,
// 1, 3, which `unpacklo_epi64` makes of the texels' sides.
template <Tint TINT, bool ADDITIVE>
FOUR_AT_ONCE inline void layFour(const FourTexels& read, __m128i u, __m128i v, __m256i flat, std::uint32_t* pixel) {
    const __m128i any =
        _mm_or_si128(_mm_or_si128(read.above01, read.above23), _mm_or_si128(read.below01, read.below23));
    if (_mm_testz_si128(any, _mm_set1_epi64x(static_cast<long long>(0xFF000000FF000000)))) return;
    // Each pixel's texels left and right, weighted down: pixels 0 and 1, then 2 and 3.
    const __m256i down01 = weightsOf(v, _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1));
    const __m256i down23 = weightsOf(v, _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3));
    const __m256i sides01 = between(_mm256_cvtepu8_epi16(read.above01), _mm256_cvtepu8_epi16(read.below01), down01);
    const __m256i sides23 = between(_mm256_cvtepu8_epi16(read.above23), _mm256_cvtepu8_epi16(read.below23), down23);
    const __m256i across = weightsOf(u, _mm256_setr_epi32(0, 0, 2, 2, 1, 1, 3, 3));
    __m256i laid = between(_mm256_unpacklo_epi64(sides01, sides23), _mm256_unpackhi_epi64(sides01, sides23), across);
    if constexpr (TINT == Tint::Flat) laid = by255(_mm256_mullo_epi16(laid, flat));
    const __m128i shown = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
    const __m256i under = _mm256_cvtepu8_epi16(_mm_shuffle_epi32(shown, _MM_SHUFFLE(3, 1, 2, 0)));
    const __m256i result = shadeFour<ADDITIVE>(laid, under);
    const __m256i packed = _mm256_packus_epi16(result, result);
    const __m128i inOrder = _mm_unpacklo_epi32(_mm256_castsi256_si128(packed), _mm256_extracti128_si256(packed, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_and_si128(inOrder, _mm_set1_epi32(0x00FFFFFF)));
}

// Lays four pixels from `pixel` that take one texel each, `texels` in their order.
template <Tint TINT, bool ADDITIVE>
FOUR_AT_ONCE inline void layFourOnTexels(__m128i texels, __m256i flat, std::uint32_t* pixel) {
    if (_mm_testz_si128(texels, _mm_set1_epi32(static_cast<int>(0xFF000000)))) return;
    __m256i laid = _mm256_cvtepu8_epi16(texels);
    if constexpr (TINT == Tint::Flat) laid = by255(_mm256_mullo_epi16(laid, flat));
    const __m256i under = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel)));
    const __m256i result = shadeFour<ADDITIVE>(laid, under);
    const __m256i packed = _mm256_packus_epi16(result, result);
    const __m128i inOrder = _mm_unpacklo_epi64(_mm256_castsi256_si128(packed), _mm256_extracti128_si256(packed, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_and_si128(inOrder, _mm_set1_epi32(0x00FFFFFF)));
}

// The texels of four pixels at u and v: read at once where all lie inside the picture, or else each clamped to its
// edges.
struct TexelReader {
    FOUR_AT_ONCE explicit TexelReader(const Quad& quad)
        : quad(quad),
          lastColumn(_mm_set1_epi32(quad.textureWidth - 2)),
          lastRow(_mm_set1_epi32(quad.textureHeight - 2)),
          edgeless(quad.textureWidth >= 2 && quad.textureHeight >= 2) {}

    FOUR_AT_ONCE FourTexels operator()(__m128i u, __m128i v) const {
        const __m128i columns = _mm_srai_epi32(u, 16), rows = _mm_srai_epi32(v, 16);
        const __m128i inside = _mm_and_si128(_mm_cmpeq_epi32(_mm_min_epu32(columns, lastColumn), columns),
                                             _mm_cmpeq_epi32(_mm_min_epu32(rows, lastRow), rows));
        return edgeless && _mm_movemask_ps(_mm_castsi128_ps(inside)) == 0xF ? texelsInside(quad, u, v)
                                                                            : texelsClamped(quad, u, v);
    }

    const Quad& quad;
    // The last column and row whose texel and the next both lie inside: none in a picture one texel wide or high.
    __m128i lastColumn, lastRow;
    bool edgeless;
};

// Asks the memory early for the texels, above and below, that the pixel sixteen on from the one at u and v will read.
// A turned picture's row crosses the rows of its texels, which the processor does not foresee, and the fill would
// otherwise wait on each new texel row as it reaches it. Asking changes no pixel.
FOUR_AT_ONCE inline void askAhead(const Quad& quad, int u, int v) {
    constexpr int AHEAD = 16;
    const std::int64_t column = (u + std::int64_t{AHEAD} * quad.uStep) >> 16;
    const std::int64_t row = (v + std::int64_t{AHEAD} * quad.vStep) >> 16;
    if (column < 0 || row < 0 || column >= quad.textureWidth || row + 1 >= quad.textureHeight) return;
    const std::uint8_t* at = quad.texels + 4 * static_cast<std::size_t>(row * quad.textureWidth + column);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 4 * static_cast<std::size_t>(quad.textureWidth));
}

// As `layPicture` between texels, untinted or of one tint, four pixels at a time.
template <Tint TINT, bool ADDITIVE>
FOUR_AT_ONCE void layPictureFourAtOnce(const Quad& quad, const Run& run, std::uint32_t* row) {
    const __m128i firsts = _mm_setr_epi32(0, 1, 2, 3);
    __m128i u = _mm_add_epi32(_mm_set1_epi32(run.u), _mm_mullo_epi32(firsts, _mm_set1_epi32(quad.uStep)));
    __m128i v = _mm_add_epi32(_mm_set1_epi32(run.v), _mm_mullo_epi32(firsts, _mm_set1_epi32(quad.vStep)));
    const __m128i uStep = _mm_set1_epi32(4 * quad.uStep), vStep = _mm_set1_epi32(4 * quad.vStep);
    const TexelReader read(quad);
    const Color tint = quad.corners[0];
    const __m256i flat = _mm256_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a, tint.r,
                                           tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
    std::uint32_t* pixel = row + run.first;
    int left = run.count;
    for (; left >= 4; left -= 4, pixel += 4) {
        askAhead(quad, _mm_cvtsi128_si32(u), _mm_cvtsi128_si32(v));
        layFour<TINT, ADDITIVE>(read(u, v), u, v, flat, pixel);
        u = _mm_add_epi32(u, uStep), v = _mm_add_epi32(v, vStep);
    }
    if (left > 0) {
        // The last few: the lanes past the run read the first one's texels, into pixels of their own.
        const __m128i real = _mm_cmpgt_epi32(_mm_set1_epi32(left), firsts);
        u = _mm_blendv_epi8(_mm_shuffle_epi32(u, 0), u, real);
        v = _mm_blendv_epi8(_mm_shuffle_epi32(v, 0), v, real);
        FewPixels few(pixel, left);
        layFour<TINT, ADDITIVE>(read(u, v), u, v, flat, few.pixels());
    }
}

// The texel that each of four pixels at u and v takes, the nearest inside the picture, by its place in the texels.
FOUR_AT_ONCE inline __m128i nearestTexels(const Quad& quad, __m128i u, __m128i v) {
    const __m128i half = _mm_set1_epi32(TEXEL / 2);
    const __m128i lastColumn = _mm_set1_epi32(quad.textureWidth - 1), lastRow = _mm_set1_epi32(quad.textureHeight - 1);
    const __m128i columns = clampedTo(_mm_srai_epi32(_mm_add_epi32(u, half), 16), lastColumn);
    const __m128i rows = clampedTo(_mm_srai_epi32(_mm_add_epi32(v, half), 16), lastRow);
    return _mm_add_epi32(_mm_mullo_epi32(rows, _mm_set1_epi32(quad.textureWidth)), columns);
}

// As `layPicture` on texels, untinted or of one tint, four pixels at a time: a row of texels read in one where the
// pixels take them in their order.
template <Tint TINT, bool ADDITIVE>
FOUR_AT_ONCE void layOnTexelsFourAtOnce(const Quad& quad, const Run& run, std::uint32_t* row) {
    const __m128i firsts = _mm_setr_epi32(0, 1, 2, 3);
    __m128i u = _mm_add_epi32(_mm_set1_epi32(run.u), _mm_mullo_epi32(firsts, _mm_set1_epi32(quad.uStep)));
    __m128i v = _mm_add_epi32(_mm_set1_epi32(run.v), _mm_mullo_epi32(firsts, _mm_set1_epi32(quad.vStep)));
    const __m128i uStep = _mm_set1_epi32(4 * quad.uStep), vStep = _mm_set1_epi32(4 * quad.vStep);
    const bool inOrder = quad.uStep == TEXEL && quad.vStep == 0;
    const Color tint = quad.corners[0];
    const __m256i flat = _mm256_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a, tint.r,
                                           tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
    const auto* texels = reinterpret_cast<const std::uint32_t*>(quad.texels);
    const auto texel = [texels](int at) { return static_cast<int>(texels[at]); };
    std::uint32_t* pixel = row + run.first;
    int left = run.count;
    for (; left >= 4; left -= 4, pixel += 4) {
        const __m128i index = nearestTexels(quad, u, v);
        const int first = _mm_cvtsi128_si32(index);
        const __m128i read =
            inOrder && _mm_extract_epi32(index, 3) == first + 3
                ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + first))
                : _mm_setr_epi32(texel(first), texel(_mm_extract_epi32(index, 1)), texel(_mm_extract_epi32(index, 2)),
                                 texel(_mm_extract_epi32(index, 3)));
        layFourOnTexels<TINT, ADDITIVE>(read, flat, pixel);
        u = _mm_add_epi32(u, uStep), v = _mm_add_epi32(v, vStep);
    }
    if (left > 0) {
        // The last few: the lanes past the run read the first one's texel, into pixels of their own.
        alignas(16) std::int32_t places[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(places), nearestTexels(quad, u, v));
        const auto at = [&](int lane) { return texel(places[lane < left ? lane : 0]); };
        FewPixels few(pixel, left);
        layFourOnTexels<TINT, ADDITIVE>(_mm_setr_epi32(at(0), at(1), at(2), at(3)), flat, few.pixels());
    }
}

template <bool ADDITIVE>
Lay fourAtOnceLayOf(Tint tint, bool onTexels) {
    if (onTexels)
        return tint == Tint::Flat ? layOnTexelsFourAtOnce<Tint::Flat, ADDITIVE>
                                  : layOnTexelsFourAtOnce<Tint::None, ADDITIVE>;
    return tint == Tint::Flat ? layPictureFourAtOnce<Tint::Flat, ADDITIVE> : layPictureFourAtOnce<Tint::None, ADDITIVE>;
}

}  // namespace

Lay fourAtOnceLay(Tint tint, bool onTexels, bool additive) {
    return additive ? fourAtOnceLayOf<true>(tint, onTexels) : fourAtOnceLayOf<false>(tint, onTexels);
}

}  // namespace raster

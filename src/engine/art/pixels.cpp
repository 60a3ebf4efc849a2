/*
 * Works on pictures held as rows of four bytes a pixel, red, green, blue and alpha, with the
 * colours not multiplied by alpha. New pictures come from unclearedPixels, which bounds their
 * size, and large ones are mapped, cleared and copied in bands on several threads. Scaling and
 * turning go through sample, which reads an area of the source for each result pixel; laying one
 * picture on another goes through blend. Outlining joins both halves: it stamps discs, pastes the
 * source on top and fills the small holes left.
 */
#include "engine/art/pixels.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <ranges>

#include "base/error.h"
#include "engine/art/parallel.h"

namespace art {
namespace {

// Below the first, a call to map a room's pages costs more than the faults it spares; below the second, waking threads
// to map and write them costs more than it saves.
constexpr std::size_t leastBytesMapped = 64 << 10;
constexpr std::size_t leastBytesMappedAtOnce = 2 << 20;
// A multiple of four, so no pixel is split between two bands; the filling loop of blankPixels
// relies on it.
constexpr std::size_t mappedBandBytes = 1 << 20;

// One call maps all the whole pages of those bytes.
void mapPages(std::uint8_t* start, std::size_t bytes) {
    if (bytes < leastBytesMapped) return;
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

// Calls `work` with the start and size of each band of a room of that many bytes: one band for a room that is not
// large, else bands of whole pixels on the art's threads.
void inRoomBands(std::size_t bytes, const std::function<void(std::size_t start, std::size_t size)>& work) {
    if (bytes < leastBytesMappedAtOnce) {
        if (bytes > 0) work(0, bytes);
        return;
    }
    // Rounded up: 2.5 MiB make three bands, the last of 0.5 MiB.
    inParallel((bytes + mappedBandBytes - 1) / mappedBandBytes, [&](std::size_t band) {
        const std::size_t start = band * mappedBandBytes;
        work(start, std::min(mappedBandBytes, bytes - start));
    });
}

// Unchecked: x and y must lie inside the picture.
std::uint8_t* at(Pixels& pixels, int x, int y) { return pixels.rgba.data() + 4 * (y * pixels.width + x); }
const std::uint8_t* at(const Pixels& pixels, int x, int y) { return pixels.rgba.data() + 4 * (y * pixels.width + x); }

// The mean of a square of the source, weighted by alpha so that edges take no dark fringe.
void sample(const Pixels& source, float centreX, float centreY, float side, std::uint8_t* result) {
    const float left = centreX - side / 2, top = centreY - side / 2, right = left + side, bottom = top + side;
    float sum[4] = {};
    for (int y = std::max(0, static_cast<int>(top)); y < bottom && y < source.height; ++y) {
        // The part of this row that the square covers: from 1.25 to 2.75, rows 1 and 2 count 0.75
        // each.
        const float rowShare = std::min<float>(y + 1, bottom) - std::max<float>(y, top);
        for (int x = std::max(0, static_cast<int>(left)); x < right && x < source.width; ++x) {
            const std::uint8_t* pixel = at(source, x, y);
            const float weight = rowShare * (std::min<float>(x + 1, right) - std::max<float>(x, left)) * pixel[3];
            for (int channel = 0; channel < 3; ++channel) sum[channel] += weight * pixel[channel];
            sum[3] += weight;
        }
    }
    if (sum[3] <= 0) return;
    for (int channel = 0; channel < 3; ++channel) result[channel] = std::min(255.f, sum[channel] / sum[3] + 0.5f);
    // Divided by the whole square, so that parts beyond the source count as clear: a square half
    // on opaque pixels gets 255 / 2 + 0.5 = 128, while its colour stays that of the painted half.
    result[3] = std::min(255.f, sum[3] / (side * side) + 0.5f);
}

// `shown` is the weight left to the pixel below. Everywhere, its own alpha counts; with
// OnlyOnPainted it is mixed as if opaque and its alpha is kept, so a clear pixel stays clear. Over
// an opaque pixel, an alpha of 128 leaves 127: 200 over 0 gives 200 * 128 / 255 = 100.
void blend(std::uint8_t* under, const std::uint8_t* over, Overlay overlay) {
    const int shown = overlay == Overlay::OnlyOnPainted ? 255 - over[3] : under[3] * (255 - over[3]) / 255;
    const int total = over[3] + shown;
    if (shown == 0) {  // the usual case, an opaque pixel or one on a clear one, needs no division
        std::memcpy(under, over, overlay == Overlay::Everywhere ? 4 : 3);
        return;
    }
    for (int channel = 0; channel < 3; ++channel) {
        under[channel] = (over[channel] * over[3] + under[channel] * shown) / total;
    }
    if (overlay == Overlay::Everywhere) under[3] = total;
}

// Raises alpha only, as the target already holds the colour. The larger value is kept rather than
// a sum, so overlapping discs do not darken each other's soft edges. The whole disc must fit in
// the target, and `disc` holds its (2 * radius + 1) squared values row by row.
void stampDisc(Pixels& target, int centreX, int centreY, int radius, const std::vector<int>& disc, int alpha) {
    const int* cover = disc.data();
    for (int y = centreY - radius; y <= centreY + radius; ++y) {
        std::uint8_t* pixel = at(target, centreX - radius, y);
        for (int x = -radius; x <= radius; ++x, pixel += 4) pixel[3] = std::max<int>(pixel[3], *cover++ * alpha / 255);
    }
}

// A pixel at the border is answered first, since it lacks a neighbour to read. The four alphas
// joined by `&` give 255 only if each of them is 255.
bool isSurrounded(const Pixels& pixels, int x, int y) {
    if (x == 0 || y == 0 || x == pixels.width - 1 || y == pixels.height - 1) return false;
    const std::uint8_t* alpha = at(pixels, x, y) + 3;
    return (alpha[-4] & alpha[4] & alpha[-4 * pixels.width] & alpha[4 * pixels.width]) == 255;
}

// The pixels short of opaque that can be reached from `start` without crossing an opaque one, marked in `seen`.
std::vector<int> openRegion(const Pixels& pixels, int start, std::vector<bool>& seen) {
    // Both the result and the queue of pixels still to look around. A pixel is marked when it is
    // queued, so it enters once. `start` itself must be unseen and short of opaque.
    std::vector<int> region{start};
    seen[start] = true;
    for (std::size_t next = 0; next < region.size(); ++next) {
        const int x = region[next] % pixels.width, y = region[next] / pixels.width;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = x + dx, ny = y + dy, index = ny * pixels.width + nx;
            // The bounds are tested before `seen`, as `index` is meaningless for a place outside.
            if (nx < 0 || ny < 0 || nx >= pixels.width || ny >= pixels.height || seen[index]) continue;
            if (at(pixels, nx, ny)[3] == 255) continue;
            seen[index] = true;
            region.push_back(index);
        }
    }
    return region;
}

// An outline leaves specks of the ground in a letter's counter that is a little wider than itself: they are filled.
void fillSpecks(Pixels& pixels, Rgba color, int largest) {
    // Everything that can be reached from the four borders is marked first. What is still unmarked
    // and not opaque afterwards is enclosed by the drawing.
    std::vector<bool> seen(pixels.width * pixels.height);
    for (int x = 0; x < pixels.width; ++x) {
        for (const int y : {0, pixels.height - 1}) {
            if (const int index = y * pixels.width + x; !seen[index] && at(pixels, x, y)[3] != 255)
                openRegion(pixels, index, seen);
        }
    }
    for (int y = 0; y < pixels.height; ++y) {
        for (const int x : {0, pixels.width - 1}) {
            if (const int index = y * pixels.width + x; !seen[index] && at(pixels, x, y)[3] != 255)
                openRegion(pixels, index, seen);
        }
    }
    // outlined passes the colour with an alpha of 0; the filling has to be opaque.
    color[3] = 255;
    for (int index = 0; index < std::ssize(seen); ++index) {
        if (seen[index] || pixels.rgba[4 * index + 3] == 255) continue;
        const std::vector<int> speck = openRegion(pixels, index, seen);
        // A larger hole is part of the shape and stays open. Its pixels are already marked, so it
        // is not walked again.
        if (std::ssize(speck) > largest) continue;
        for (const int inside : speck) {
            std::uint8_t* pixel = pixels.rgba.data() + 4 * inside;
            // The colour goes beneath the pixel, so that a partly painted one keeps its share.
            std::uint8_t under[4] = {color[0], color[1], color[2], color[3]};
            blend(under, pixel, Overlay::Everywhere);
            std::memcpy(pixel, under, 4);
        }
    }
}

}  // namespace

// Takes #rgb, #rrggbb and #rrggbbaa; without the last pair the colour is opaque.
Rgba parseColor(std::string_view text) {
    const std::size_t digits = text.size() == 4 ? 1 : 2;
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7 && text.size() != 9)) {
        fail("\"{}\" is not a colour", text);
    }
    Rgba color{0, 0, 0, 255};
    for (std::size_t channel = 0; 1 + channel * digits < text.size(); ++channel) {
        const char* first = text.data() + 1 + channel * digits;
        // Both digits must be read: stopping at the first would let a stray character through.
        if (std::from_chars(first, first + digits, color[channel], 16).ptr != first + digits) {
            fail("\"{}\" is not a colour", text);
        }
        // Repeats the digit, as 17 is 0x11: in #f80, f becomes 255 and 8 becomes 136.
        if (digits == 1) color[channel] *= 17;
    }
    return color;
}

// Moves each channel by that share of its way to 255, or to 0 when negative, and leaves alpha
// alone: 100 becomes 177 at 0.5 and 50 at -0.5.
Rgba lightened(Rgba color, float share) {
    share = std::clamp(share, -1.f, 1.f);
    for (int channel = 0; channel < 3; ++channel) {
        color[channel] += share * (share > 0 ? 255 - color[channel] : color[channel]);
    }
    return color;
}

// Alpha is written only when it is not 255, which is what parseColor assumes without it, so the
// text reads back as the same colour.
std::string colorText(Rgba color) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text = "#";
    for (std::size_t i = 0; i < (color[3] == 255 ? 3u : 4u); ++i) {
        text += digits[color[i] >> 4];
        text += digits[color[i] & 15];
    }
    return text;
}

// The room is reserved but its size stays 0: the caller resizes it, and up to `bytes` that moves
// nothing.
PixelBytes mappedRoom(std::size_t bytes) {
    PixelBytes room;
    room.reserve(bytes);
    inRoomBands(bytes, [&](std::size_t start, std::size_t size) { mapPages(room.data() + start, size); });
    return room;
}

Pixels unclearedPixels(int width, int height) {
    if (width > LARGEST_PICTURE_SIDE || height > LARGEST_PICTURE_SIDE)
        fail("a picture of {} x {} pixels is too large", width, height);
    // A side of zero or less becomes 1, which trimmed counts on for a picture with nothing in it.
    // The caller writes every pixel before reading any.
    Pixels pixels{std::max(1, width), std::max(1, height)};
    pixels.rgba.resize(4u * pixels.width * pixels.height);
    return pixels;
}

void clearBytes(std::span<std::uint8_t> bytes) {
    mapPages(bytes.data(), bytes.size());
    std::memset(bytes.data(), 0, bytes.size());
}

Pixels blankPixels(int width, int height, Rgba color) {
    Pixels pixels = unclearedPixels(width, height);
    const std::span<std::uint8_t> bytes(pixels.rgba);
    inRoomBands(bytes.size(), [&](std::size_t start, std::size_t size) {
        // The all-zero colour can be cleared as plain bytes; another one has to be laid pixel by
        // pixel.
        if (color == Rgba{}) return clearBytes(bytes.subspan(start, size));
        mapPages(bytes.data() + start, size);
        for (std::size_t i = start; i < start + size; i += 4) std::memcpy(&bytes[i], color.data(), 4);
    });
    return pixels;
}

Pixels copied(const Pixels& pixels) {
    Pixels copy{pixels.width, pixels.height};
    copy.rgba.resize(pixels.rgba.size());
    inRoomBands(copy.rgba.size(), [&](std::size_t start, std::size_t size) {
        mapPages(copy.rgba.data() + start, size);
        std::memcpy(copy.rgba.data() + start, pixels.rgba.data() + start, size);
    });
    return copy;
}

Pixels resized(const Pixels& source, int width, int height) {
    if (width == source.width && height == source.height) return source;
    Pixels result = blankPixels(width, height);
    const float stepX = 1.f * source.width / result.width, stepY = 1.f * source.height / result.height;
    // The square follows the smaller step, so uneven scaling does not blur the sharper direction,
    // and is never below one source pixel, so enlarging mixes neighbours. Halving both sides gives
    // steps of 2: the first result pixel averages the source from 0 to 2.
    const float side = std::max(1.f, std::min(stepX, stepY));
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            sample(source, (x + 0.5f) * stepX, (y + 0.5f) * stepY, side, at(result, x, y));
        }
    }
    return result;
}

Pixels mirrored(const Pixels& source) {
    Pixels result = source;
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) std::memcpy(at(result, x, y), at(source, source.width - 1 - x, y), 4);
    }
    return result;
}

// Goes from each result pixel back to its place in the source, so that no holes appear. Positive
// degrees turn clockwise: at 90, what lay left of the centre ends above it. The size stays, so
// corners turned beyond it are lost.
Pixels rotated(const Pixels& source, float degrees) {
    Pixels result = blankPixels(source.width, source.height);
    const float angle = degrees * std::numbers::pi_v<float> / 180, sine = std::sin(angle), cosine = std::cos(angle);
    const float centreX = source.width / 2.f, centreY = source.height / 2.f;
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const float dx = x + 0.5f - centreX, dy = y + 0.5f - centreY;
            sample(source, centreX + dx * cosine + dy * sine, centreY - dx * sine + dy * cosine, 1, at(result, x, y));
        }
    }
    return result;
}

Pixels trimmed(const Pixels& source) {
    int left = source.width, right = -1, top = source.height, bottom = -1;
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            if (at(source, x, y)[3] == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = y;
        }
    }
    // With nothing painted, right is still -1 and both sides come out at zero or less: the result
    // is one clear pixel, and paste finds no overlap.
    Pixels result = blankPixels(right - left + 1, bottom - top + 1);
    paste(result, source, -left, -top);
    return result;
}

// In place, so that the first pixel of a gap two wide closes the way for the second.
void closeSeams(Pixels& pixels) {
    constexpr int widest = 2;
    const auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < pixels.width && y < pixels.height && at(pixels, x, y)[3] == 255;
    };
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (at(pixels, x, y)[3] == 255) continue;
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const auto beyond = [&](int reach) { return opaque(x + dx * reach, y + dy * reach); };
                // With opaque pixels at 4 and 7, pixel 5 finds 7 at reach 2 and takes the colour
                // of 4; pixel 6 then has an opaque 5 before it and is filled too. A gap of three
                // stays, since its first pixel finds nothing within reach.
                if (!opaque(x - dx, y - dy) || !std::ranges::any_of(std::views::iota(1, widest + 1), beyond)) continue;
                std::memcpy(at(pixels, x, y), at(pixels, x - dx, y - dy), 4);
                break;
            }
        }
    }
}

Pixels outlined(const Pixels& source, int radius, Rgba color) {
    std::vector<int> disc;
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            // Full up to `radius`, then fading over one pixel: at radius 2, a distance of 2 gives
            // 1 and the offset (1, 2), 2.24 away, gives 0.76.
            disc.push_back(color[3] * std::clamp(radius + 1 - std::hypot(x, y), 0.0, 1.0));
        }
    }
    // The ground is clear but already carries the outline's colour, so that stampDisc need only
    // raise alpha.
    color[3] = 0;
    Pixels result = blankPixels(source.width + 2 * radius, source.height + 2 * radius, color);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const int alpha = at(source, x, y)[3];
            // An enclosed pixel needs no disc, as those nearer the edge reach further out.
            if (alpha > 0 && !isSurrounded(source, x, y))
                stampDisc(result, x + radius, y + radius, radius, disc, alpha);
        }
    }
    paste(result, source, radius, radius);
    // After the paste, so that holes are judged on the finished picture. At radius 2, holes of up
    // to 8 pixels are filled.
    fillSpecks(result, color, 2 * radius * radius);
    return result;
}

void tint(Pixels& pixels, Rgba top, Rgba bottom) {
    for (int y = 0; y < pixels.height; ++y) {
        std::uint32_t factor[4];
        // Over 4 rows from 0 to 200 the factors are 0, 50, 100 and 150: `bottom` itself would fall
        // on the row after the last. Alpha is scaled like the colours.
        for (int c = 0; c < 4; ++c) factor[c] = top[c] + (bottom[c] - top[c]) * y / pixels.height;
        std::uint8_t* pixel = at(pixels, 0, y);
        for (int x = 0; x < pixels.width; ++x, pixel += 4) {
            for (int c = 0; c < 4; ++c) pixel[c] = pixel[c] * factor[c] / 255;
        }
    }
}

void dye(Pixels& pixels, Rgba color) {
    std::vector<Rgba> shades;
    // One shade for each lightness, worked out once: 140 gives the colour itself, less goes
    // towards black and more towards white.
    for (int light = 0; light < 256; ++light) shades.push_back(lightened(color, (light - 140) / 150.f));
    for (std::uint8_t *pixel = pixels.rgba.data(), *end = pixel + pixels.rgba.size(); pixel != end; pixel += 4) {
        // The weights add up to 256, so the index stays within 0 to 255. Three bytes are copied,
        // which keeps the pixel's alpha.
        std::memcpy(pixel, shades[(pixel[0] * 77 + pixel[1] * 150 + pixel[2] * 29) / 256].data(), 3);
    }
}

void paste(Pixels& target, const Pixels& source, int left, int top, Overlay overlay) {
    // Clips to both pictures, in the source's columns: with `left` at -3 the first one used is 3.
    // Without an overlap it returns before making a pointer outside either picture.
    const int firstX = std::max(0, -left), endX = std::min(source.width, target.width - left);
    if (firstX >= endX) return;
    for (int y = std::max(0, -top); y < std::min(source.height, target.height - top); ++y) {
        const std::uint8_t* over = at(source, firstX, y);
        std::uint8_t* under = at(target, firstX + left, y + top);
        for (int x = firstX; x < endX; ++x, over += 4, under += 4) {
            if (over[3] > 0) blend(under, over, overlay);
        }
    }
}

}  // namespace art

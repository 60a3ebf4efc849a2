#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Pictures by path: a real file, else the rules of res/art/*.json (docs/art.md), else a loud marker.
namespace art {

// The borders that keep their size when a picture is stretched, in points.
struct Slice {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// A part of a picture, in fractions of its width and height from its top left corner.
struct Area {
    float left = 0, top = 0, width = 1, height = 1;

    auto operator<=>(const Area&) const = default;
};

struct PictureInfo {
    float width = 0, height = 0;  // in points
    Slice slice;
    bool covered = false;   // false: it is drawn as the marker
    bool hasWords = false;  // its rule writes words on it, as a title's does
    // Where its art writes words: the whole of a title, or the boxes of the layers that write them, as a button's.
    std::optional<Area> words;
};

// Leaves the bytes that a vector grows by as its memory had them: a picture's maker writes every byte once, clearing
// or copying it on the art's threads, where a plain vector would first clear them all on one.
template <class T>
struct UnclearedAllocator {
    using value_type = T;

    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T* at, std::size_t count) noexcept { std::allocator<T>().deallocate(at, count); }
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Arguments>
    void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
    bool operator==(const UnclearedAllocator&) const = default;
};

// A picture's bytes. What grows them writes every byte: a copy, `blankPixels`, `copied`, a drawing's bands and the
// readers of kept pictures. They are made from, and compare and convert to, plain byte vectors.
class PixelBytes : public std::vector<std::uint8_t, UnclearedAllocator<std::uint8_t>> {
public:
    using vector::vector;
    PixelBytes() = default;
    PixelBytes(const std::vector<std::uint8_t>& bytes) { copyFrom(bytes); }
    // Copied at once: a vector of another allocator than the standard one copies a byte at a time.
    PixelBytes(const PixelBytes& bytes) : vector() { copyFrom(bytes); }
    PixelBytes(PixelBytes&&) noexcept = default;
    PixelBytes& operator=(const PixelBytes& bytes) {
        if (this != &bytes) copyFrom(bytes);
        return *this;
    }
    PixelBytes& operator=(PixelBytes&&) noexcept = default;
    operator std::vector<std::uint8_t>() const { return {begin(), end()}; }
    friend bool operator==(const PixelBytes& bytes, const PixelBytes& others) {
        return std::equal(bytes.begin(), bytes.end(), others.begin(), others.end());
    }
    friend bool operator==(const PixelBytes& bytes, const std::vector<std::uint8_t>& others) {
        return std::equal(bytes.begin(), bytes.end(), others.begin(), others.end());
    }

private:
    void copyFrom(std::span<const std::uint8_t> bytes) {
        resize(bytes.size());
        if (!bytes.empty()) std::memcpy(data(), bytes.data(), bytes.size());
    }
};

// Rows from the top; bytes R, G, B, A (SDL_PIXELFORMAT_RGBA32), not premultiplied.
struct Pixels {
    int width = 0, height = 0;
    PixelBytes rgba;
};

// Cached, and draws nothing. A malformed rule or file is reported to the error hook and counts as not covered.
PictureInfo describe(std::string_view path);
// Whether its rule writes words on it, over the whole of it or in a part.
inline bool writesWords(std::string_view path) {
    const PictureInfo info = describe(path);
    return info.hasWords || info.words;
}

// The share of their full size at which a picture's words are drawn at that many pixels a point, shrunk to fit their
// room: 1 when they fit, and for a picture without words. Cached.
float wordsFit(std::string_view path, float pixelsPerPoint);

// The size in points, at a picture's natural size, of the smallest words that its rules write, as drawn at that many
// pixels a point: shrunk to fit their room, in a turned picture's turned size. None for a picture without words.
// Cached.
std::optional<float> wordsSize(std::string_view path, float pixelsPerPoint);

// The width in points of the thinnest outline that a picture's rules draw its words with, at its natural size: 0 for
// words without one, none for a picture whose rules write no words.
std::optional<float> wordsOutline(std::string_view path);

// Whether a picture's rules draw words with an outline of the letters' own colour, which only thickens them and, at a
// stamp's size, closes the gaps between letters and words.
bool thickensItsWords(std::string_view path);

// What of the words that a picture's rules write a drawing shows: all, their letters without the outline, or none.
enum class Words { All, Letters, None };

// The whole picture at about that many pixels a point; a real file keeps its own pixels, words and all. Never empty,
// never throws.
Pixels render(std::string_view path, float pixelsPerPoint, Words words = Words::All);

struct Request {
    std::string path;
    float pixelsPerPoint = 1;
};

// Work of the caller's to be done in the same batch as the pictures, after them, where they leave threads free: each
// call with 0 to `count` - 1. It handles its own errors.
struct Besides {
    std::size_t count = 0;
    std::function<void(std::size_t)> work;
};

// As `render` for each, in the same order, on a few threads at once, beside `besides`; returns when all are done.
// Errors are reported on the calling thread, which must be the one that uses the rest of the game.
std::vector<Pixels> renderAll(std::span<const Request> requests, const Besides& besides = {});

// The bytes of all the pictures that `renderAll` drew in this run, those read back as kept aside: drawing leaves
// about as much freed memory in the heaps.
std::size_t bytesDrawn();

}  // namespace art

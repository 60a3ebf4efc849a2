#include "engine/font.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "base/error.h"
#include "base/state.h"
#include "engine/art/pixels.h"
#include "engine/sdl/font_files.h"
#include "engine/sdl/lending_pool.h"
#include "engine/sdl/sdl_library.h"

namespace font {
namespace {

enum Face { Regular, Bold, Symbols, FaceCount };
constexpr const char* FACE_FILES[FaceCount] = {
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  // for stars, arrows and ticks
};
constexpr const char* emojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

constexpr int measuringSize = 2048;  // the faces' own grid, so that advances are exact
constexpr int emojiSize = 109;       // the only one that the face has
constexpr double emojiAdvance = 1.2;
constexpr int widestLine = 8192;  // pixels
constexpr char32_t replacementMark = 0xFFFD;

// One of each face, for one thread at a time.
class FaceSet {
public:
    explicit FaceSet(FontFiles& files) : files_(files) {}

    TTF_Font* sized(Face face, int size) {
        if (!faces_[face]) faces_[face] = files_.open(FACE_FILES[face], size, false);
        if (std::exchange(sizes_[face], size) != size) sdl().setFontSize(faces_[face].get(), size);
        return faces_[face].get();
    }

    TTF_Font* emoji() {
        if (!emoji_) emoji_ = files_.open(emojiFile, emojiSize, false);
        return emoji_.get();
    }

private:
    FontFiles& files_;
    FontHandle faces_[FaceCount];
    int sizes_[FaceCount] = {};
    FontHandle emoji_;
};

enum class Source { Unknown, Type, Emoji, Nothing };

struct Glyph {
    Source source = Source::Unknown;
    char32_t drawnAs = 0;
    double advance = 0;
    Face face = Regular;
};

// Control characters, and the format characters that have no ink: soft hyphens, zero-width spaces and joiners, the
// marks of writing direction, variation selectors and tags.
bool isInvisible(char32_t c) {
    const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    return c < ' ' || within(0x7F, 0x9F) || c == 0xAD || c == 0x61C || c == 0x180E || within(0x200B, 0x200F) ||
           within(0x202A, 0x202E) || within(0x2060, 0x206F) || within(0xFE00, 0xFE0F) || c == 0xFEFF ||
           within(0xFFF9, 0xFFFB) || within(0xE0000, 0xE0FFF);
}

// Full-width punctuation and letters, which the faces lack, have plain twins.
char32_t plainForm(char32_t c) { return c >= 0xFF01 && c <= 0xFF5E ? c - 0xFEE0 : c == 0x3000 ? ' ' : c; }

// The share of each pixel that ink covers, from 0 to 255, rows from the top.
struct Coverage {
    int width, height;
    std::vector<int> ink = std::vector<int>(width * height);
};

// A glyph's ink drawn `fineness` times too large and summed down to whole pixels, for one place of the glyph between
// pixels: the sums of the fine pixels that each pixel holds, from the pixel where the glyph's box begins.
struct GlyphInk {
    int width = 0, height = 0;
    std::vector<std::uint16_t> sums;  // at most fineness squared times 255
};

// Where a glyph's fine box begins: the pixel that holds its first fine pixel, and how far into that pixel it lies.
struct FinePlace {
    int pixel, phase;
};
FinePlace finePlace(int fine, int fineness) {
    const int pixel = fine >= 0 ? fine / fineness : -((-fine + fineness - 1) / fineness);
    return {pixel, fine - pixel * fineness};
}

GlyphInk summed(const SDL_Surface& image, int fineness, int phaseX, int phaseY) {
    GlyphInk ink{(phaseX + image.w + fineness - 1) / fineness, (phaseY + image.h + fineness - 1) / fineness};
    ink.sums.resize(static_cast<std::size_t>(ink.width) * ink.height);
    for (int y = 0; y < image.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(image.pixels) + y * image.pitch;
        std::uint16_t* out = &ink.sums[static_cast<std::size_t>((phaseY + y) / fineness) * ink.width];
        for (int x = 0; x < image.w; ++x) out[(phaseX + x) / fineness] += row[x];
    }
    return ink;
}

// Adds the ink to the pixels from (left, top) on. A pixel outside the target takes nothing, as a fine pixel outside it
// would not.
void accumulate(Coverage& target, const GlyphInk& ink, int left, int top) {
    const int firstX = std::max(0, -left), endX = std::min(ink.width, target.width - left);
    for (int y = std::max(0, -top), endY = std::min(ink.height, target.height - top); y < endY; ++y) {
        const std::uint16_t* in = &ink.sums[static_cast<std::size_t>(y) * ink.width];
        int* out = &target.ink[static_cast<std::size_t>(top + y) * target.width + left];
        for (int x = firstX; x < endX; ++x) out[x] += in[x];
    }
}

// Where a glyph's image lies from the pen, in fine pixels; none for a glyph without ink.
struct GlyphPlace {
    bool hasInk = false;
    int left = 0, top = 0;
};

struct GlyphKey {
    int face, fineSize;
    char32_t character;
    auto operator<=>(const GlyphKey&) const = default;
};

// The glyphs drawn so far, summed down for each place between pixels that they were drawn at; any thread may use
// them. What is not kept yet is made outside the lock. Past its budget it starts afresh.
class GlyphShelf {
public:
    template <class Measure>
    GlyphPlace place(const GlyphKey& key, Measure measure) {
        if (const auto found = find(places_, key)) return *found;
        const GlyphPlace measured = measure();
        keep(places_, key, measured, ENTRY_BYTES);
        return measured;
    }

    template <class Draw>
    std::shared_ptr<const GlyphInk> ink(const GlyphKey& key, int fineness, int phaseX, int phaseY, Draw draw) {
        const std::tuple inkKey{key, fineness, phaseX, phaseY};
        if (const auto found = find(inks_, inkKey)) return *found;
        auto drawn = std::make_shared<const GlyphInk>(draw());
        keep(inks_, inkKey, drawn, ENTRY_BYTES + drawn->sums.size() * sizeof(std::uint16_t));
        return drawn;
    }

private:
    static constexpr std::size_t BUDGET = 4 << 20;
    static constexpr std::size_t ENTRY_BYTES = 96;  // the key, the value and the map's node

    template <class Map>
    std::optional<typename Map::mapped_type> find(const Map& map, const typename Map::key_type& key) {
        const std::scoped_lock lock(keeping_);
        const auto found = map.find(key);
        return found == map.end() ? std::nullopt : std::optional(found->second);
    }

    template <class Map>
    void keep(Map& map, const typename Map::key_type& key, typename Map::mapped_type value, std::size_t size) {
        const std::scoped_lock lock(keeping_);
        if (bytes_ + size > BUDGET) places_.clear(), inks_.clear(), bytes_ = 0;
        if (map.emplace(key, std::move(value)).second) bytes_ += size;
    }

    std::mutex keeping_;
    std::map<GlyphKey, GlyphPlace> places_;
    std::map<std::tuple<GlyphKey, int, int, int>, std::shared_ptr<const GlyphInk>> inks_;
    std::size_t bytes_ = 0;
};

// A glyph without ink is not rendered: the library would report it as an error, whose buffer a thread of ours never
// frees.
GlyphPlace measureGlyph(TTF_Font* font, char32_t character) {
    int left = 0, right = 0, bottom = 0, top = 0;
    if (sdl().glyphMetrics(font, character, &left, &right, &bottom, &top, nullptr) != 0 || right <= left ||
        top <= bottom) {
        return {};
    }
    return {true, std::min(left, 0), -std::max(top, sdl().fontAscent(font))};
}

GlyphInk drawGlyph(TTF_Font* font, char32_t character, int fineness, int phaseX, int phaseY) {
    const SurfaceHandle image(sdl().renderGlyphShaded(font, character, {255, 255, 255, 255}, {0, 0, 0, 255}));
    return image ? summed(*image, fineness, phaseX, phaseY) : GlyphInk{};
}

// Adds a glyph drawn `fineness` times too large and summed down, which places it between pixels.
void stamp(Coverage& target, GlyphShelf& shelf, FaceSet& faces, const PlacedGlyph& glyph, int fineSize, int fineness) {
    const GlyphKey key{glyph.face, fineSize, glyph.character};
    const auto font = [&] { return faces.sized(static_cast<Face>(glyph.face), fineSize); };
    const GlyphPlace place = shelf.place(key, [&] { return measureGlyph(font(), glyph.character); });
    if (!place.hasInk) return;
    const FinePlace x = finePlace(std::lround(glyph.pen.x * fineness) + place.left, fineness);
    const FinePlace y = finePlace(std::lround(glyph.pen.y * fineness) + place.top, fineness);
    const auto ink = shelf.ink(key, fineness, x.phase, y.phase,
                               [&] { return drawGlyph(font(), glyph.character, fineness, x.phase, y.phase); });
    accumulate(target, *ink, x.pixel, y.pixel);
}

class Fonts {
    FontLibrary library_;                    // first, so that it closes last
    FontFiles& files_ = state<FontFiles>();  // the faces of both sets read from these

public:
    static constexpr Scope scope = Scope::Process;

    // On the thread that lays out text only.
    const Glyph& glyph(char32_t character, bool bold) {
        std::vector<Glyph>& known = glyphs_[bold];
        if (character >= known.size()) known.resize(character + 1);
        Glyph& found = known[character];
        if (found.source == Source::Unknown) found = measure(plainForm(character), bold);
        return found;
    }

    // Lends each thread that draws text a face set of its own.
    LendingPool<FaceSet> drawing;
    LendingPool<FaceSet>::Lease borrowFaces() {
        return drawing.borrow([&] { return std::make_unique<FaceSet>(files_); });
    }
    GlyphShelf glyphs;

private:
    Glyph measure(char32_t character, bool bold) {
        if (isInvisible(character)) return {Source::Nothing};
        const Face own = bold ? Bold : Regular;
        if (has(own, character)) return measureIn(own, character);
        if (sdl().glyphIsProvided(measuring_.emoji(), character)) return {Source::Emoji, character, emojiAdvance};
        return has(Symbols, character) ? measureIn(Symbols, character) : measureIn(own, replacementMark);
    }

    bool has(Face face, char32_t character) {
        return sdl().glyphIsProvided(measuring_.sized(face, measuringSize), character);
    }

    Glyph measureIn(Face face, char32_t character) {
        int advance = 0;
        sdl().glyphMetrics(measuring_.sized(face, measuringSize), character, nullptr, nullptr, nullptr, nullptr,
                           &advance);
        return {Source::Type, character, static_cast<double>(advance) / measuringSize, face};
    }

    FaceSet measuring_{files_};
    std::vector<Glyph> glyphs_[2];
};

// The most ink of a pixel's neighbours within the radius, each weighed by its distance. The products are compared
// whole and divided once, which gives what dividing each would.
// Its loop over a row is worth the compiler's vectors even with the count unknown.
[[gnu::optimize("vect-cost-model=dynamic")]] Coverage dilated(const Coverage& source, double radius) {
    Coverage result{source.width, source.height};
    const int reach = std::ceil(radius);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int weight = 255 * std::clamp(radius + 1 - std::hypot(dx, dy), 0.0, 1.0);
            if (weight == 0) continue;
            // The margin is wider than the reach, so no ink wraps into the next row.
            const int shift = dy * source.width + dx;
            const int* __restrict in = source.ink.data() + std::max(0, -shift);
            int* __restrict out = result.ink.data() + std::max(0, shift);
            const int count = std::ssize(source.ink) - std::abs(shift);
            for (int i = 0; i < count; ++i) out[i] = std::max(out[i], in[i] * weight);
        }
    }
    for (int& ink : result.ink) ink /= 255;
    return result;
}

// Clear pixels carry the edge's colour too, so that filtering leaves no dark fringe.
art::Pixels colored(const Coverage& letters, const TextStyle& style) {
    const Coverage border =
        style.outline > 0 ? dilated(letters, style.outline) : Coverage{letters.width, letters.height};
    const Color fill = style.color, edge = style.outline > 0 ? style.outlineColor : fill;
    art::Pixels pixels = art::blankPixels(letters.width, letters.height, {edge.r, edge.g, edge.b, 0});
    for (std::size_t i = 0; i < letters.ink.size(); ++i) {
        const int over = letters.ink[i] * fill.a / 255, under = border.ink[i] * edge.a / 255 * (255 - over) / 255;
        if (over + under == 0) continue;
        std::uint8_t* out = &pixels.rgba[4 * i];
        out[0] = (fill.r * over + edge.r * under) / (over + under);
        out[1] = (fill.g * over + edge.g * under) / (over + under);
        out[2] = (fill.b * over + edge.b * under) / (over + under);
        out[3] = over + under;
    }
    return pixels;
}

void pasteEmoji(art::Pixels& target, TTF_Font* emoji, char32_t character, Vec2 pen, double size) {
    const SurfaceHandle drawn(sdl().renderGlyphBlended(emoji, character, {255, 255, 255, 255}));
    if (!drawn) return;
    art::Pixels pixels = art::blankPixels(drawn->w, drawn->h);
    sdl().convertPixels(drawn->w, drawn->h, drawn->format->format, drawn->pixels, drawn->pitch, SDL_PIXELFORMAT_RGBA32,
                        pixels.rgba.data(), 4 * drawn->w);
    const int width = std::ceil(size * emojiAdvance), height = std::max(1, width * drawn->h / drawn->w);
    art::paste(target, art::resized(pixels, width, height), pen.x,
               pen.y - size * (lineHeight / 2 - baseline) - height / 2);
}

}  // namespace

double advance(char32_t character, bool bold) { return state<Fonts>().glyph(character, bold).advance; }

LaidLine layOut(std::string_view line, const TextStyle& style) {
    Fonts& fonts = state<Fonts>();
    LaidLine laid{style};
    laid.margin = std::ceil(style.outline + style.size / 6) + 1;
    laid.width = std::min<double>(widestLine, std::ceil(textWidth(line, style)) + 2 * laid.margin);
    laid.height = static_cast<int>(std::ceil(style.size * lineHeight)) + 2 * laid.margin;
    Vec2 pen(laid.margin, laid.height - laid.margin - std::round(style.size * baseline));
    for (std::size_t offset = 0; offset < line.size() && pen.x < laid.width;) {
        const Glyph glyph = fonts.glyph(nextCodePoint(line, offset), style.bold);
        if (glyph.source == Source::Type) laid.glyphs.push_back({glyph.drawnAs, glyph.face, pen});
        if (glyph.source == Source::Emoji) laid.glyphs.push_back({glyph.drawnAs, emojiFace, pen});
        pen.x += glyph.advance * style.size;
    }
    return laid;
}

// Reaches the fonts that `layOut` opened, so it needs no lock of its own to find them.
art::Pixels rasterise(const LaidLine& line) {
    Fonts& fonts = state<Fonts>();
    const LendingPool<FaceSet>::Lease faces = fonts.borrowFaces();
    const TextStyle& style = line.style;
    Coverage letters{line.width, line.height};
    const int fineness = style.size < 24 ? 4 : style.size < 64 ? 2 : 1;
    const int fineSize = std::max(1L, std::lround(style.size * fineness));
    for (const PlacedGlyph& glyph : line.glyphs) {
        if (glyph.face != emojiFace) stamp(letters, fonts.glyphs, *faces, glyph, fineSize, fineness);
    }
    const int shift = std::countr_zero(static_cast<unsigned>(fineness * fineness));  // the ink is never below 0
    for (int& ink : letters.ink) ink = std::min(255, ink >> shift);
    art::Pixels pixels = colored(letters, style);
    for (const PlacedGlyph& glyph : line.glyphs) {
        if (glyph.face == emojiFace) pasteEmoji(pixels, faces->emoji(), glyph.character, glyph.pen, style.size);
    }
    return pixels;
}

std::vector<std::filesystem::path> faceFiles() {
    std::vector<std::filesystem::path> files(std::begin(FACE_FILES), std::end(FACE_FILES));
    files.emplace_back(emojiFile);
    return files;
}

void openLibraryAside() { openSdlAside(); }

}  // namespace font

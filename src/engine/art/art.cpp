#include "engine/art/art.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <tuple>

#include "base/error.h"
#include "base/files.h"
#include "base/state.h"
#include "base/strings.h"
#include "engine/art/codec.h"
#include "engine/art/drawing.h"
#include "engine/art/kept.h"
#include "engine/art/parallel.h"
#include "engine/art/pixels.h"
#include "engine/art/recipe.h"

namespace art {
namespace {

constexpr float markerSide = 64;
constexpr float defaultSide = 64;
constexpr int deepestStack = 12;
constexpr std::size_t mostDescribed = 20000;
constexpr float lineHeight = 1.25f;  // of a caption, in font sizes
constexpr Rgba opaqueWhite{255, 255, 255, 255};
constexpr int seamedFontPixels = 40;  // smaller letters have no seams to speak of
// A smaller stack's layers are drawn one after another: waking the art's threads for them costs more than it saves,
// and a frame's pictures are drawn at once anyway. A hero card (164 by 236 pixels) is larger: its landscape, aura and
// figure take a few milliseconds each, and the hero list's twelve waited for their last card drawn layer by layer.
constexpr int leastParallelStackPixels = 160 * 160;

struct Descriptions {
    TextMap<PictureInfo> byPath;
};

struct WordsFits {
    std::map<std::pair<std::string, float>, float, std::less<>> byPathAndScale;
};

struct WordsSizes {
    std::map<std::pair<std::string, float>, std::optional<float>, std::less<>> byPathAndScale;
};

struct Drawn {
    static constexpr Scope scope = Scope::Run;
    std::size_t bytes = 0;
};

// The size to draw at.
struct Canvas {
    float width, height, scale;
    int depth = 0;
    std::optional<PixelWindow> part;  // of a drawing: only these pixels are needed
    Words words = Words::All;

    int across() const { return pixelCount(width, scale); }
    int down() const { return pixelCount(height, scale); }
};

// What `draw` makes: pixels of its own, or a drawing that several pictures share, which a caller that changes it
// copies.
class DrawnPixels {
public:
    DrawnPixels() = default;
    DrawnPixels(Pixels pixels) : own_(std::move(pixels)) {}
    DrawnPixels(SharedPixels shared) : shared_(std::move(shared)) {}

    const Pixels& operator*() const { return shared_ ? *shared_ : own_; }
    Pixels& own() {
        if (shared_) own_ = copied(*std::exchange(shared_, nullptr));
        return own_;
    }
    Pixels take() && { return std::move(own()); }

private:
    Pixels own_;
    SharedPixels shared_;
};

DrawnPixels draw(const Recipe& recipe, Canvas canvas);
std::optional<Area> wordsOf(const Recipe& recipe, int depth = 0);

// On the game's thread.
std::optional<std::filesystem::path> realFile(std::string_view path) {
    if (path.find('?') != path.npos) return std::nullopt;
    return path.ends_with(".png") || path.ends_with(".jpg") ? findPictureFile(path)
                                                            : findPictureFile(std::string(path) + ".png");
}

template <class Work>
auto inRule(const Recipe& recipe, Work work) {
    try {
        return work();
    } catch (const Error& error) {
        fail("{}: {}", recipe.origin, error.what());
    }
}

// A generous guess, so that a caption can be sized without its font.
float captionWidth(const std::string& text, float height) {
    const auto letters = std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; });
    return std::ceil(height * (0.42f * letters + 0.5f));
}

Slice sliceOf(const Recipe& recipe) {
    const std::vector<float> sides = recipe.numbers("slice");
    if (sides.empty()) return {};
    const auto side = [&](std::size_t index) { return sides[index % sides.size()]; };
    return {side(0), side(1), side(2), side(3)};
}

PictureInfo infoOf(const Recipe& recipe) {
    std::vector<float> size = recipe.numbers("size");
    if (size.empty()) size = {defaultSide};
    PictureInfo info{size.front(), size.back(), sliceOf(recipe), true};
    if (info.width == 0) info.width = captionWidth(recipe.text("text"), info.height);
    if (!(info.width > 0 && info.height > 0)) fail("the size must be positive");
    return info;
}

PictureInfo lookUp(std::string_view path, const std::optional<std::filesystem::path>& file) {
    const std::optional<Recipe> recipe = findRecipe(path);
    if (file) {
        const Pixels pixels = loadPicture(*file);
        return {1.f * pixels.width, 1.f * pixels.height, recipe ? sliceOf(*recipe) : Slice(), true};
    }
    if (!recipe) return {markerSide, markerSide};
    PictureInfo info = inRule(*recipe, [&] { return infoOf(*recipe); });
    info.hasWords = !recipe->text("text").empty();
    info.words = wordsOf(*recipe);
    return info;
}

// A picture drawn from the rules is described as an earlier run found it, which spares reading its rules now.
PictureInfo lookUpOrRecall(std::string_view path) {
    if (const auto file = realFile(path)) return lookUp(path, file);
    KeptPictures* const kept = openKeptPictures();
    if (const std::optional<PictureInfo> recalled = readKeptDescription(kept, path)) return *recalled;
    const PictureInfo info = lookUp(path, std::nullopt);
    if (info.covered) keepDescription(kept, path, info);
    return info;
}

Pixels marker(int side) {
    Pixels pixels = blankPixels(side, side, {255, 0, 255, 255});
    const Pixels square = blankPixels(side / 2, side / 2, {0, 0, 0, 255});
    paste(pixels, square, 0, 0);
    paste(pixels, square, side / 2, side / 2);
    return pixels;
}

Pixels centred(const Pixels& source, Canvas canvas) {
    Pixels result = blankPixels(canvas.across(), canvas.down());
    paste(result, source, (result.width - source.width) / 2, (result.height - source.height) / 2);
    return result;
}

int edgeRadius(const Recipe& recipe, float pixels) {
    return recipe.text("outline").empty() ? 0 : std::max(1, static_cast<int>(std::lround(pixels)));
}

Pixels withEdge(const Recipe& recipe, Pixels pixels, int radius) {
    return radius > 0 ? outlined(pixels, radius, parseColor(recipe.text("outline"))) : pixels;
}

// An emoji, or the path of any picture, as large as fits without distortion.
Pixels drawGlyph(const Recipe& recipe, Canvas canvas) {
    const std::string glyph = recipe.text("glyph");
    if (glyph.empty()) return blankPixels(1, 1);
    const int radius = edgeRadius(recipe, std::min(canvas.across(), canvas.down()) / 50.f);
    const auto zoomFor = [&](float width, float height) {
        return std::max(0.01f, std::min((canvas.across() - 2 * radius) / width, (canvas.down() - 2 * radius) / height));
    };
    if (glyph.find('/') != glyph.npos) {
        const std::optional<Recipe> picture = findRecipe(glyph);
        if (!picture) fail("no rule covers \"{}\"", glyph);
        const PictureInfo info = infoOf(*picture);
        const Canvas inner{info.width,       info.height, zoomFor(info.width, info.height),
                           canvas.depth + 1, {},          canvas.words};
        return centred(*draw(*picture, inner), canvas);
    }
    const Pixels emoji = trimmed(rasteriseEmoji(glyph));
    const float zoom = zoomFor(emoji.width, emoji.height);
    return centred(withEdge(recipe, resized(emoji, emoji.width * zoom, emoji.height * zoom), radius), canvas);
}

Pixels captionLines(const Recipe& recipe, const std::vector<std::string>& lines, int fontPixels) {
    const std::string color = recipe.text("color", "#fff");
    std::vector<Pixels> drawn;
    int width = 0;
    for (const std::string& line : lines) {
        drawn.push_back(rasteriseCaption(line, fontPixels));
        if (fontPixels >= seamedFontPixels) closeSeams(drawn.back());
        tint(drawn.back(), parseColor(color), parseColor(recipe.text("color2", color)));
        width = std::max(width, drawn.back().width);
    }
    const int step = fontPixels * 1.15f;
    Pixels block = blankPixels(width, step * (std::ssize(drawn) - 1) + drawn.back().height);
    for (int i = 0; i < std::ssize(drawn); ++i) paste(block, drawn[i], (width - drawn[i].width) / 2, i * step);
    return block;
}

Pixels drawCaption(const Recipe& recipe, Canvas canvas) {
    const std::vector<std::string> lines = splitText(recipe.text("text"), "\n");
    if (lines.empty() || canvas.words == Words::None) return blankPixels(1, 1);
    const int fontPixels = canvas.down() / (lineHeight * lines.size());
    const int radius = edgeRadius(recipe, fontPixels / 12.f);
    Pixels block = captionLines(recipe, lines, fontPixels);
    const int room = canvas.across() - 2 * radius;
    if (block.width > room) block = captionLines(recipe, lines, fontPixels * room / block.width);
    return centred(canvas.words == Words::Letters ? std::move(block) : withEdge(recipe, std::move(block), radius),
                   canvas);
}

Recipe layerOf(const Recipe& stack, const Value& entry) {
    Recipe layer = stack.part(entry);
    if (!layer.has("use")) return layer;
    const std::optional<Recipe> used = findRecipe(layer.text("use"), layer);
    if (!used) fail("no rule covers \"{}\"", layer.text("use"));
    return *used;
}

Area unite(const Area& a, const Area& b) {
    const float left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

// Each layer of a stack that shows, with its box in percent of the stack; a layer that cannot be read is passed over,
// as drawing the picture reports it.
template <class Visit>
void eachLayer(const Recipe& recipe, Visit visit) {
    for (const Value& entry : recipe["layers"].array()) {
        try {
            const std::string condition = recipe.part(entry).text("if", "1");
            if (condition.empty() || condition == "0") continue;
            const Recipe layer = layerOf(recipe, entry);
            const std::vector<float> box = layer.has("box") ? layer.numbers("box") : std::vector<float>{0, 0, 100, 100};
            if (box.size() == 4) visit(layer, box);
        } catch (const std::exception&) {
        }
    }
}

// A stack whose text a layer writes, as a button's caption, writes it where that layer stands.
std::optional<Area> wordsOf(const Recipe& recipe, int depth) {
    const std::optional<Area> written = recipe.text("text").empty() ? std::nullopt : std::optional(Area{});
    if (!recipe.has("layers") || !recipe["layers"].isArray() || depth > deepestStack) return written;
    std::optional<Area> words;
    eachLayer(recipe, [&](const Recipe& layer, const std::vector<float>& box) {
        const std::optional<Area> inner = wordsOf(layer, depth + 1);
        if (!inner) return;
        const Area placed{(box[0] + inner->left * box[2]) / 100, (box[1] + inner->top * box[3]) / 100,
                          inner->width * box[2] / 100, inner->height * box[3] / 100};
        words = words ? unite(*words, placed) : placed;
    });
    return words ? words : written;
}

// The share of its full size at which a caption drawn in that room shrinks to fit it, as `drawCaption` draws it at
// that many pixels a point.
float captionFit(const Recipe& recipe, float width, float height, float pixelsPerPoint) {
    const std::vector<std::string> lines = splitText(recipe.text("text"), "\n");
    const Canvas canvas{width, height, pixelsPerPoint};
    if (lines.empty() || canvas.down() <= 0) return 1;
    const int fontPixels = canvas.down() / (lineHeight * lines.size());
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, rasteriseCaption(line, fontPixels).width);
    const int room = canvas.across() - 2 * edgeRadius(recipe, fontPixels / 12.f);
    return widest > room ? 1.f * room / widest : 1.f;
}

// Of every caption that the recipe writes, the most shrunk.
float wordsFitOf(const Recipe& recipe, float width, float height, float pixelsPerPoint, int depth = 0) {
    if (depth > deepestStack) return 1;
    if (!recipe.has("layers"))
        return recipe.has("svg") || recipe.has("glyph") || !recipe.has("text")
                   ? 1
                   : captionFit(recipe, width, height, pixelsPerPoint);
    float fit = 1;
    eachLayer(recipe, [&](const Recipe& layer, const std::vector<float>& box) {
        fit = std::min(fit, wordsFitOf(layer, width * box[2] / 100, height * box[3] / 100, pixelsPerPoint, depth + 1));
    });
    return fit;
}

// As a caption draws them: its lines fill its height, and its outline is a twelfth of their size.
std::optional<float> outlineOf(const Recipe& recipe, float height, int depth = 0) {
    if (depth > deepestStack) return std::nullopt;
    if (!recipe.has("layers") || !recipe["layers"].isArray()) {
        const std::vector<std::string> lines = splitText(recipe.text("text"), "\n");
        if (lines.empty() || recipe.has("layers") || recipe.has("svg") || recipe.has("glyph")) return std::nullopt;
        return recipe.text("outline").empty() ? 0 : height / (lineHeight * lines.size()) / 12;
    }
    std::optional<float> thinnest;
    eachLayer(recipe, [&](const Recipe& layer, const std::vector<float>& box) {
        if (const auto inner = outlineOf(layer, height * box[3] / 100, depth + 1))
            thinnest = std::min(thinnest.value_or(*inner), *inner);
    });
    return thinnest;
}

bool thickensWordsOf(const Recipe& recipe, int depth = 0) {
    if (depth > deepestStack) return false;
    if (!recipe.has("layers") || !recipe["layers"].isArray()) {
        const std::string outline = recipe.text("outline"), color = recipe.text("color");
        return !recipe.text("text").empty() && !recipe.has("svg") && !recipe.has("glyph") && !outline.empty() &&
               !color.empty() && parseColor(outline) == parseColor(color);
    }
    bool thickens = false;
    eachLayer(recipe, [&](const Recipe& layer, const std::vector<float>&) {
        thickens = thickens || thickensWordsOf(layer, depth + 1);
    });
    return thickens;
}

// A drawing that a stack shows only in part is drawn only in part, unless it is turned or mirrored as a whole.
bool drawsInPart(const Recipe& layer) {
    return layer.has("svg") && !layer.has("layers") && layer.number("flip") == 0 && layer.number("rotate") == 0;
}

// The pixels of a layer at (left, top) that fall on the canvas, or nothing when it needs them all.
std::optional<PixelWindow> shownPart(const Canvas& layer, int left, int top, const Canvas& canvas) {
    const int fromX = std::max(0, -left), fromY = std::max(0, -top);
    const int toX = std::clamp(canvas.across() - left, fromX, layer.across());
    const int toY = std::clamp(canvas.down() - top, fromY, layer.down());
    if (fromX == 0 && fromY == 0 && toX == layer.across() && toY == layer.down()) return std::nullopt;
    return PixelWindow{fromX, fromY, toX - fromX, toY - fromY};
}

// The layers of a large stack are drawn at once, on whichever threads are free, and laid on each other in their order.
Pixels drawStack(const Recipe& recipe, Canvas canvas) {
    std::vector<Recipe> layers;
    for (const Value& entry : recipe["layers"].array()) {
        const std::string condition = recipe.part(entry).text("if", "1");
        if (!condition.empty() && condition != "0") layers.push_back(layerOf(recipe, entry));
    }
    std::vector<std::vector<float>> boxes;
    for (const Recipe& layer : layers) {
        boxes.push_back(layer.has("box") ? layer.numbers("box") : std::vector<float>{0, 0, 100, 100});
        if (boxes.back().size() != 4) fail("a box needs four percentages");
    }
    Pixels result = blankPixels(canvas.across(), canvas.down());
    std::vector<Canvas> inner;
    std::vector<std::pair<long, long>> corners;
    for (const std::vector<float>& box : boxes) {
        inner.push_back({canvas.width * box[2] / 100,
                         canvas.height * box[3] / 100,
                         canvas.scale,
                         canvas.depth + 1,
                         {},
                         canvas.words});
        corners.emplace_back(std::lround(result.width * box[0] / 100), std::lround(result.height * box[1] / 100));
        if (drawsInPart(layers[inner.size() - 1])) {
            inner.back().part = shownPart(inner.back(), corners.back().first, corners.back().second, canvas);
        }
    }
    std::vector<DrawnPixels> drawn(layers.size());
    const auto drawLayer = [&](std::size_t i) {
        if (!inner[i].part || (inner[i].part->columns > 0 && inner[i].part->rows > 0))
            drawn[i] = draw(layers[i], inner[i]);
    };
    if (result.width * result.height >= leastParallelStackPixels) {
        inParallel(layers.size(), drawLayer);
    } else {
        for (std::size_t i = 0; i < layers.size(); ++i) drawLayer(i);
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const PixelWindow part = inner[i].part.value_or(PixelWindow{});
        paste(result, *drawn[i], corners[i].first + part.left, corners[i].second + part.top,
              layers[i].has("inside") ? Overlay::OnlyOnPainted : Overlay::Everywhere);
    }
    return result;
}

DrawnPixels drawContent(const Recipe& recipe, Canvas canvas) {
    if (canvas.depth > deepestStack) fail("the picture contains itself");
    if (recipe.has("layers")) return drawStack(recipe, canvas);
    if (recipe.has("svg"))
        return sharedDrawing(recipe.text("svg"), recipe, canvas.width, canvas.height, canvas.scale, canvas.part);
    if (recipe.has("glyph")) return drawGlyph(recipe, canvas);
    if (recipe.has("text")) return drawCaption(recipe, canvas);
    if (recipe.has("fill")) return blankPixels(canvas.across(), canvas.down(), parseColor(recipe.text("fill")));
    fail("a picture needs one of \"use\", \"layers\", \"svg\", \"glyph\", \"text\" and \"fill\"");
}

// The size in points at which a picture turned by these degrees is drawn, so that it stays whole within its box, a
// pixel clear of each side where the turned edges' soft pixels fall: of the sizes whose turned bounds fit, the
// largest, in whole pixels that leave it in the box's middle.
std::pair<float, float> turnedSize(const Canvas& canvas, float degrees) {
    constexpr int steps = 200;
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::abs(std::cos(angle)), sine = std::abs(std::sin(angle));
    const int across = canvas.across(), down = canvas.down();
    const float width = across - 2.f, height = down - 2.f;
    if (sine < 1e-4f || width <= 0 || height <= 0) return {canvas.width, canvas.height};
    std::pair<float, float> best{0.f, 0.f};
    for (int step = 1; step <= steps; ++step) {
        const float tall = height * step / steps;
        const float wide = std::min({width, (width - tall * sine) / cosine, (height - tall * cosine) / sine});
        if (wide > 0 && wide * tall > best.first * best.second) best = {wide, tall};
    }
    const auto centred = [](float pixels, int box) {
        const int whole = static_cast<int>(pixels);
        return static_cast<float>(std::max(1, whole - (box - whole) % 2));
    };
    return {centred(best.first, across) / canvas.scale, centred(best.second, down) / canvas.scale};
}

// Of every caption that the recipe writes in a room of that size, the smallest, in points: as `drawCaption` lays it,
// its lines filling its height and shrunk to fit its width, in the turned size of a layer that is turned.
std::optional<float> wordsSizeOf(const Recipe& recipe, float width, float height, float pixelsPerPoint, int depth = 0) {
    if (depth > deepestStack) return std::nullopt;
    if (const float degrees = recipe.number("rotate"); degrees != 0)
        std::tie(width, height) = turnedSize(Canvas{width, height, pixelsPerPoint}, degrees);
    if (!recipe.has("layers")) {
        const std::vector<std::string> lines = splitText(recipe.text("text"), "\n");
        const Canvas canvas{width, height, pixelsPerPoint};
        if (recipe.has("svg") || recipe.has("glyph") || lines.empty() || canvas.down() <= 0) return std::nullopt;
        const int fontPixels = canvas.down() / (lineHeight * lines.size());
        return fontPixels * captionFit(recipe, width, height, pixelsPerPoint) / pixelsPerPoint;
    }
    std::optional<float> smallest;
    eachLayer(recipe, [&](const Recipe& layer, const std::vector<float>& box) {
        const auto inner = wordsSizeOf(layer, width * box[2] / 100, height * box[3] / 100, pixelsPerPoint, depth + 1);
        if (inner) smallest = std::min(smallest.value_or(*inner), *inner);
    });
    return smallest;
}

// A drawing that several pictures share is changed in a copy of its own.
DrawnPixels draw(const Recipe& recipe, Canvas canvas) {
    const float degrees = recipe.number("rotate");
    const std::string dyed = recipe.text("dye");
    const bool tinted = recipe.has("tint") || recipe.has("opacity"), flipped = recipe.number("flip") != 0;
    const Canvas whole = canvas;
    if (degrees != 0) std::tie(canvas.width, canvas.height) = turnedSize(canvas, degrees);
    DrawnPixels pixels = drawContent(recipe, canvas);
    if (!dyed.empty()) dye(pixels.own(), parseColor(dyed));
    if (tinted) {
        Rgba color = recipe.has("tint") ? parseColor(recipe.text("tint")) : opaqueWhite;
        color[3] *= std::clamp(recipe.number("opacity", 1), 0.f, 1.f);
        tint(pixels.own(), color, color);
    }
    if (flipped) pixels = mirrored(*pixels);
    if (degrees != 0) pixels = rotated(centred(*pixels, whole), degrees);
    return pixels;
}

// May run on any thread: it reads the rules and files, and the codecs guard what they share.
Pixels paint(std::string_view path, const std::optional<std::filesystem::path>& file, const PictureInfo& info,
             float pixelsPerPoint, Words words = Words::All) {
    if (file) return loadPicture(*file);
    const Recipe recipe = findRecipe(path).value();
    const Canvas canvas{info.width, info.height, pixelsPerPoint, 0, {}, words};
    // A drawing kept for the stacks that share it is copied for the caller, who keeps it as a texture and may grey it.
    return inRule(recipe, [&] { return draw(recipe, canvas).take(); });
}

// The largest first, so that no thread is left with a long one at the end.
std::vector<std::size_t> largestFirst(const std::vector<PictureInfo>& infos, std::span<const Request> requests) {
    std::vector<std::size_t> order(requests.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto area = [&](std::size_t i) {
        return infos[i].width * infos[i].height * requests[i].pixelsPerPoint * requests[i].pixelsPerPoint;
    };
    std::ranges::stable_sort(order, std::greater{}, area);
    return order;
}

}  // namespace

std::size_t bytesDrawn() { return state<Drawn>().bytes; }

PictureInfo describe(std::string_view path) {
    auto& known = state<Descriptions>().byPath;
    if (const auto entry = known.find(path); entry != known.end()) return entry->second;
    PictureInfo info{markerSide, markerSide};
    guarded([&] { info = lookUpOrRecall(path); });
    if (known.size() >= mostDescribed) known.clear();
    known.emplace(path, info);
    return info;
}

// What a rule's words come to at a scale, worked out once a picture and scale: `none` for a picture whose rule writes
// no words, or that a file draws.
template <class T, class Work>
T ofWords(std::map<std::pair<std::string, float>, T, std::less<>>& known, std::string_view path, float pixelsPerPoint,
          T none, Work work) {
    const std::pair key(std::string(path), pixelsPerPoint);
    if (const auto entry = known.find(key); entry != known.end()) return entry->second;
    const PictureInfo info = describe(path);
    T value = none;
    if (info.hasWords && info.covered && !realFile(path)) {
        guarded([&] {
            const Recipe recipe = findRecipe(path).value();
            value = inRule(recipe, [&] { return work(recipe, info); });
        });
    }
    if (known.size() >= mostDescribed) known.clear();
    known.emplace(key, value);
    return value;
}

float wordsFit(std::string_view path, float pixelsPerPoint) {
    return ofWords(state<WordsFits>().byPathAndScale, path, pixelsPerPoint, 1.f,
                   [&](const Recipe& recipe, const PictureInfo& info) {
                       return wordsFitOf(recipe, info.width, info.height, pixelsPerPoint);
                   });
}

std::optional<float> wordsSize(std::string_view path, float pixelsPerPoint) {
    return ofWords(state<WordsSizes>().byPathAndScale, path, pixelsPerPoint, std::optional<float>(),
                   [&](const Recipe& recipe, const PictureInfo& info) {
                       return wordsSizeOf(recipe, info.width, info.height, pixelsPerPoint);
                   });
}

std::optional<float> wordsOutline(std::string_view path) {
    if (realFile(path)) return std::nullopt;
    std::optional<float> outline;
    guarded([&] {
        if (const std::optional<Recipe> recipe = findRecipe(path))
            outline = inRule(*recipe, [&] { return outlineOf(*recipe, infoOf(*recipe).height); });
    });
    return outline;
}

bool thickensItsWords(std::string_view path) {
    if (realFile(path)) return false;
    bool thickens = false;
    guarded([&] {
        if (const std::optional<Recipe> recipe = findRecipe(path))
            thickens = inRule(*recipe, [&] { return thickensWordsOf(*recipe); });
    });
    return thickens;
}

Pixels render(std::string_view path, float pixelsPerPoint, Words words) {
    const PictureInfo info = describe(path);
    Pixels pixels;
    if (info.covered && guarded([&] { pixels = paint(path, realFile(path), info, pixelsPerPoint, words); }))
        return pixels;
    return marker(markerSide);
}

std::vector<Pixels> renderAll(std::span<const Request> requests, const Besides& besides) {
    std::vector<PictureInfo> infos;
    std::vector<std::optional<std::filesystem::path>> files;
    for (const Request& request : requests) {
        infos.push_back(describe(request.path));
        files.push_back(realFile(request.path));
    }
    openSharedDrawings();
    openCodecs();
    KeptPictures* const kept = openKeptPictures();

    const std::vector<std::size_t> order = largestFirst(infos, requests);
    std::vector<Pixels> results(requests.size());
    std::vector<std::exception_ptr> errors(requests.size());
    std::vector<char> readBack(requests.size());
    inParallel(order.size() + besides.count, [&](std::size_t turn) {
        if (turn >= order.size()) return besides.work(turn - order.size());
        const std::size_t i = order[turn];
        if (!infos[i].covered) return;
        const bool drawn = !files[i];
        if (drawn) {
            if (std::optional<Pixels> read = readKept(kept, requests[i])) {
                readBack[i] = true;
                return void(results[i] = std::move(*read));
            }
        }
        try {
            results[i] = paint(requests[i].path, files[i], infos[i], requests[i].pixelsPerPoint);
        } catch (...) {
            errors[i] = std::current_exception();
            return;
        }
        if (drawn) keep(kept, requests[i], results[i]);
    });
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const bool painted = infos[i].covered && (!errors[i] || guarded([&] { std::rethrow_exception(errors[i]); }));
        if (!painted) results[i] = marker(markerSide);
        if (!readBack[i]) state<Drawn>().bytes += results[i].rgba.size();
    }
    return results;
}

}  // namespace art

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "base/state.h"
#include "base/strings.h"
#include "base/utf8.h"
#include "base/weak.h"
#include "engine/art/art.h"
#include "engine/art/pixels.h"
#include "engine/audit.h"
#include "engine/audit/ink.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/readable.h"
#include "engine/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "engine/window.h"

namespace audit {

namespace {

// Of two luminances, each + 0.05, under which letters melt into a ground or a rim: a pixel of art's letters, a rim
// round its letters, and letters lost on a plain ground, as the halo and glow rules take them.
constexpr double leastContrast = 2.0;
constexpr double lightGround = 0.45;    // the luminance that the darker quarter of a light picture keeps at least
constexpr double mostLostShare = 0.25;  // of words' letters, that may stand on ground that they melt into

// The words whose colour the game fixes (`auditAsFixedColour`), with that colour.
struct FixedColours {
    std::vector<std::pair<Weak<const Text>, Color>> words;
};

// Words that still have the colour that the game fixed for them, though their backdrop may shade it.
bool hasFixedColour(const Text& words) {
    return std::ranges::any_of(state<FixedColours>().words, [&](const auto& each) {
        return each.first == &words && each.second == words.getTextColor();
    });
}

// What words need to be read, of their letters' and their ground's luminance, each + 0.05: small words more than
// large ones, whose strokes are wide enough to be made out on less.
constexpr double smallWordsContrast = 4.5;
constexpr double largeWordsContrast = 3;
constexpr double largeWords = 24;      // design points, drawn
constexpr double largeBoldWords = 19;  // design points, drawn, of bold words
// An outline sets letters off a ground that they melt into only when it is as wide as a share of their size, and at
// least a point, as drawn: a hairline round large letters is lost in their ground.
constexpr double leastOutline = 1;              // design points, drawn
constexpr double leastOutlineShare = 1.0 / 24;  // of the words' size

double drawnPoints(double size, const Text& text) { return size * std::abs(text.toWorld().d) / designScale(); }

double neededContrast(const TextStyle& style, const Text& text) {
    if (hasFixedColour(text)) return leastContrast;
    const double size = drawnPoints(style.size, text);
    return size >= (style.bold ? largeBoldWords : largeWords) ? largeWordsContrast : smallWordsContrast;
}

bool isThickEnough(const TextStyle& style, const Text& text) {
    return drawnPoints(style.outline, text) >=
           std::max(leastOutline, leastOutlineShare * drawnPoints(style.size, text));
}

double contrast(double one, double other) { return contrastOf(one, other); }

constexpr double darkGround = 0.1;       // the luminance under which a ground is dark, as dark wood and lacquer are
constexpr double shownToJudgeRim = 0.9;  // of the words' box

// The words whose rim the game fixes (`auditAsFixedRim`).
struct FixedRims {
    std::vector<Weak<const Node>> nodes;
};

bool hasFixedRim(const Node& words) {
    return std::ranges::any_of(state<FixedRims>().nodes, [&](const Weak<const Node>& each) { return each == &words; });
}

// What lies behind words: its middle luminance, and whether it is plain, as a painted panel is, rather than busy, as
// an item's picture is, where a rim sets the letters off whatever lies under each.
struct Ground {
    double middle = 0;
    bool plain = false;
};

// A light rim that stands out from its letters still reads as a halo round them rather than as their outline: round
// mid-light letters on a darker ground, standing out from it more than the letters do from the rim, it reads as a
// glow; and dark letters lost on a plain dark ground are drawn by their rim alone.
bool isGlow(double letters, double rim, const Ground& ground) {
    if (rim <= letters) return false;
    const bool outshines = ground.middle < letters && contrast(rim, ground.middle) > contrast(letters, rim);
    const bool lost = ground.plain && ground.middle < darkGround && contrast(letters, ground.middle) < leastContrast;
    return outshines || lost;
}

// A dark rim round light letters lost on a plain light ground, as parchment is, draws the letters by their rim alone:
// it reads as the halo of words set up for art, where the ground wants dark letters. On a busy picture, as an item's,
// the rim is what sets the letters off whatever lies under each, and a light picture that the theme knows
// `isHaloOnLight` judges.
bool isDarkHalo(double letters, double rim, const Ground& ground) {
    return rim < letters && ground.plain && ground.middle >= lightGround &&
           contrast(letters, ground.middle) < leastContrast;
}

bool drawsGrey(const Node& node) {
    if (node.isGrey()) return true;
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        if (above->isGreyTree()) return true;
    }
    return false;
}

constexpr double leastStandingShare = 0.75;  // of the letters that a picture writes, that stand out from their ground
constexpr double leastArtOutline = 1.5;      // design points, drawn, of an outline that sets art's words off anywhere
constexpr std::uint8_t opaqueGround = 250;   // of a texel's opacity, on which letters stand on the picture's own ground
constexpr int fewestLetterPixels = 12;
constexpr float judgedPixelsPerPoint = 2;  // of a picture's natural points, at which its letters are judged

// What the words that a picture's art writes show of its ground.
struct OwnGroundWords {
    std::optional<double> share;  // of their letters' pixels that stand out from the ground under them
    bool onClear = false;         // most stand on clear ground, where the scene shows behind them
};

// The luminance of a picture's pixel under its node's tint and grey shade.
struct Shade {
    Color tint;
    bool grey;

    double operator()(const std::uint8_t* pixel) const {
        const Color tinted = Color(pixel[0], pixel[1], pixel[2]) * tint;
        return luminance(grey ? tinted.greyed() : tinted);
    }
};

// A picture's letters, and its ground without them, drawn alike: a picture that is nothing but words has clear ground.
std::pair<art::Pixels, art::Pixels> lettersAndGround(const std::string& path, float pixelsPerPoint) {
    art::Pixels letters = art::render(path, pixelsPerPoint, art::Words::Letters);
    art::Pixels ground = art::render(path, pixelsPerPoint, art::Words::None);
    if (ground.width != letters.width || ground.height != letters.height)
        ground = art::blankPixels(letters.width, letters.height);
    return {std::move(letters), std::move(ground)};
}

// The opacity that a node is drawn at, its own and that of what holds it, as a share of full.
double drawnOpacity(const Node& node) {
    double opacity = 1;
    for (const Node* each = &node; each; each = each->getParent()) opacity *= each->getOpacity() / 255.0;
    return opacity;
}

// They, or what holds them, are on their way in or out: judged once at rest.
bool isPassing(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        if (each->getOpacity() < 255 && each->getNumberOfRunningActions() > 0 && !each->pulseLow()) return true;
    }
    return false;
}

// The pictures of a node whose art writes words, in its own rule or in its layers', with an outline thinner than a
// bold stroke as drawn: of a node shown whole, or with `faded`, of one faded at rest too, as at a pulse's low.
std::vector<std::string> judgedWordPictures(const Seen& seen, bool faded = false) {
    std::vector<std::string> paths;
    const bool shown = faded ? !isPassing(*seen.widget) : isOpaque(*seen.widget);
    if (seen.stack || seen.text || seen.shown.isEmpty() || seen.box.height <= 0 || !shown) return paths;
    for (const std::string& path : seen.widget->shownPictures()) {
        const art::PictureInfo info = art::describe(path);
        if (!(info.hasWords || info.words) || info.height <= 0) continue;
        const double drawnScale = seen.box.height / (designScale() * info.height);
        if (art::wordsOutline(path).value_or(0) * drawnScale < leastArtOutline) paths.push_back(path);
    }
    return paths;
}

// The frame as it would be drawn without these nodes.
template <class T>
art::Pixels frameWithout(const std::vector<const T*>& nodes) {
    std::vector<int> opacities;
    for (const T* node : nodes) {
        opacities.push_back(node->getOpacity());
        const_cast<T*>(node)->setOpacity(0);
    }
    art::Pixels frame = captureFrame();
    for (std::size_t i = nodes.size(); i-- > 0;) const_cast<T*>(nodes[i])->setOpacity(opacities[i]);  // one twice
    return frame;
}

// The frame as it would be drawn without the words of these texts: a plate that a text holds under its words stays,
// as the ground that a player sees them on.
art::Pixels frameWithoutLetters(const std::vector<const Text*>& texts) {
    for (const Text* text : texts) const_cast<Text*>(text)->setLettersHidden(true);
    art::Pixels frame = captureFrame();
    for (const Text* text : texts) const_cast<Text*>(text)->setLettersHidden(false);
    return frame;
}

// The pixels of a frame that lie in a box of world points, as bounds: from `left` and `top`, to short of `right` and
// `bottom`.
struct PixelBounds {
    int left, right, top, bottom;
};

PixelBounds pixelsOf(const art::Pixels& frame, const Rect& box) {
    const double scale = director::pixelsPerPoint(), height = director::visibleSize().height;
    return {std::max(0, static_cast<int>(box.x * scale)), std::min(frame.width, static_cast<int>(box.right() * scale)),
            std::max(0, static_cast<int>((height - box.top()) * scale)),
            std::min(frame.height, static_cast<int>((height - box.y) * scale))};
}

// The luminance of what lies in a box of world points that a share of it is darker than: by default the middle, half
// of it lighter and half darker.
std::optional<double> groundLuminance(const art::Pixels& frame, const Rect& box, double darkerShare = 0.5) {
    const PixelBounds bounds = pixelsOf(frame, box);
    std::vector<double> lights;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            const std::uint8_t* pixel = &frame.rgba[4 * (y * frame.width + x)];
            lights.push_back(luminance({pixel[0], pixel[1], pixel[2]}));
        }
    }
    if (lights.empty()) return std::nullopt;
    const auto at = static_cast<std::size_t>(darkerShare * static_cast<double>(lights.size() - 1));
    std::ranges::nth_element(lights, lights.begin() + static_cast<std::ptrdiff_t>(at));
    return lights[at];
}

// The ground behind words, plain where its lighter and darker quarters lie near each other in lightness.
Ground groundOf(const art::Pixels& frame, const Rect& box) {
    constexpr double plainSpread = 1.3;  // of the lighter quarter's and the darker quarter's luminance, each + 0.05
    const auto darker = groundLuminance(frame, box, 0.25), lighter = groundLuminance(frame, box, 0.75);
    return {groundLuminance(frame, box).value_or(0), darker && lighter && contrast(*lighter, *darker) < plainSpread};
}

// Whether a pixel of two drawings of one scene differs as a player would see, as where words are drawn on one.
bool pixelDiffers(const art::Pixels& one, const art::Pixels& other, int x, int y) {
    constexpr int leastDifference = 48;  // of the three channels' differences summed
    const std::size_t at = 4 * (static_cast<std::size_t>(y) * one.width + x);
    int difference = 0;
    for (std::size_t channel = 0; channel < 3; ++channel)
        difference += std::abs(one.rgba[at + channel] - other.rgba[at + channel]);
    return difference >= leastDifference;
}

// The luminances of the ground under the letters that it leaves drawn, of words that their clipping may cut: a sliver
// of the words' box that holds none of their letters shows nothing to read. None when too few are drawn.
std::optional<std::vector<double>> groundUnderLetters(const art::Pixels& drawn, const art::Pixels& ground,
                                                      const Rect& shown) {
    const PixelBounds bounds = pixelsOf(ground, shown);
    std::vector<double> lights;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            if (!pixelDiffers(drawn, ground, x, y)) continue;
            const std::uint8_t* pixel = &ground.rgba[4 * (y * ground.width + x)];
            lights.push_back(luminance({pixel[0], pixel[1], pixel[2]}));
        }
    }
    if (lights.size() < static_cast<std::size_t>(fewestLetterPixels)) return std::nullopt;
    return lights;
}

// Of the pixels in a box of world points, the colour of the one of middle luminance.
std::optional<Color> middleColour(const art::Pixels& frame, const Rect& box) {
    const PixelBounds bounds = pixelsOf(frame, box);
    std::vector<std::pair<double, Color>> pixels;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            const std::uint8_t* pixel = &frame.rgba[4 * (y * frame.width + x)];
            const Color colour(pixel[0], pixel[1], pixel[2]);
            pixels.emplace_back(luminance(colour), colour);
        }
    }
    if (pixels.empty()) return std::nullopt;
    const auto middle = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
    std::ranges::nth_element(pixels, middle, {}, &std::pair<double, Color>::first);
    return middle->second;
}

// A colour laid at an opacity over a ground, as the drawing lays faded words.
Color laidOver(Color colour, double opacity, Color ground) {
    const auto mixed = [opacity](int one, int other) {
        return static_cast<int>(std::lround(opacity * one + (1 - opacity) * other));
    };
    return {mixed(colour.r, ground.r), mixed(colour.g, ground.g), mixed(colour.b, ground.b)};
}

// The nodes that pulse between their opacity now, at the pulse's height, and a lower one.
struct Pulsing {
    std::vector<const Node*> nodes;

    explicit Pulsing(const Node& scene) { find(scene); }

    void find(const Node& node) {
        const std::optional<int> low = node.pulseLow();
        if (low && *low < node.getOpacity()) nodes.push_back(&node);
        for (const Node* child : node.children()) find(*child);
    }

    bool holds(const Node& node) const {
        for (const Node* each = &node; each; each = each->getParent()) {
            if (std::ranges::find(nodes, each) != nodes.end()) return true;
        }
        return false;
    }
};

// While it lives, every node that pulses shows at its pulse's low, as a player sees it once in every beat.
class PulsesAtLow {
public:
    explicit PulsesAtLow(const Pulsing& pulsing) {
        for (const Node* node : pulsing.nodes) {
            lowered_.emplace_back(node, node->getOpacity());
            const_cast<Node*>(node)->setOpacity(node->pulseLow().value_or(node->getOpacity()));
        }
    }
    ~PulsesAtLow() {
        for (const auto& [node, opacity] : lowered_) const_cast<Node*>(node)->setOpacity(opacity);
    }
    PulsesAtLow(const PulsesAtLow&) = delete;
    PulsesAtLow& operator=(const PulsesAtLow&) = delete;

private:
    std::vector<std::pair<const Node*, int>> lowered_;
};

// The ground under a text's letters: its middle luminance, and the luminance under each of its letters' pixels.
struct LetterGround {
    double middle;
    std::vector<double> lights;
};

// Of the pixels of letters of one luminance, the share that stands on ground they melt into, unless a rim of
// `rim`'s luminance sets them off there.
double lostShare(const std::vector<double>& lights, double letters, std::optional<double> rim) {
    if (lights.empty()) return 0;
    const auto lost = std::ranges::count_if(lights, [&](double ground) {
        return contrastOf(letters, ground) < leastContrast && !(rim && contrastOf(*rim, ground) >= leastContrast);
    });
    return static_cast<double>(lost) / static_cast<double>(lights.size());
}

// The lightness below which that share of them lies.
double shareOf(std::vector<double> lights, double share) {
    const auto at = lights.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(lights.size() - 1));
    std::ranges::nth_element(lights, at);
    return *at;
}

double middleOf(std::vector<double> lights) {
    const auto middle = lights.begin() + static_cast<std::ptrdiff_t>(lights.size() / 2);
    std::ranges::nth_element(lights, middle);
    return *middle;
}

// Of the letters that a picture's art writes on its own ground, the share that stands out from the ground under them,
// pixel by pixel: the outline of art's words is a hairline, which sets letters off a busy painting but not a plain pale
// ground. None when too few stand on its ground; `onClear` when most stand on clear ground instead, where what shows
// behind them is the scene's, which the drawing of the scene judges. The shade and tint of the node apply to words and
// ground alike.
OwnGroundWords wordsOnOwnGround(const std::string& path, Color tint, bool grey) {
    const auto [letters, ground] = lettersAndGround(path, judgedPixelsPerPoint);
    const Shade shade{tint, grey};
    int onGround = 0, standing = 0, onClear = 0;
    for (int y = 0; y < letters.height; ++y) {
        for (int x = 0; x < letters.width; ++x) {
            if (!pixelDiffers(letters, ground, x, y)) continue;
            const std::size_t at = 4 * (static_cast<std::size_t>(y) * letters.width + x);
            if (ground.rgba[at + 3] < opaqueGround) {
                ++onClear;
                continue;
            }
            ++onGround;
            standing += contrast(shade(&letters.rgba[at]), shade(&ground.rgba[at])) >= leastContrast;
        }
    }
    const bool mostlyClear = onClear > onGround && onClear >= fewestLetterPixels;
    if (onGround < fewestLetterPixels || onGround < onClear) return {std::nullopt, mostlyClear};
    return {static_cast<double>(standing) / onGround, false};
}

struct PicturedWords {
    std::map<std::tuple<std::string, int, int, int, bool>, OwnGroundWords> byLook;  // by path, tint and shade
};

const OwnGroundWords& ownGroundWordsOf(const std::string& path, const Widget& widget) {
    const Color tint = widget.getColor();
    const bool grey = drawsGrey(widget);
    auto& known = state<PicturedWords>().byLook;
    const auto key = std::tuple(path, tint.r, tint.g, tint.b, grey);
    auto found = known.find(key);
    if (found == known.end()) found = known.emplace(key, wordsOnOwnGround(path, tint, grey)).first;
    return found->second;
}

// Drawings of a scene that tell where some words are drawn, and which of them show.
struct WordsDrawings {
    art::Pixels alone, none;         // with and without the words, without what may hide them
    art::Pixels shown, withoutThem;  // with and without the words, with all else
};

// Where a picture's art writes its words, outline and all, on a grid over its natural size.
struct LetterMask {
    int width = 0, height = 0;
    std::vector<bool> written;  // rows from the top

    // At shares of the picture's width and height from its top left.
    bool at(double across, double down) const {
        const int x = static_cast<int>(across * width), y = static_cast<int>(down * height);
        return x >= 0 && y >= 0 && x < width && y < height && written[static_cast<std::size_t>(y * width + x)];
    }
};

struct LetterMasks {
    TextMap<LetterMask> byPath;
};

const LetterMask& letterMaskOf(const std::string& path) {
    constexpr int shownOpacity = 64;  // of a texel's, as a letter's soft edge shows
    auto& masks = state<LetterMasks>().byPath;
    if (const auto found = masks.find(path); found != masks.end()) return found->second;
    const art::Pixels words = art::render(path, judgedPixelsPerPoint);
    const art::Pixels ground = art::render(path, judgedPixelsPerPoint, art::Words::None);
    LetterMask mask{words.width, words.height, std::vector<bool>(words.rgba.size() / 4)};
    const bool alike = ground.width == words.width && ground.height == words.height;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * mask.width + x);
            const int opacity = words.rgba[4 * at + 3];
            if (!alike) {
                mask.written[at] = opacity >= shownOpacity;
                continue;
            }
            const bool faded = std::abs(opacity - ground.rgba[4 * at + 3]) >= shownOpacity;
            mask.written[at] = faded || pixelDiffers(words, ground, x, y);
        }
    }
    return masks.emplace(path, std::move(mask)).first->second;
}

// A picture whose art writes words: its face, unturned, so that its pixels follow its box.
std::optional<Face> wordedFaceOf(const Seen& seen) {
    const Transform world = seen.widget->toWorld();
    if (seen.text || world.b != 0 || world.c != 0) return std::nullopt;
    return writesWords(*seen.widget) ? faceOf(*seen.widget) : std::nullopt;
}

// Which pixels of a drawing of the scene draw a widget's words: all that words or a caption draw, and of a picture
// whose art writes words, those that fall on its letters.
class WordPixels {
public:
    explicit WordPixels(const Seen& seen) : face_(hasWords(*seen.widget) ? std::nullopt : wordedFaceOf(seen)) {
        if (face_) mask_ = &letterMaskOf(face_->path);
    }

    bool operator()(int x, int y) const {
        if (!mask_) return true;
        const double pixelsPerPoint = director::pixelsPerPoint();
        const double worldX = (x + 0.5) / pixelsPerPoint;
        const double worldY = director::visibleSize().height - (y + 0.5) / pixelsPerPoint;
        const auto [across, down] = onPicture(*face_, worldX, worldY);
        return mask_->at(across, down);
    }

private:
    std::optional<Face> face_;
    const LetterMask* mask_ = nullptr;
};

// How many of the words' pixels in a box show, and how many do not, in their drawings.
std::pair<int, int> shownAndHidden(const WordsDrawings& drawings, const Rect& box, const WordPixels& words) {
    const PixelBounds bounds = pixelsOf(drawings.alone, box);
    int shown = 0, hidden = 0;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            if (!pixelDiffers(drawings.alone, drawings.none, x, y) || !words(x, y)) continue;
            (pixelDiffers(drawings.shown, drawings.withoutThem, x, y) ? shown : hidden) += 1;
        }
    }
    return {shown, hidden};
}

// The rules that judge a drawing of the scene: words that stand out from their ground, and words that nothing of their
// screen hides.
class Drawn {
public:
    // `seen` holds, before `firstAbove`, what the player reads under a cover that dims nothing.
    Drawn(const std::vector<Seen>& seen, Faults& faults, std::size_t firstAbove = 0)
        : seen_(seen), faults_(faults), firstAbove_(firstAbove) {}

    // Words set up for art of unknown brightness, on a picture of their screen that is light all over, as parchment
    // is. A notice brings its own ground, and a button's face is judged by its own title.
    bool isHaloOnLight(std::size_t index, const Rect& box, const art::Pixels& frame) const {
        constexpr double darkerQuarter = 0.25;
        const Seen& words = seen_[index];
        if (words.stack || words.text->backdrop() != Backdrop::Art) return false;
        const Vec2 middle = box.center();
        for (std::size_t i = index; i-- > 0;) {
            const Seen& under = seen_[i];
            if (!under.shown.contains(middle) || !isDrawn(*under.widget) || under.text) continue;
            const auto* picture = dynamic_cast<const ImageView*>(under.widget);
            if (!picture || !under.shown.contains(box)) return false;
            const auto darker = groundLuminance(frame, box, darkerQuarter);
            const std::vector<std::string> shown = picture->shownPictures();
            return darker && *darker >= lightGround && !shown.empty() && theme().isLightPicture(shown.front());
        }
        return false;
    }

    // A coloured run of a rich text, light on a light ground, is drawn with a dark rim of its own shade that reads as
    // the halo of words set up for art.
    static bool isRimmedRun(const Text& text, const TextStyle& style, const art::Pixels& frame, const Rect& box) {
        constexpr double darkerQuarter = 0.25;
        const auto* rich = dynamic_cast<const RichText*>(&text);
        if (!rich ||
            std::ranges::none_of(rich->getRuns(), [&](const TextRun& run) { return run.color == style.color; }))
            return false;
        const auto darker = groundLuminance(frame, box, darkerQuarter);
        return darker && *darker >= lightGround;
    }

    // A rim that draws the letters that it should set off, light as a glow or dark as a halo, judged on words shown
    // whole (`box`): words that their list cuts off in part, or a panel drawn later covers in part, show too little of
    // their ground. Words set up for art stand on pictures of unknown brightness, which their rim is for, and a label
    // of figures draws them as a strip of glyphs would, its rim the art's.
    bool reportedRim(const Seen& seen, const Rect& box, Color words, Color edge, const art::Pixels& frame) {
        if (areaOf(box) < shownToJudgeRim * areaOf(seen.box) || hasFixedRim(*seen.text)) return false;
        const Ground ground = groundOf(frame, box);
        if (isGlow(luminance(words), luminance(edge), ground)) {
            faults_(
                "{} has a light rim round darker letters on a dark ground, which reads as a glow; give it a dark rim, "
                "or lighter letters",
                named(seen));
            return true;
        }
        if (seen.text->backdrop() == Backdrop::Art || dynamic_cast<const DigitLabel*>(seen.text) ||
            !isDarkHalo(luminance(words), luminance(edge), ground))
            return false;
        faults_(
            "{} has a dark rim round light letters on a light ground, which reads as a halo; draw its letters dark, or "
            "give them a darker ground",
            named(seen));
        return true;
    }

    // Words stand out from what lies behind them, by their colour or by an outline, as drawn: words drawn faded, their
    // own opacity or that of what holds them under full, by their colours laid at that opacity over their ground.
    void checkContrast() {
        std::vector<const Text*> texts;
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            const Seen& seen = seen_[i];
            const std::span later = std::span(seen_).subspan(i + 1);
            // Words under a floating notice are the notice's fault, which `notice-over` tells, not their ground's.
            const bool hidden = isDrawnOver(later, seen.shown) || std::ranges::any_of(later, [&](const Seen& over) {
                                    return isNotice(over) && liesOver(over.shown, seen.shown);
                                });
            if (!seen.text || !isJudged(seen) || hidden || isPassing(*seen.text) || drawnOpacity(*seen.text) == 0)
                continue;
            if (!pulsing_ || isTouchedByPulse(i)) texts.push_back(seen.text);
        }
        if (texts.empty()) return;
        const art::Pixels frame = frameWithoutLetters(texts);
        std::optional<art::Pixels> drawn;  // with the words
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            const Seen& seen = seen_[i];
            if (!seen.text || std::ranges::find(texts, seen.text) == texts.end()) continue;
            // Words that a panel drawn later covers in part, as a drawer slid over their screen, are judged by the
            // letters that show, as words that their clipping cuts are, and the ground about them by the part of
            // their box that shows.
            const std::span later = std::span(seen_).subspan(i + 1);
            const bool covered = isPartlyDrawnOver(later, seen);
            const Rect box = covered ? seenPartOf(later, seen) : seen.shown;
            const bool cut = covered || areaOf(seen.shown) < areaOf(seen.box) - tolerance;
            // The ground that the letters stand on, rather than all that their box holds: words at a plate's end or
            // over a picture's edge are read on what lies under their strokes.
            if (!drawn) drawn = captureFrame();
            const std::optional<std::vector<double>> under = groundUnderLetters(*drawn, frame, seen.shown);
            std::optional<double> ground = under ? std::optional(middleOf(*under)) : std::nullopt;
            if (!ground && !cut) ground = groundLuminance(frame, seen.shown);
            if (!ground) continue;
            judgeStyles(i, box, {*ground, under.value_or(std::vector<double>{})}, frame);
        }
    }

    // Judged at the pulses' low: of the words, only those that pulse, or stand on or under what pulses.
    void atPulsesLow(const Pulsing& pulsing) { pulsing_ = &pulsing; }

    bool isTouchedByPulse(std::size_t index) const {
        const Seen& words = seen_[index];
        if (pulsing_->holds(*words.widget)) return true;
        return std::ranges::any_of(seen_, [&](const Seen& other) {
            return &other != &words && pulsing_->holds(*other.widget) && liesOver(other.shown, words.shown);
        });
    }

    // The words as a fault names them, with the moment that it judges where that is a pulse's low.
    std::string named(const Seen& seen) const {
        return pulsing_ ? nameOf(*seen.widget) + ", at its pulse's faintest," : nameOf(*seen.widget);
    }

    // Each look of a text's words stands out from their ground by its letters, or by an outline wide enough for their
    // size that itself stands out from that ground.
    void judgeStyles(std::size_t index, const Rect& box, const LetterGround& under, const art::Pixels& frame) {
        const double ground = under.middle;
        const Seen& seen = seen_[index];
        const bool grey = drawsGrey(*seen.text);
        const double opacity = drawnOpacity(*seen.text);
        const Color behind = opacity < 1 ? middleColour(frame, seen.shown).value_or(Color{}) : Color{};
        const auto asDrawn = [&](Color colour) {
            const Color shaded = grey ? colour.greyed() : colour;
            return opacity < 1 ? laidOver(shaded, opacity, behind) : shaded;
        };
        for (const TextStyle& style : seen.text->inkStyles()) {
            const Color words = asDrawn(style.color);
            const Color edge = asDrawn(style.outlineColor);
            // Words drawn grey, as a locked stage's number, are meant to recede: they need only not melt away.
            const double needed = grey || seen.text->isGreyed() ? leastContrast : neededContrast(style, *seen.text);
            const double ratio = contrast(luminance(words), ground);
            const bool rimmed = style.outline > 0 && contrast(luminance(words), luminance(edge)) >= leastContrast;
            const bool outlined = rimmed && isThickEnough(style, *seen.text);
            if (ratio < leastContrast && outlined && isHaloOnLight(index, box, frame)) {
                faults_(
                    "{} is drawn light with the halo of words on art, over a light picture; set that picture's "
                    "backdrop light, so that its words are drawn dark",
                    named(seen));
                return;
            }
            if (ratio < leastContrast && outlined && isRimmedRun(*seen.text, style, frame, box)) {
                faults_(
                    "{} marks words in a light colour that it rims in dark to read on a light ground, as a halo; "
                    "mark them in a darker shade of that colour",
                    named(seen));
                return;
            }
            const double rimRatio = contrast(luminance(edge), ground);
            // A rim that alone draws the letters stands out as plainly as small words must on their own; letters set
            // off both by their fill and by their rim need of each what large words need.
            const bool drawnByRim =
                outlined && (rimRatio >= smallWordsContrast || std::min(ratio, rimRatio) >= largeWordsContrast);
            if (ratio >= needed || drawnByRim) {
                if (rimmed && reportedRim(seen, box, words, edge, frame)) return;
                if (!grey && !seen.text->isGreyed() && reportedLost(seen, under, words, outlined, edge)) return;
                continue;
            }
            reportHardToRead(seen, style, ratio, needed, rimmed, rimRatio);
            return;
        }
    }

    // Letters that read on the middle of their ground may still melt, in a good part, into the rest of it: busy art
    // under a translucent band, as a map's trees, shows its light leaves under light letters.
    bool reportedLost(const Seen& seen, const LetterGround& under, Color words, bool outlined, Color edge) {
        const double share =
            lostShare(under.lights, luminance(words), outlined ? std::optional(luminance(edge)) : std::nullopt);
        if (share <= mostLostShare) return false;
        faults_(
            "{} melts into a good part of what lies behind it ({:.0f} % of its letters stand on ground within "
            "{:.0f} to 1 of them), as over busy art seen through a band; give it a solid ground, or an outline",
            named(seen), 100 * share, leastContrast);
        return true;
    }

    void reportHardToRead(const Seen& seen, const TextStyle& style, double ratio, double needed, bool rimmed,
                          double rimRatio) {
        const Text& text = *seen.text;
        if (!rimmed) {
            faults_(
                "{} is hard to read on what lies behind it ({:.1f} to 1, where words of its size need {:.1f}); "
                "keep its colour and darken or lighten its ground, or give it an outline",
                named(seen), ratio, needed);
        } else if (!isThickEnough(style, text)) {
            faults_(
                "{} is hard to read on what lies behind it ({:.1f} to 1, where words of its size need {:.1f}), and its "
                "outline of {:.1f} points is too thin for them to be read by; {}",
                named(seen), ratio, needed, drawnPoints(style.outline, text),
                hasFixedRim(text) ? "keep its colours and darken or lighten its ground"
                                  : "widen the outline, or recolour its letters");
        } else {
            faults_(
                "{} is lost on what lies behind it ({:.1f} to 1, where words of its size need {:.1f}), and its rim "
                "stands out from it too little to draw its letters ({:.1f} to 1); {}",
                named(seen), ratio, needed, rimRatio,
                hasFixedRim(text) ? "keep its colours and darken or lighten its ground"
                                  : "recolour its letters or its rim, or give it a ground of its own");
        }
    }

    // Words that a picture's art writes on clear ground stand on the scene behind them, and stand out from it as three
    // in four of the letters written on a picture's own ground must: those of them that show, where a panel drawn
    // later, as a drawer slid over their screen, covers them in part.
    void checkWordsOnScene() {
        struct OnScene {
            const Seen* seen;
            std::string path;
            Rect part;       // of the picture's box, that shows
            double opacity;  // that it is drawn at: all its letters are judged on the scene where it is faded
        };
        std::vector<OnScene> onScene;
        std::vector<const Widget*> pictures;
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            const Seen& seen = seen_[i];
            const Transform world = seen.widget->toWorld();
            if (world.b != 0 || world.c != 0) continue;  // turned: its pixels do not follow its box
            if (pulsing_ && !isTouchedByPulse(i)) continue;
            const Rect part = seenPartOf(std::span(seen_).subspan(i + 1), seen);
            if (part.isEmpty()) continue;
            const double opacity = drawnOpacity(*seen.widget);
            if (opacity == 0) continue;  // blinked out: nothing to read
            for (const std::string& path : judgedWordPictures(seen, true)) {
                if (opacity == 1 && !ownGroundWordsOf(path, *seen.widget).onClear) continue;
                onScene.push_back({&seen, path, part, opacity});
                if (std::ranges::find(pictures, seen.widget) == pictures.end()) pictures.push_back(seen.widget);
            }
        }
        if (onScene.empty()) return;
        const art::Pixels scene = frameWithout(pictures);
        for (const auto& [seen, path, part, opacity] : onScene) {
            const std::optional<double> share = shareOnScene(*seen, part, path, scene, opacity);
            if (!share || *share >= leastStandingShare) continue;
            if (opacity == 1)
                faults_(
                    "the words that the art of {} writes on clear ground (\"{}\") are hard to read on what lies "
                    "behind them ({:.0f} % of their letters stand out); give them a ground of their own, an outline "
                    "or another colour",
                    named(*seen), path, 100 * *share);
            else
                faults_(
                    "the words that the art of {} writes (\"{}\"), drawn faded, are hard to read on what shows "
                    "through them ({:.0f} % of their letters stand out); keep the words at full opacity, or their "
                    "ground",
                    named(*seen), path, 100 * *share);
        }
    }

    // Of the letters of a picture that stand on clear ground in a part of its box, or of all its letters where it is
    // drawn faded, the share that stands out from the scene drawn without the picture, each pixel of the picture laid
    // at its opacity over the scene's pixel behind it. The letters are drawn as finely as those on a picture's own
    // ground are judged, so that their soft edges weigh alike.
    static std::optional<double> shareOnScene(const Seen& seen, const Rect& part, const std::string& path,
                                              const art::Pixels& scene, double opacity) {
        const auto [letters, ground] = lettersAndGround(path, judgedPixelsPerPoint);
        if (letters.width == 0 || letters.height == 0) return std::nullopt;
        const double pixelsPerPoint = director::pixelsPerPoint();
        const PixelBounds shown = pixelsOf(scene, part);
        const double left = seen.box.x * pixelsPerPoint;
        const double top = (director::visibleSize().height - seen.box.top()) * pixelsPerPoint;
        const double across = seen.box.width * pixelsPerPoint / letters.width;
        const double down = seen.box.height * pixelsPerPoint / letters.height;
        const Shade shade{seen.widget->getColor(), drawsGrey(*seen.widget)};
        int judged = 0, standing = 0;
        for (int y = 0; y < letters.height; ++y) {
            const int sceneY = static_cast<int>(top + (y + 0.5) * down);
            if (sceneY < shown.top || sceneY >= shown.bottom) continue;
            for (int x = 0; x < letters.width; ++x) {
                const int sceneX = static_cast<int>(left + (x + 0.5) * across);
                const std::size_t at = 4 * (static_cast<std::size_t>(y) * letters.width + x);
                const bool onOwnGround = ground.rgba[at + 3] >= opaqueGround;
                if (sceneX < shown.left || sceneX >= shown.right || (onOwnGround && opacity == 1) ||
                    !pixelDiffers(letters, ground, x, y))
                    continue;
                const std::uint8_t* behind = &scene.rgba[4 * (static_cast<std::size_t>(sceneY) * scene.width + sceneX)];
                const std::array letter = over(&letters.rgba[at], behind, opacity);
                const std::array under = over(&ground.rgba[at], behind, opacity);
                ++judged;
                standing += contrast(shade(letter.data()), shade(under.data())) >= leastContrast;
            }
        }
        if (judged < fewestLetterPixels) return std::nullopt;
        return static_cast<double>(standing) / judged;
    }

    // A picture's pixel laid at an opacity over the scene's behind it.
    static std::array<std::uint8_t, 3> over(const std::uint8_t* pixel, const std::uint8_t* behind, double opacity) {
        const double alpha = opacity * pixel[3] / 255.0;
        std::array<std::uint8_t, 3> laid{};
        for (std::size_t channel = 0; channel < 3; ++channel)
            laid[channel] =
                static_cast<std::uint8_t>(std::lround(alpha * pixel[channel] + (1 - alpha) * behind[channel]));
        return laid;
    }

    // Words of a screen, or a button with words, are not hidden under a panel or picture that the screen draws
    // later: judged on a drawing, so that a veil that lets them show through, or a frame's open middle, is no fault.
    // A lid laid over the whole ground that the words stand on, as a locked row's plate, hides them on purpose, as a
    // drawer slid out over the rest of its screen does whatever it covers. A panel of a later screen may hide a
    // bubble's words whole, but not cut them, as a banner over its end, nor may a panel of one slid out from the
    // window's side cut the words of the screens beside it; a building of its own screen hides a walker's
    // bubble, which floats over the scene with him, as it does any words.
    void checkHiddenWords() {
        Pairs pairs;
        for (std::size_t over = seen_.size(); over-- > firstAbove_;) {
            for (std::size_t i = 0; i < over; ++i) {
                if (!hasOwnWords(seen_[i]) && !(isJudged(seen_[i]) && seen_[i].text && isBubbleWords(seen_[i])))
                    continue;
                const bool hides = i >= firstAbove_ && mayHide(seen_[over], seen_[i]) && !isLidOver(over, i) &&
                                   !isInDrawerOver(seen_, *seen_[over].widget, *seen_[i].widget);
                if (hides || mayCut(seen_[over], seen_[i]) || mayCutAtSide(seen_[over], seen_[i]))
                    pairs.emplace_back(over, i);
            }
        }
        if (pairs.empty()) return;
        const art::Pixels shown = captureFrame();
        std::vector<bool> judged(seen_.size());
        while (!pairs.empty()) {
            const auto [round, later] = roundOf(pairs);
            const WordsDrawings drawings = drawingsOf(round, shown);
            for (const auto& [over, i] : round) {
                const Hiding hidden = judged[i] ? Hiding::None : hiding(drawings, seen_[over], seen_[i]);
                if (hidden == Hiding::None) continue;
                judged[i] = true;
                if (!isOfOneScreen(seen_[over], seen_[i])) {
                    if (hidden == Hiding::Part)
                        faults_(
                            "{} is cut by {}, which another screen draws over a part of it; keep it whole or clear "
                            "of that",
                            nameOf(*seen_[i].widget), nameOf(*seen_[over].widget));
                } else if (hidden == Hiding::Part || !isLid(over, i)) {
                    faults_(
                        "{} is hidden under {}, which its screen draws over it; draw it above that, or move it clear",
                        nameOf(*seen_[i].widget), nameOf(*seen_[over].widget));
                }
            }
            pairs = later;
        }
    }

    // Of a panel and words under it, the topmost panels first.
    using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

    // The pairs that one set of drawings judges, and those left for later: no panel of a round holds words of that
    // round, nor lies within them.
    std::pair<Pairs, Pairs> roundOf(const Pairs& pairs) const {
        Pairs round, later;
        std::vector<const Widget*> panels, words;
        const auto apart = [](const Widget* one, const Widget* other) {
            return !one->isWithin(other) && !other->isWithin(one);
        };
        for (const auto& pair : pairs) {
            const Widget* panel = seen_[pair.first].widget;
            const Widget* own = seen_[pair.second].widget;
            const bool clashes = std::ranges::any_of(words, [&](const Widget* each) { return !apart(each, panel); }) ||
                                 std::ranges::any_of(panels, [&](const Widget* each) { return !apart(each, own); });
            if (clashes) {
                later.push_back(pair);
                continue;
            }
            round.push_back(pair);
            panels.push_back(panel);
            words.push_back(own);
        }
        return {round, later};
    }

    // Drawings of the scene with and without the panels and the words under them. The words lie apart, so that one
    // drawing serves them all.
    WordsDrawings drawingsOf(const Pairs& round, const art::Pixels& shown) const {
        std::vector<const Widget*> panels, words;
        for (const auto& [over, i] : round) {
            panels.push_back(seen_[over].widget);
            words.push_back(seen_[i].widget);
        }
        std::vector<const Widget*> both = words;
        both.insert(both.end(), panels.begin(), panels.end());
        return {frameWithout(panels), frameWithout(both), shown, frameWithout(words)};
    }

    // A lid over the whole of the words and of their ground hides them whole, or lets them show through: no drawing
    // is needed to judge it.
    bool isLidOver(std::size_t lid, std::size_t words) const {
        return seen_[lid].shown.inset(-tolerance).contains(seen_[words].shown) && isLid(lid, words);
    }

    // It covers the whole of the panel or picture that the words stand on. A stacked lid is laid over them on
    // purpose only over the whole of what holds it and their ground, as a sold item's shade over its cell: a prompt
    // laid over the screen is no lid of what it covers.
    bool isLid(std::size_t lid, std::size_t words) const {
        const Vec2 middle = seen_[words].shown.center();
        for (std::size_t i = words; i-- > 0;) {
            const Seen& ground = seen_[i];
            const bool isPicture = as<ImageView>(ground.widget) && isDrawn(*ground.widget);
            if (ground.stack || !(ground.backing || isPicture) || !ground.shown.contains(middle) ||
                bandOf(*ground.widget) != bandOf(*seen_[words].widget))
                continue;
            const Rect lidBox = seen_[lid].shown.inset(-tolerance);
            const Node* holder = seen_[lid].stack ? seen_[lid].stack->getParent() : nullptr;
            if (holder && (!ground.widget->isWithin(holder) || !lidBox.contains(holder->worldBox()))) return false;
            return lidBox.contains(ground.shown);
        }
        return false;
    }

    // Words, a worded button, or a picture at rest whose art writes words.
    static bool hasOwnWords(const Seen& seen) {
        if (seen.stack) return false;
        if (isJudged(seen) && (seen.text || (as<Button>(seen.widget) && hasWords(*seen.widget)))) return true;
        return !seen.text && !seen.shown.isEmpty() && seen.widget->getNumberOfRunningActions() == 0 &&
               wordedFaceOf(seen);
    }

    // A panel stacked over its screen, as a prompt, but for a tip and a speech bubble, which have rules of their own.
    static bool isLaidOver(const Seen& over) {
        if (!over.stack || !over.backing || isWithinTip(*over.widget)) return false;
        for (const Node* each = over.widget; each; each = each->getParent()) {
            if (openerOfHungTip(*each) || each->getChildByName("tail")) return false;
            if (each == over.stack) break;
        }
        return true;
    }

    // A panel or picture of the words' screen, drawn after them and over a noticed share of them: of what is stacked,
    // a panel laid over the screen hides whatever it lies on, a map scrolled under it too; the stacked marks, tags and
    // figures have rules of their own.
    static bool mayHide(const Seen& over, const Seen& words) {
        const bool isPicture = as<ImageView>(over.widget) && isDrawn(*over.widget);
        const bool stackedPanel = isLaidOver(over);
        if ((over.stack && !stackedPanel) || as<Cover>(over.widget) || !(over.backing || isPicture) ||
            !isOpaque(*over.widget) || words.widget->isWithin(over.widget) || over.widget->isWithin(words.widget) ||
            bandOf(*over.widget) != bandOf(*words.widget) || (!stackedPanel && scrollsUnder(words, over)))
            return false;
        const Rect common = over.shown.intersection(words.shown);
        return common.width > tolerance && common.height > tolerance;
    }

    static bool isOfOneScreen(const Seen& one, const Seen& other) {
        return bandOf(*one.widget) == bandOf(*other.widget);
    }

    // Words of a speech bubble, whose layout marks its tail with a node named "tail" beside them.
    static bool isBubbleWords(const Seen& words) {
        constexpr int nearestHolders = 3;
        const Node* holder = words.widget->getParent();
        for (int up = 0; holder && up < nearestHolders; ++up, holder = holder->getParent())
            if (holder->getChildByName("tail")) return true;
        return false;
    }

    // A framed panel or picture of a later screen, over a noticed share of a speech bubble's words, as a tutorial's
    // banner over a map's bubble: the notices, the tutorial's tips, the panels slid out from a side and the bands
    // across the window have rules of their own.
    static bool mayCut(const Seen& over, const Seen& words) {
        const bool isPicture = as<ImageView>(over.widget) && isDrawn(*over.widget);
        if (!isBubbleWords(words) || isOfOneScreen(over, words) || over.stack || as<Cover>(over.widget) ||
            !(over.backing || isPicture) || !isOpaque(*over.widget) || !over.drawn || over.widget->isReadPicture() ||
            isNotice(over) || isWithinTip(*over.widget) || slidesFromSide(over) || isBand(over) ||
            hidesAllUnderIt(over))
            return false;
        const Rect common = over.shown.intersection(words.shown);
        return common.width > tolerance && common.height > tolerance &&
               areaOf(common) > noticedShare * areaOf(words.shown);
    }

    // A panel of a later screen slid out from the window's side, as the chat over the city, over a part of the words
    // of a screen beside it: it may hide them whole, as an entry of the city's menu under it, but its edge may not
    // cut them. A walker's bubble floats with him, who walks on under it.
    static bool mayCutAtSide(const Seen& over, const Seen& words) {
        if (isOfOneScreen(over, words) || !slidesFromSide(over) || !isOpaque(*over.widget) || isBubbleWords(words))
            return false;
        const Rect common = over.shown.intersection(words.shown);
        return common.width > tolerance && common.height > tolerance &&
               !over.shown.inset(-tolerance).contains(words.shown);
    }

    enum class Hiding { None, Part, Whole };

    // The letters of words, without their blanks.
    static int letterCountOf(const Seen& words) {
        if (!words.text) return 0;
        const std::string& text = words.text->getString();
        return getUTFStringCount(text) - static_cast<int>(std::ranges::count(text, ' '));
    }

    // Of the words' pixels that `over` lies on, most leave no mark on the drawing, and they are a fifth of all of the
    // words' pixels or more, or a quarter of a letter's, as a tag laid over the end of a long name cuts its last
    // letter.
    static Hiding hiding(const WordsDrawings& drawings, const Seen& over, const Seen& words) {
        constexpr double hiddenShare = 0.2, letterShare = 0.25, wholeShare = 0.95;
        constexpr int fewestPixels = 8;
        const WordPixels letters(words);
        const auto [visible, hidden] = shownAndHidden(drawings, words.shown.intersection(over.shown), letters);
        const auto [shownAll, hiddenAll] = shownAndHidden(drawings, words.shown, letters);
        const int all = shownAll + hiddenAll, letterCount = letterCountOf(words);
        const bool cutsALetter = letterCount > 0 && hidden >= letterShare * all / letterCount;
        if (hidden < fewestPixels || (hidden < hiddenShare * all && !cutsALetter) || hidden <= visible)
            return Hiding::None;
        return hidden >= wholeShare * all ? Hiding::Whole : Hiding::Part;
    }

private:
    const std::vector<Seen>& seen_;  // in drawing order
    Faults& faults_;
    std::size_t firstAbove_;
    const Pulsing* pulsing_ = nullptr;  // drawn at the pulses' low
};

// A picture whose art writes words on its own ground: three in four of its letters' pixels stand out from it, or an
// outline as wide as a bold stroke sets them off.
void checkPicturedWords(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        for (const std::string& path : judgedWordPictures(seen)) {
            const OwnGroundWords& words = ownGroundWordsOf(path, *seen.widget);
            if (words.share && *words.share < leastStandingShare)
                faults(
                    "the words that the art of {} writes (\"{}\") are hard to read on its ground ({:.0f} % of their "
                    "letters stand out); darken or lighten that ground, or recolour the words",
                    nameOf(*seen.widget), path, 100 * *words.share);
        }
    }
}

// Words are read at every moment of a pulse: at its height, as the audit shows it, and at its low.
void checkContrast(Scene& scene, Faults& faults) {
    Drawn drawn(scene.survey.seen, faults);
    drawn.checkContrast();
    drawn.checkWordsOnScene();
    const Pulsing pulsing(scene.node);
    if (pulsing.nodes.empty()) return;
    const PulsesAtLow low(pulsing);
    Drawn atLow(scene.survey.seen, faults);
    atLow.atPulsesLow(pulsing);
    atLow.checkContrast();
    atLow.checkWordsOnScene();
}

constexpr double leastSignContrast = 2;  // of a list's sign and the ground under its ink
constexpr int inkStep = 24;              // of a channel, that tells the sign's ink from the ground without it
constexpr std::size_t fewestSignPixels = 20;
constexpr double lightMark = 0.25;  // of a sign's ink, its lightest, that reads as the mark on its plate

// What a sign draws within `bounds` against what lies under its ink without it, at the middle lightness of that
// ground: its ink at its middle, as a dark plate on pale ground, or its lightest part, as the gold arrow that the plate
// carries on a dark ground where the plate fades into it. A dark outline round a pale arrow is a hairline, which does
// not carry it on pale ground.
std::optional<double> inkContrast(const art::Pixels& with, const art::Pixels& without, const PixelBounds& bounds) {
    std::vector<double> ink, ground;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            const std::size_t at = 4 * (static_cast<std::size_t>(y) * with.width + x);
            const std::uint8_t *drawn = &with.rgba[at], *under = &without.rgba[at];
            const bool inked = std::abs(drawn[0] - under[0]) >= inkStep || std::abs(drawn[1] - under[1]) >= inkStep ||
                               std::abs(drawn[2] - under[2]) >= inkStep;
            if (!inked) continue;
            ink.push_back(luminance({drawn[0], drawn[1], drawn[2]}));
            ground.push_back(luminance({under[0], under[1], under[2]}));
        }
    }
    if (ink.size() < fewestSignPixels) return std::nullopt;
    const double under = middleOf(ground);
    return std::max(contrast(middleOf(ink), under), contrast(shareOf(ink, 1 - lightMark), under));
}

// How a sign within `shown` stands apart from its ground: as a whole, or, where it stands across two grounds, as on
// a list's edge, half by half, each on the ground under it. `show` draws the sign whole, or takes it away.
std::optional<double> signContrast(const Rect& shown, const std::function<void(bool)>& show) {
    show(true);
    const art::Pixels with = captureFrame();
    show(false);
    const art::Pixels without = captureFrame();
    const PixelBounds whole = pixelsOf(with, shown);
    const int across = (whole.left + whole.right) / 2, down = (whole.top + whole.bottom) / 2;
    const auto halves = [&](const PixelBounds& one, const PixelBounds& other) -> std::optional<double> {
        const auto first = inkContrast(with, without, one), second = inkContrast(with, without, other);
        if (!first || !second) return std::nullopt;
        return std::min(*first, *second);
    };
    const std::optional<double> seen[] = {
        inkContrast(with, without, whole),
        halves({whole.left, across, whole.top, whole.bottom}, {across, whole.right, whole.top, whole.bottom}),
        halves({whole.left, whole.right, whole.top, down}, {whole.left, whole.right, down, whole.bottom})};
    std::optional<double> best;
    for (const std::optional<double>& each : seen) {
        if (each && (!best || *each > *best)) best = each;
    }
    return best;
}

// A sign of its screen, shown whole whatever its fade.
std::optional<double> screenSignContrast(const Seen& sign) {
    auto* node = const_cast<Widget*>(sign.widget);
    const int opacity = node->getOpacity();
    const std::optional<double> seen =
        signContrast(sign.shown, [node](bool whole) { node->setOpacity(whole ? 255 : 0); });
    node->setOpacity(opacity);
    return seen;
}

// A list's own arrow at an end, at its pulse's height.
std::optional<double> listSignContrast(const ScrollView& list, const Rect& place) {
    auto* view = const_cast<ScrollView*>(&list);
    const double clock = view->signPulseClock();
    const std::optional<double> seen = signContrast(place, [view](bool whole) {
        view->setShowsMoreSigns(whole);
        view->setSignPulseClock(0);
    });
    view->setShowsMoreSigns(true);
    view->setSignPulseClock(clock);
    return seen;
}

void signFault(Faults& faults, const std::string& sign, std::optional<double> seen) {
    if (!seen || *seen >= leastSignContrast) return;
    faults(
        "{} tells that its list goes on, at a contrast of {:.1f} to the ground under it, and reads as part of the "
        "picture; set it on a ground of its own",
        sign, *seen);
}

// A sign that a list goes on reads as a control where it stands apart from the picture that it bobs over, as a bare
// pale arrow on a pale sea does not: the list's own arrow at its pulse's height, and its screen's shown whole.
void checkSignGround(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        const auto* list = dynamic_cast<const ScrollView*>(seen.widget);
        if (!list) continue;
        for (const bool far : {false, true}) {
            if (const std::optional<Rect> place = list->moreSignBox(far))
                signFault(faults, "the arrow of " + nameOf(*list),
                          listSignContrast(*list, list->toWorld().apply(*place)));
        }
    }
    for (const Seen* sign : screenSignsOfLists(scene.survey))
        signFault(faults, nameOf(*sign->widget), screenSignContrast(*sign));
}

void checkHiddenWords(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.cover || survey.covered) return Drawn(survey.seen, faults).checkHiddenWords();
    // The player still reads the screens under a cover that dims nothing, as under the tutorial's frame: what is laid
    // above that cover may cut their words.
    std::vector<Seen> all = surveyWithout(scene.node, *bandOf(*survey.cover)).seen;
    const std::size_t firstAbove = all.size();
    all.insert(all.end(), survey.seen.begin(), survey.seen.end());
    Drawn(all, faults, firstAbove).checkHiddenWords();
}

constexpr Rule RULES[] = {
    {"hidden-words", Family::Contrast, true, checkHiddenWords},
    {"contrast", Family::Contrast, true, checkContrast},
    {"pictured-words", Family::Contrast, false, checkPicturedWords},
    {"sign-on-like-ground", Family::Contrast, true, checkSignGround},
};

}  // namespace

std::span<const Rule> contrastRules() { return RULES; }

}  // namespace audit

void auditAsFixedColour(const Node& words) {
    const auto* text = dynamic_cast<const Text*>(&words);
    if (!text) return;
    auto& fixed = state<audit::FixedColours>().words;
    std::erase_if(fixed, [&](const auto& each) { return !each.first || each.first == text; });
    fixed.emplace_back(text, text->getTextColor());
}

void auditAsFixedRim(const Node& words) {
    auto& nodes = state<audit::FixedRims>().nodes;
    std::erase_if(nodes, [&](const Weak<const Node>& each) { return !each || each == &words; });
    nodes.emplace_back(&words);
}

#include "engine/audit/ink.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/state.h"
#include "base/strings.h"
#include "engine/art/art.h"
#include "engine/audit/survey.h"
#include "engine/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"

namespace audit {

namespace {

// Where a picture shows, on a coarse grid over its natural size: what a badge that marks it must touch.
struct InkMask {
    int width = 0, height = 0;
    std::vector<bool> inked;  // rows from the top

    // Whether any cell in a part of the picture, in fractions of its width and height from its top left, shows.
    bool inks(double left, double top, double right, double bottom) const {
        const auto cell = [](double share, int cells) { return std::clamp(static_cast<int>(share * cells), 0, cells); };
        const int fromX = cell(left, width), toX = std::max(cell(right, width), fromX + 1);
        const int fromY = cell(top, height), toY = std::max(cell(bottom, height), fromY + 1);
        for (int y = fromY; y < std::min(toY, height); ++y) {
            for (int x = fromX; x < std::min(toX, width); ++x) {
                if (inked[static_cast<std::size_t>(y * width + x)]) return true;
            }
        }
        return false;
    }
};

// What is read from a picture, kept by its path: each picture is drawn once, at `pixelsPerPoint`.
template <class T>
struct ReadByPath {
    TextMap<T> byPath;
};

template <class T, class Read>
const T& readOnce(const std::string& path, float pixelsPerPoint, Read read) {
    auto& kept = state<ReadByPath<T>>().byPath;
    if (const auto found = kept.find(path); found != kept.end()) return found->second;
    return kept.emplace(path, read(art::render(path, pixelsPerPoint))).first->second;
}

const InkMask& inkOf(const std::string& path) {
    constexpr std::uint8_t shows = 128;  // of a texel's opacity
    return readOnce<InkMask>(path, 0.5, [](const art::Pixels& pixels) {
        InkMask mask{pixels.width, pixels.height, std::vector<bool>(pixels.rgba.size() / 4)};
        for (std::size_t i = 0; i < mask.inked.size(); ++i) mask.inked[i] = pixels.rgba[4 * i + 3] >= shows;
        return mask;
    });
}

// The box of a picture's solid texels, as shares of its natural width and height from its top left.
struct SolidArea {
    std::optional<Rect> area;
};

const SolidArea& solidAreaOf(const std::string& path) {
    constexpr std::uint8_t solid = 224;  // of a texel's opacity
    return readOnce<SolidArea>(path, 0.25, [](const art::Pixels& pixels) {
        int left = pixels.width, right = -1, top = pixels.height, bottom = -1;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                if (pixels.rgba[4 * (static_cast<std::size_t>(y) * pixels.width + x) + 3] < solid) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return SolidArea{};
        const double width = pixels.width, height = pixels.height;
        return SolidArea{Rect{left / width, top / height, (right + 1 - left) / width, (bottom + 1 - top) / height}};
    });
}

// Where a point `offset` into a face of `length` falls on its picture, as a share of the picture's natural length: on
// an edge of the nine slices as far in as on the picture at its scale, in the middle as far in proportion.
double shareOnPicture(double offset, double length, double nearEdge, double farEdge, double natural, double scale) {
    offset = std::clamp(offset, 0.0, length);
    const double nearDrawn = nearEdge * scale, farDrawn = farEdge * scale;
    if (nearEdge + farEdge <= 0 || nearDrawn + farDrawn >= length || natural <= nearEdge + farEdge)
        return offset / length;
    if (offset <= nearDrawn) return offset / scale / natural;
    if (offset >= length - farDrawn) return 1 - (length - offset) / scale / natural;
    const double middle = (offset - nearDrawn) / (length - nearDrawn - farDrawn);
    return (nearEdge + middle * (natural - nearEdge - farEdge)) / natural;
}

// Whether two texels look alike: both nearly clear, or close in every channel.
bool looksAlike(const std::uint8_t* one, const std::uint8_t* other) {
    constexpr int near = 80;  // of the sum of the differences of four channels
    if (one[3] < 32 && other[3] < 32) return true;
    int difference = 0;
    for (int channel = 0; channel < 4; ++channel) difference += std::abs(one[channel] - other[channel]);
    return difference <= near;
}

// Texels in from the outside to the first that looks like the middle, past at least one that does not, along a line
// of `length` texels, each `step` bytes from the last.
int borderAlong(const std::uint8_t* outside, std::ptrdiff_t step, int length, const std::uint8_t* middle) {
    constexpr std::uint8_t shows = 128;
    int at = 0;
    while (at < length && outside[at * step + 3] < shows) ++at;
    const int inkFrom = at;
    while (at < length && !looksAlike(outside + at * step, middle)) ++at;
    return at > inkFrom ? at : 0;
}

// A frame's border in natural points on each side of its picture, read along three rows and three columns across its
// middle: the inside begins at the first texel, past the ink of the border, whose colour is that of the middle.
Insets borderIn(const art::Pixels& pixels, const Insets& edges, float pixelsPerPoint) {
    const int width = pixels.width, height = pixels.height;
    const auto texel = [&](int x, int y) {
        return pixels.rgba.data() + 4 * (static_cast<std::ptrdiff_t>(y) * width + x);
    };
    const std::uint8_t* middle = texel(width / 2, height / 2);
    const auto limit = [pixelsPerPoint](double edge) { return static_cast<int>(edge * pixelsPerPoint); };
    Insets border;
    for (const double share : {0.4, 0.5, 0.6}) {
        const int row = static_cast<int>(share * height), column = static_cast<int>(share * width);
        const std::ptrdiff_t across = 4, down = 4 * static_cast<std::ptrdiff_t>(width);
        const auto deepest = [&](double& side, const std::uint8_t* outside, std::ptrdiff_t step, double edge) {
            side = std::max(side, borderAlong(outside, step, limit(edge), middle) / double(pixelsPerPoint));
        };
        deepest(border.left, texel(0, row), across, edges.left);
        deepest(border.right, texel(width - 1, row), -across, edges.right);
        deepest(border.top, texel(column, 0), down, edges.top);
        deepest(border.bottom, texel(column, height - 1), -down, edges.bottom);
    }
    return border;
}

// A picture's clear margin in natural points on each side, read along three rows and three columns across its middle:
// the least of them, so that a tail or a wing that reaches the edge on one of them leaves the edge where it is.
struct ClearMargin {
    Insets natural;
};

// Texels in from the outside to the first that shows, along a line of at most `length` texels, each `step` bytes from
// the last.
int clearAlong(const std::uint8_t* outside, std::ptrdiff_t step, int length) {
    constexpr std::uint8_t shows = 128;  // of a texel's opacity
    int at = 0;
    while (at < length && outside[at * step + 3] < shows) ++at;
    return at;
}

ClearMargin clearIn(const art::Pixels& pixels, const Insets& edges, float pixelsPerPoint) {
    const int width = pixels.width, height = pixels.height;
    const auto texel = [&](int x, int y) {
        return pixels.rgba.data() + 4 * (static_cast<std::ptrdiff_t>(y) * width + x);
    };
    const auto limit = [pixelsPerPoint](double edge) { return static_cast<int>(edge * pixelsPerPoint); };
    const std::ptrdiff_t across = 4, down = 4 * static_cast<std::ptrdiff_t>(width);
    Insets margin = edges;
    for (const double share : {0.4, 0.5, 0.6}) {
        const int row = static_cast<int>(share * height), column = static_cast<int>(share * width);
        const auto least = [&](double& side, const std::uint8_t* outside, std::ptrdiff_t step, double edge) {
            side = std::min(side, clearAlong(outside, step, limit(edge)) / double(pixelsPerPoint));
        };
        least(margin.left, texel(0, row), across, edges.left);
        least(margin.right, texel(width - 1, row), -across, edges.right);
        least(margin.top, texel(column, 0), down, edges.top);
        least(margin.bottom, texel(column, height - 1), -down, edges.bottom);
    }
    return {margin};
}

const Insets& clearMarginOf(const std::string& path, const Insets& edges) {
    constexpr float pixelsPerPoint = 1;
    return readOnce<ClearMargin>(path, pixelsPerPoint,
                                 [&edges](const art::Pixels& pixels) { return clearIn(pixels, edges, pixelsPerPoint); })
        .natural;
}

const Insets& borderOf(const std::string& path, const Insets& edges) {
    constexpr float pixelsPerPoint = 1;
    return readOnce<Insets>(path, pixelsPerPoint,
                            [&edges](const art::Pixels& pixels) { return borderIn(pixels, edges, pixelsPerPoint); });
}

// Where a frame's sides are drawn, at a pixel a point of its picture: on each row, within the edges of its nine slices
// on the left and the right, the texels that show and differ from the first texel of the row's stretched middle
// beside them, as its line and an ornament at a corner do.
struct SideMask {
    int width = 0, height = 0;
    std::vector<bool> drawn;  // rows from the top
};

SideMask sidesIn(const art::Pixels& pixels, const Insets& edges, float pixelsPerPoint) {
    constexpr std::uint8_t shows = 128;  // of a texel's opacity
    SideMask mask{pixels.width, pixels.height, std::vector<bool>(pixels.rgba.size() / 4)};
    const int left = std::min(static_cast<int>(edges.left * pixelsPerPoint), mask.width / 2);
    const int right = std::max(mask.width - static_cast<int>(edges.right * pixelsPerPoint), mask.width / 2);
    const auto texel = [&](int x, int y) { return pixels.rgba.data() + 4 * (std::ptrdiff_t{y} * mask.width + x); };
    for (int y = 0; y < mask.height; ++y) {
        const std::uint8_t* leftInside = texel(std::min(left, mask.width - 1), y);
        const std::uint8_t* rightInside = texel(std::max(right - 1, 0), y);
        for (int x = 0; x < mask.width; ++x) {
            const std::uint8_t* each = texel(x, y);
            const std::uint8_t* inside = x < left ? leftInside : rightInside;
            mask.drawn[static_cast<std::size_t>(y * mask.width + x)] =
                (x < left || x >= right) && each[3] >= shows && !looksAlike(each, inside);
        }
    }
    return mask;
}

const SideMask& sidesOf(const std::string& path, const Insets& edges) {
    constexpr float pixelsPerPoint = 1;
    return readOnce<SideMask>(path, pixelsPerPoint,
                              [&edges](const art::Pixels& pixels) { return sidesIn(pixels, edges, pixelsPerPoint); });
}

// World points of a border `natural` points deep on an edge of the face, drawn as its nine slices draw that edge: a
// face too short for its two edges draws them both shrunk to fill it.
double drawnDepth(double natural, double length, double nearEdge, double farEdge, double scale) {
    if (nearEdge * scale + farEdge * scale >= length) return natural * length / (nearEdge + farEdge);
    return natural * scale;
}

// As `drawnDepth`, for each side.
Insets drawnInsets(const Insets& natural, const Face& face) {
    const Insets& edges = face.edges;
    const Rect& box = face.box;
    return {drawnDepth(natural.left, box.width, edges.left, edges.right, face.scale),
            drawnDepth(natural.top, box.height, edges.top, edges.bottom, face.scale),
            drawnDepth(natural.right, box.width, edges.right, edges.left, face.scale),
            drawnDepth(natural.bottom, box.height, edges.bottom, edges.top, face.scale)};
}

}  // namespace

std::pair<double, double> onPicture(const Face& face, double x, double y) {
    const Rect& box = face.box;
    return {
        shareOnPicture(x - box.x, box.width, face.edges.left, face.edges.right, face.natural.width, face.scale),
        shareOnPicture(box.top() - y, box.height, face.edges.top, face.edges.bottom, face.natural.height, face.scale)};
}

Insets drawnFrame(const Face& face) {
    if (face.edges == Insets{} || face.natural.isEmpty()) return {};
    return drawnInsets(borderOf(face.path, face.edges), face);
}

Insets clearRim(const Face& face) {
    if (face.edges == Insets{} || face.natural.isEmpty()) return {};
    return drawnInsets(clearMarginOf(face.path, face.edges), face);
}

std::optional<Rect> solidPart(const Face& face) {
    const std::optional<Rect>& area = solidAreaOf(face.path).area;
    if (!area) return std::nullopt;
    const Rect& box = face.box;  // its y grows upwards, the picture's rows downwards
    return Rect{box.x + area->x * box.width, box.top() - area->top() * box.height, area->width * box.width,
                area->height * box.height};
}

std::optional<Face> panelFaceOf(const Widget& panel) {
    if (panel.shownPictures().empty()) return std::nullopt;
    const Picture picture(panel.shownPictures().front());
    const Transform world = panel.toWorld();
    return Face{picture.path(), world.apply(panel.contentBox()), picture.insets(), picture.size(),
                world.largestScale()};
}

std::optional<Face> faceOf(const Widget& owner) {
    Picture picture;
    Rect box;
    if (const auto* image = as<ImageView>(&owner)) {
        picture = image->getPicture();
        box = image->inkBox();
    } else if (as<Button>(&owner) && !owner.shownPictures().empty()) {
        picture = Picture(owner.shownPictures().front());
        box = fittedBox(picture, owner.contentBox());
    }
    if (!picture || box.isEmpty() || picture.size().isEmpty()) return std::nullopt;
    const Transform world = owner.toWorld();
    return Face{picture.path(), world.apply(box), picture.insets(), picture.size(), world.largestScale()};
}

bool inksAt(const std::string& path, double across, double down) {
    return across >= 0 && across <= 1 && down >= 0 && down <= 1 && inkOf(path).inks(across, down, across, down);
}

bool inksOn(const Face& face, const Rect& part) {
    const auto [left, top] = onPicture(face, part.x, part.top());
    const auto [right, bottom] = onPicture(face, part.right(), part.y);
    return inkOf(face.path).inks(left, top, right, bottom);
}

double inkedShareUnder(const Face& face, const Rect& part) {
    constexpr int samples = 40;  // a side, over the face's box
    const InkMask& mask = inkOf(face.path);
    int inked = 0, under = 0;
    for (int row = 0; row < samples; ++row) {
        for (int column = 0; column < samples; ++column) {
            const double x = face.box.x + (column + 0.5) * face.box.width / samples;
            const double y = face.box.y + (row + 0.5) * face.box.height / samples;
            const auto [across, down] = onPicture(face, x, y);
            if (!mask.inks(across, down, across, down)) continue;
            ++inked;
            if (part.contains(Vec2{x, y})) ++under;
        }
    }
    return inked ? static_cast<double>(under) / inked : 0;
}

bool liesOnSide(const Face& face, const Rect& part) {
    if (face.edges == Insets{} || face.natural.isEmpty()) return false;
    const SideMask& mask = sidesOf(face.path, face.edges);
    const auto [left, top] = onPicture(face, part.x, part.top());
    const auto [right, bottom] = onPicture(face, part.right(), part.y);
    const auto texel = [](double share, int texels) { return std::clamp(static_cast<int>(share * texels), 0, texels); };
    for (int y = texel(top, mask.height); y < texel(bottom, mask.height); ++y) {
        for (int x = texel(left, mask.width); x < texel(right, mask.width); ++x) {
            if (mask.drawn[static_cast<std::size_t>(y * mask.width + x)]) return true;
        }
    }
    return false;
}

}  // namespace audit

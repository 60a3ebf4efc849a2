#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/state.h"
#include "base/strings.h"
#include "engine/art/art.h"
#include "engine/audit/ink.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"

namespace audit {

namespace {

constexpr float judgedPixelsPerPoint = 0.5;
constexpr std::uint8_t inked = 160;      // of a pixel's opacity: ink, in a drawing drawn faint as well
constexpr std::uint8_t clear = 16;       // of a pixel's opacity: the picture's clear ground
constexpr double leastClearShare = 0.2;  // of its pixels, clear, that make a picture a drawing rather than a panel
constexpr double longestTouch = 0.25;    // of an edge, along which a drawing drawn whole may touch its box
constexpr int fewestTouchingPixels = 6;

enum Edge { Top, Bottom, Left, Right };
constexpr std::array<const char*, 4> EDGE_NAMES{"upper", "lower", "left", "right"};

// The longest unbroken run of ink along an edge of a picture, in shares of that edge from its left or upper end.
struct Run {
    double from = 0, to = 0;

    double length() const { return to - from; }
};

// Of a drawing's pixels, the longest run of ink along each edge of its box.
struct EdgeInk {
    bool drawing = false;  // clear ground about it, as a cloud or a figure has, and not a panel that fills its box
    std::array<Run, 4> runs{};

    // A frame, or a panel with rounded corners, touches all four edges: it is meant to fill its box.
    bool fillsItsBox() const {
        return std::ranges::all_of(runs, [](const Run& run) { return run.length() > longestTouch; });
    }
};

Run longestRunAlong(const art::Pixels& pixels, Edge edge) {
    const bool across = edge == Top || edge == Bottom;
    const int length = across ? pixels.width : pixels.height;
    int start = 0, bestStart = 0, best = 0;
    for (int i = 0; i < length; ++i) {
        const int x = across ? i : (edge == Left ? 0 : pixels.width - 1);
        const int y = across ? (edge == Top ? 0 : pixels.height - 1) : i;
        if (pixels.rgba[4 * (static_cast<std::size_t>(y) * pixels.width + x) + 3] < inked) {
            start = i + 1;
        } else if (i + 1 - start > best) {
            best = i + 1 - start;
            bestStart = start;
        }
    }
    if (best < fewestTouchingPixels) return {};
    return {static_cast<double>(bestStart) / length, static_cast<double>(bestStart + best) / length};
}

EdgeInk edgeInkOf(const art::Pixels& pixels) {
    EdgeInk ink;
    if (pixels.width < 2 * fewestTouchingPixels || pixels.height < 2 * fewestTouchingPixels) return ink;
    const std::size_t count = pixels.rgba.size() / 4;
    std::size_t clearPixels = 0;
    for (std::size_t i = 0; i < count; ++i) clearPixels += pixels.rgba[4 * i + 3] < clear;
    ink.drawing = static_cast<double>(clearPixels) / count >= leastClearShare;
    if (!ink.drawing) return ink;
    for (const Edge edge : {Top, Bottom, Left, Right}) ink.runs[edge] = longestRunAlong(pixels, edge);
    return ink;
}

struct EdgeInks {
    TextMap<EdgeInk> byPath;
};

const EdgeInk& edgeInkOf(const std::string& path) {
    auto& known = state<EdgeInks>().byPath;
    if (const auto found = known.find(path); found != known.end()) return found->second;
    return known.emplace(path, edgeInkOf(art::render(path, judgedPixelsPerPoint))).first->second;
}

// Points along a run of an edge of a box, in world coordinates, whose y grows upwards.
std::array<Vec2, 5> pointsAlong(const Rect& box, Edge edge, const Run& run) {
    std::array<Vec2, 5> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double share = run.from + run.length() * (static_cast<double>(i) + 0.5) / points.size();
        if (edge == Top || edge == Bottom)
            points[i] = {box.x + share * box.width, edge == Top ? box.top() : box.y};
        else
            points[i] = {edge == Left ? box.x : box.right(), box.top() - share * box.height};
    }
    return points;
}

// Whether an edge of a picture's box lies at or beyond the window's edge, or beyond what clips the picture.
bool isEdgeClipped(const Rect& box, const Rect& clip, Edge edge) {
    const Rect window = director::visibleRect();
    switch (edge) {
        case Top: return box.top() > clip.top() + tolerance || box.top() >= window.top() - tolerance;
        case Bottom: return box.y < clip.y - tolerance || box.y <= window.y + tolerance;
        case Left: return box.x < clip.x - tolerance || box.x <= window.x + tolerance;
        case Right: return box.right() > clip.right() + tolerance || box.right() >= window.right() - tolerance;
    }
    return false;
}

// What a shown image, button or sprite draws as its face; a sprite's fills its box.
std::optional<Face> drawnFace(const Shown& shown) {
    if (shown.widget) return faceOf(*shown.widget);
    const auto* sprite = dynamic_cast<const Sprite*>(shown.node);
    if (!sprite || !sprite->getPicture() || shown.box.isEmpty()) return std::nullopt;
    const Picture& picture = sprite->getPicture();
    return Face{picture.path(), shown.box, picture.insets(), picture.size(), sprite->toWorld().largestScale()};
}

// Whether a picture drawn over a point inks it: an image or a sprite by its pixels, a panel's frame over all its box.
bool isInkedBy(const Shown& over, Vec2 point) {
    if (const std::optional<Face> face = drawnFace(over))
        return face->box.inset(-1).contains(point) && inksOn(*face, Rect{point.x - 1, point.y - 1, 2, 2});
    if (!over.widget) return false;
    return over.shown.inset(-1).contains(point) && isDrawn(*over.widget) && !over.widget->shownPictures().empty();
}

// The pictures judged: an image's, a button's and a sprite's face, drawn whole rather than nine-sliced, which keep
// their edges at any size.
std::optional<Face> judgedFace(const Shown& shown) {
    if (shown.widget && !as<ImageView>(shown.widget) && !as<Button>(shown.widget)) return std::nullopt;
    std::optional<Face> face = drawnFace(shown);
    if (!face || face->edges.left + face->edges.top + face->edges.right + face->edges.bottom > 0) return std::nullopt;
    return face;
}

// Whether a picture is set in a frame or plate of about its own size, drawn under or over it, as a portrait is set on
// the grade frame of a hero's icon: its straight side is the frame's to end.
bool isFramedBy(const Shown& frame, const Rect& box) {
    constexpr double largestFrameShare = 2.5;  // of the picture's area
    return frame.box.inset(-tolerance).contains(box) &&
           frame.box.width * frame.box.height <= largestFrameShare * box.width * box.height;
}

// Whether a picture stands flush on the same edge of a plate under it that holds it, as a portrait rises from the
// lower edge of its banner: its straight side is the plate's edge, within the plate's border.
bool standsFlushOn(const Shown& plate, const Rect& box, Edge edge) {
    constexpr double border = 8;  // points of a plate's rim
    const Rect& under = plate.box;
    if (!plate.widget || !under.inset(-tolerance).contains(box)) return false;
    switch (edge) {
        case Top: return under.top() - box.top() <= border;
        case Bottom: return box.y - under.y <= border;
        case Left: return box.x - under.x <= border;
        case Right: return under.right() - box.right() <= border;
    }
    return false;
}

// A straight side that nobody sees as one: beyond the window's edge or what clips the picture, on the edge of the plate
// that it stands on, under the ink of a picture drawn over it, or on the frame that the picture is set in.
bool isHidden(std::span<const Shown> all, std::size_t index, const Rect& box, Edge edge, const Run& run) {
    const Shown& shown = all[index];
    if (isEdgeClipped(box, shown.shown, edge)) return true;
    const auto under = all.first(index);
    if (std::ranges::any_of(under, [&](const Shown& plate) {
            return standsFlushOn(plate, box, edge) && isInkedBy(plate, pointsAlong(box, edge, run)[2]);
        }))
        return true;
    const Rect seen = shown.shown.intersection(director::visibleRect()).inset(-tolerance);
    return std::ranges::all_of(pointsAlong(box, edge, run), [&](Vec2 point) {
        if (!seen.contains(point)) return true;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i != index && (i > index || isFramedBy(all[i], box)) && isInkedBy(all[i], point)) return true;
        }
        return false;
    });
}

// A drawing that floats free, as a cloud, a figure or a round button, is drawn whole within its box: ink that runs
// along a stretch of an edge shows the drawing cut off by the box, as a block with a straight side. A nine-sliced frame
// fills its box. A sprite drawn over an edge hides it.
void checkCutArt(Scene& scene, Faults& faults) {
    const std::vector<Shown>& all = scene.onTop();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::optional<Face> face = judgedFace(all[i]);
        if (!face) continue;
        const EdgeInk& ink = edgeInkOf(face->path);
        if (!ink.drawing || ink.fillsItsBox()) continue;
        for (const Edge edge : {Top, Bottom, Left, Right}) {
            const Run& run = ink.runs[edge];
            if (run.length() <= longestTouch || isHidden(all, i, face->box, edge, run)) continue;
            faults(
                "the drawing {} (\"{}\") is cut off by its box at its {} edge, along {:.0f} % of it; draw it "
                "whole inside its box",
                nameOf(*all[i].node), face->path, EDGE_NAMES[edge], 100 * run.length());
            break;
        }
    }
}

constexpr Rule RULES[] = {
    {"cut-art", Family::Geometry, false, checkCutArt},
};

}  // namespace

std::span<const Rule> cutArtRules() { return RULES; }

}  // namespace audit

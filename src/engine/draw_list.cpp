#include "engine/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/error.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/texture_cache.h"
#include "engine/widgets/panel.h"

namespace {

constexpr double largestTexture = 4096;  // pixels a side
constexpr double largestType = 300;      // pixels

// A stretch of one axis: where it lies in the box and in the picture, both as shares.
struct Span {
    double from, to;
    double pictureFrom, pictureTo;
};

// The two borders, which shrink only when the box is smaller than both together, and the middle.
std::array<Span, 3> slice(double boxLength, double pictureLength, double low, double high) {
    const double share = 1 / std::max(boxLength, low + high);
    const double a = low * share, b = 1 - high * share;
    const double u = low / pictureLength, v = 1 - high / pictureLength;
    return {{{0, a, 0, u}, {a, b, u, v}, {b, 1, v, 1}}};
}

// Mirrors a span if asked, and cuts it to the shown share. False when nothing is left.
bool fit(Span& span, bool flipped, double shownFrom, double shownTo) {
    if (flipped) span = {1 - span.to, 1 - span.from, span.pictureTo, span.pictureFrom};
    const double from = std::max(span.from, shownFrom), to = std::min(span.to, shownTo);
    if (to - from < 1e-9) return false;
    const double slope = (span.pictureTo - span.pictureFrom) / (span.to - span.from);
    span = {from, to, span.pictureFrom + (from - span.from) * slope, span.pictureFrom + (to - span.from) * slope};
    return true;
}

// Rounding up to half-octave steps keeps a growing picture from being rasterised on every frame.
double pictureZoom(double zoom) {
    if (zoom > 0.71 && zoom < 1.03) return 1;
    return std::exp2(std::clamp(std::ceil(std::log2(zoom) * 2 - 0.1), -6.0, 6.0) / 2);
}

double textZoom(double zoom) {
    return zoom <= 1.5 ? std::max(0.25, std::round(zoom * 20) / 20) : std::ceil(zoom * 2) / 2;
}

bool isUpright(const Transform& transform) { return transform.b == 0 && transform.c == 0; }

}  // namespace

double picturePixelsPerPoint(double windowPixelsPerPoint, double zoom) {
    return windowPixelsPerPoint * pictureZoom(zoom);
}

DrawList::DrawList(Size pixels, double pixelsPerPoint)
    : pen{.transform = {pixelsPerPoint, 0, 0, -pixelsPerPoint, 0, pixels.height}, .clip = {{}, pixels}},
      pixels_(pixels),
      pixelsPerPoint_(pixelsPerPoint) {}

void DrawList::tree(const Node& node) {
    const Node::Properties& own = node.own_;
    if (own.visible && own.color.a != 0) hiddenTree(node);
}

void DrawList::hiddenTree(const Node& node) {
    const Node::Properties& own = node.own_;
    const Pen outer = pen;
    pen.transform = outer.transform * node.toParent();
    pen.grey |= own.greyTree;
    if (own.clips) clipTo(node.contentBox());
    const Pen ownPen{pen.transform, outer.tint * own.color, pen.grey || own.grey, pen.additive || own.additive,
                     pen.clip};
    pen.tint = (own.cascadesColor ? ownPen : outer).tint.withAlpha(ownPen.tint.a);
    if (!pen.clip.isEmpty()) {
        auto child = node.getParent() ? node.children_.begin() : firstUnhidden(node.children_);
        for (; child != node.children_.end() && (*child)->own_.zOrder < 0; ++child) tree(**child);
        paintGuarded(node, ownPen, false);
        for (; child != node.children_.end(); ++child) tree(**child);
        paintGuarded(node, ownPen, true);
    }
    pen = outer;
}

std::vector<Node*>::const_iterator DrawList::firstUnhidden(const std::vector<Node*>& screens) {
    const auto last =
        std::find_if(screens.rbegin(), screens.rend(), [](const Node* each) { return hidesTheWindow(*each); });
    return last == screens.rend() ? screens.begin() : std::prev(last.base());
}

// A full screen's ground: a cover that fills the window with its picture wherever it stands, shown whole.
bool DrawList::hidesTheWindow(const Node& screen) {
    const auto whole = [](const Node& node) {
        return node.own_.visible && node.own_.color.a == 255 && !node.own_.additive && !node.own_.clips;
    };
    if (!whole(screen) || !screen.toParent().isInvertible()) return false;
    return std::ranges::any_of(screen.children_, [&](const Node* child) {
        const auto* cover = dynamic_cast<const Cover*>(child);
        return cover && whole(*cover) && cover->toParent().isInvertible() && !cover->shownPictures().empty();
    });
}

void DrawList::prepare(const Node& node) {
    DrawList list(director::windowPixels(), director::pixelsPerPoint());
    if (const Node* parent = node.getParent()) list.pen.transform = list.pen.transform * parent->toWorld();
    constexpr double anywhere = 1e6;
    list.pen.clip = {-anywhere, -anywhere, 2 * anywhere, 2 * anywhere};
    list.hiddenTree(node);
    state<TextureCache>().renderWaiting();
}

void DrawList::paintGuarded(const Node& node, const Pen& own, bool overChildren) {
    const Pen outer = std::exchange(pen, own);
    const Node* const outerPainter = std::exchange(painting_, &node);
    guarded([&] { overChildren ? node.paintOverChildren(*this) : node.paint(*this); });
    painting_ = outerPainter;
    pen = outer;
}

void DrawList::clipTo(const Rect& box) { pen.clip = pen.clip.intersection(pen.transform.apply(box)); }

bool DrawList::isClippedAway(const Rect& box) const {
    return pen.tint.a == 0 || box.isEmpty() || !pen.clip.intersects(pen.transform.apply(box));
}

void DrawList::gradient(const Rect& box, Color top, Color bottom) {
    if (isClippedAway(box) || (top.a == 0 && bottom.a == 0)) return;
    quad(nullptr, box, {}, pen.grey ? top.greyed() : top, pen.grey ? bottom.greyed() : bottom);
}

void DrawList::picture(const Picture& picture, const Rect& box, const PictureOptions& options) {
    const Size natural = picture.size();
    if (natural.isEmpty() || isClippedAway(box)) return;
    const Insets insets = options.sliced ? picture.insets() : Insets{};
    const double stretch = insets == Insets{} ? std::max(box.width / natural.width, box.height / natural.height) : 1;
    const double scale =
        picturePixelsPerPoint(pixelsPerPoint_, pen.transform.largestScale() * stretch / pixelsPerPoint_);
    const double limit = largestTexture / std::max(natural.width, natural.height);
    const auto& texture = state<TextureCache>().picture(picture, std::min(scale, limit), pen.grey);
    const Rect& shown = options.shown;
    for (Span row : slice(box.height, natural.height, insets.bottom, insets.top)) {
        if (!fit(row, options.flipY, shown.y, shown.top())) continue;
        for (Span column : slice(box.width, natural.width, insets.left, insets.right)) {
            if (!fit(column, options.flipX, shown.x, shown.right())) continue;
            const Rect part(box.x + column.from * box.width, box.y + row.from * box.height,
                            (column.to - column.from) * box.width, (row.to - row.from) * box.height);
            const Rect uv(column.pictureFrom, row.pictureFrom, column.pictureTo - column.pictureFrom,
                          row.pictureTo - row.pictureFrom);
            quad(texture, part, uv, options.tint, options.tint);
        }
    }
}

void DrawList::text(std::string_view line, const TextStyle& style, Vec2 origin) {
    if (line.empty() || style.size <= 0) return;
    // No character is wider than 1.5 sizes a byte, so lines far out of view need no measuring.
    if (isClippedAway(Rect(origin, {1.5 * style.size * line.size(), lineHeight(style)}).inset(-style.size))) return;
    const double wanted = pixelsPerPoint_ * textZoom(pen.transform.largestScale() / pixelsPerPoint_);
    const double scale = std::min(wanted, largestType / style.size);
    TextStyle inPixels = style;
    inPixels.size *= scale;
    inPixels.outline *= scale;
    const auto& texture = state<TextureCache>().text(line, inPixels, pen.grey);
    const Vec2 corner = origin - Vec2(texture->margin, texture->margin) / scale;
    const Size size = Size(texture->bitmap.width, texture->bitmap.height) * (1 / scale);
    quad(texture, {corner, size}, {0, 0, 1, 1}, colors::white, colors::white);
}

// Upright quads are put on whole pixels: text stays crisp and the slices of a picture meet without seams.
void DrawList::quad(const std::shared_ptr<Texture>& texture, const Rect& box, const Rect& uv, Color top, Color bottom) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().additive != pen.additive ||
        batches_.back().clip != pen.clip) {
        batches_.push_back({texture, pen.additive, pen.clip, vertices_.size()});
    }
    batches_.back().vertexCount += 4;
    painters_.push_back(painting_);
    const bool snaps = isUpright(pen.transform);
    const auto corner = [&](double x, double y, double u, double v, Color color) {
        Vec2 at = pen.transform.apply(Vec2(x, y));
        if (snaps) at = {std::floor(at.x + 0.501), std::floor(at.y + 0.501)};
        vertices_.push_back({float(at.x), float(at.y), color * pen.tint, float(u), float(1 - v)});
    };
    corner(box.x, box.top(), uv.x, uv.top(), top);
    corner(box.right(), box.top(), uv.right(), uv.top(), top);
    corner(box.right(), box.y, uv.right(), uv.y, bottom);
    corner(box.x, box.y, uv.x, uv.y, bottom);
}

/*
 * Flattens a node tree into quads in window pixels, batched by texture, blending and clip.
 * hiddenTree walks the tree with a pen that carries transform, tint, grey and clip; each node
 * alters it for its children and puts it back afterwards. What nodes paint as gradients, pictures
 * and text ends in quad, which applies the pen. A half-transparent subtree that fades as one takes
 * a detour: it is drawn opaque into a list of its own, rasterised there and laid as a single quad.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <ranges>

#include "base/error.h"
#include "engine/art/pixels.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/raster.h"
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
    // A box of 100 with a picture of 40 and borders of 10 gives a = 0.1, b = 0.9, u = 0.25 and v =
    // 0.75. In a box of 10 the share is 1/20, so a and b meet at 0.5 and fit drops the empty
    // middle.
    const double share = 1 / std::max(boxLength, low + high);
    const double a = low * share, b = 1 - high * share;
    const double u = low / pictureLength, v = 1 - high / pictureLength;
    return {{{0, a, 0, u}, {a, b, u, v}, {b, 1, v, 1}}};
}

// Mirrors a span if asked, and cuts it to the shown share. False when nothing is left.
bool fit(Span& span, bool flipped, double shownFrom, double shownTo) {
    // Swapping the picture's ends makes the slope below negative, which mirrors the content: {0,
    // 0.1, 0, 0.25} becomes {0.9, 1, 0.25, 0}. The cut comes after it, so the shown share is
    // measured on the box as it is seen.
    if (flipped) span = {1 - span.to, 1 - span.from, span.pictureTo, span.pictureFrom};
    const double from = std::max(span.from, shownFrom), to = std::min(span.to, shownTo);
    // This also keeps the slope from dividing by zero, as the uncut span is at least as long as
    // what is left.
    if (to - from < 1e-9) return false;
    const double slope = (span.pictureTo - span.pictureFrom) / (span.to - span.from);
    span = {from, to, span.pictureFrom + (from - span.from) * slope, span.pictureFrom + (to - span.from) * slope};
    return true;
}

// Rounding up to half-octave steps keeps a growing picture from being rasterised on every frame.
double pictureZoom(double zoom) {
    if (zoom > 0.71 && zoom < 1.03) return 1;
    // A zoom of 1.2 gives 2^0.5 and 1.5 gives 2. The 0.1 lets a zoom pass a step by about 3
    // percent before the next one is taken, and the clamp keeps the result between 1/8 and 8.
    return std::exp2(std::clamp(std::ceil(std::log2(zoom) * 2 - 0.1), -6.0, 6.0) / 2);
}

double textZoom(double zoom) {
    // Up to 1.5 the zoom goes to the nearest twentieth, above that up to the next half: 1.02 gives
    // 1, 1.6 gives 2.
    return zoom <= 1.5 ? std::max(0.25, std::round(zoom * 20) / 20) : std::ceil(zoom * 2) / 2;
}

bool isUpright(const Transform& transform) { return transform.b == 0 && transform.c == 0; }

// The pictures of what was drawn as one lately, each with the list that it shows, so that what only fades is rendered
// once.
struct PicturesAsOne {
    static constexpr Scope scope = Scope::Run;
    static constexpr std::size_t MOST_KEPT = 16;
    struct Kept {
        DrawList list;
        Rect clip;
        std::shared_ptr<Texture> picture;
        Rect box;
    };
    // Finding an entry again does not move it, so the one made first is dropped first.
    std::deque<Kept> kept;  // the newest last
};

// A pixel 0x00RRGGBB of what was drawn over black and over white, as the colour and opacity that give both.
void unblend(std::uint32_t overBlack, std::uint32_t overWhite, std::uint8_t* rgba) {
    // Opacity takes 255 - alpha of the white ground away, so each channel differs by that much
    // between the two. Half-opaque red is 0x800000 over black and 0xFF7F7F over white: the
    // difference of 127 gives alpha 128, and (128 * 255 + 64) / 128 gives red 255. The largest
    // alpha of the three is at least as large as each channel over black, so the quotients stay
    // within a byte.
    int alpha = 0;
    for (const int shift : {16, 8, 0})
        alpha = std::max(alpha, 255 - static_cast<int>((overWhite >> shift & 255) - (overBlack >> shift & 255)));
    alpha = std::clamp(alpha, 0, 255);
    for (int channel = 0; const int shift : {16, 8, 0}) {
        const int colour = overBlack >> shift & 255;
        rgba[channel++] = alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, (colour * 255 + alpha / 2) / alpha));
    }
    rgba[3] = static_cast<std::uint8_t>(alpha);
}

// Draws a list of that many pixels and gives its pixels.
std::vector<std::uint32_t> rasterised(const DrawList& list) {
    const int width = static_cast<int>(list.pixels().width), height = static_cast<int>(list.pixels().height);
    // The pixels start as zeros, which is the black ground that asOnePicture relies on for its
    // first rendering.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    raster::draw(list, {pixels.data(), width, height, width});
    return pixels;
}

}  // namespace

double picturePixelsPerPoint(double windowPixelsPerPoint, double zoom) {
    return windowPixelsPerPoint * pictureZoom(zoom);
}

// Points count upwards from the bottom left and pixels downwards from the top left, hence the
// negative scale. With 2 pixels a point and a height of 1280, the point (10, 20) lands on (20,
// 1240).
DrawList::DrawList(Size pixels, double pixelsPerPoint)
    : pen{.transform = {pixelsPerPoint, 0, 0, -pixelsPerPoint, 0, pixels.height}, .clip = {{}, pixels}},
      pixels_(pixels),
      pixelsPerPoint_(pixelsPerPoint) {}

void DrawList::tree(const Node& node) {
    const Node::Properties& own = node.own_;
    if (own.visible && own.color.a != 0) hiddenTree(node);
}

// Draws the node even if it is not visible itself, while its children go through tree and are
// tested. With whole set, the node's own opacity counts as full and the way into asOne is closed;
// asOne calls back with it, and would otherwise recurse without end.
void DrawList::hiddenTree(const Node& node, bool whole) {
    const Node::Properties& own = node.own_;
    if (!whole && own.fadesAsOne && (pen.tint * own.color).a < 255) return asOne(node);
    const Pen outer = pen;
    pen.transform = outer.transform * node.toParent();
    pen.grey |= own.greyTree;
    if (own.clips) clipTo(node.contentBox());
    const Color color = whole ? own.color.withAlpha(255) : own.color;
    const Pen ownPen{pen.transform, outer.tint * color, pen.grey || own.grey, pen.additive || own.additive, pen.clip};
    // A node that does not cascade its colour still hands its opacity down: the children get the
    // outer colour with the node's alpha.
    pen.tint = (own.cascadesColor ? ownPen : outer).tint.withAlpha(ownPen.tint.a);
    if (!pen.clip.isEmpty()) {
        // Only a root may skip children that lie under a full screen. The loops below rely on
        // children sorted by zOrder, as the first one stops at the first child that is not
        // negative.
        auto child = node.getParent() ? node.children_.begin() : firstUnhidden(node.children_);
        for (; child != node.children_.end() && (*child)->own_.zOrder < 0; ++child) tree(**child);
        paintGuarded(node, ownPen, false);
        for (; child != node.children_.end(); ++child) tree(**child);
        paintGuarded(node, ownPen, true);
    }
    pen = outer;
}

// Draws the node and all below it as they show when opaque, into a picture of their own that is then laid with the
// node's opacity: pictures laid over each other within it then hide each other as they do at rest.
void DrawList::asOne(const Node& node) {
    DrawList whole(pixels_, pixelsPerPoint_);
    whole.pen = pen;
    whole.pen.tint = pen.tint.withAlpha(255);
    whole.hiddenTree(node, true);
    // The picture already holds the node's colour, so only the alpha of this tint is used for
    // laying it.
    const Color tint = pen.tint * node.own_.color;
    const std::optional<OnePicture> one = whole.asOnePicture(pen.clip);
    if (!one) return;
    const Pen outer = std::exchange(
        pen, Pen{.transform = {1, 0, 0, -1, 0, 0}, .tint = colors::white.withAlpha(tint.a), .clip = pen.clip});
    const Node* const outerPainter = std::exchange(painting_, &node);
    const Rect& box = one->box;  // in pixels from the top left, laid upside down through the pen
    // The pen negates y, so a box from 100 to 150 pixels is given as -150 to -100 and comes out at
    // 100 to 150 again, with the picture's first row on top.
    quad(one->picture, {box.x, -box.top(), box.width, box.height}, {0, 0, 1, 1}, colors::white, colors::white);
    painting_ = outerPainter;
    pen = outer;
}

std::optional<DrawList::OnePicture> DrawList::asOnePicture(const Rect& clip) const {
    if (vertices_.empty()) return std::nullopt;
    const auto [left, right] = std::ranges::minmax(vertices_ | std::views::transform(&Vertex::x));
    const auto [top, bottom] = std::ranges::minmax(vertices_ | std::views::transform(&Vertex::y));
    const Rect drawn = Rect(left, top, right - left, bottom - top).intersection(clip).intersection({{}, pixels_});
    // Rounding outwards keeps pixels that are only partly covered: 10.4 to 20.2 becomes 10 to 21.
    const Vec2 from{std::floor(drawn.x), std::floor(drawn.y)};
    const Rect box(from, {std::ceil(drawn.right()) - from.x, std::ceil(drawn.top()) - from.y});
    if (drawn.isEmpty() || box.isEmpty()) return std::nullopt;
    auto& kept = state<PicturesAsOne>().kept;
    const auto same =
        std::ranges::find_if(kept, [&](const auto& each) { return each.clip == clip && each.list == *this; });
    if (same != kept.end()) return OnePicture{same->picture, same->box};
    state<TextureCache>().renderFor(*this);
    const std::vector<std::uint32_t> overBlack = rasterised(shifted(-box.origin(), box.size(), false));
    const std::vector<std::uint32_t> overWhite = rasterised(shifted(-box.origin(), box.size(), true));
    art::Pixels bitmap = art::blankPixels(static_cast<int>(box.width), static_cast<int>(box.height));
    for (std::size_t i = 0; i < overBlack.size(); ++i) unblend(overBlack[i], overWhite[i], &bitmap.rgba[4 * i]);
    auto picture = std::make_shared<Texture>(std::move(bitmap), 0);
    if (kept.size() == PicturesAsOne::MOST_KEPT) kept.pop_front();
    kept.push_back({*this, clip, picture, box});
    return OnePicture{std::move(picture), box};
}

// Moves corners and clips together, so that the box's corner becomes the origin of a smaller list.
// The white ground, if asked for, comes first; each batch's firstVertex is therefore moved on by
// the corners already there.
DrawList DrawList::shifted(Vec2 by, Size pixels, bool overWhite) const {
    DrawList moved(pixels, pixelsPerPoint_);
    if (overWhite) {
        moved.pen = {.transform = {1, 0, 0, -1, 0, pixels.height}, .tint = colors::white, .clip = {{}, pixels}};
        moved.fill({{}, pixels}, colors::white);
    }
    const std::size_t first = moved.vertices_.size();
    for (Batch batch : batches_) {
        batch.clip = Rect(batch.clip.origin() + by, batch.clip.size());
        batch.firstVertex += first;
        moved.batches_.push_back(std::move(batch));
    }
    for (Vertex corner : vertices_) {
        corner.x += static_cast<float>(by.x);
        corner.y += static_cast<float>(by.y);
        moved.vertices_.push_back(corner);
    }
    moved.painters_ = painters_;
    // The painters run parallel to the quads, so the ground needs an entry too, one without a
    // node.
    if (overWhite) moved.painters_.insert(moved.painters_.begin(), nullptr);
    return moved;
}

std::vector<Node*>::const_iterator DrawList::firstUnhidden(const std::vector<Node*>& screens) {
    const auto last =
        std::find_if(screens.rbegin(), screens.rend(), [](const Node* each) { return hidesTheWindow(*each); });
    // base() points one past the screen that was found, so prev leads back to it: of A, B and C
    // with B hiding the window, drawing starts at B.
    return last == screens.rend() ? screens.begin() : std::prev(last.base());
}

// A full screen's ground: a cover that fills the window with its picture wherever it stands, shown whole.
bool DrawList::hidesTheWindow(const Node& screen) {
    // The tests lean towards false, which only costs drawing the screens beneath. A true answer
    // skips them altogether, so a see-through, additive, clipping or collapsed node must not pass.
    const auto whole = [](const Node& node) {
        return node.own_.visible && node.own_.color.a == 255 && !node.own_.additive && !node.own_.clips;
    };
    if (!whole(screen) || !screen.toParent().isInvertible()) return false;
    return std::ranges::any_of(screen.children_, [&](const Node* child) {
        const auto* cover = dynamic_cast<const Cover*>(child);
        return cover && whole(*cover) && cover->toParent().isInvertible() && !cover->shownPictures().empty();
    });
}

// Draws into a list that is thrown away, just so that painting asks the cache for its textures,
// which are then rendered ahead of need. The parent's transform is put in first because hiddenTree
// adds only the node's own, and the scale decides the textures' resolution. The huge clip lets
// nodes outside the window ask as well.
void DrawList::prepare(const Node& node) {
    DrawList list(director::windowPixels(), director::pixelsPerPoint());
    if (const Node* parent = node.getParent()) list.pen.transform = list.pen.transform * parent->toWorld();
    constexpr double anywhere = 1e6;
    list.pen.clip = {-anywhere, -anywhere, 2 * anywhere, 2 * anywhere};
    list.hiddenTree(node);
    state<TextureCache>().renderWaiting();
}

// Pen and painter are put back after the call, so nothing that a node's painting does to them
// reaches its siblings.
void DrawList::paintGuarded(const Node& node, const Pen& own, bool overChildren) {
    const Pen outer = std::exchange(pen, own);
    const Node* const outerPainter = std::exchange(painting_, &node);
    guarded([&] { overChildren ? node.paintOverChildren(*this) : node.paint(*this); });
    painting_ = outerPainter;
    pen = outer;
}

void DrawList::clipTo(const Rect& box) { pen.clip = pen.clip.intersection(pen.transform.apply(box)); }

// Turning empty boxes away here also spares slice a division by zero when there are no borders.
bool DrawList::isClippedAway(const Rect& box) const {
    return pen.tint.a == 0 || box.isEmpty() || !pen.clip.intersects(pen.transform.apply(box));
}

void DrawList::gradient(const Rect& box, Color top, Color bottom) {
    if (isClippedAway(box) || (top.a == 0 && bottom.a == 0)) return;
    // Without a texture the greying must be done on the colours; pictures and text get theirs from
    // the cache.
    quad(nullptr, box, {}, pen.grey ? top.greyed() : top, pen.grey ? bottom.greyed() : bottom);
}

void DrawList::picture(const Picture& picture, const Rect& box, const PictureOptions& options) {
    const Size natural = picture.size();
    if (natural.isEmpty() || isClippedAway(box)) return;
    const Insets insets = options.sliced ? picture.insets() : Insets{};
    // A sliced picture keeps its borders at natural size, so the box does not count as a zoom.
    // Otherwise the more stretched axis decides: 100 by 50 in a box of 200 by 50 gives 2.
    const double stretch = insets == Insets{} ? std::max(box.width / natural.width, box.height / natural.height) : 1;
    const double scale =
        picturePixelsPerPoint(pixelsPerPoint_, pen.transform.largestScale() * stretch / pixelsPerPoint_);
    // The limit lowers only the resolution, as the quads are laid out in shares: a picture 1024
    // points wide gets at most 4 pixels a point.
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
    // Type of size 100 wanted at 4 pixels a point is held at 3. Margin and bitmap are divided by
    // the same scale below, so the text keeps its size on screen.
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
    // Only the last batch is considered, since joining an earlier one would change the order in
    // which things cover each other.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().additive != pen.additive ||
        batches_.back().clip != pen.clip) {
        batches_.push_back({texture, pen.additive, pen.clip, vertices_.size()});
    }
    batches_.back().vertexCount += 4;
    painters_.push_back(painting_);
    const bool snaps = isUpright(pen.transform);
    const auto corner = [&](double x, double y, double u, double v, Color color) {
        Vec2 at = pen.transform.apply(Vec2(x, y));
        // The extra 0.001 sends an edge at 10.5 and the same edge computed as 10.4999 both to 11,
        // so neighbouring slices still meet.
        if (snaps) at = {std::floor(at.x + 0.501), std::floor(at.y + 0.501)};
        // Bitmaps are stored from the top row down while uv counts upwards, hence 1 - v.
        vertices_.push_back({float(at.x), float(at.y), color * pen.tint, float(u), float(1 - v)});
    };
    corner(box.x, box.top(), uv.x, uv.top(), top);
    corner(box.right(), box.top(), uv.right(), uv.top(), top);
    corner(box.right(), box.y, uv.right(), uv.y, bottom);
    corner(box.x, box.y, uv.x, uv.y, bottom);
}

#include "engine/audit.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "base/state.h"
#include "base/text.h"
#include "engine/art/art.h"
#include "engine/audit_controls.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/figure.h"
#include "engine/notice_place.h"
#include "engine/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "engine/window.h"

namespace {

template <class T>
constexpr unsigned classBit = 0;
template <>
constexpr unsigned classBit<Widget> = widgetClass;
template <>
constexpr unsigned classBit<Panel> = panelClass;
template <>
constexpr unsigned classBit<Cover> = coverClass;
template <>
constexpr unsigned classBit<Button> = buttonClass;
template <>
constexpr unsigned classBit<ImageView> = imageViewClass;
template <>
constexpr unsigned classBit<Text> = textClass;

// As a dynamic cast does, for the classes that the audit asks about at every frame.
template <class T>
const T* as(const Node* node) {
    static_assert(classBit<T> != 0, "a class that NodeClass names");
    return node && (node->classes() & classBit<T>) ? static_cast<const T*>(node) : nullptr;
}

constexpr double tolerance = 3;             // points
constexpr double noticedShare = 0.12;       // of the smaller control, which its neighbour may take unnoticed
constexpr double blankShare = 0.2;          // of a font's size, above and below the letters
constexpr double leastContrast = 2.0;       // of the words' and the ground's luminance, each + 0.05
constexpr double leastOutline = 1;          // points of an outline that sets the words off whatever their ground
constexpr double edgeRoom = 10;             // design points between a hung caption and the window's edge
constexpr double wordsRoom = 4;             // design points between a hung caption and the words beside it
constexpr double smallestFrameShare = 0.2;  // of the window, that a dialog's frame covers at the least
constexpr double poppingShare = 0.1;        // of a notice's size, by which it grows beyond its place as it pops in
constexpr double faintShare = 0.05;         // of a notice's ground, at each end, too faint to hide what lies under it
constexpr double bandShare = 0.9;           // of the window's width, that a band across it spans at the least
constexpr double offCentreShare = 0.04;     // of the window's width, by which a dialog's frame may stand off its middle
constexpr double lightGround = 0.45;        // the luminance that the darker quarter of a light picture keeps at least
constexpr double tabGapShare = 0.5;         // of a tab's height, that tabs side by side leave between them at most
constexpr double leastFittedShare = 0.7;    // of a text's size, that shrinking it to fit its box leaves at least
constexpr double linesApartShare = 0.25;    // of the smaller font, that texts one above the other leave apart

// A visible widget, with its boxes in world coordinates.
struct Seen {
    const Widget* widget;
    Rect box;
    Rect shown;            // what clipping leaves of the box
    const Node* clipper;   // the nearest ancestor that clips
    const Node* stack;     // the nearest of itself and its ancestors that is stacked
    const Text* text;      // itself, when it is a label with words
    const Panel* backing;  // itself, when it is a panel that hides what is under it
    Rect read;             // what a player reads: the shown box, or the plate that a label stands on alone
    bool drawn;            // it shows a picture or words of its own
    bool picturedWords;    // its picture holds words, as a title's or a ribbon's
};

// A red point, a number bubble or a "new" mark, with its box in world coordinates.
struct Badge {
    const Node* node;
    Rect box;
    Rect room;  // what clipping leaves of the window
    const Node* clipper;
    std::size_t order;  // of the widgets seen before it
};

struct Surroundings {
    Transform world;  // of the parent
    Rect clip{-1e6, -1e6, 2e6, 2e6};
    const Node* clipper = nullptr;
    const Node* stack = nullptr;
};

double areaOf(const Rect& box) { return box.isEmpty() ? 0 : box.width * box.height; }

std::string nameOf(const Node& node) {
    const std::string words = node.shownText().value_or("");
    const std::string place = node.getName().empty() ? "in " + node.path() : node.path();
    return fmt::format("{} {}{}", node.kind(), place,
                       words.empty() ? "" : " \"" + words.substr(0, words.find('\n')) + "\"");
}

// Where a node stands at rest. A tapped widget swells and shrinks back about its middle for half a second, which the
// tips need not follow: what they keep clear of is the widget at rest, found once rather than at every frame of it.
Transform restingToParent(const Node& node) {
    const Transform moved = node.toParent();
    const auto* widget = as<Widget>(&node);
    if (!widget || !widget->getActionByTag(Widget::pressEffectTag)) return moved;
    const Vec2 rest = widget->restingScale();
    const double factor = widget->getScaleX() / rest.x;
    if (!std::isfinite(factor) || factor == 0 || factor == 1) return moved;
    const Size size = widget->getContentSize();
    const Vec2 anchor = widget->getAnchorPoint();
    const Vec2 reach((0.5 - anchor.x) * size.width * rest.x, (0.5 - anchor.y) * size.height * rest.y);
    const Vec2 origin(moved.tx, moved.ty);
    const Vec2 toAnchor = moved.apply(Vec2(anchor.x * size.width, anchor.y * size.height)) - origin;
    const Vec2 restingOrigin = origin - reach * (1 - factor) + toAnchor * (1 - 1 / factor);
    return {moved.a / factor, moved.b / factor, moved.c / factor, moved.d / factor, restingOrigin.x, restingOrigin.y};
}

Rect worldInk(const Widget& widget, const Text* text, const Transform& world) {
    Rect ink = widget.inkBox();
    if (text) {
        const double blank = std::min(blankShare * text->getFontSize(), ink.height / 3);
        ink = {ink.x, ink.y + blank, ink.width, ink.height - 2 * blank};
    }
    return world.apply(ink);
}

Rect worldInk(const Widget& widget, const Text* text) { return worldInk(widget, text, widget.toWorld()); }

// A tab or a long button with its caption hanging from its lower edge, as an icon's hangs.
bool hasCaptionUnderBar(const Button& button) {
    return button.hasCaptionBelow() && !button.getString().empty() && !button.shownPictures().empty() &&
           isBarShaped(button.getContentSize());
}

bool isDrawn(const Widget& control) { return !control.shownPictures().empty() || control.shownText(); }

bool holdWords(const std::vector<std::string>& pictures) {
    return std::ranges::any_of(pictures, [](const std::string& path) { return art::describe(path).hasWords; });
}

// A red point, a number bubble or a "new" mark, by its picture.
bool isBadge(const Node& node) {
    constexpr std::string_view badges[] = {"ui_main/common_item/new", "ui_main/common_item/new_word",
                                           "ui_main/common_item/bottom_green", "theme/red_dot", "theme/green_dot"};
    return std::ranges::any_of(node.shownPictures(), [&](const std::string& path) {
        std::string_view plain = std::string_view(path).substr(0, path.find('?'));
        if (plain.ends_with(".png")) plain.remove_suffix(4);
        return std::ranges::find(badges, plain) != std::end(badges);
    });
}

// A title or a ribbon whose words are part of its picture.
bool showsWords(const Widget& widget) { return holdWords(widget.shownPictures()); }

// A caption of its own, as a button's or a check box's.
bool hasWords(const Widget& widget) { return !widget.shownText().value_or("").empty(); }

// The drawn plate that a label stands on alone, as a title's band: a reader takes the two for one thing. `plateWorld`
// places the plate in the window.
const Widget* plateOf(const Text& text, const Rect& ink, const Transform& plateWorld) {
    constexpr double tallestPlate = 4;  // times the height of the words
    const auto* plate = as<Widget>(text.getParent());
    if (!plate || plate->isStacked() || plate->shownPictures().empty() || !(as<Panel>(plate) || as<ImageView>(plate)))
        return nullptr;
    const bool alone = std::ranges::all_of(plate->children(), [&](const Node* child) {
        return child == &text || !child->isVisible() || child->getOpacity() == 0;
    });
    return alone && plateWorld.apply(plate->contentBox()).height <= tallestPlate * ink.height ? plate : nullptr;
}

// A count of nothing, as an item's " x0" or a gain line's "Xu x0": the data gave a row that it should have dropped.
bool countsNothing(std::string_view words) {
    for (std::size_t at = words.find("x0"); at != std::string_view::npos; at = words.find("x0", at + 1)) {
        const bool alone = at == 0 || words[at - 1] == ' ' || words[at - 1] == '\n';
        const std::size_t after = at + 2;
        const bool ends = after == words.size() || ((words[after] < '0' || words[after] > '9') && words[after] != '.');
        if (alone && ends) return true;
    }
    return false;
}

bool isReadable(const Seen& seen) {
    return !seen.stack && !seen.shown.isEmpty() &&
           (seen.text || seen.widget->isReadPicture() || seen.picturedWords ||
            (seen.drawn && (seen.widget->isControl() || as<Button>(seen.widget))));
}

bool holdsFigure(const Node& node) {
    return std::ranges::any_of(
        node.children(), [](const Node* child) { return dynamic_cast<const Figure*>(child) || holdsFigure(*child); });
}

// A figure that walks about the screen, as a hero of the city does.
bool isWalker(const Seen& seen) {
    return seen.stack == seen.widget && seen.widget->getNumberOfRunningActions() > 0 && holdsFigure(*seen.widget);
}

// The node of notices that holds it, if any: the gain lines' column or a quick notice.
const Node* noticeLayerOf(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        if (each->getName() == noticeLayerName) return each;
    }
    return nullptr;
}

bool isNotice(const Seen& seen) { return seen.text && seen.stack && noticeLayerOf(*seen.widget); }

bool hidesAllUnderIt(const Seen& seen) {
    if (as<Cover>(seen.widget)) return true;
    const bool blocks = seen.backing || (seen.widget->isTouchEnabled() && seen.widget->isSwallowTouches());
    return blocks && seen.shown.inset(-tolerance).contains(director::visibleRect());
}

// A dialog's cover lets what lies under it show through, dimmed; a screen's backdrop, a cover with a picture, hides it.
bool dimsUnderIt(const Widget& cover) { return as<Cover>(&cover) && cover.shownPictures().empty(); }

// A bar drawn across the window, as the top bar: a notice stands on it or off it, not across its edge.
bool isBand(const Seen& seen) {
    const Rect window = director::visibleRect();
    return (seen.backing || as<ImageView>(seen.widget)) && !seen.stack && seen.drawn && !seen.widget->isReadPicture() &&
           seen.shown.width >= bandShare * window.width && seen.shown.height <= window.height / 4;
}

// The frame of a dialog, or of a screen that fills the window.
bool isDialogFrame(const Seen& seen) {
    const Rect window = director::visibleRect();
    return (seen.backing || as<ImageView>(seen.widget)) && !seen.stack && seen.drawn && !seen.widget->isReadPicture() &&
           areaOf(seen.shown) >= smallestFrameShare * areaOf(window) && !hidesAllUnderIt(seen);
}

void addEdgesOf(const Rect& box, bool upright, std::vector<Rect>& edges) {
    edges.insert(edges.end(), {{box.x, box.y, box.width, 0}, {box.x, box.top(), box.width, 0}});
    if (upright) edges.insert(edges.end(), {{box.x, box.y, 0, box.height}, {box.right(), box.y, 0, box.height}});
}

bool leavesSideways(const Rect& box, const Rect& frame) {
    return box.x < frame.x - tolerance || box.right() > frame.right() + tolerance;
}

bool leavesUpOrDown(const Rect& box, const Rect& frame) {
    return box.y < frame.y - tolerance || box.top() > frame.top() + tolerance;
}

// A label laid over a control is its caption, unless the control has words of its own there.
bool textCollides(const Seen& text, const Seen& control, bool textIsOnTop) {
    const Widget& widget = *control.widget;
    if (!isDrawn(widget) || as<Panel>(&widget) || as<ImageView>(&widget)) return false;
    if (!textIsOnTop) return true;
    return widget.shownText() && text.shown.intersects(control.shown.inset(control.shown.height / 4));
}

bool controlsCollide(const Seen& lower, const Seen& upper, const Rect& common) {
    const bool lowerIsButton = as<Button>(lower.widget);
    if (!isDrawn(*upper.widget) && upper.widget->children().empty()) {
        return lowerIsButton && isDrawn(*lower.widget) && upper.widget->isSwallowTouches() &&
               upper.shown.contains(lower.shown);
    }
    if (!isDrawn(*lower.widget) && lower.widget->children().empty()) return false;
    const bool liesOnIt =
        areaOf(upper.shown) < areaOf(lower.shown) / 2 && !(lowerIsButton && lower.widget->shownText());
    return !liesOnIt && areaOf(common) > noticedShare * std::min(areaOf(lower.shown), areaOf(upper.shown));
}

bool collide(const Seen& lower, const Seen& upper, const Rect& common) {
    if (lower.widget->isWithin(upper.widget) || upper.widget->isWithin(lower.widget)) return false;
    if (lower.stack && !upper.widget->isWithin(lower.stack)) return false;
    if (upper.stack && !lower.widget->isWithin(upper.stack)) return false;
    if (lower.stack == lower.widget || upper.stack == upper.widget) return false;
    if (lower.text && upper.text) return true;
    if (lower.text || upper.text)
        return lower.text ? textCollides(lower, upper, false) : textCollides(upper, lower, true);
    return controlsCollide(lower, upper, common);
}

void noteOnce(std::vector<std::string>& faults, std::string fault) {
    if (std::ranges::find(faults, fault) == faults.end()) faults.push_back(std::move(fault));
}

void noteMissingKeys(std::vector<std::string>& faults) {
    for (const std::string& key : takeMissingTextKeys())
        faults.push_back(fmt::format("the key \"{}\" has no text", key));
}

void noteMissingPictures(const Node& node, std::vector<std::string>& faults) {
    for (const std::string& path : node.shownPictures()) {
        if (!art::describe(path).covered) noteOnce(faults, fmt::format("the picture \"{}\" has no art rule", path));
    }
}

double channelLuminance(std::uint8_t channel) {
    const double share = channel / 255.0;
    return share <= 0.04045 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
}

double luminance(Color color) {
    return 0.2126 * channelLuminance(color.r) + 0.7152 * channelLuminance(color.g) + 0.0722 * channelLuminance(color.b);
}

double contrast(double one, double other) { return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05); }

// Neither it nor what holds it is faded.
bool isOpaque(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        if (each->getOpacity() < 255) return false;
    }
    return true;
}

bool drawsGrey(const Node& node) {
    if (node.isGrey()) return true;
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        if (above->isGreyTree()) return true;
    }
    return false;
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

// Whether a pixel of two drawings of one scene differs as a player would see, as where words are drawn on one.
bool pixelDiffers(const art::Pixels& one, const art::Pixels& other, int x, int y) {
    constexpr int leastDifference = 48;  // of the three channels' differences summed
    const std::size_t at = 4 * (static_cast<std::size_t>(y) * one.width + x);
    int difference = 0;
    for (std::size_t channel = 0; channel < 3; ++channel)
        difference += std::abs(one.rgba[at + channel] - other.rgba[at + channel]);
    return difference >= leastDifference;
}

int differingPixels(const art::Pixels& one, const art::Pixels& other, const Rect& box) {
    const PixelBounds bounds = pixelsOf(one, box);
    int count = 0;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) count += pixelDiffers(one, other, x, y);
    }
    return count;
}

// Drawings of a scene that tell where some words are drawn, and which of them show.
struct WordsDrawings {
    art::Pixels alone, none;         // with and without the words, without what may hide them
    art::Pixels shown, withoutThem;  // with and without the words, with all else
};

// How many of the words' pixels in a box show, and how many do not, in their drawings.
std::pair<int, int> shownAndHidden(const WordsDrawings& drawings, const Rect& box) {
    const PixelBounds bounds = pixelsOf(drawings.alone, box);
    int shown = 0, hidden = 0;
    for (int y = bounds.top; y < bounds.bottom; ++y) {
        for (int x = bounds.left; x < bounds.right; ++x) {
            if (!pixelDiffers(drawings.alone, drawings.none, x, y)) continue;
            (pixelDiffers(drawings.shown, drawings.withoutThem, x, y) ? shown : hidden) += 1;
        }
    }
    return {shown, hidden};
}

class Audit {
public:
    enum class Scope { Everything, ReadableOnly };

    enum class Contrast { Judged, Skipped };

    explicit Audit(const Node& scene, Scope scope = Scope::Everything, Contrast contrast = Contrast::Judged)
        : scope_(scope) {
        visit(scene, {});
        const auto topCover = std::find_if(seen_.rbegin(), seen_.rend(), hidesAllUnderIt);
        const Widget* cover = topCover == seen_.rend() ? nullptr : topCover->widget;
        covered_ = cover && dimsUnderIt(*cover);
        if (covered_) keepDimmed(std::prev(topCover.base()));
        const auto under = static_cast<std::size_t>(topCover.base() - seen_.begin());
        std::erase_if(badges_, [&](const Badge& badge) { return badge.order < under; });
        seen_.erase(seen_.begin(), topCover.base());
        if (scope == Scope::ReadableOnly) return;
        noteMissingKeys(faults);
        if (cover) checkOverCover(*cover);
        if (covered_) checkDialogCentred(*cover);
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            checkWords(*seen_[i].widget);
            if (seen_[i].text && isJudged(seen_[i])) checkShrunk(seen_[i]);
            checkChosenTab(i);
            if (!seen_[i].stack && !seen_[i].shown.isEmpty()) checkOverWalkers(i);
            if (!isJudged(seen_[i])) continue;
            if (!seen_[i].stack) checkEdges(seen_[i]);
            if (seen_[i].text && !seen_[i].stack) checkBacking(i);
            if (isNotice(seen_[i])) checkNotice(seen_[i]);
            if (!seen_[i].stack) checkHungCaption(i);
            checkCollisions(i);
        }
        checkNoticesTogether();
        checkTextsApart();
        for (const Badge& badge : badges_) checkBadge(badge);
        if (contrast == Contrast::Judged) {
            checkHiddenWords();
            checkContrast();
        }
    }

    std::vector<Rect> readable() const {
        std::vector<Rect> boxes;
        for (const Seen& seen : seen_) {
            if (isReadable(seen)) boxes.push_back(seen.read);
        }
        return boxes;
    }

    // The edges of the frames of the screen or dialog on top, and of the bands across the window, those that a cover
    // dims too: a notice stands inside a frame or outside it, not across.
    std::vector<Rect> frameEdges() const {
        std::vector<Rect> edges = dimmedEdges_;
        for (const Seen& seen : seen_) {
            const bool isFrame = isDialogFrame(seen);
            if (isFrame || isBand(seen)) addEdgesOf(seen.shown, isFrame, edges);
        }
        return edges;
    }

    const std::vector<Rect>& dimmed() const { return dimmed_; }

    std::vector<std::string> faults;

private:
    template <class... Args>
    void note(fmt::format_string<Args...> format, Args&&... arguments) {
        noteOnce(faults, fmt::format(format, std::forward<Args>(arguments)...));
    }

    // A label that runs an action is flying somewhere.
    static bool isJudged(const Seen& seen) {
        if (seen.shown.isEmpty()) return false;
        return seen.text ? seen.text->getNumberOfRunningActions() == 0 : seen.widget->isControl();
    }

    // Each node's place in the window is its parent's and its own, found once on the way down.
    void visit(const Node& node, Surroundings around) {
        if (!node.isVisible() || node.getOpacity() == 0) return;
        if (node.isStacked()) around.stack = &node;
        const Transform world =
            around.world * (scope_ == Scope::ReadableOnly ? restingToParent(node) : node.toParent());
        Surroundings inside = around;
        inside.world = world;
        if (node.isClippingEnabled()) {
            inside.clip = around.clip.intersection(world.apply(node.contentBox()));
            inside.clipper = &node;
        }
        auto child = node.children().begin();
        for (; child != node.children().end() && (*child)->getLocalZOrder() < 0; ++child) visit(**child, inside);
        record(node, around, world);
        for (; child != node.children().end(); ++child) visit(**child, inside);
    }

    void record(const Node& node, const Surroundings& around, const Transform& world) {
        if (scope_ == Scope::Everything) noteMissingPictures(node, faults);
        if (scope_ == Scope::Everything && isBadge(node))
            badges_.push_back({&node, world.apply(node.contentBox()), around.clip, around.clipper, seen_.size()});
        const auto* widget = as<Widget>(&node);
        if (!widget) return;
        const auto* text = as<Text>(widget);
        const auto* panel = as<Panel>(widget);
        if (text && text->getTextSize().width == 0) return;
        const Rect box = worldInk(*widget, text, world);
        const Rect shown = box.intersection(around.clip);
        const Widget* plate = text ? plateOf(*text, box, around.world) : nullptr;
        const Rect read = plate && !shown.isEmpty()
                              ? around.world.apply(plate->contentBox()).intersection(around.clip).united(shown)
                              : shown;
        const std::vector<std::string> pictures = widget->shownPictures();
        seen_.push_back({widget, box, shown, around.clipper, around.stack, text,
                         panel && panel->isOpaque() ? panel : nullptr, read,
                         !pictures.empty() || widget->shownText().has_value(), holdWords(pictures)});
    }

    // What floats over a screen under a cover, as a speech bubble does, stays under that cover: of the child of the
    // scene that holds the cover, nothing stacked outside the cover's own panel may be drawn after it.
    void checkOverCover(const Widget& top) {
        const auto* cover = as<Cover>(&top);
        if (!cover || !cover->getParent()) return;
        const Node* owner = cover->getParent();
        const Node* band = bandOf(*cover);
        for (const Seen& seen : seen_) {
            const bool isShown = seen.text || isDrawn(*seen.widget);
            if (!isShown || !seen.stack || seen.shown.isEmpty() || seen.widget->isWithin(owner) ||
                bandOf(*seen.widget) != band)
                continue;
            return note(
                "{} of a screen under the cover of {} is drawn over that cover; add it under the screen, or "
                "hide it while the cover is up",
                nameOf(*seen.widget), owner->path());
        }
    }

    // A dialog opened over a cover stands in the middle of the window, across it, wherever the screen that opened it
    // placed its own panels: its frame does, and all that it shows, as a frame with tabs beside it does as one.
    void checkDialogCentred(const Widget& cover) {
        const auto frame = std::ranges::find_if(seen_, isDialogFrame);
        if (frame == seen_.end() || !cover.getParent()) return;
        Rect shown = frame->shown;
        for (const Seen& seen : seen_) {
            if (!seen.stack && !seen.shown.isEmpty() && (seen.text || seen.drawn) &&
                seen.widget->isWithin(cover.getParent()))
                shown = shown.united(seen.shown);
        }
        const Rect window = director::visibleRect();
        const auto away = [&](const Rect& box) { return box.center().x - window.center().x; };
        const double most = offCentreShare * window.width;
        if (std::abs(away(frame->shown)) > most && std::abs(away(shown)) > most)
            note(
                "the dialog {} stands {:.0f} points off the middle of the window; add it to its screen, not to one "
                "of the screen's panels",
                nameOf(*frame->widget), away(frame->shown));
    }

    // The words that a cover dims still show through it, down to a backing that hides all under it.
    void keepDimmed(std::vector<Seen>::const_iterator cover) {
        auto from = cover;
        for (; from != seen_.begin(); --from) {
            const Seen& below = *std::prev(from);
            if (hidesAllUnderIt(below) && !as<Cover>(below.widget)) break;
        }
        for (; from != cover; ++from) {
            if (isReadable(*from) && (from->text || from->picturedWords || hasWords(*from->widget)))
                dimmed_.push_back(from->read);
            const bool isFrame = isDialogFrame(*from) && !as<Cover>(from->widget);
            if (isFrame || isBand(*from)) addEdgesOf(from->shown, isFrame, dimmedEdges_);
        }
    }

    static bool crosses(const Rect& box, const Rect& line) {
        const Rect inner = box.inset(tolerance);
        return line.x < inner.right() && line.right() > inner.x && line.y < inner.top() && line.top() > inner.y;
    }

    static bool liesOver(const Rect& one, const Rect& other) {
        const Rect common = other.intersection(one);
        return common.width > tolerance && common.height > tolerance;
    }

    // A floating notice leaves the words and controls under it readable, and those that a cover dims too, as the
    // title of the screen under a dialog, wherever the window leaves it room to.
    void checkNotice(const Seen& notice) {
        const Rect darkened = noticeBox(*notice.widget);
        const double popping = poppingShare * std::max(darkened.width, darkened.height);  // it pops in larger
        if (!director::visibleRect().inset(-tolerance - popping).contains(darkened))
            note("the notice {} is cut off by the window's edge; keep notices inside the window",
                 nameOf(*notice.widget));
        if (!hasRoomFor(darkened)) return;
        for (const Seen& seen : seen_) {
            if (!isReadable(seen) || !liesOver(darkened, seen.read)) continue;
            note("the notice {} lies over {}; place notices where they cover nothing a player reads",
                 nameOf(*notice.widget), nameOf(*seen.widget));
        }
        if (std::ranges::any_of(dimmed_, [&](const Rect& box) { return liesOver(darkened, box); }))
            note("the notice {} lies over words that a cover dims; place notices where they cover none of them",
                 nameOf(*notice.widget));
        if (std::ranges::any_of(frameEdges(), [&](const Rect& edge) { return crosses(darkened, edge); }))
            note(
                "the notice {} lies across the edge of a frame or of a band across the window; place it inside or "
                "outside",
                nameOf(*notice.widget));
    }

    // Somewhere in the window the notice would cover nothing that a player reads.
    bool hasRoomFor(const Rect& notice) const {
        constexpr double step = 2;  // points
        std::vector<Rect> content = readable();
        std::ranges::copy(frameEdges(), std::back_inserter(content));
        std::ranges::copy(dimmed_, std::back_inserter(content));
        return clearMove(notice, content, director::visibleRect(), step).has_value();
    }

    // The notices of one kind shown at once stand together, as one column or in rows side by side, not strewn over
    // the screen.
    void checkNoticesTogether() {
        std::map<const Node*, std::vector<Rect>> layers;
        for (const Seen& seen : seen_) {
            if (isNotice(seen) && isJudged(seen))
                layers[noticeLayerOf(*seen.widget)].push_back(noticeBox(*seen.widget));
        }
        for (const auto& [layer, notices] : layers) {
            checkTogether(notices);
            checkApart(notices);
        }
    }

    // Notices side by side leave a clear gap between their grounds, so that two read as two and not as one line.
    void checkApart(const std::vector<Rect>& notices) {
        for (std::size_t i = 0; i < notices.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const Rect& one = notices[i];
                const Rect& other = notices[j];
                const double lower = std::min(one.height, other.height);
                const double level = std::min(one.top(), other.top()) - std::max(one.y, other.y);
                const double gap = std::max(one.x, other.x) - std::min(one.right(), other.right());
                if (level < lower / 2 || gap < 0 || gap >= lower / 2) continue;
                note(
                    "two notices stand side by side {:.0f} points apart and read as one; leave half a notice's height "
                    "between them",
                    gap);
            }
        }
    }

    void checkTogether(const std::vector<Rect>& notices) {
        std::vector<std::size_t> group(notices.size());
        for (std::size_t i = 0; i < group.size(); ++i) group[i] = i;
        const auto root = [&group](std::size_t i) {
            while (group[i] != i) i = group[i];
            return i;
        };
        for (std::size_t i = 0; i < notices.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const double reach = std::min(notices[i].height, notices[j].height) / 2;
                if (notices[i].inset(-reach).intersects(notices[j].inset(-reach))) group[root(i)] = root(j);
            }
        }
        std::size_t places = 0;
        for (std::size_t i = 0; i < group.size(); ++i) places += root(i) == i;
        if (places > 1)
            note("the {} notices shown stand apart in {} places; keep them together where they cover nothing",
                 notices.size(), places);
    }

    // Words set up for art of unknown brightness, on a picture of their screen that is light all over, as parchment
    // is. A notice brings its own ground, and a button's face is judged by its own title.
    bool isHaloOnLight(std::size_t index, const art::Pixels& frame) const {
        constexpr double darkerQuarter = 0.25;
        const Seen& words = seen_[index];
        if (words.stack || words.text->backdrop() != Backdrop::Art) return false;
        const Vec2 middle = words.shown.center();
        for (std::size_t i = index; i-- > 0;) {
            const Seen& under = seen_[i];
            if (!under.shown.contains(middle) || !isDrawn(*under.widget) || under.text) continue;
            const auto* picture = dynamic_cast<const ImageView*>(under.widget);
            if (!picture || !under.shown.contains(words.shown)) return false;
            const auto darker = groundLuminance(frame, words.shown, darkerQuarter);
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

    // Words stand out from what lies behind them, by their colour or by an outline.
    void checkContrast() {
        std::vector<const Text*> texts;
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            const Seen& seen = seen_[i];
            const bool hidden = isDrawnOver(std::span(seen_).subspan(i + 1), seen.shown);
            if (seen.text && isJudged(seen) && isOpaque(*seen.text) && !hidden) texts.push_back(seen.text);
        }
        if (texts.empty()) return;
        const art::Pixels frame = frameWithout(texts);
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            const Seen& seen = seen_[i];
            if (!seen.text || std::ranges::find(texts, seen.text) == texts.end()) continue;
            const auto ground = groundLuminance(frame, seen.shown);
            if (!ground) continue;
            const bool grey = drawsGrey(*seen.text);
            for (const TextStyle& style : seen.text->inkStyles()) {
                const Color words = grey ? style.color.greyed() : style.color;
                const Color edge = grey ? style.outlineColor.greyed() : style.outlineColor;
                const double ratio = contrast(luminance(words), *ground);
                const bool outlined =
                    style.outline >= leastOutline && contrast(luminance(words), luminance(edge)) >= leastContrast;
                if (ratio < leastContrast && outlined && isHaloOnLight(i, frame)) {
                    note(
                        "{} is drawn light with the halo of words on art, over a light picture; set that picture's "
                        "backdrop light, so that its words are drawn dark",
                        nameOf(*seen.widget));
                    break;
                }
                if (ratio < leastContrast && outlined && isRimmedRun(*seen.text, style, frame, seen.shown)) {
                    note(
                        "{} marks words in a light colour that it rims in dark to read on a light ground, as a halo; "
                        "mark them in a darker shade of that colour",
                        nameOf(*seen.widget));
                    break;
                }
                if (ratio >= leastContrast || outlined) continue;
                note(
                    "{} is hard to read on what lies behind it ({:.1f} to 1); keep its colour and darken or lighten "
                    "its ground, or give it an outline",
                    nameOf(*seen.widget), ratio);
                break;
            }
        }
    }

    // The child of the scene that holds the node.
    static const Node* bandOf(const Node& node) {
        const Node* band = &node;
        while (band->getParent() && band->getParent()->getParent()) band = band->getParent();
        return band;
    }

    void checkWords(const Widget& widget) {
        if (widget.hasTextOverflow()) note("{} overflows its box", nameOf(widget));
        if (const auto* button = as<Button>(&widget); button && hasCaptionUnderBar(*button)) {
            note("{} carries its caption under a picture shaped as a bar; set the caption on the picture",
                 nameOf(widget));
        }
        for (std::string& fault : auditWords(widget)) noteOnce(faults, std::move(fault));
    }

    // Words shrunk far below their size to fit their box read as a footnote beside the words of their screen.
    void checkShrunk(const Seen& seen) {
        const std::vector<TextStyle> styles = seen.text->inkStyles();
        const double size = seen.text->getFontSize();
        if (styles.empty() || size <= 0 || seen.text->hasTextOverflow()) return;
        const double share = styles.front().size / size;
        if (share < leastFittedShare)
            note(
                "{} is drawn at {:.0f} % of its size to fit its box; give it a wider box, a shorter text or a second "
                "line",
                nameOf(*seen.widget), 100 * share);
    }

    // Texts of a screen that stand too near to be read apart.
    void checkTextsApart() {
        std::vector<const Seen*> texts;
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            const Seen& seen = seen_[i];
            if (seen.text && !seen.stack && isJudged(seen) && !isDrawnOver(std::span(seen_).subspan(i + 1), seen.shown))
                texts.push_back(&seen);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const Seen& one = *texts[j];
                const Seen& other = *texts[i];
                if (one.widget->isWithin(other.widget) || other.widget->isWithin(one.widget) ||
                    scrollsUnder(one, other) || scrollsUnder(other, one))
                    continue;
                checkNear(one, other);
            }
        }
    }

    // In world points, the size of a text's words as drawn.
    static double drawnSize(const Seen& words) {
        const std::vector<TextStyle> styles = words.text->inkStyles();
        const double size = styles.empty() ? words.text->getFontSize() : styles.front().size;
        return size * std::abs(words.widget->toWorld().d);
    }

    // One above the other, nearer than a share of their lines' height, as if one line.
    void checkNear(const Seen& one, const Seen& other) {
        const Rect& a = one.shown;
        const Rect& b = other.shown;
        const double across = std::min(a.right(), b.right()) - std::max(a.x, b.x);
        const double gap = std::max(a.y, b.y) - std::min(a.top(), b.top());
        if (across <= tolerance || gap < -tolerance || gap >= linesApartShare * std::min(a.height, b.height)) return;
        if (gap >= linesApartShare * std::min(drawnSize(one), drawnSize(other))) return;
        if (onOneValue(one, other)) return;
        note("{} stands {:.0f} points from {}, one above the other, and reads as one line with it; set them apart",
             nameOf(*other.widget), gap, nameOf(*one.widget));
    }

    // The drawn ground, as a plate or a button, that a text stands on, if smaller than a few lines of it.
    static const Widget* plateUnder(const Seen& words) {
        constexpr double tallestPlate = 3;  // times the height of the words
        for (const Node* above = words.widget->getParent(); above; above = above->getParent()) {
            const auto* widget = as<Widget>(above);
            if (!widget || !isDrawn(*widget)) continue;
            return widget->worldBox().height <= tallestPlate * words.shown.height ? widget : nullptr;
        }
        return nullptr;
    }

    // Both stand on one small plate, as the parts of a framed value do.
    static bool onOneValue(const Seen& one, const Seen& other) {
        const Widget* plate = plateUnder(one);
        return plate && plate == plateUnder(other);
    }

    // Of tabs side by side one is the chosen one, lit: one disabled among tabs of which none is lit is the chosen tab
    // drawn disabled, its title pale on its face.
    void checkChosenTab(std::size_t index) {
        const auto* tab = dynamic_cast<const Button*>(seen_[index].widget);
        if (!tab || !isDisabledTab(*tab) || !tab->getParent()) return;
        bool besideOne = false;
        for (const Node* sibling : tab->getParent()->children()) {
            const auto* other = dynamic_cast<const Button*>(sibling);
            if (!other || other == tab || !other->isVisible() || other->getString().empty() ||
                other->getContentSize() != tab->getContentSize() || !inLineWith(*tab, *other))
                continue;
            if (other->isLight() || other->isHighlighted() || isDisabledTab(*other)) return;
            besideOne |= isNextTo(*tab, *other);
        }
        if (besideOne)
            note(
                "{} is a tab drawn disabled beside tabs of which none is chosen; light the chosen tab with "
                "setLight(true) rather than disabling it",
                nameOf(*tab));
    }

    static bool isDisabledTab(const Button& button) {
        return button.greysOnlyItsTitle() && !button.getString().empty();
    }

    // In one row or one column.
    static bool inLineWith(const Button& one, const Button& other) {
        const Rect a = one.worldBox(), b = other.worldBox();
        return std::abs(a.y - b.y) < tolerance || std::abs(a.x - b.x) < tolerance;
    }

    // Side by side as tabs stand, with little room between them.
    static bool isNextTo(const Button& one, const Button& other) {
        const Rect a = one.worldBox(), b = other.worldBox();
        const double room = tabGapShare * std::min(a.height, a.width);
        const double across = std::max(a.x, b.x) - std::min(a.right(), b.right());
        const double down = std::max(a.y, b.y) - std::min(a.top(), b.top());
        return std::abs(a.y - b.y) < tolerance ? across < room : down < room;
    }

    void checkEdges(const Seen& seen) {
        const auto* scroller = dynamic_cast<const ScrollView*>(seen.clipper);
        const ScrollDirection direction = scroller ? scroller->getDirection() : ScrollDirection::Both;
        if ((direction == ScrollDirection::Vertical && leavesSideways(seen.box, scroller->worldBox())) ||
            (direction == ScrollDirection::Horizontal && leavesUpOrDown(seen.box, scroller->worldBox()))) {
            note("{} is cut off by {}", nameOf(*seen.widget), nameOf(*scroller));
        }
        const Rect window = director::visibleRect();
        const bool isSeen = seen.text || isDrawn(*seen.widget);
        if (!seen.clipper && isSeen && (leavesSideways(seen.box, window) || leavesUpOrDown(seen.box, window))) {
            note("{} is outside the window", nameOf(*seen.widget));
        }
    }

    // The words of an icon, hung from its lower edge, are judged as a text would be, and they keep a little room from
    // the window's edge and from the words beside them, which the icon's own box does not show.
    void checkHungCaption(std::size_t index) {
        const auto* button = as<Button>(seen_[index].widget);
        if (!button || !button->hasCaptionBelow() || button->getString().empty()) return;
        const Rect caption = captionOf(*button);
        const Size window = director::visibleSize();
        const double scale =
            std::min(window.width / director::designSize.width, window.height / director::designSize.height);
        if (!seen_[index].clipper && !director::visibleRect().inset(edgeRoom * scale).contains(caption))
            note("the caption of {} touches the window's edge; move the icon inwards", nameOf(*button));
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            const Seen& other = seen_[i];
            if (i == index || other.stack || other.widget->isWithin(button) || button->isWithin(other.widget)) continue;
            const auto* neighbour = as<Button>(other.widget);
            const bool hangs = neighbour && neighbour->hasCaptionBelow() && !neighbour->getString().empty();
            if (!other.text && !hangs) continue;
            if (hangs && i < index) continue;  // judged from its side
            const Rect words = hangs ? captionOf(*neighbour) : other.shown;
            if ((hangs || !liesOver(caption, words)) && isBeside(caption, words, wordsRoom * scale))
                note("the caption of {} touches {}; leave room between them", nameOf(*button), nameOf(*other.widget));
        }
    }

    static Rect captionOf(const Button& button) { return button.toWorld().apply(button.captionBox()); }

    // On one line, and closer than `room`, or over each other. A text over a caption, as a panel's drawn above the
    // icons, is judged as a collision.
    static bool isBeside(const Rect& one, const Rect& other, double room) {
        const double sharedHeight = std::min(one.top(), other.top()) - std::max(one.y, other.y);
        const double gap = std::max(one.x, other.x) - std::min(one.right(), other.right());
        return sharedHeight > std::min(one.height, other.height) / 2 && gap < room;
    }

    // Words or a worded mark over a figure that walks read as the figure's own, unless a panel of their screen lies
    // between them. A control is plainly the screen's.
    void checkOverWalkers(std::size_t index) {
        const Seen& words = seen_[index];
        if (words.widget->isControl() || as<Button>(words.widget)) return;
        if (!words.text && !showsWords(*words.widget)) return;
        for (std::size_t i = 0; i < index; ++i) {
            const Rect common = seen_[i].shown.intersection(words.shown);
            if (!isWalker(seen_[i]) || common.width <= tolerance || common.height <= tolerance ||
                isScreenedOff(std::span(seen_).subspan(i + 1, index - i - 1), common))
                continue;
            note("{} lies over {}, which walks under it; set it on a panel of its screen, or where nothing walks",
                 nameOf(*words.widget), nameOf(*seen_[i].widget));
        }
    }

    // The panel that a text begins on should hold all of it.
    void checkBacking(std::size_t index) {
        const Seen& text = seen_[index];
        for (std::size_t i = index; i-- > 0;) {
            const Seen& under = seen_[i];
            if (!under.backing || !text.widget->isWithin(under.backing->getParent())) continue;
            if (under.clipper != text.clipper) return;
            const bool isInRow =
                !leavesUpOrDown(text.box, under.box) && text.box.intersects(under.box.inset(tolerance));
            if (!isInRow) continue;
            if (leavesSideways(text.box, under.box)) note("{} runs over the edge of a panel", nameOf(*text.widget));
            return;
        }
    }

    void checkCollisions(std::size_t index) {
        const Seen& upper = seen_[index];
        for (std::size_t i = 0; i < index; ++i) {
            const Seen& lower = seen_[i];
            const Rect common = lower.shown.intersection(upper.shown);
            if (common.width <= tolerance || common.height <= tolerance || !isJudged(lower)) continue;
            if (scrollsUnder(lower, upper) || isScreenedOff(std::span(seen_).subspan(i + 1, index - i - 1), common))
                continue;
            if (collide(lower, upper, common)) note("{} overlaps {}", nameOf(*upper.widget), nameOf(*lower.widget));
        }
    }

    // A map or list may scroll along under fixed controls.
    static bool scrollsUnder(const Seen& lower, const Seen& upper) {
        const auto* scroller = dynamic_cast<const ScrollView*>(lower.clipper);
        return scroller && !upper.widget->isWithin(scroller);
    }

    // A panel or a picture drawn later hides it, or veils it on purpose, as a shade does a locked row.
    static bool isDrawnOver(std::span<const Seen> later, const Rect& box) {
        return std::ranges::any_of(later, [&](const Seen& seen) {
            const bool isPicture = as<ImageView>(seen.widget) && isDrawn(*seen.widget);
            const auto* panel = as<Panel>(seen.widget);
            return (isPicture || (panel && panel->isOpaque())) && seen.shown.contains(box);
        });
    }

    static bool isScreenedOff(std::span<const Seen> between, const Rect& common) {
        return std::ranges::any_of(between,
                                   [&](const Seen& seen) { return seen.backing && seen.shown.contains(common); });
    }

    // A badge stands on its owner, the control or picture that it marks, at an upper corner, inside what the window
    // and its owner's list show of it. It pulses, as much as a tenth larger at each side.
    void checkBadge(const Badge& badge) {
        constexpr double pulseShare = 0.1;  // of its size
        const Rect rest = badge.box.inset(pulseShare * std::min(badge.box.width, badge.box.height));
        const Widget* owner = ownerOf(*badge.node);
        const Rect ownerBox = owner ? owner->worldBox() : rest;
        // A row scrolled partly out of its list shows its badge as partly as itself.
        if (!rest.intersects(badge.room) || !badge.room.inset(-tolerance).contains(ownerBox)) return;
        if (!director::visibleRect().inset(-tolerance).contains(rest))
            return note("the badge {} lies outside the window; set it on its owner, inside the window",
                        nameOf(*badge.node));
        if (badge.clipper && !badge.room.inset(-tolerance).contains(rest))
            return note("the badge {} is cut off by {}; set it inside its owner's room", nameOf(*badge.node),
                        nameOf(*badge.clipper));
        if (owner && !rest.intersects(ownerBox))
            return note("the badge {} lies off {}, which it marks; set it on its corner", nameOf(*badge.node),
                        nameOf(*owner));
        // A control at the window's upper edge, as the back button, leaves no room above for its badge.
        const bool atTopEdge = ownerBox.top() >= director::visibleRect().top() - tolerance;
        if (owner && !atTopEdge && rest.top() < ownerBox.center().y)
            note("the badge {} lies in the lower half of {}, where no player looks for it; set it at an upper corner",
                 nameOf(*badge.node), nameOf(*owner));
    }

    // The nearest control or picture that holds it, which it marks.
    static const Widget* ownerOf(const Node& badge) {
        for (const Node* above = badge.getParent(); above; above = above->getParent()) {
            const auto* widget = as<Widget>(above);
            if (widget && isDrawn(*widget) && !isBadge(*widget)) return widget;
        }
        return nullptr;
    }

    // Words of a screen, or a button with words, are not hidden under a panel or picture that the screen draws
    // later: judged on a drawing, so that a veil that lets them show through, or a frame's open middle, is no fault.
    // A lid laid over the whole ground that the words stand on, as a locked row's plate, hides them on purpose.
    void checkHiddenWords() {
        Pairs pairs;
        for (std::size_t over = seen_.size(); over-- > 0;) {
            for (std::size_t i = 0; i < over; ++i) {
                if (hasOwnWords(seen_[i]) && mayHide(seen_[over], seen_[i]) && !isLidOver(over, i))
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
                if (hidden == Hiding::Part || !isLid(over, i))
                    note("{} is hidden under {}, which its screen draws over it; draw it above that, or move it clear",
                         nameOf(*seen_[i].widget), nameOf(*seen_[over].widget));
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

    // It covers the whole of the panel or picture that the words stand on.
    bool isLid(std::size_t lid, std::size_t words) const {
        const Vec2 middle = seen_[words].shown.center();
        for (std::size_t i = words; i-- > 0;) {
            const Seen& ground = seen_[i];
            const bool isPicture = as<ImageView>(ground.widget) && isDrawn(*ground.widget);
            if (ground.stack || !(ground.backing || isPicture) || !ground.shown.contains(middle) ||
                bandOf(*ground.widget) != bandOf(*seen_[words].widget))
                continue;
            return seen_[lid].shown.inset(-tolerance).contains(ground.shown);
        }
        return false;
    }

    static bool hasOwnWords(const Seen& seen) {
        return !seen.stack && isJudged(seen) && (seen.text || (as<Button>(seen.widget) && hasWords(*seen.widget)));
    }

    // A panel or picture of the words' screen, drawn after them and over a noticed share of them.
    static bool mayHide(const Seen& over, const Seen& words) {
        const bool isPicture = as<ImageView>(over.widget) && isDrawn(*over.widget);
        if (over.stack || as<Cover>(over.widget) || !(over.backing || isPicture) || !isOpaque(*over.widget) ||
            words.widget->isWithin(over.widget) || over.widget->isWithin(words.widget) ||
            bandOf(*over.widget) != bandOf(*words.widget) || scrollsUnder(words, over))
            return false;
        const Rect common = over.shown.intersection(words.shown);
        return common.width > tolerance && common.height > tolerance &&
               areaOf(common) > noticedShare * areaOf(words.shown);
    }

    enum class Hiding { None, Part, Whole };

    // Of the words' pixels that `over` lies on, most leave no mark on the drawing, and they are a fifth of all of the
    // words' pixels or more.
    static Hiding hiding(const WordsDrawings& drawings, const Seen& over, const Seen& words) {
        constexpr double hiddenShare = 0.2, wholeShare = 0.95;
        constexpr int fewestPixels = 8;
        const auto [visible, hidden] = shownAndHidden(drawings, words.shown.intersection(over.shown));
        const int all = differingPixels(drawings.alone, drawings.none, words.shown);
        if (hidden < fewestPixels || hidden < hiddenShare * all || hidden <= visible) return Hiding::None;
        return hidden >= wholeShare * all ? Hiding::Whole : Hiding::Part;
    }

    Scope scope_;
    std::vector<Badge> badges_;
    std::vector<Seen> seen_;  // in drawing order
    std::vector<Rect> dimmed_;
    std::vector<Rect> dimmedEdges_;  // of the frames and bands that a cover dims
    bool covered_ = false;           // a dialog's cover dims what lies under it
};

}  // namespace

Rect noticeBox(const Widget& words) {
    Rect box = worldInk(words, as<Text>(&words));
    const Node* tip = words.getParent();
    if (!tip) return box;
    const Vec2 middle = box.center();
    for (const Node* under : tip->children()) {
        if (under == &words) break;
        const Rect shade = under->worldBox();
        if (!under->isVisible() || as<Text>(under) || !shade.contains(middle)) continue;
        const double faint = under->getName() == noticeGroundName ? faintShare * shade.width : 0;
        box = box.united({shade.x + faint, shade.y, shade.width - 2 * faint, shade.height});
    }
    return box;
}

namespace {

struct Copies {
    std::vector<std::pair<Weak<const Node>, Weak<const Node>>> pairs;  // the copy, then what it copies
};

void checkCopies(const Node& scene, std::vector<std::string>& faults) {
    for (const auto& [copy, original] : state<Copies>().pairs) {
        if (!copy || !original || !copy->isShown() || !original->isShown() || !copy->isWithin(&scene)) continue;
        const Vec2 away = copy->worldBox().center() - original->worldBox().center();
        if (std::abs(away.x) <= tolerance && std::abs(away.y) <= tolerance) continue;
        faults.push_back(fmt::format("{} lies {:.0f},{:.0f} points away from {}, which it copies: place it again",
                                     nameOf(*copy), away.x, away.y, nameOf(*original)));
    }
}

}  // namespace

void auditAsCopyOf(const Node& copy, const Node& original) {
    auto& pairs = state<Copies>().pairs;
    std::erase_if(pairs, [&](const auto& pair) { return !pair.first || pair.first == &copy; });
    pairs.emplace_back(&copy, &original);
}

std::vector<std::string> auditScene(const Node& scene, bool judgesContrast) {
    std::vector<std::string> faults =
        Audit(scene, Audit::Scope::Everything, judgesContrast ? Audit::Contrast::Judged : Audit::Contrast::Skipped)
            .faults;
    checkCopies(scene, faults);
    auditControls(scene, faults);
    return faults;
}

namespace {

// Folds what the readable boxes of a scene depend on into one number, far faster than finding the boxes: each widget
// drawn from the last that hides all under it (or, for a cover, from the backing before it, whose words the cover
// dims), with its place in the window, its clipping, its looks and its words. A stacked part counts only by what of it
// hides the whole window, since none of it is read.
class Fingerprint {
public:
    // The screens that the drawing leaves under a full screen's ground would be folded out below: they are not visited.
    explicit Fingerprint(const Node& scene) {
        const Transform world = scene.toParent();
        for (auto screen = DrawList::firstUnhidden(scene.children()); screen != scene.children().end(); ++screen)
            visit(**screen, world, Rect{-1e6, -1e6, 2e6, 2e6}, false);
        std::size_t from = 0;
        const auto last = std::find_if(drawn_.rbegin(), drawn_.rend(), [](const Drawn& each) { return each.hides; });
        if (last != drawn_.rend()) {
            from = drawn_.size() - 1 - (last - drawn_.rbegin());
            const auto backing = std::find_if(std::next(last), drawn_.rend(),
                                              [](const Drawn& each) { return each.hides && !each.isCover; });
            if (last->dims) from = backing == drawn_.rend() ? 0 : drawn_.size() - 1 - (backing - drawn_.rbegin());
        }
        add(director::visibleRect());
        for (std::size_t i = from; i < drawn_.size(); ++i) add(drawn_[i].value);
    }

    std::uint64_t value() const { return value_; }

private:
    Fingerprint() = default;

    struct Drawn {
        std::uint64_t value;
        bool hides, isCover, dims;
    };

    static std::uint64_t mixed(std::uint64_t x) {  // splitmix64's finish
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    }

    static std::uint64_t folded(std::uint64_t value, std::uint64_t x) { return std::rotl(value, 7) ^ mixed(x + value); }
    static std::uint64_t folded(std::uint64_t value, std::string_view x) {
        return folded(value, static_cast<std::uint64_t>(std::hash<std::string_view>{}(x)));
    }
    void add(std::uint64_t x) { value_ = folded(value_, x); }
    // Nothing moves by less than a 65,536th of a point that a player sees, and a place found by division may differ
    // from frame to frame in its last bits.
    void add(double x) { add(std::bit_cast<std::uint64_t>(std::round(x * 65536))); }
    void add(bool x) { add(std::uint64_t{x}); }
    void add(const void* x) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(x))); }
    void add(std::string_view x) { value_ = folded(value_, x); }
    void add(const Rect& box) {
        for (const double x : {box.x, box.y, box.width, box.height}) add(x);
    }

    // A widget's words and pictures, folded in as they are read: what is read may be gone once it is handed over.
    class Looks final : public Node::LooksReader {
    public:
        explicit Looks(const Widget& widget) : classes(widget.classes()) { widget.readLooks(*this); }

        void words(std::string_view part) override {
            print = folded(print, part);
            hasWords = hasWords || !part.empty();
        }
        void picture(std::string_view path) override {
            print = folded(print, path);
            ++pictures;
            picturesHoldWords = picturesHoldWords || art::describe(path).hasWords;
        }

        unsigned classes;
        bool hasWords = false, picturesHoldWords = false;
        int pictures = 0;
        std::uint64_t print = 0;
    };

    // In drawing order, as the audit sees them.
    void visit(const Node& node, const Transform& parent, Rect clip, bool stacked) {
        if (!node.isVisible() || node.getOpacity() == 0) return;
        const Transform world = parent * restingToParent(node);
        stacked = stacked || node.isStacked();
        const Rect inside = node.isClippingEnabled() ? clip.intersection(world.apply(node.contentBox())) : clip;
        auto child = node.children().begin();
        for (; child != node.children().end() && (*child)->getLocalZOrder() < 0; ++child)
            visit(**child, world, inside, stacked);
        if (const auto* widget = as<Widget>(&node)) record(*widget, world, clip, stacked);
        for (; child != node.children().end(); ++child) visit(**child, world, inside, stacked);
    }

    // Whether the audit could find it readable, a frame or a band, or a plate of words: a plain picture that is
    // none of these, as a glow that pulses, changes nothing that it finds.
    static bool matters(const Widget& widget, const Looks& looks, const Transform& world, const Rect& clip) {
        if (widget.isControl() || widget.isReadPicture() || (looks.classes & buttonClass) || looks.hasWords ||
            looks.picturesHoldWords)
            return true;
        const auto* panel = as<Panel>(&widget);
        if (!(panel && panel->isOpaque()) && !(looks.classes & imageViewClass)) return false;
        const Rect shown = world.apply(widget.contentBox()).intersection(clip), window = director::visibleRect();
        const bool plate = !widget.children().empty();
        return plate || areaOf(shown) >= smallestFrameShare * areaOf(window) || shown.width >= bandShare * window.width;
    }

    void record(const Widget& widget, const Transform& world, const Rect& clip, bool stacked) {
        const unsigned classes = widget.classes();
        const auto* panel = as<Panel>(&widget);
        const bool isCover = classes & coverClass;
        const bool blocks = (panel && panel->isOpaque()) || (widget.isTouchEnabled() && widget.isSwallowTouches());
        const bool hides =
            isCover ||
            (blocks &&
             world.apply(widget.contentBox()).intersection(clip).inset(-tolerance).contains(director::visibleRect()));
        if (stacked && !hides) return;
        const Looks looks(widget);
        if (!stacked && !hides && !matters(widget, looks, world, clip)) return;
        Fingerprint own;
        for (const double x : {world.a, world.b, world.c, world.d, world.tx, world.ty}) own.add(x);
        own.add(widget.contentBox());
        own.add(clip);
        own.add(stacked);
        own.add(&widget);
        own.add(widget.kind());
        own.add(widget.isControl());
        own.add(widget.isTouchEnabled());
        own.add(widget.isSwallowTouches());
        own.add(widget.isReadPicture());
        own.add(looks.print);
        if (const auto* text = as<Text>(&widget)) own.add(text->getFontSize());
        if (panel) own.add(panel->isOpaque());
        for (const Node* child : widget.children())  // a plate's words stand on it alone or not
            own.add(child->isVisible() && child->getOpacity() != 0);
        drawn_.push_back({own.value_, hides, isCover, isCover && looks.pictures == 0});
    }

    std::uint64_t value_ = 0x9e3779b97f4a7c15ULL;
    std::vector<Drawn> drawn_;
};

// The boxes last found, kept while the scene that they were found in shows the same.
struct KeptReadable {
    std::uint64_t fingerprint = 0;
    std::optional<ReadableBoxes> boxes;
};

}  // namespace

ReadableBoxes readableBoxes(const Node& scene) {
    auto& kept = state<KeptReadable>();
    const std::uint64_t fingerprint = Fingerprint(scene).value();
    if (kept.boxes && kept.fingerprint == fingerprint) return *kept.boxes;
    const Audit audit(scene, Audit::Scope::ReadableOnly);
    std::vector<Rect> shown = audit.readable();
    std::ranges::copy(audit.frameEdges(), std::back_inserter(shown));
    kept = {fingerprint, ReadableBoxes{std::move(shown), audit.dimmed()}};
    return *kept.boxes;
}

std::vector<Rect> otherNotices(const Node& scene, const Node& own) {
    std::vector<Rect> boxes;
    const auto visit = [&](const auto& self, const Node& node, bool inNotice) -> void {
        if (&node == &own || !node.isVisible() || node.getOpacity() == 0) return;
        inNotice = inNotice || node.getName() == noticeLayerName;
        const auto* text = as<Text>(&node);
        if (inNotice && text && !text->getString().empty()) boxes.push_back(noticeBox(*text));
        for (const Node* child : node.children()) self(self, *child, inNotice);
    };
    if (&scene == &own || !scene.isVisible() || scene.getOpacity() == 0) return boxes;
    for (auto screen = DrawList::firstUnhidden(scene.children()); screen != scene.children().end(); ++screen)
        visit(visit, **screen, scene.getName() == noticeLayerName);
    return boxes;
}

std::vector<std::string> auditWords(const Node& widget) {
    std::vector<std::string> faults;
    const std::string words = widget.kind() == "EditBox" ? "" : widget.shownText().value_or("");
    for (const char* raw : {"<color:#", "</color>", "%s", "%d"}) {
        if (words.find(raw) != std::string::npos)
            faults.push_back(fmt::format("{} shows a raw \"{}\"", nameOf(widget), raw));
    }
    if (countsNothing(words))
        faults.push_back(
            fmt::format("{} shows a count of nothing (\"x0\"); drop the row that gives nothing", nameOf(widget)));
    return faults;
}

std::vector<std::string> auditResources(const Node& root) {
    std::vector<std::string> faults;
    noteMissingKeys(faults);
    for (std::vector<const Node*> waiting{&root}; !waiting.empty();) {
        const Node* node = waiting.back();
        waiting.pop_back();
        waiting.insert(waiting.end(), node->children().begin(), node->children().end());
        noteMissingPictures(*node, faults);
    }
    return faults;
}

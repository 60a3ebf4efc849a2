#include "engine/readable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "base/state.h"
#include "engine/art/art.h"
#include "engine/audit/ink.h"
#include "engine/audit/survey.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/figure.h"
#include "engine/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"

using audit::areaOf;
using audit::as;
using audit::bandShare;
using audit::restingToParent;
using audit::smallestFrameShare;
using audit::tolerance;

namespace {

// The words of a notice and the grounds drawn under them beside them, less `faintShare` of a fading ground's width at
// each end.
Rect noticeWithGrounds(const Widget& words, double faintShare) {
    Rect box = audit::worldInk(words, as<Text>(&words));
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

}  // namespace

Rect noticeBox(const Widget& words) {
    constexpr double faintShare = 0.05;  // of a notice's ground, at each end, too faint to hide what lies under it
    return noticeWithGrounds(words, faintShare);
}

Rect noticeDrawn(const Widget& words) { return noticeWithGrounds(words, 0); }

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
            visit(**screen, world, Rect{-1e6, -1e6, 2e6, 2e6}, false, false);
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

    // In drawing order, as the audit sees them. A figure that walks about its screen counts where he stands now,
    // stacked or not, since notices keep off him there as he walks on.
    void visit(const Node& node, const Transform& parent, Rect clip, bool stacked, bool walks) {
        if (!node.isVisible() || node.getOpacity() == 0) return;
        const Transform world = parent * restingToParent(node);
        stacked = stacked || node.isStacked();
        walks = walks || walksAbout(node);
        const Rect inside = node.isClippingEnabled() ? clip.intersection(world.apply(node.contentBox())) : clip;
        auto child = node.children().begin();
        for (; child != node.children().end() && (*child)->getLocalZOrder() < 0; ++child)
            visit(**child, world, inside, stacked, walks);
        if (const auto* widget = as<Widget>(&node)) record(*widget, world, clip, stacked);
        if (const auto* figure = dynamic_cast<const Figure*>(&node)) {
            if (!stacked) add(figureShown(*figure));
            if (walks) add(walkerOffNotices(*figure));
        }
        for (; child != node.children().end(); ++child) visit(**child, world, inside, stacked, walks);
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
        if (audit::isFigurePicture(widget, shown)) return true;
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

// The topmost cover, where it darkens the screens under it, as a dialog's: not one that only holds back taps.
const Widget* darkeningCover(const audit::Survey& survey) {
    const auto* cover = as<Panel>(survey.cover);
    return survey.covered && cover && cover->getBackGroundColor().a > 0 ? cover : nullptr;
}

}  // namespace

namespace {
std::vector<Rect> wordRowEdges(const Node& scene, const audit::Survey& survey);

// The faces of the figures that notices may rise over, on their grounds.
std::vector<ReadableBoxes::FaceOnGround> facesOf(const audit::Survey& survey) {
    std::vector<ReadableBoxes::FaceOnGround> faces;
    for (const audit::Survey::FigureFace& face : survey.faces) faces.push_back({face.along, face.ground});
    return faces;
}

// Of the words that the survey saw, their letters' whole height, as a list's arrow keeps its room from them.
std::vector<Rect> lettersOf(const audit::Survey& survey) {
    std::vector<Rect> letters;
    for (const audit::Seen& each : survey.seen) {
        if (each.text && !each.givesWay && audit::isReadable(each)) letters.push_back(audit::lettersRead(each));
    }
    return letters;
}

// Where no dialog holds the notices, the carved borders of the windows drawn on the screens, as the hero screen's, and
// of those in full view under a clear cover, as a lesson's that only holds back taps.
std::vector<Rect> windowBorders(const audit::Survey& survey) {
    std::vector<Rect> strips;
    if (!survey.noticeFrames().empty()) return strips;
    for (const std::vector<audit::Seen>* screens : {&survey.underClearCover, &survey.seen}) {
        for (const audit::Seen& frame : *screens) {
            if (audit::isDialogFrame(frame) && as<ImageView>(frame.widget))
                std::ranges::copy(borderStrips(*frame.widget, frame.shown, true, 0), std::back_inserter(strips));
        }
    }
    return strips;
}

// What notices and dialogs read of the scene that `survey` saw.
ReadableBoxes boxesOf(const Node& scene, const audit::Survey& survey) {
    std::vector<Rect> shown = survey.readByNotices();
    std::ranges::copy(survey.frameEdges(), std::back_inserter(shown));
    std::ranges::copy(survey.titleRibbons(), std::back_inserter(shown));
    // Notices and dialogs keep off those who walk about the screens as well, head to foot.
    std::vector<Rect> figures = survey.figures, offNotices = survey.figuresOffNotices();
    std::vector<Rect> notLetOver = offNotices;
    std::ranges::copy(survey.walkers, std::back_inserter(figures));
    std::ranges::copy(survey.walkers, std::back_inserter(offNotices));
    std::ranges::copy(survey.walkersOffNotices(), std::back_inserter(notLetOver));
    std::vector<Rect> aboveLegs = survey.figuresOffNotices();
    std::ranges::copy(survey.walkersAboveTheirLegs(), std::back_inserter(aboveLegs));
    return {std::move(shown),          survey.dimmed,           survey.undimmedReadable,
            std::move(figures),        std::move(offNotices),   std::move(aboveLegs),
            std::move(notLetOver),     survey.figuresLetOver(), survey.noticeRoom(),
            noticeRoomBorders(survey), darkeningCover(survey),  wordRowEdges(scene, survey),
            facesOf(survey),           survey.faceWays(),       lettersOf(survey),
            windowBorders(survey)};
}

// Of the scene as it shows without a layer over its screens, kept apart from what it reads with it.
struct KeptReadableWithout {
    std::uint64_t fingerprint = 0;
    const Node* layer = nullptr;
    std::optional<ReadableBoxes> boxes;
};

}  // namespace

ReadableBoxes readableBoxes(const Node& scene) {
    auto& kept = state<KeptReadable>();
    const std::uint64_t fingerprint = Fingerprint(scene).value();
    if (kept.boxes && kept.fingerprint == fingerprint) return *kept.boxes;
    const audit::Survey survey(scene, audit::Survey::Scope::ReadableOnly);
    kept = {fingerprint, boxesOf(scene, survey)};
    return *kept.boxes;
}

ReadableBoxes readableBoxesWithout(const Node& scene, const Node& layer) {
    auto& kept = state<KeptReadableWithout>();
    const std::uint64_t fingerprint = Fingerprint(scene).value();
    if (kept.boxes && kept.fingerprint == fingerprint && kept.layer == &layer) return *kept.boxes;
    kept = {fingerprint, &layer, boxesOf(scene, audit::surveyWithout(scene, layer))};
    return *kept.boxes;
}

namespace {

// The caption of a button that floats over its screen and takes a touch, as the city's red bag over the square, on
// the plate that it stands on: read as the screen's other words are. One that carries a walker is judged by the
// walker's head.
bool floatingCaption(const audit::Seen& seen) {
    const auto* button = as<Button>(seen.stack);
    return seen.text && button && button->isEnabled() && !walksAbout(*button) && !seen.shown.isEmpty();
}

}  // namespace

std::vector<Rect> readableUnder(const Node& scene, const Node& layer) {
    const audit::Survey under = audit::surveyWithout(scene, layer);
    std::vector<Rect> boxes = under.readable();
    for (const audit::Seen& seen : under.throughCover) boxes.push_back(seen.read);
    for (const audit::Seen& seen : under.seen) {  // a tip that explains a screen leaves its gauges whole
        if (audit::isGauge(seen)) boxes.push_back(seen.shown);
        if (floatingCaption(seen)) boxes.push_back(seen.read);
    }
    return boxes;
}

namespace {

// A panel or a picture that stretches about its contents, neither a cover nor the backdrop that fills the window.
bool isFrame(const audit::Seen& seen) {
    const bool sliced = as<ImageView>(seen.widget) &&
                        std::ranges::any_of(seen.widget->shownPictures(),
                                            [](const auto& path) { return art::describe(path).slice.any(); });
    return (sliced || (seen.backing && !as<Cover>(seen.widget))) && !seen.stack && !seen.widget->isReadPicture() &&
           !seen.shown.isEmpty() && !seen.shown.inset(-tolerance).contains(director::visibleRect());
}

}  // namespace

namespace {

// Words or an icon that a frame may hold, with their text where they are plain words.
struct Held {
    Rect box;
    const Text* text = nullptr;
};

// World points of a line of plain words, or 0 for others.
double lineOf(const Text* text) {
    if (!text || text->isControl() || isTitleStyle(*text)) return 0;
    const std::vector<TextStyle> styles = text->inkStyles();
    return styles.empty() ? 0 : lineHeight(styles.front()) * std::abs(text->toWorld().d);
}

// Of `frames`, those that stretch about one of `words`, as a frame of words.
std::vector<WordFrame> holdingWords(const std::vector<audit::Seen>& frames, const std::vector<Held>& words) {
    std::vector<WordFrame> held;
    for (const audit::Seen& seen : frames) {
        if (!isFrame(seen)) continue;
        std::optional<WordFrame> frame;
        for (const Held& each : words) {
            if (each.box == seen.read || !seen.shown.contains(each.box.center()) ||
                areaOf(each.box) >= areaOf(seen.shown))
                continue;
            if (!frame) frame = WordFrame{seen.shown, seen.widget};
            frame->line = std::max(frame->line, lineOf(each.text));
        }
        if (frame) held.push_back(*frame);
    }
    return held;
}

}  // namespace

std::vector<WordFrame> wordFramesUnder(const Node& scene, const Node& layer) {
    const audit::Survey under = audit::surveyWithout(scene, layer);
    std::vector<Held> words;  // and the icons, as a stage's enemies in their box
    for (const audit::Seen& seen : under.seen) {
        if (!seen.stack && (seen.text || seen.picturedWords || audit::hasWords(*seen.widget) || audit::isIcon(seen)))
            words.push_back({seen.read, seen.text});
    }
    return holdingWords(under.seen, words);
}

std::vector<WordFrame> wordFramesThroughCover(const Node& scene, const Node& layer) {
    const audit::Survey under = audit::surveyWithout(scene, layer);
    std::vector<Held> words;
    for (const audit::Seen& seen : under.throughCover) words.push_back({seen.read, seen.text});
    return holdingWords(under.framesThroughCover, words);
}

std::vector<Rect> tipFrameRoomOf(const WordFrame& frame) {
    const Rect& box = frame.box;
    const double line = frame.line;
    if (line <= 0) return {};
    return {{box.x - line, box.y - line, line, box.height + 2 * line},
            {box.right(), box.y - line, line, box.height + 2 * line},
            {box.x, box.y - line, box.width, line},
            {box.x, box.top(), box.width, line}};
}

bool isDivider(const Node& node) {
    constexpr double longest = 8;   // times its height, that its width is at the least
    constexpr double tallest = 12;  // design points
    const auto* picture = as<ImageView>(&node);
    if (!picture || node.shownPictures().empty() || picture->isReadPicture()) return false;
    const Rect box = node.worldBox();
    return box.height > 0 && box.height <= tallest * audit::designScale() && box.width >= longest * box.height;
}

std::vector<Rect> edgesOf(const Rect& box) {
    return {{box.x, box.y, box.width, 0},
            {box.x, box.top(), box.width, 0},
            {box.x, box.y, 0, box.height},
            {box.right(), box.y, 0, box.height}};
}

namespace {

// How far in from each side of its box a frame's art draws its border, in world points.
Insets drawnBorder(const Widget& frame) {
    std::optional<audit::Face> face;
    if (as<ImageView>(&frame)) {
        face = audit::faceOf(frame);
    } else if (as<Panel>(&frame) && !frame.shownPictures().empty()) {
        const Picture picture(frame.shownPictures().front());
        const Transform world = frame.toWorld();
        face = audit::Face{picture.path(), world.apply(frame.contentBox()), picture.insets(), picture.size(),
                           world.largestScale()};
    }
    return face ? audit::drawnFrame(*face) : Insets{};
}

}  // namespace

std::vector<Rect> borderStrips(const Widget& frame, const Rect& box, bool upright, double room) {
    const Insets drawn = drawnBorder(frame);
    std::vector<Rect> strips{{box.x, box.y - room, box.width, drawn.bottom + 2 * room},
                             {box.x, box.top() - drawn.top - room, box.width, drawn.top + 2 * room}};
    if (upright)
        strips.insert(strips.end(), {{box.x - room, box.y, drawn.left + 2 * room, box.height},
                                     {box.right() - drawn.right - room, box.y, drawn.right + 2 * room, box.height}});
    return strips;
}

std::vector<Rect> noticeRoomBorders(const audit::Survey& survey) {
    std::vector<Rect> strips;
    const std::vector<const audit::Seen*> frames = survey.noticeFrames();
    for (const audit::Seen* frame : frames)
        std::ranges::copy(borderStrips(*frame->widget, frame->shown, true, 0), std::back_inserter(strips));
    if (frames.empty()) return strips;
    // The frames that the dialog holds, as its rows' insets: a notice stands inside one or outside it, not across.
    const Rect room = survey.noticeRoom();
    for (const audit::Seen& inner : survey.seen) {
        if (isFrame(inner) && room.contains(inner.shown) && std::ranges::find(frames, &inner) == frames.end())
            std::ranges::copy(edgesOf(inner.shown), std::back_inserter(strips));
    }
    return strips;
}

namespace {

// A scene cut to fill a strip of a page, as the hero's garden above his stats: an unsliced picture of another shape
// than its box that fills it whole, short of the whole window. A line across its foot or its sides reads as cut.
bool isSceneStrip(const audit::Seen& seen) {
    constexpr double otherShape = 0.1;  // of the box's width to height
    const auto* view = as<ImageView>(seen.widget);
    if (!view || !view->getPicture() || seen.shown.isEmpty() || view->isReadPicture()) return false;
    const Picture& picture = view->getPicture();
    const Rect box = view->contentBox(), ink = view->inkBox();
    const Size natural = picture.size();
    if (art::describe(picture.path()).slice.any() || box.height <= 0 || natural.height <= 0) return false;
    const bool fills = ink.width >= box.width - tolerance && ink.height >= box.height - tolerance;
    const double shapes = (natural.width / natural.height) / (box.width / box.height);
    return fills && std::abs(shapes - 1) > otherShape &&
           !seen.shown.inset(-tolerance).contains(director::visibleRect());
}

// The ground of a list's row, as an activity's tier row: a plain picture stretched to fill the row's box. It frames
// what the row holds as a sliced frame would, however many lines that is.
bool isListRowGround(const audit::Seen& seen) {
    const auto* view = as<ImageView>(seen.widget);
    const Node* row = view ? view->getParent() : nullptr;
    if (!row || !dynamic_cast<const ListView*>(row->getParent()) || !view->getPicture() || view->isReadPicture() ||
        seen.stack || seen.shown.isEmpty())
        return false;
    const Rect box = view->worldBox(), held = row->worldBox();
    return std::abs(box.x - held.x) <= tolerance && std::abs(box.y - held.y) <= tolerance &&
           std::abs(box.right() - held.right()) <= tolerance && std::abs(box.top() - held.top()) <= tolerance;
}

// The edges of the frames that each hold a few lines of words, as the rows of a hero's stats or of the tasks do, of a
// list's rows that hold words, the dividers that part a list's rows, as the growth fund's lines, and the edges of a
// scene strip.
std::vector<Rect> rowEdgesOf(const audit::Survey& survey) {
    constexpr double mostLines = 6;  // of its tallest words' height: a row of a few lines, not a panel of rows
    std::vector<Rect> edges;
    for (const audit::Seen& frame : survey.seen) {
        if (isDivider(*frame.widget) && !frame.shown.isEmpty()) edges.push_back(frame.shown);
        if (isSceneStrip(frame)) std::ranges::copy(edgesOf(frame.shown), std::back_inserter(edges));
        const bool listRow = isListRowGround(frame);
        if (!isFrame(frame) && !listRow) continue;
        double line = 0;
        for (const audit::Seen& words : survey.seen) {
            if (words.text && !words.shown.isEmpty() && frame.shown.contains(words.shown))
                line = std::max(line, words.shown.height);
        }
        if (line > 0 && (listRow || frame.shown.height < mostLines * line))
            std::ranges::copy(edgesOf(frame.shown), std::back_inserter(edges));
    }
    return edges;
}

// The edges of the rows of words that a screen or dialog shows, as the hero page's rows of stats: a notice stands
// between the rows, or off them, rather than across their edges, where it reads as cut, wherever there is room for
// that. Under a clear cover, as a lesson's frame that only holds the touches, those of the screens under it.
std::vector<Rect> wordRowEdges(const Node& scene, const audit::Survey& survey) {
    const auto* clear = as<Panel>(survey.cover);
    if (!clear || clear->getBackGroundColor().a > 0 || !clear->shownPictures().empty()) return rowEdgesOf(survey);
    const Node* layer = clear;
    while (layer && layer->getParent() != &scene) layer = layer->getParent();
    return layer ? rowEdgesOf(audit::surveyWithout(scene, *layer)) : rowEdgesOf(survey);
}

}  // namespace

std::vector<Rect> slicedCorners(const Node& node) {
    if (!as<ImageView>(&node)) return {};
    for (const std::string& path : node.shownPictures()) {
        const art::Slice slice = art::describe(path).slice;
        if (!slice.any()) continue;
        const Size size = node.getContentSize();
        const double left = std::min<double>(slice.left, size.width / 2);
        const double right = std::min<double>(slice.right, size.width / 2);
        const double top = std::min<double>(slice.top, size.height / 2);
        const double bottom = std::min<double>(slice.bottom, size.height / 2);
        const Transform world = node.toWorld();
        return {world.apply(Rect{0, 0, left, bottom}), world.apply(Rect{size.width - right, 0, right, bottom}),
                world.apply(Rect{0, size.height - top, left, top}),
                world.apply(Rect{size.width - right, size.height - top, right, top})};
    }
    return {};
}

namespace {

// What the notices shown in `node`, or in a notice layer that it holds, darken, but for those in `own`.
void collectNotices(const Node& node, bool inNotice, const Node* own, std::vector<Rect>& boxes) {
    const bool waits = inNotice && node.getName() == noticeWaitingName;
    if (&node == own || ((!node.isVisible() || node.getOpacity() == 0) && !waits)) return;
    inNotice = inNotice || node.getName() == noticeLayerName;
    const auto* text = as<Text>(&node);
    if (inNotice && text && !text->getString().empty()) boxes.push_back(noticeBox(*text));
    for (const Node* child : node.children()) collectNotices(*child, inNotice, own, boxes);
}

}  // namespace

std::vector<Rect> floatingNotices(const Node& scene) {
    std::vector<Rect> boxes;
    if (!scene.isVisible()) return boxes;
    for (const Node* layer : scene.children()) {
        if (layer->getName() == noticeLayerName) collectNotices(*layer, true, nullptr, boxes);
    }
    return boxes;
}

std::vector<Rect> otherNotices(const Node& scene, const Node& own) {
    std::vector<Rect> boxes;
    if (&scene == &own || !scene.isVisible() || scene.getOpacity() == 0) return boxes;
    for (auto screen = DrawList::firstUnhidden(scene.children()); screen != scene.children().end(); ++screen)
        collectNotices(**screen, scene.getName() == noticeLayerName, &own, boxes);
    return boxes;
}

namespace {

struct Span {
    double least, most;
    bool meets(const Span& other) const { return least < other.most && other.least < most; }
};

Span spanOf(std::span<const Vec2> points, Vec2 axis) {
    Span span{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const Vec2 point : points) {
        const double at = point.x * axis.x + point.y * axis.y;
        span = {std::min(span.least, at), std::max(span.most, at)};
    }
    return span;
}

}  // namespace

bool liesTowardsHand(const Rect& box, const Rect& pointed, Vec2 hand, double designScale) {
    const Vec2 toHand = hand - pointed.center();
    const double handLength = toHand.length();
    if (handLength <= tipRoom * designScale) return false;
    const Vec2 along = toHand / handLength, across{-along.y, along.x};
    const double halfWidth = std::abs(across.x) * pointed.width + std::abs(across.y) * pointed.height;
    // The lane, as a box turned along the hand that runs on past the edge of any window.
    constexpr double farOut = 1e6;
    const std::array<Vec2, 4> lane{hand + across * halfWidth, hand - across * halfWidth,
                                   hand + along * farOut + across * halfWidth,
                                   hand + along * farOut - across * halfWidth};
    const std::array<Vec2, 4> corners{Vec2{box.x, box.y}, Vec2{box.right(), box.y}, Vec2{box.x, box.top()},
                                      Vec2{box.right(), box.top()}};
    // Two boxes meet unless one of their sides' directions parts them.
    return std::ranges::all_of(std::array{Vec2{1, 0}, Vec2{0, 1}, along, across},
                               [&](Vec2 axis) { return spanOf(corners, axis).meets(spanOf(lane, axis)); });
}

Rect nearRows(const Rect& column, double scale) {
    const double side = noticeRowSideReach * scale, upOrDown = noticeRowReach * scale;
    return {column.x - side, column.y - upOrDown, column.width + 2 * side, column.height + 2 * upOrDown};
}

Rect overFigure(const Rect& figure, Size column) {
    return {figure.x - column.width / 2, figure.y - column.height / 2, figure.width + column.width,
            figure.height + column.height};
}

double gapBetween(const Rect& one, const Rect& other) {
    const double across = std::max({0.0, other.x - one.right(), one.x - other.right()});
    const double upOrDown = std::max({0.0, other.y - one.top(), one.y - other.top()});
    return std::hypot(across, upOrDown);
}

namespace {

// The words of a text, as a reader splits them: at blanks and line breaks.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = text.find_first_not_of(" \n", at);
        if (start == std::string_view::npos) break;
        at = std::min(text.find_first_of(" \n", start), text.size());
        words.push_back(text.substr(start, at - start));
    }
    return words;
}

}  // namespace

bool wrapsNarrowly(const Text& words) {
    const std::string text = words.getString();
    const double width = words.getContentSize().width;
    const std::vector<TextStyle> styles = words.inkStyles();
    if (text.empty() || width <= 0 || styles.empty()) return false;
    const std::size_t lines = layoutText(text, styles.front(), width).lines.size();
    const std::size_t count = wordsOf(text).size();
    return lines > 1 && static_cast<double>(count) < fewestWordsALine * static_cast<double>(lines);
}

bool splitsAWord(const Text& words) {
    constexpr double slack = 0.5;  // points: a word fits a line of its own measured width
    const std::string text = words.getString();
    const double width = words.getContentSize().width;
    const std::vector<TextStyle> styles = words.inkStyles();
    if (text.empty() || width <= 0 || styles.empty()) return false;
    return std::ranges::any_of(wordsOf(text),
                               [&](std::string_view word) { return textWidth(word, styles.front()) > width + slack; });
}

std::optional<Rect> groundOf(const Node& figure) {
    constexpr double largestGround = 0.25;  // of the window
    const auto area = [](const Rect& box) { return box.width * box.height; };
    const Vec2 foot = figure.getParent()->convertToWorldSpace(figure.getPosition());
    const double most = area(director::visibleRect()) * largestGround;
    for (const Node* at = &figure; at->getParent(); at = at->getParent()) {
        std::optional<Rect> ground;
        for (const Node* sibling : at->getParent()->children()) {
            const Rect box = sibling->worldBox();
            if (as<ImageView>(sibling) && sibling->isVisible() && box.contains(foot) &&
                (!ground || area(box) < area(*ground)))
                ground = box;
        }
        if (ground) return area(*ground) <= most ? ground : std::nullopt;
    }
    return std::nullopt;
}

namespace {

struct Walk {
    Weak<const Node> walker;
    double from, to;                             // its place's x in its parent
    std::optional<std::pair<double, double>> y;  // and its place's y, from the lowest to the highest, where it varies
    // What it keeps of its walk beside a lesson card, where it turns back before one.
    std::optional<std::pair<double, double>> kept;
};

// Of a walker that gives way to the notices that rise across its walk, all of that walk.
struct YieldingWalk {
    Weak<const Node> walker;
    double from, to;
};

struct Walks {
    std::vector<Walk> paced;
    std::vector<YieldingWalk> yielding;
};

bool paces(const Node& node) {
    return std::ranges::any_of(state<Walks>().paced, [&node](const Walk& each) { return each.walker == &node; });
}

}  // namespace

const Cover* coverShownIn(const Node& node) {
    if (!node.isVisible()) return nullptr;
    if (const auto* cover = dynamic_cast<const Cover*>(&node); cover && cover->isOpaque()) return cover;
    for (const Node* child : node.children()) {
        if (const Cover* found = coverShownIn(*child)) return found;
    }
    return nullptr;
}

namespace {

bool drawsAFrame(const Node& node) {
    if (const auto* panel = dynamic_cast<const Panel*>(&node))
        return panel->isOpaque() && !dynamic_cast<const Cover*>(panel);
    return dynamic_cast<const ImageView*>(&node) &&
           std::ranges::any_of(node.shownPictures(),
                               [](const std::string& path) { return art::describe(path).slice.any(); });
}

// The largest frame in `node` that holds `target`, or any where there is no target.
void largestFrameAbout(const Node& node, const std::optional<Rect>& target, std::optional<Rect>& largest) {
    if (!node.isVisible()) return;
    const Rect box = node.worldBox(), window = director::visibleRect();
    if (drawsAFrame(node) && (!target || box.contains(*target)) && !box.contains(window) &&
        areaOf(box.intersection(window)) >= smallestFrameShare * areaOf(Rect{{}, director::designSize}) &&
        (!largest || areaOf(box) > areaOf(*largest)))
        largest = box;
    for (const Node* child : node.children()) largestFrameAbout(*child, target, largest);
}

}  // namespace

std::optional<Rect> dialogFrameOf(const Node& node, const Node& scene) {
    const Node* screen = &node;
    while (screen->getParent() && screen->getParent() != &scene) screen = screen->getParent();
    if (!coverShownIn(*screen)) return std::nullopt;
    std::optional<Rect> dialog;
    largestFrameAbout(*screen, node.worldBox(), dialog);
    return dialog;
}

std::optional<Rect> dialogFrameUnder(const Node& scene, const Node& layer) {
    const auto& screens = scene.children();
    for (auto screen = std::ranges::find(screens, &layer); screen != screens.begin();) {
        --screen;
        const Cover* cover = coverShownIn(**screen);
        if (!cover) continue;
        if (!cover->dimsWhatLiesUnder()) return std::nullopt;
        std::optional<Rect> dialog;
        largestFrameAbout(**screen, std::nullopt, dialog);
        return dialog;
    }
    return std::nullopt;
}

bool walksAbout(const Node& node) {
    const auto holdsFigure = [](const auto& self, const Node& holder) -> bool {
        return std::ranges::any_of(holder.children(), [&self](const Node* child) {
            return dynamic_cast<const Figure*>(child) || self(self, *child);
        });
    };
    // One that moves of itself, or that its screen moves step by step along a walk that it has said.
    return node.isStacked() && (node.getNumberOfRunningActions() > 0 || paces(node)) && holdsFigure(holdsFigure, node);
}

namespace {

// Whether a figure is judged along a loop that its walker walks about the screen, or where it stands on it now; or, of
// one that gives way to a lesson card, along what it keeps of its walk beside one.
enum class Loop { Walked, Now, BesideCard };

// `shown` as the figure that it draws stands facing either way, turned about its own place: one that walks to and fro
// turns at each end.
Rect facingEitherWay(const Node& figure, const Rect& shown) {
    const double axis = figure.getParent()->convertToWorldSpace(figure.getPosition()).x;
    const double left = std::min(shown.x, 2 * axis - shown.right()),
                 right = std::max(shown.right(), 2 * axis - shown.x);
    return {left, shown.y, right - left, shown.height};
}

// The walk that carries `carried`, and the node that walks it: `carried` or one that holds it. None where none does.
std::pair<const Walk*, const Node*> walkCarrying(const Node& carried) {
    const std::vector<Walk>& paced = state<Walks>().paced;
    for (const Node* at = &carried; at && at->getParent(); at = at->getParent()) {
        const auto walk = std::ranges::find_if(paced, [at](const Walk& each) { return each.walker == at; });
        if (walk != paced.end()) return {&*walk, at};
    }
    return {nullptr, nullptr};
}

// `drawn` moved along `stretch` of the walk of `walker`, which carries it, from one end to the other, facing either
// way, or about the loop that it walks from `y`'s lowest to its highest.
Rect alongStretch(const Node& carried, const Rect& drawn, const Node& walker, std::pair<double, double> stretch,
                  const std::optional<std::pair<double, double>>& y) {
    const Rect shown = facingEitherWay(carried, drawn);
    const Node& parent = *walker.getParent();
    const Vec2 place = walker.getPosition(), now = parent.convertToWorldSpace(place);
    const double from = parent.convertToWorldSpace({stretch.first, place.y}).x - now.x;
    const double to = parent.convertToWorldSpace({stretch.second, place.y}).x - now.x;
    const auto [lowest, highest] = y.value_or(std::pair{place.y, place.y});
    const double below = parent.convertToWorldSpace({place.x, lowest}).y - now.y;
    const double above = parent.convertToWorldSpace({place.x, highest}).y - now.y;
    return {shown.x + std::min(from, to), shown.y + std::min(below, above), shown.width + std::abs(to - from),
            shown.height + std::abs(above - below)};
}

// `drawn` moved along the strip that the node that carries it paces, from one end to the other, facing either way, or
// about the loop that it walks.
Rect alongTheWalk(const Node& carried, const Rect& drawn, Loop loop) {
    const auto [walk, walker] = walkCarrying(carried);
    if (!walk || (walk->y && loop == Loop::Now)) return drawn;
    const auto stretch = walk->kept && loop == Loop::BesideCard ? *walk->kept : std::pair{walk->from, walk->to};
    return alongStretch(carried, drawn, *walker, stretch, walk->y);
}

void pacesAlong(Walk walk) {
    auto& paced = state<Walks>().paced;
    const Node* walker = walk.walker.get();
    std::erase_if(paced, [walker](const Walk& each) { return !each.walker || each.walker.get() == walker; });
    paced.push_back(std::move(walk));
}

}  // namespace

void walksAcross(const Node& walker, double from, double to) {
    pacesAlong({&walker, std::min(from, to), std::max(from, to), std::nullopt, std::nullopt});
}

void walksAcrossBesideCards(const Node& walker, double from, double to, double keptFrom, double keptTo) {
    pacesAlong({&walker, std::min(from, to), std::max(from, to), std::nullopt,
                std::pair{std::min(keptFrom, keptTo), std::max(keptFrom, keptTo)}});
}

void givesWayToNotices(const Node& walker, double from, double to) {
    auto& yielding = state<Walks>().yielding;
    std::erase_if(yielding, [&walker](const YieldingWalk& each) { return !each.walker || each.walker == &walker; });
    yielding.push_back({&walker, std::min(from, to), std::max(from, to)});
}

bool anyWalkerGivesWayToCards() {
    return std::ranges::any_of(state<Walks>().paced, [](const Walk& each) { return each.walker && each.kept; });
}

namespace {

struct RoomBesideCards {
    std::vector<std::pair<Weak<const Node>, std::function<bool(const Rect&)>>> askers;
};

}  // namespace

void asksRoomBesideCards(const Node& owner, std::function<bool(const Rect&)> hasRoom) {
    auto& askers = state<RoomBesideCards>().askers;
    std::erase_if(askers, [&owner](const auto& each) { return !each.first || each.first == &owner; });
    askers.emplace_back(&owner, std::move(hasRoom));
}

bool walkersHaveRoomBeside(const Rect& card) {
    return std::ranges::all_of(state<RoomBesideCards>().askers,
                               [&card](const auto& each) { return !each.first || each.second(card); });
}

void walksAround(const Node& walker, const Rect& ground) {
    pacesAlong({&walker, ground.x, ground.right(), std::pair{ground.y, ground.top()}, std::nullopt});
}

namespace {

struct NoticeGrounds {
    std::vector<Weak<const Node>> figures;
};

}  // namespace

void letNoticesOver(const Node& figure) {
    auto& figures = state<NoticeGrounds>().figures;
    std::erase_if(figures, [](const Weak<const Node>& each) { return !each; });
    figures.emplace_back(&figure);
}

namespace {

struct Fading {
    Weak<const Node> node;
    std::function<void()> placed;
};

struct FadingUnderNotices {
    std::vector<Fading> nodes;
    std::vector<Fading> heard;  // of those that only hear when the notices have taken their places
};

}  // namespace

void fadeUnderNotices(const Node& node, std::function<void()> placed) {
    letNoticesOver(node);
    auto& nodes = state<FadingUnderNotices>().nodes;
    std::erase_if(nodes, [](const Fading& each) { return !each.node; });
    nodes.push_back({Weak<const Node>(&node), std::move(placed)});
}

bool fadesUnderNotices(const Node& node) {
    return std::ranges::any_of(state<FadingUnderNotices>().nodes,
                               [&node](const Fading& each) { return each.node && each.node.get() == &node; });
}

void onNoticesPlaced(const Node& node, std::function<void()> placed) {
    auto& nodes = state<FadingUnderNotices>().heard;
    std::erase_if(nodes, [](const Fading& each) { return !each.node; });
    nodes.push_back({Weak<const Node>(&node), std::move(placed)});
}

void noticesPlaced() {
    const FadingUnderNotices& heard = state<FadingUnderNotices>();
    for (const std::vector<Fading>& nodes : {heard.nodes, heard.heard}) {
        for (const Fading& each : std::vector(nodes)) {
            if (each.node) each.placed();
        }
    }
}

namespace {

struct KeptRoom {
    Weak<const Node> node;
    bool whileShown = false;
};

struct KeptRooms {
    std::vector<KeptRoom> rooms;
};

}  // namespace

void keepNoticesOff(const Node& node, bool whileShown) {
    auto& rooms = state<KeptRooms>().rooms;
    std::erase_if(rooms, [](const KeptRoom& kept) { return !kept.node; });
    rooms.push_back({Weak<const Node>(&node), whileShown});
}

std::vector<const Node*> keptNodes() {
    std::vector<const Node*> nodes;
    for (const auto& [node, whileShown] : state<KeptRooms>().rooms) {
        if (node && node->isRunning() && (!whileShown || node->isShown())) nodes.push_back(node.get());
    }
    return nodes;
}

Rect grownBox(const Node& node) {
    const Rect box = node.worldBox();
    const std::optional<Vec2> grown = node.grownScale();
    const double now = Action::Scaling::extent({node.getScaleX(), node.getScaleY()});
    if (!grown || !node.getParent() || now <= 0 || Action::Scaling::extent(*grown) <= now) return box;
    const double factor = Action::Scaling::extent(*grown) / now;
    const Vec2 about = node.getParent()->convertToWorldSpace(node.getPosition());
    return {about.x + (box.x - about.x) * factor, about.y + (box.y - about.y) * factor, box.width * factor,
            box.height * factor};
}

namespace {

// Whether `node` is drawn before `over`, beside it in the tree and not within it.
bool drawnUnder(const Node& node, const Node& over) {
    const auto path = [](const Node& from) {
        std::vector<const Node*> nodes;
        for (const Node* each = &from; each; each = each->getParent()) nodes.insert(nodes.begin(), each);
        return nodes;
    };
    const std::vector<const Node*> mine = path(node), theirs = path(over);
    const auto [own, other] = std::ranges::mismatch(mine, theirs);
    if (own == mine.begin() || own == mine.end() || other == theirs.end()) return false;
    const std::vector<Node*>& siblings = (*std::prev(own))->children();
    return std::ranges::find(siblings, *own) < std::ranges::find(siblings, *other);
}

// The cover of the dialog whose frames the notices rise within, which hide what it lies over, or none.
const Widget* holdingCover() {
    const Scene* scene = director::runningScene();
    if (!scene) return nullptr;
    const ReadableBoxes seen = readableBoxes(*scene);
    return seen.noticeRoomBorders.empty() ? nullptr : seen.cover;
}

}  // namespace

// Over a dialog's frames, what its cover lies over is hidden: the city's red bag under a letter's reward.
std::vector<Rect> keptRooms() {
    const Widget* cover = holdingCover();
    std::vector<Rect> boxes;
    for (const Node* node : keptNodes()) {
        if (!cover || !drawnUnder(*node, *cover)) boxes.push_back(grownBox(*node));
    }
    return boxes;
}

bool noticesMayCover(const Node& figure) {
    return std::ranges::any_of(state<NoticeGrounds>().figures,
                               [&figure](const Weak<const Node>& each) { return each && each.get() == &figure; });
}

namespace {

// Where it stands now: its drawing, across the ground that it walks to and fro on, unless it has said how far it walks.
Rect figureNow(const Figure& figure) {
    // Not its rig's room, much of it air above the figure.
    const Rect shown = figure.toWorld().apply(figure.drawnBox());
    if (const auto ground = groundOf(figure); ground && figure.getNumberOfRunningActions() > 0 && !paces(figure))
        return {ground->x, shown.y, ground->width, shown.height};
    return shown;
}

// What a panel that clips the figure leaves in view of `box`.
Rect clippedAbout(const Figure& figure, Rect box) {
    for (const Node* at = figure.getParent(); at; at = at->getParent()) {
        if (at->isClippingEnabled()) box = box.intersection(at->worldBox());
    }
    return box;
}

// `shown` along the walk that carries the figure, where a panel that clips it leaves it in view.
Rect walkedAndClipped(const Figure& figure, const Rect& shown, Loop loop = Loop::Walked) {
    return clippedAbout(figure, alongTheWalk(figure, shown, loop));
}

// Of its drawing, head and shoulders, where it stands now.
Rect headsNow(const Figure& figure) {
    const Rect now = figureNow(figure);
    return {now.x, now.y + now.height / 2, now.width, now.height / 2};
}

}  // namespace

Rect figureShown(const Figure& figure) { return walkedAndClipped(figure, figureNow(figure)); }

Rect figureBesideCards(const Figure& figure) { return walkedAndClipped(figure, figureNow(figure), Loop::BesideCard); }

Rect walkerOffNotices(const Figure& figure) { return walkedAndClipped(figure, figureNow(figure), Loop::Now); }

Rect walkersHeads(const Figure& figure) { return walkedAndClipped(figure, headsNow(figure)); }

Rect alongItsWalk(const Node& carried, const Rect& box) { return alongTheWalk(carried, box, Loop::Walked); }

std::vector<Rect> facePlaces(const Figure& figure) {
    const auto [walk, walker] = walkCarrying(figure);
    const std::vector<YieldingWalk>& yielding = state<Walks>().yielding;
    const auto yields =
        std::ranges::find_if(yielding, [walker](const YieldingWalk& each) { return walker && each.walker == walker; });
    if (!walk || walk->y || yields == yielding.end() || walk->from != yields->from || walk->to != yields->to)
        return {walkersHeads(figure)};
    const double at = walker->getPositionX();
    const bool nearerFrom = std::abs(at - walk->from) <= std::abs(at - walk->to);
    std::vector<Rect> places;
    for (const double x : {at, nearerFrom ? walk->from : walk->to, nearerFrom ? walk->to : walk->from})
        places.push_back(clippedAbout(figure, alongStretch(figure, headsNow(figure), *walker, {x, x}, std::nullopt)));
    return places;
}

std::vector<Rect> yieldingFacesNow() {
    std::vector<Rect> faces;
    for (const YieldingWalk& each : state<Walks>().yielding) {
        const auto* figure = each.walker ? dynamic_cast<const Figure*>(each.walker.get()) : nullptr;
        if (!figure || !figure->isShown()) continue;
        // Facing either way: he may turn about as he steps aside.
        const Rect heads = headsNow(*figure);
        const double about = figure->getParent()->convertToWorldSpace(figure->getPosition()).x;
        const Rect turned{2 * about - heads.right(), heads.y, heads.width, heads.height};
        faces.push_back(clippedAbout(*figure, heads.united(turned)));
    }
    return faces;
}

namespace {

double channelLuminance(std::uint8_t channel) {
    const double share = channel / 255.0;
    return share <= 0.04045 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
}

}  // namespace

double luminance(Color color) {
    return 0.2126 * channelLuminance(color.r) + 0.7152 * channelLuminance(color.g) + 0.0722 * channelLuminance(color.b);
}

double contrastOf(double one, double other) { return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05); }

double tipLettersScale(double smallest, double atScript, double designScale) {
    constexpr double slack = 0.5;  // design points of a letter's size that a reader does not tell apart
    if (smallest <= 0 || atScript <= 0) return 0;
    return std::min(tipReadableScale, (smallest - slack * designScale) / atScript);
}

bool isTitleStyle(const Text& text) { return text.getStyle() == "title" || text.getStyle() == "heading"; }

Rect tipLineRoomOf(const Text& text, const Rect& ink) {
    const std::vector<TextStyle> styles = text.inkStyles();
    if (styles.empty()) return ink;
    const double line = lineHeight(styles.front()) * std::abs(text.toWorld().d);
    return {ink.x - line, ink.y, ink.width + 2 * line, ink.height};
}

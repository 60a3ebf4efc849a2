#include "engine/audit/survey.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/lists.h"
#include "engine/art/art.h"
#include "engine/audit/ink.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/layout/edge_panels.h"
#include "engine/readable.h"
#include "engine/widgets/bars.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/scroll_view.h"

namespace audit {

namespace {

constexpr double blankShare = 0.2;  // of a font's size, above and below the letters

Rect worldInk(const Widget& widget, const Text* text, const Transform& world) {
    Rect ink = widget.inkBox();
    if (text) {
        const double blank = std::min(blankShare * text->getFontSize(), ink.height / 3);
        ink = {ink.x, ink.y + blank, ink.width, ink.height - 2 * blank};
    }
    return world.apply(ink);
}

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

// A cover that neither darkens nor draws: what lies under it shows as it is.
bool isClear(const Widget& cover) {
    const auto* panel = as<Panel>(&cover);
    return panel && panel->getBackGroundColor().a == 0 && cover.shownPictures().empty();
}

// A dialog's cover lets what lies under it show through, dimmed; a screen's backdrop, a cover with a picture, hides it.
bool dimsUnderIt(const Widget& cover) { return as<Cover>(&cover) && cover.shownPictures().empty(); }

void addEdgesOf(const Rect& box, bool upright, std::vector<Rect>& edges) {
    edges.insert(edges.end(), {{box.x, box.y, box.width, 0}, {box.x, box.top(), box.width, 0}});
    if (upright) edges.insert(edges.end(), {{box.x, box.y, 0, box.height}, {box.right(), box.y, 0, box.height}});
}

// A cover of solid black, as a reveal's, hides what lies under it: nothing shows through it to read.
bool letsThrough(const Widget& cover) {
    const auto* panel = as<Panel>(&cover);
    return cover.getOpacity() < 255 || (panel && panel->getBackGroundColor().a < 255);
}

// What a frame drawn later hides of a walker's strip is not seen, as the city's walk under the chat panel: a frame
// across the strip's whole height cuts it at the frame's edge.
Rect unhidden(Rect strip, std::span<const Seen> later) {
    for (const Seen& each : later) {
        const Rect& frame = each.shown;
        if (!(each.backing || isDialogFrame(each)) || frame.y > strip.y || frame.top() < strip.top()) continue;
        if (frame.x <= strip.x && frame.right() > strip.x) {
            strip = {frame.right(), strip.y, strip.right() - frame.right(), strip.height};
        } else if (frame.right() >= strip.right() && frame.x < strip.right()) {
            strip.width = frame.x - strip.x;
        }
    }
    return strip;
}

}  // namespace

Survey::Survey(const Node& scene, Scope scope) : scene(scene), scope_(scope) {
    visit(scene, {});
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        walkers[i] = unhidden(walkers[i], std::span(seen).subspan(walkerOrders_[i]));
        if (walkerGivesWay_[i]) noticeWalks_.push_back(walkers[i]);
    }
    const auto topCover = std::find_if(seen.rbegin(), seen.rend(), hidesAllUnderIt);
    cover = topCover == seen.rend() ? nullptr : topCover->widget;
    covered = cover && dimsUnderIt(*cover);
    if (covered && letsThrough(*cover)) keepDimmed(std::prev(topCover.base()));
    const auto under = static_cast<std::size_t>(topCover.base() - seen.begin());
    std::erase_if(badges, [&](const Badge& badge) { return badge.order < under; });
    // The figures under a clear cover, as the tutorial's that only holds back taps, stand in full view.
    const bool keepsFigures = covered && isClear(*cover);
    for (auto [boxes, orders] : {std::pair(&figures, &figureOrders_), std::pair(&walkers, &walkerOrders_)}) {
        if (keepsFigures) break;
        const auto first = std::ranges::lower_bound(*orders, under);
        boxes->erase(boxes->begin(), boxes->begin() + (first - orders->begin()));
    }
    std::erase_if(walkers, [](const Rect& strip) { return strip.isEmpty(); });
    if (scope == Scope::Everything) findKept(under);
    if (keepsFigures) {
        // Only what the screens over the clear cover's next hiding cover show: a full screen hides the city beneath.
        const auto end = std::prev(topCover.base());
        const auto lower = std::find_if(std::make_reverse_iterator(end), seen.rend(), hidesAllUnderIt);
        underClearCover.assign(lower.base(), end);
    }
    seen.erase(seen.begin(), topCover.base());
}

// A node and what it holds are seen in one run of drawing order: what is drawn after that run may hide it.
void Survey::findKept(std::size_t under) {
    for (const Node* node : keptNodes()) {
        const auto within = [node](const Seen& each) { return each.widget->isWithin(node); };
        const auto first = std::find_if(seen.begin() + static_cast<std::ptrdiff_t>(under), seen.end(), within);
        if (first == seen.end()) continue;
        const auto after = std::find_if_not(first, seen.end(), within);
        const Rect shown = unhidden(node->worldBox(), std::span(after, seen.end()));
        if (!shown.isEmpty()) kept.emplace_back(node, shown);
    }
}

std::vector<Rect> Survey::figuresOffNotices() const {
    std::vector<Rect> kept;
    std::ranges::copy_if(figures, std::back_inserter(kept),
                         [this](const Rect& figure) { return !contains(noticeGrounds_, figure); });
    return kept;
}

std::vector<Rect> Survey::walkersOffNotices() const {
    std::vector<Rect> kept;
    std::ranges::copy_if(walkers, std::back_inserter(kept),
                         [this](const Rect& walker) { return !contains(noticeWalks_, walker); });
    return kept;
}

std::vector<Rect> Survey::walkersAboveTheirLegs() const {
    std::vector<Rect> above;
    std::ranges::transform(walkers, std::back_inserter(above), [](const Rect& walker) {
        return Rect{walker.x, walker.y + walker.height / 3, walker.width, walker.height * 2 / 3};
    });
    return above;
}

std::vector<Rect> Survey::figuresLetOver() const {
    std::vector<Rect> letOver;
    std::ranges::copy_if(figures, std::back_inserter(letOver),
                         [this](const Rect& figure) { return contains(noticeGrounds_, figure); });
    std::ranges::copy_if(walkers, std::back_inserter(letOver),
                         [this](const Rect& walker) { return contains(noticeWalks_, walker); });
    return letOver;
}

std::vector<std::vector<Rect>> Survey::faceWays() const {
    std::size_t most = 0;
    for (const FigureFace& face : faces) most = std::max(most, face.places.size());
    std::vector<std::vector<Rect>> ways(most);
    for (std::size_t way = 0; way < most; ++way) {
        for (const FigureFace& face : faces) ways[way].push_back(face.places[std::min(way, face.places.size() - 1)]);
    }
    return ways;
}

std::vector<Rect> Survey::readable() const {
    std::vector<Rect> boxes;
    for (const Seen& each : seen) {
        if (isReadable(each)) boxes.push_back(each.read);
    }
    return boxes;
}

std::vector<Rect> Survey::readByNotices() const {
    std::vector<Rect> boxes;
    for (const Seen& each : seen) {
        if (each.givesWay) continue;
        if (isReadable(each)) boxes.push_back(each.read);
        if (const std::optional<Rect> words = layerWordsOf(each)) boxes.push_back(*words);
    }
    return boxes;
}

std::vector<Rect> Survey::frameEdges() const {
    std::vector<Rect> edges = dimmedEdges;
    for (const Seen& each : seen) {
        const bool isFrame = isDialogFrame(each);
        if (isFrame || isBand(each)) addEdgesOf(each.shown, isFrame, edges);
    }
    return edges;
}

namespace {

// A plate drawn as a band: a panel or a picture that shows art of its own, neither words nor a cover.
bool isPlate(const Seen& seen) {
    return seen.drawn && !seen.text && !seen.stack && !as<Cover>(seen.widget) &&
           (as<Panel>(seen.widget) || as<ImageView>(seen.widget)) && !seen.widget->shownPictures().empty();
}

// `plate` carries `words` on one line: they lie within it, and it is no more than a few times as tall as they are.
bool carries(const Seen& plate, const Seen& words) {
    constexpr double tallestPlate = 4;  // times the height of the words
    return plate.shown.inset(-tolerance).contains(words.shown) &&
           plate.shown.height <= tallestPlate * words.shown.height && words.shown.height > 0;
}

bool acrossTopEdge(const Rect& plate, const Rect& frame) {
    return plate.y < frame.top() && plate.top() > frame.top() && plate.x >= frame.x - tolerance &&
           plate.right() <= frame.right() + tolerance;
}

}  // namespace

std::vector<Rect> Survey::titleRibbons() const {
    std::vector<const Seen*> frames;
    for (const Seen& each : seen) {
        if (isDialogFrame(each)) frames.push_back(&each);
    }
    std::vector<Rect> ribbons;
    for (auto plate = seen.begin(); plate != seen.end(); ++plate) {
        if (!isPlate(*plate) || isDialogFrame(*plate)) continue;
        const bool across = std::ranges::any_of(
            frames, [&](const Seen* frame) { return frame != &*plate && acrossTopEdge(plate->shown, frame->shown); });
        const bool titled = std::any_of(std::next(plate), seen.end(), [&](const Seen& words) {
            return words.text && isReadable(words) && carries(*plate, words);
        });
        if (across && titled) ribbons.push_back(plate->shown);
    }
    return ribbons;
}

namespace {

// The frames of the dialog on a dimming cover, and the one box about them.
std::pair<std::vector<const Seen*>, Rect> coveredDialog(const std::vector<Seen>& seen) {
    std::vector<const Seen*> frames;
    Rect dialog;
    for (const Seen& each : seen) {
        if (!isDialogFrame(each) || as<Cover>(each.widget)) continue;
        frames.push_back(&each);
        dialog = dialog.isEmpty() ? each.shown : dialog.united(each.shown);
    }
    return {std::move(frames), dialog};
}

}  // namespace

Rect Survey::noticeRoom() const {
    const Rect window = director::visibleRect();
    if (!covered) return window;
    const Rect dialog = coveredDialog(seen).second;
    // A tip hung beside the control that opens it, off the middle where notices rise, leaves them the window.
    return dialog.contains(window.center()) ? dialog.intersection(window) : window;
}

std::vector<const Seen*> Survey::noticeFrames() const {
    if (!covered) return {};
    auto [frames, dialog] = coveredDialog(seen);
    return dialog.contains(director::visibleRect().center()) ? frames : std::vector<const Seen*>{};
}

// Each node's place in the window is its parent's and its own, found once on the way down.
void Survey::visit(const Node& node, Surroundings around) {
    if (!node.isVisible() || node.getOpacity() == 0) return;
    if (node.isStacked()) around.stack = &node;
    around.walks = around.walks || walksAbout(node);
    // What fades under notices gives way to them once it has begun to fade: shown whole, it is read.
    around.givesWay =
        around.givesWay || (noticesMayCover(node) && !(fadesUnderNotices(node) && node.getOpacity() == 255));
    const Transform world = around.world * (scope_ == Scope::ReadableOnly ? restingToParent(node) : node.toParent());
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

void Survey::record(const Node& node, const Surroundings& around, const Transform& world) {
    if (scope_ == Scope::Everything) {
        visited.push_back(&node);
        if (isBadge(node))
            badges.push_back({&node, world.apply(node.contentBox()), around.clip, around.clipper, seen.size()});
    }
    const auto* widget = as<Widget>(&node);
    const auto* figure = widget ? nullptr : dynamic_cast<const Figure*>(&node);
    if (figure && !around.stack) {
        const Rect shown = figureShown(*figure).intersection(around.clip);
        addFigure(shown, figures, figureOrders_);
        if (noticesMayCover(*figure)) {
            noticeGrounds_.push_back(shown);
            const Rect ground = groundOf(*figure).value_or(shown);
            FigureFace face{walkersHeads(*figure).intersection(around.clip), ground.intersection(around.clip),
                            facePlaces(*figure)};
            for (Rect& place : face.places) place = place.intersection(around.clip);
            faces.push_back(std::move(face));
        }
    }
    if (figure && around.walks) {
        const std::size_t before = walkers.size();
        addFigure(walkerOffNotices(*figure).intersection(around.clip), walkers, walkerOrders_);
        if (walkers.size() > before) walkerGivesWay_.push_back(noticesMayCover(*figure));
    }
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
    const bool figurePicture = isFigurePicture(*widget, shown) || isCardPicture(*widget, shown, around.clipper);
    if (!around.stack && !text && !shown.isEmpty() && figurePicture) {
        if (const std::optional<Face> face = faceOf(*widget)) {
            const Rect solid = solidPart(*face).value_or(Rect{}).intersection(around.clip);
            addFigure(solid, figures, figureOrders_);
            if (noticesMayCover(*widget)) noticeGrounds_.push_back(solid);
        }
    }
    seen.push_back({widget, box, shown, around.clipper, around.stack, text,
                    panel && panel->isOpaque() ? panel : nullptr, read,
                    !pictures.empty() || widget->shownText().has_value(), holdWords(pictures), around.givesWay});
}

void Survey::addFigure(const Rect& box, std::vector<Rect>& to, std::vector<std::size_t>& orders) {
    if (box.isEmpty()) return;
    to.push_back(box);
    orders.push_back(seen.size());
}

// The words that a cover dims still show through it, down to a backing that hides all under it; a clear cover, as a
// lesson's frame that only holds the touches, leaves the pictures read as icons in plain view too.
void Survey::keepDimmed(std::vector<Seen>::const_iterator top) {
    const bool clear = isClear(*cover);
    auto from = top;
    for (; from != seen.begin(); --from) {
        const Seen& below = *std::prev(from);
        if (hidesAllUnderIt(below) && !as<Cover>(below.widget)) break;
    }
    const std::span above(std::next(top), seen.cend());
    for (; from != top; ++from) {
        if (isReadable(*from) && (from->text || hasWords(*from->widget) || writesWords(*from->widget))) {
            keepDimmedWords(*from, above);
        } else if (clear && isReadable(*from)) {
            undimmedReadable.push_back(from->read);
        }
        if (isReadable(*from) || isStackedButton(*from) || (!from->stack && isIcon(*from)) || isGauge(*from))
            keepThrough(*from, above);
        const bool panel = (from->backing || as<ImageView>(from->widget)) && from->drawn && !from->stack;
        if (panel && !as<Cover>(from->widget) && !hidesAllUnderIt(*from) && seenPartOf(above, *from) == from->shown)
            framesThroughCover.push_back(*from);
        const bool isFrame = isDialogFrame(*from) && !as<Cover>(from->widget);
        if (isFrame || isBand(*from)) addEdgesOf(from->shown, isFrame, dimmedEdges);
    }
}

// Dimmed words are read where the dialog on their cover leaves them in view: those that its window hides whole are
// not seen, and notices may rise over them there.
void Survey::keepDimmedWords(const Seen& words, std::span<const Seen> above) {
    Seen shown = words;
    shown.shown = words.read;
    const Rect seen = seenPartOf(above, shown);
    if (!seen.isEmpty()) dimmed.push_back(seen);
}

// What shows through a cover is read where the dialog on it leaves it in view.
void Survey::keepThrough(const Seen& under, std::span<const Seen> above) {
    Seen kept = under;
    kept.shown = under.read;
    kept.read = seenPartOf(above, kept);
    kept.shown = kept.read.intersection(under.shown);
    if (!kept.read.isEmpty()) throughCover.push_back(kept);
}

Survey surveyWithout(const Node& scene, const Node& layer) {
    // The layer and what shows above it, as the wait panel over a step that has just asked the server.
    std::vector<std::pair<Node*, bool>> lifted;
    const auto lift = [&lifted](const Node& node) {
        auto& each = const_cast<Node&>(node);
        lifted.emplace_back(&each, each.isVisible());
        each.setVisible(false);
    };
    lift(layer);
    if (const Node* parent = layer.getParent()) {
        const auto& siblings = parent->children();
        for (auto above = std::next(std::ranges::find(siblings, &layer)); above < siblings.end(); ++above)
            lift(**above);
    }
    Survey under(scene, Survey::Scope::ReadableOnly);
    for (const auto& [node, visible] : lifted) node->setVisible(visible);
    return under;
}

double designScale() {
    const Size window = director::visibleSize();
    return std::min(window.width / director::designSize.width, window.height / director::designSize.height);
}

double areaOf(const Rect& box) { return box.isEmpty() ? 0 : box.width * box.height; }

std::string nameOf(const Node& node) {
    const std::string words = node.shownText().value_or("");
    const std::string place = node.getName().empty() ? "in " + node.path() : node.path();
    return fmt::format("{} {}{}", node.kind(), place,
                       words.empty() ? "" : " \"" + words.substr(0, words.find('\n')) + "\"");
}

// A tapped widget swells and shrinks back about its middle for half a second, which the tips need not follow: what
// they keep clear of is the widget at rest, found once rather than at every frame of it.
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

Rect worldInk(const Widget& widget, const Text* text) { return worldInk(widget, text, widget.toWorld()); }

Rect lettersRead(const Seen& seen) {
    if (!seen.text) return seen.read;
    const Rect letters = seen.widget->toWorld().apply(seen.widget->inkBox());
    return seen.clipper ? letters.intersection(seen.clipper->worldBox()) : letters;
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

bool writesWords(const Widget& widget) {
    return std::ranges::any_of(widget.shownPictures(), [](const std::string& path) { return art::writesWords(path); });
}

// A title or a ribbon whose words are part of its picture.
bool showsWords(const Widget& widget) { return holdWords(widget.shownPictures()); }

// A caption of its own, as a button's or a check box's.
bool hasWords(const Widget& widget) { return !widget.shownText().value_or("").empty(); }

bool isReadable(const Seen& seen) {
    return !seen.stack && !seen.shown.isEmpty() &&
           (seen.text || seen.widget->isReadPicture() || seen.picturedWords ||
            (seen.drawn && (seen.widget->isControl() || as<Button>(seen.widget))));
}

bool isStackedButton(const Seen& seen) {
    return seen.stack == seen.widget && as<Button>(seen.widget) && seen.drawn && seen.widget->isEnabled();
}

bool isIcon(const Seen& seen) {
    constexpr double smallest = 40, largest = 130;  // design points, of an icon's side
    constexpr double square = 1.3;                  // the most that an icon's long side is of its short one
    if (seen.widget->isReadPicture()) return true;
    if (!as<ImageView>(seen.widget) || !seen.drawn || seen.text) return false;
    const double width = seen.box.width / designScale(), height = seen.box.height / designScale();
    const auto within = [&](double side) { return side >= smallest && side <= largest; };
    return within(width) && within(height) && std::max(width, height) <= square * std::min(width, height);
}

bool isGauge(const Seen& seen) {
    return dynamic_cast<const LoadingBar*>(seen.widget) && seen.drawn && !seen.stack && !seen.shown.isEmpty();
}

bool isPanelPicture(const Seen& seen) {
    constexpr double smallestSide = 40;   // design points
    constexpr double largestArea = 0.25;  // of the window
    const Rect window = director::visibleRect();
    const auto sliced = [](const std::string& path) { return art::describe(path).slice.any(); };
    const std::vector<std::string> pictures = seen.widget->shownPictures();
    return as<ImageView>(seen.widget) && !seen.stack && !pictures.empty() && !std::ranges::any_of(pictures, sliced) &&
           std::min(seen.box.width, seen.box.height) >= smallestSide * std::abs(seen.widget->toWorld().d) &&
           areaOf(seen.box) <= largestArea * areaOf(window) && seen.box.width < bandShare * window.width;
}

bool isFigurePicture(const Widget& widget, const Rect& shown) {
    constexpr double smallestSide = 150;  // design points: larger than any icon
    const auto* image = as<ImageView>(&widget);
    if (!image || !image->getPicture() || widget.isControl() || widget.isReadPicture() || hasWords(widget))
        return false;
    const Picture& picture = image->getPicture();
    const Insets slice = picture.insets();
    if (slice.left + slice.top + slice.right + slice.bottom > 0 || writesWords(widget)) return false;
    const Rect window = director::visibleRect();
    return std::min(shown.width, shown.height) >= smallestSide * designScale() &&
           areaOf(shown) < smallestFrameShare * areaOf(window) && shown.width < bandShare * window.width;
}

bool isCardPicture(const Widget& widget, const Rect& shown, const Node* clipper) {
    constexpr double smallestSide = 150;  // design points: larger than any icon
    const auto* image = as<ImageView>(&widget);
    if (!clipper || !image || !image->getPicture() || widget.isControl() || !writesWords(widget)) return false;
    const Insets slice = image->getPicture().insets();
    if (slice.left + slice.top + slice.right + slice.bottom > 0) return false;
    const Rect window = director::visibleRect();
    return std::min(shown.width, shown.height) >= smallestSide * designScale() &&
           areaOf(shown) < smallestFrameShare * areaOf(window) && shown.width < bandShare * window.width;
}

std::optional<Rect> layerWordsOf(const Seen& seen) {
    if (seen.text || seen.stack || !seen.drawn || isReadable(seen)) return std::nullopt;
    const std::vector<std::string> pictures = seen.widget->shownPictures();
    if (pictures.empty()) return std::nullopt;
    const art::PictureInfo info = art::describe(pictures.front());
    const std::optional<Face> face = info.hasWords || !info.words ? std::nullopt : faceOf(*seen.widget);
    if (!face) return std::nullopt;
    const Rect& box = face->box;  // its y grows upwards, the picture's rows downwards
    const art::Area& area = *info.words;
    const Rect words = Rect{box.x + area.left * box.width, box.top() - (area.top + area.height) * box.height,
                            area.width * box.width, area.height * box.height}
                           .intersection(seen.shown);
    return words.isEmpty() ? std::nullopt : std::optional(words);
}

// A figure that walks about the screen, as a hero of the city does.
bool isWalker(const Seen& seen) { return seen.stack == seen.widget && walksAbout(*seen.widget); }

const Node* noticeLayerOf(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        if (each->getName() == noticeLayerName) return each;
    }
    return nullptr;
}

bool isNotice(const Seen& seen) { return seen.text && seen.stack && noticeLayerOf(*seen.widget); }

bool dimsNothing(const Widget& cover) {
    const auto* panel = as<Panel>(&cover);
    return panel && cover.shownPictures().empty() &&
           panel->getBackGroundColor().a * cover.getOpacity() / 255 < Cover::faintestDim;
}

bool hidesAllUnderIt(const Seen& seen) {
    if (as<Cover>(seen.widget)) return true;
    const bool blocks = seen.backing || (seen.widget->isTouchEnabled() && seen.widget->isSwallowTouches());
    return blocks && seen.shown.inset(-tolerance).contains(director::visibleRect());
}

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

bool isFramed(const Seen& seen) {
    if (seen.text || isIcon(seen) || isGauge(seen) || as<Button>(seen.widget) || seen.shown.isEmpty()) return false;
    const bool sliced = std::ranges::any_of(seen.widget->shownPictures(),
                                            [](const std::string& path) { return art::describe(path).slice.any(); });
    return (seen.backing || sliced) && !as<Cover>(seen.widget);
}

bool slidesFromSide(const Seen& seen) {
    const Rect window = director::visibleRect();
    const Rect& box = seen.shown;
    const double inset = notchInset(window.size());
    const auto flushAt = [&](double side, double edge) {
        return std::abs(side - edge) <= tolerance || std::abs(std::abs(side - edge) - inset) <= tolerance;
    };
    const bool flush = flushAt(box.x, window.x) || flushAt(box.right(), window.right());
    return seen.backing && seen.drawn && !seen.stack && flush && box.width < window.width - tolerance &&
           box.height >= window.height / 2;
}

bool isDrawer(const Seen& seen) {
    return slidesFromSide(seen) && seen.shown.width <= director::visibleRect().width / 2;
}

namespace {

// A node of a drawer: within its panel, or laid over it by what holds the panel, as a chat's lists over its ground.
bool isOfDrawer(std::span<const Seen> seen, std::size_t drawer, const Node& node) {
    const Seen& panel = seen[drawer];
    if (node.isWithin(panel.widget)) return true;
    const Node* holder = panel.widget->getParent();
    if (!holder || !node.isWithin(holder)) return false;
    const auto later = seen.subspan(drawer + 1);
    const auto found = std::ranges::find(later, &node, &Seen::widget);
    return found != later.end() && panel.shown.inset(-tolerance).contains(found->shown);
}

}  // namespace

namespace {

bool isInPanelOver(std::span<const Seen> seen, const Node& upper, const Node& lower, bool (*isPanel)(const Seen&)) {
    for (std::size_t drawer = 0; drawer < seen.size(); ++drawer) {
        if (isPanel(seen[drawer]) && isOfDrawer(seen, drawer, upper) && !isOfDrawer(seen, drawer, lower)) return true;
    }
    return false;
}

}  // namespace

bool isInDrawerOver(std::span<const Seen> seen, const Node& upper, const Node& lower) {
    return isInPanelOver(seen, upper, lower, isDrawer);
}

bool isInSidePanelOver(std::span<const Seen> seen, const Node& upper, const Node& lower) {
    return isInPanelOver(seen, upper, lower, slidesFromSide);
}

bool isJudged(const Seen& seen) {
    if (seen.shown.isEmpty()) return false;
    return seen.text ? seen.text->getNumberOfRunningActions() == 0 : seen.widget->isControl();
}

const Node* bandOf(const Node& node) {
    const Node* band = &node;
    while (band->getParent() && band->getParent()->getParent()) band = band->getParent();
    return band;
}

bool isOpaque(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        if (each->getOpacity() < 255) return false;
    }
    return true;
}

double drawnSize(const Text& words) {
    const std::vector<TextStyle> styles = words.inkStyles();
    const double size = styles.empty() ? words.getFontSize() : styles.front().size;
    return size * std::abs(words.toWorld().d);
}

bool isBeside(const Rect& one, const Rect& other, double room) {
    const double sharedHeight = std::min(one.top(), other.top()) - std::max(one.y, other.y);
    const double gap = std::max(one.x, other.x) - std::min(one.right(), other.right());
    return sharedHeight > std::min(one.height, other.height) / 2 && gap < room;
}

bool leavesSideways(const Rect& box, const Rect& frame) {
    return box.x < frame.x - tolerance || box.right() > frame.right() + tolerance;
}

bool leavesUpOrDown(const Rect& box, const Rect& frame) {
    return box.y < frame.y - tolerance || box.top() > frame.top() + tolerance;
}

Cut deepestCut(const Rect& drawn, const Rect& room, double hair) {
    const std::pair<std::string_view, double> beyond[] = {
        {"left", room.x - drawn.x},
        {"right", drawn.right() - room.right()},
        {"bottom", room.y - drawn.y},
        {"top", drawn.top() - room.top()},
    };
    Cut deepest;
    for (const auto& [side, depth] : beyond) {
        if (depth > std::max(hair, deepest.depth)) deepest = {side, depth};
    }
    return deepest;
}

bool liesOver(const Rect& one, const Rect& other) {
    const Rect common = other.intersection(one);
    return common.width > tolerance && common.height > tolerance;
}

bool scrollsUnder(const Seen& lower, const Seen& upper) {
    const auto* scroller = dynamic_cast<const ScrollView*>(lower.clipper);
    return scroller && !upper.widget->isWithin(scroller);
}

namespace {

// A picture, or a panel that hides what is under it.
bool isSolid(const Seen& seen) {
    const bool isPicture = as<ImageView>(seen.widget) && isDrawn(*seen.widget);
    const auto* panel = as<Panel>(seen.widget);
    return isPicture || (panel && panel->isOpaque());
}

}  // namespace

bool isDrawnOver(std::span<const Seen> later, const Rect& box) {
    return std::ranges::any_of(later, [&](const Seen& seen) { return isSolid(seen) && seen.shown.contains(box); });
}

bool isPartlyDrawnOver(std::span<const Seen> later, const Seen& words) {
    return std::ranges::any_of(later, [&](const Seen& over) {
        const Rect common = over.shown.intersection(words.shown);
        return isSolid(over) && !over.widget->isWithin(words.widget) && common.width > tolerance &&
               common.height > tolerance;
    });
}

Rect seenPartOf(std::span<const Seen> later, const Seen& words) {
    Rect part = words.shown;
    for (const Seen& over : later) {
        const Rect cover = over.shown.intersection(part);
        if (!isSolid(over) || over.widget->isWithin(words.widget) || cover.width <= tolerance ||
            cover.height <= tolerance)
            continue;
        const Rect sides[] = {{part.x, part.y, cover.x - part.x, part.height},
                              {cover.right(), part.y, part.right() - cover.right(), part.height},
                              {part.x, part.y, part.width, cover.y - part.y},
                              {part.x, cover.top(), part.width, part.top() - cover.top()}};
        part = *std::ranges::max_element(sides, {}, [](const Rect& side) { return side.width * side.height; });
    }
    return part;
}

bool isScreenedOff(std::span<const Seen> between, const Rect& common) {
    return std::ranges::any_of(between, [&](const Seen& seen) { return seen.backing && seen.shown.contains(common); });
}

AtRest::AtRest(std::span<const Seen* const> seen) {
    for (const Seen* each : seen) {
        for (const Node* node = each->widget; node; node = node->getParent()) {
            if (!node->turnsBetween() || std::ranges::count(turned_, node, &Turned::first)) continue;
            turned_.emplace_back(const_cast<Node*>(node), node->getRotation());
            turned_.back().first->setRotation(0);
        }
    }
}

AtRest::~AtRest() {
    for (const auto& [node, rotation] : turned_) node->setRotation(rotation);
}

bool AtRest::turnedAny() const {
    return std::ranges::any_of(turned_, [](const Turned& each) { return each.second != 0; });
}

Rect floatRoomOf(const Node& node) {
    Rect room = node.worldBox();
    for (const Node* floats = &node; floats->getParent(); floats = floats->getParent()) {
        const std::optional<Action::Moving> moving = floats->movesBetween();
        if (!moving) continue;
        const Node& parent = *floats->getParent();
        const auto shifted = [&](Vec2 offset) {
            const Vec2 shift = parent.convertToWorldSpace(floats->getPosition() + offset) -
                               parent.convertToWorldSpace(floats->getPosition());
            return Rect(room.origin() + shift, room.size());
        };
        room = shifted(moving->least).united(shifted(moving->most));
    }
    return room;
}

}  // namespace audit

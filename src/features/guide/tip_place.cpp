#include "features/guide/tip_place.h"

#include <algorithm>
#include <vector>

#include "engine/audit.h"
#include "engine/director.h"
#include "engine/figure.h"
#include "engine/notice_place.h"
#include "engine/sprite.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"
#include "widgets/large_card.h"

namespace {

constexpr double SHIFT_STEP = 8;  // design points

constexpr double TALLEST_PLAQUE = 3;  // times the height of the title on it

constexpr double LARGEST_GROUND = 0.25;  // of the window

// Where the script's tip covers something at every place, narrower ones are tried, their words wrapping in more lines.
constexpr double NARROWER_WORDS[] = {200, 150, 110};  // design points
constexpr double WORDS_ROOM = 64;                     // design points of a tip's height beside those of its words

bool isTitle(const Node& node) {
    const auto* text = dynamic_cast<const Text*>(&node);
    return text && (text->getStyle() == "title" || text->getStyle() == "heading") && !text->getString().empty();
}

// A title with the plaque that it stands on, which a window's title has beside it: a reader takes the two for one.
Rect titleBox(const Node& title) {
    const Rect words = title.worldBox();
    Rect box = words;
    for (const Node* sibling : title.getParent()->children()) {
        const auto* plaque = dynamic_cast<const Panel*>(sibling);
        if (!plaque || !plaque->isVisible() || !plaque->isOpaque()) continue;
        const Rect around = plaque->worldBox();
        if (around.contains(words.center()) && around.height <= TALLEST_PLAQUE * words.height) box = box.united(around);
    }
    return box;
}

// What the tip should not lie on. Stacked nodes, such as the city's walkers, overlap others on purpose and move.
struct Kept {
    std::vector<Rect> titles, all, read;  // read: the controls, the titles and every other word shown
    std::vector<Rect> figures;            // the heroes that a screen shows large: a card, a figure and its ground
};

// Every picture that a hero's card is drawn with, around a node of no size of its own.
Rect drawnBox(const Node& node) {
    std::optional<Rect> box;
    for (const Node* child : node.children()) {
        if (!child->isVisible()) continue;
        const Rect part = child->contentBox().width > 0 ? child->worldBox() : drawnBox(*child);
        if (part.width > 0) box = box ? box->united(part) : part;
    }
    return box.value_or(Rect{});
}

double area(const Rect& box) { return box.width * box.height; }

// The nearest picture that a figure stands on, as a hero's ground in its panel: the figure itself has no size. A
// screen's backdrop is no figure's own ground.
std::optional<Rect> groundOf(const Node& figure) {
    const Vec2 foot = figure.getParent()->convertToWorldSpace(figure.getPosition());
    const double most = area(director::visibleRect()) * LARGEST_GROUND;
    for (const Node* at = &figure; at->getParent(); at = at->getParent()) {
        std::optional<Rect> ground;
        for (const Node* sibling : at->getParent()->children()) {
            const Rect box = sibling->worldBox();
            if (dynamic_cast<const ImageView*>(sibling) && sibling->isVisible() && box.contains(foot) &&
                (!ground || area(box) < area(*ground)))
                ground = box;
        }
        if (ground) return area(*ground) <= most ? ground : std::nullopt;
    }
    return std::nullopt;
}

void keepFigure(const Node& node, const Rect& pointed, Kept& kept) {
    std::optional<Rect> box;
    if (dynamic_cast<const LagerGeneralView*>(&node))
        box = drawnBox(node);
    else if (dynamic_cast<const Figure*>(&node))
        box = groundOf(node);
    if (box && box->width > 0 && !box->intersects(pointed)) kept.figures.push_back(*box);
}

void collectKept(const Node& node, const Rect& pointed, Kept& kept) {
    if (!node.isVisible() || node.isStacked()) return;
    keepFigure(node, pointed, kept);
    const auto* widget = dynamic_cast<const Widget*>(&node);
    const bool title = isTitle(node);
    const auto* text = dynamic_cast<const Text*>(&node);
    const bool words = text && !text->getString().empty();
    if (widget && (widget->isControl() || title || words)) {
        const Rect box = title ? titleBox(node) : node.worldBox();
        if (!box.intersects(pointed)) {
            kept.read.push_back(box);
            if (widget->isControl() || title) kept.all.push_back(box);
            if (title) kept.titles.push_back(box);
        }
    }
    for (const Node* child : node.children()) collectKept(*child, pointed, kept);
}

const Node* screenOf(const Node& node, const Node& scene) {
    const Node* screen = &node;
    while (screen->getParent() && screen->getParent() != &scene) screen = screen->getParent();
    return screen;
}

bool holdsCover(const Node& node) {
    if (!node.isVisible()) return false;
    if (const auto* cover = dynamic_cast<const Cover*>(&node)) return cover->isOpaque();  // not a wait's clear one
    return std::ranges::any_of(node.children(), [](const Node* child) { return holdsCover(*child); });
}

// The first screen that the player sees now: the topmost that holds a cover that shows, or else the lowest.
std::vector<Node*>::const_iterator firstSeen(const std::vector<Node*>& screens, const Node& frame) {
    for (auto screen = screens.end(); screen != screens.begin();) {
        --screen;
        if (*screen != &frame && holdsCover(**screen)) return screen;
    }
    return screens.begin();
}

std::vector<Rect> joined(std::vector<Rect> boxes, const std::vector<Rect>& more) {
    boxes.insert(boxes.end(), more.begin(), more.end());
    return boxes;
}

}  // namespace

void keepTipClear(Node& tip, const Node& frame, const Widget* pointed, std::optional<Rect> pointedRoom) {
    const Node& scene = *frame.getParent();
    const auto& screens = scene.children();
    // A widget in a bar over a screen without a cover, as the star chest's over the map, leaves that screen in view.
    const auto seen = firstSeen(screens, frame);
    const auto from = pointed ? std::min(std::ranges::find(screens, screenOf(*pointed, scene)), seen) : seen;
    const Rect target = pointed ? pointed->worldBox() : Rect{};
    Kept kept;
    if (pointed) {  // what the finger points at stays in view, whatever lies on it
        const Rect room = pointedRoom ? pointedRoom->united(target) : target;
        for (auto* boxes : {&kept.read, &kept.all, &kept.titles}) boxes->push_back(room);
    }
    for (auto screen = from; screen != screens.end(); ++screen) {
        if (*screen != &frame && (*screen)->getName() != noticeLayerName) collectKept(**screen, target, kept);
    }
    const Rect window = director::visibleRect();
    const double step = SHIFT_STEP * tip.worldBox().height / tip.getContentSize().height;
    std::vector<double> widths{TIP_WORDS_WIDTH};
    if (tip.getChildByName("guide_word"))
        widths.insert(widths.end(), std::begin(NARROWER_WORDS), std::end(NARROWER_WORDS));
    // From what keeps the most in view to what keeps the least: a screen full of words keeps its controls, and one full
    // of controls its titles. The hero that the screen shows large stays in view before all but its titles: it is what
    // the tip is about, and the controls under the frame cannot be touched while the tip shows.
    std::vector<std::vector<Rect>> choices;
    if (!kept.figures.empty()) {
        for (const auto* boxes : {&kept.read, &kept.all, &kept.titles}) choices.push_back(joined(*boxes, kept.figures));
    }
    for (const auto* boxes : {&kept.read, &kept.all, &kept.titles}) choices.push_back(*boxes);
    for (const std::vector<Rect>& choice : choices) {
        for (const double width : widths) {
            layOutTip(tip, width);
            if (const auto move = clearMove(tip.worldBox(), choice, window, step)) {
                const Node& parent = *tip.getParent();
                tip.setPosition(parent.convertToNodeSpace(parent.convertToWorldSpace(tip.getPosition()) + *move));
                return;
            }
        }
    }
    layOutTip(tip, TIP_WORDS_WIDTH);
}

void layOutTip(Node& tip, double wordsWidth) {
    auto* banner = dynamic_cast<Sprite*>(&tip);
    auto* words = tip.getChildByName<Text>("guide_word");
    if (!banner || !words) return;
    const Size natural = banner->getPicture().size(), before = banner->getContentSize();
    words->setTextAreaSize({wordsWidth, 0});
    const Size after{natural.width - (TIP_WORDS_WIDTH - wordsWidth),
                     std::max(natural.height, words->getContentSize().height + WORDS_ROOM)};
    banner->setContentSize(after);
    const Vec2 rise{0, (after.height - before.height) / 2};  // what stands on it keeps its height from the middle
    for (Node* child : banner->children()) child->setPosition(child->getPosition() + rise);
}

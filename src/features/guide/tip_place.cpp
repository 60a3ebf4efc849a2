#include "features/guide/tip_place.h"

#include <algorithm>
#include <vector>

#include "engine/audit.h"
#include "engine/director.h"
#include "engine/notice_place.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/text.h"

namespace {

constexpr double SHIFT_STEP = 8;  // design points

constexpr double TALLEST_PLAQUE = 3;  // times the height of the title on it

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
};

void collectKept(const Node& node, const Rect& pointed, Kept& kept) {
    if (!node.isVisible() || node.isStacked()) return;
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
    const Rect home = tip.worldBox(), window = director::visibleRect();
    const double step = SHIFT_STEP * home.height / tip.getContentSize().height;
    auto move = clearMove(home, kept.read, window, step);
    if (!move) move = clearMove(home, kept.all, window, step);     // a screen full of words keeps its controls
    if (!move) move = clearMove(home, kept.titles, window, step);  // and one full of controls its titles
    if (!move) return;
    const Node& parent = *tip.getParent();
    tip.setPosition(parent.convertToNodeSpace(parent.convertToWorldSpace(tip.getPosition()) + *move));
}

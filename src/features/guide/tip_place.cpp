#include "features/guide/tip_place.h"

#include <algorithm>
#include <vector>

#include "engine/audit.h"
#include "engine/director.h"
#include "engine/widgets/text.h"
#include "ui/notice_place.h"

namespace {

constexpr double SHIFT_STEP = 8;  // design points

bool isTitle(const Node& node) {
    const auto* text = dynamic_cast<const Text*>(&node);
    return text && (text->getStyle() == "title" || text->getStyle() == "heading") && !text->getString().empty();
}

// What the tip may not lie on. Stacked nodes, such as the city's walkers, overlap others on purpose and move.
void collectKept(const Node& node, const Rect& pointed, std::vector<Rect>& kept) {
    if (!node.isVisible() || node.isStacked()) return;
    const auto* widget = dynamic_cast<const Widget*>(&node);
    if (widget && (widget->isControl() || isTitle(node))) {
        if (const Rect box = node.worldBox(); !box.intersects(pointed)) kept.push_back(box);
    }
    for (const Node* child : node.children()) collectKept(*child, pointed, kept);
}

const Node* screenOf(const Node& node, const Node& scene) {
    const Node* screen = &node;
    while (screen->getParent() && screen->getParent() != &scene) screen = screen->getParent();
    return screen;
}

}  // namespace

void keepTipClear(Node& tip, const Node& frame, const Widget& pointed) {
    const Node& scene = *frame.getParent();
    const auto& screens = scene.children();
    const auto from = std::ranges::find(screens, screenOf(pointed, scene));
    std::vector<Rect> kept;
    for (auto screen = from; screen != screens.end(); ++screen) {
        if (*screen != &frame && (*screen)->getName() != noticeLayerName)
            collectKept(**screen, pointed.worldBox(), kept);
    }
    const Rect home = tip.worldBox();
    const double scale = home.height / tip.getContentSize().height;
    const auto move = clearMove(home, kept, director::visibleRect(), SHIFT_STEP * scale);
    if (!move) return;
    const Node& parent = *tip.getParent();
    tip.setPosition(parent.convertToNodeSpace(parent.convertToWorldSpace(tip.getPosition()) + *move));
}

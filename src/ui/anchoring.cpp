#include "ui/anchoring.h"

#include <algorithm>

#include "engine/layout/edge_panels.h"

namespace {

double insetOf(const EdgePanel& edge, const Anchoring& anchoring) {
    if (!anchoring.insetOnWideWindows || edge.name == "left_down") return 0;
    return (1 - 2 * edge.anchor.x) * notchInset(anchoring.window);
}

}  // namespace

double getPlatformScale(Size window) {
    return std::min(window.width / director::designSize.width, window.height / director::designSize.height);
}

void pinToWindow(Node& node, Vec2 anchor, Size window) {
    node.setAnchorPoint(anchor);
    node.setScale(getPlatformScale(window));
    node.setPosition(anchor.x * window.width, anchor.y * window.height);
}

bool initPanelLayout(Node& root, const Anchoring& anchoring) {
    const Size window = anchoring.window;
    bool found = false;
    const auto pin = [&](const EdgePanel& edge) {
        Node* panel = root.getChildByName(edge.name);
        if (panel) pinToWindow(*panel, edge.anchor, window);
        found |= panel != nullptr;
        return panel;
    };
    for (const EdgePanel& edge : edgePanels) {
        if (Node* panel = pin(edge)) panel->setPositionX(panel->getPositionX() + insetOf(edge, anchoring));
    }
    if (anchoring.extra == ExtraPanels::scaledStrips) {
        for (const EdgePanel& edge : {EdgePanel{"up_scale", {0.5, 1}}, EdgePanel{"down_scale", {0.5, 0}}}) {
            if (Node* panel = pin(edge)) panel->setScaleX(window.width / director::designSize.width);
        }
    }
    if (anchoring.extra == ExtraPanels::fixHigh) {
        if (Node* panel = pin({"fix_high", {0.5, 0.5}})) panel->setScale(window.height / director::designSize.height);
    }
    return found;
}

Node* makeEdgeNode(Vec2 anchor) {
    Node* node = make<Node>();
    node->setContentSize(director::designSize);
    pinToWindow(*node, anchor);
    director::onVisibleSizeChanged(node, [node, anchor] { pinToWindow(*node, anchor); });
    return node;
}

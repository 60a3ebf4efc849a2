/*
 * Pins panels to the window's edges and scales them from the design size. initPanelLayout finds
 * the panels by name and passes each to pinToWindow, which sets scale and position and then, for a
 * panel that keeps a band under the top bar, shrinks and shifts it to fit. Corrections for the
 * notch and for stretched panels come after that, because pinning overwrites both scale and
 * position.
 */
#include "ui/anchoring.h"

#include <algorithm>
#include <optional>

#include "engine/layout/edge_panels.h"
#include "engine/layout/layout_loader.h"

namespace {

double insetOf(const EdgePanel& edge, const Anchoring& anchoring) {
    if (!anchoring.insetOnWideWindows || edge.name == "left_down") return 0;
    // Moves a panel inwards from its side: the factor is 1 at anchor x 0, -1 at x 1, and 0 in the
    // middle.
    return (1 - 2 * edge.anchor.x) * notchInset(anchoring.window);
}

// The band that a panel keeps under the top bar, its own or that of a panel that fills it, as a dialog's frame within
// a panel of the screen's whole size.
std::optional<Panel::BarBand> bandUnderTopBar(const Node& node) {
    const auto* panel = dynamic_cast<const Panel*>(&node);
    if (!panel) return {};
    if (panel->keptUnderTopBar()) return panel->keptUnderTopBar();
    for (const Node* child : node.children()) {
        // The child must match the box and be unscaled in height, because its band is passed up
        // without conversion to the parent's units.
        const bool fills = child->getBoundingBox() == node.contentBox() && child->getScaleY() == 1;
        if (!fills) continue;
        if (auto band = bandUnderTopBar(*child)) return band;
    }
    return {};
}

}  // namespace

double fitShareOf(const Node& panel) {
    if (!bandUnderTopBar(panel)) return 1;
    // Meaningful only once the panel is pinned, since it compares the scale it has now with the
    // window's. A panel pinned at 1.5 and then fitted down to 1.2 gives 0.8.
    return std::min(1.0, panel.getScale() / getPlatformScale());
}

double getPlatformScale(Size window) {
    // Taking the smaller ratio keeps the whole design size within the window: ratios of 1.2 across
    // and 1.5 down give 1.2.
    return std::min(window.width / director::designSize.width, window.height / director::designSize.height);
}

void pinToWindow(Node& node, Vec2 anchor, Size window) {
    const double scale = getPlatformScale(window);
    node.setAnchorPoint(anchor);
    // Scale and position are set afresh, not adjusted, so pinning again after a resize doesn't
    // build on the last fit.
    node.setScale(scale);
    node.setPosition(anchor.x * window.width, anchor.y * window.height);
    const std::optional<Panel::BarBand> band = bandUnderTopBar(node);
    if (!band) return;
    // The fit is worked out in the node's own units: at scale 1.25 a window of 1600 by 900 is a
    // room of 1280 by 720. The shift is therefore multiplied by the scale again below.
    const Size room = window * (1 / scale), own = node.getContentSize();
    const auto fit = fitUnderTopBar(*band, {anchor.x * own.width, anchor.y * own.height},
                                    {anchor.x * room.width, anchor.y * room.height}, room);
    node.setScale(scale * fit.scale);
    node.setPositionY(node.getPositionY() + fit.shift * scale);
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
            // Only the width is stretched; the height keeps the scale from pinning.
            if (Node* panel = pin(edge)) panel->setScaleX(window.width / director::designSize.width);
        }
    }
    if (anchoring.extra == ExtraPanels::fixHigh) {
        // Replaces the scale from pinning: with ratios of 1.2 across and 1.5 down, the panel goes
        // from 1.2 to 1.5 and may reach past the window's sides.
        if (Node* panel = pin({"fix_high", {0.5, 0.5}})) panel->setScale(window.height / director::designSize.height);
    }
    return found;
}

Node* makeEdgeNode(Vec2 anchor) {
    Node* node = make<Node>();
    node->setContentSize(director::designSize);
    pinToWindow(*node, anchor);
    // No window is passed, so the default argument asks for the visible size anew at each change.
    director::onVisibleSizeChanged(node, [node, anchor] { pinToWindow(*node, anchor); });
    return node;
}

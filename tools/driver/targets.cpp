/*
 * Finds the nodes that a script's target means, and the point where a finger can touch one. A
 * target is matched against a flat list of the running scene's nodes, either by shown text or step
 * by step along a path. For a touch, the node's box is cut to what can be seen, and points in it
 * are tried until one gets through to the node. When none does, the node that takes the touch
 * instead decides whether there is an obstacle.
 */
#include "driver/targets.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "base/error.h"
#include "base/json.h"
#include "base/number.h"
#include "engine/director.h"

namespace {

// Puts a parent before its children and siblings in their own order. The index in a path step
// counts in this order.
void addTree(Node* node, std::vector<Node*>& nodes) {
    nodes.push_back(node);
    for (Node* child : node->children()) addTree(child, nodes);
}

bool isBelowAny(const Node* node, const std::vector<Node*>& ancestors) {
    return std::ranges::any_of(ancestors, [node](const Node* above) { return node != above && node->isWithin(above); });
}

std::vector<Node*> matchStep(std::string_view step, const std::vector<Node*>& nodes, const std::vector<Node*>& above) {
    // For "cell[2]" the bracket is at 4, the name is "cell", and the index is the 7 - 4 - 2 = 1
    // character from position 5: "2".
    const std::size_t bracket = step.ends_with(']') ? step.find('[') : std::string_view::npos;
    const std::string_view name = step.substr(0, bracket);
    std::vector<Node*> found;
    for (Node* node : nodes) {
        if (node->getName() == name && isBelowAny(node, above)) found.push_back(node);
    }
    if (bracket == std::string_view::npos) return found;
    // The index counts shown nodes only, while a step without one matches hidden nodes as well.
    std::erase_if(found, [](const Node* node) { return !node->isShown(); });
    const auto index = parseInteger(step.substr(bracket + 1, step.size() - bracket - 2));
    if (!index || *index < 0 || *index >= std::ssize(found)) return {};
    return {found[*index]};
}

std::vector<const Node*> lineage(const Node* node) {
    std::vector<const Node*> line;
    for (; node; node = node->getParent()) line.insert(line.begin(), node);
    return line;
}

// For two nodes of which neither is within the other.
bool isDrawnOver(const Node* upper, const Node* lower) {
    const auto first = lineage(upper), second = lineage(lower);
    // The lines run from the root down, so the first difference is a pair of siblings, and the
    // later sibling is drawn on top. With A before B in the scene, whatever is in B lies over
    // whatever is in A.
    const auto [a, b] = std::ranges::mismatch(first, second);
    const std::vector<Node*>& siblings = (*a)->getParent()->children();
    return std::ranges::find(siblings, *a) > std::ranges::find(siblings, *b);
}

// The node itself if the touch gets as far as that, else the one that swallows it.
const Node* takerAt(Vec2 point, const Node& node) {
    for (const Node* hit : input::touchablesAt(point)) {
        if (hit == &node || hit->isSwallowTouches()) return hit;
    }
    return nullptr;
}

// A part of the node, or a node around it, does not cover it. Ruling both out first also gives
// isDrawnOver the pair it requires.
bool covers(const Node* taker, const Node& node) {
    return taker && !taker->isWithin(&node) && !node.isWithin(taker) && isDrawnOver(taker, &node);
}

// A node that only groups others has no size of its own.
Rect extentOf(const Node& node) {
    Rect box = node.worldBox();
    if (!box.isEmpty()) return box;
    for (const Node* child : node.children()) {
        const Rect part = child->isVisible() ? extentOf(*child) : Rect();
        // Empty boxes are left out, as joining one would stretch the result toward wherever it
        // stands.
        if (!part.isEmpty()) box = box.isEmpty() ? part : box.united(part);
    }
    return box;
}

Value describe(const Node& node) {
    const Rect box = node.worldBox();
    Value::Array rect;
    // Rounds to the nearest whole number, halves upward: 2.5 becomes 3 and -2.5 becomes -2.
    for (const double length : {box.x, box.y, box.width, box.height}) rect.emplace_back(floorToInteger(length + 0.5));
    Value::Map entry{{"path", node.path()}, {"kind", node.kind()}, {"rect", std::move(rect)}};
    if (const auto text = node.shownText()) entry.push_back({"text", *text});
    return entry;
}

}  // namespace

std::vector<Node*> allNodes() {
    std::vector<Node*> nodes;
    if (const Scene* scene = director::runningScene()) {
        for (Node* screen : scene->children() | std::views::reverse) addTree(screen, nodes);
    }
    return nodes;
}

std::vector<Node*> matchTarget(std::string_view target) {
    std::vector<Node*> nodes = allNodes();
    // The length is checked so that a lone quote does not pass for both the opening and the
    // closing one.
    if (target.size() >= 2 && target.starts_with('"') && target.ends_with('"')) {
        const std::string_view text = target.substr(1, target.size() - 2);
        std::erase_if(nodes, [text](const Node* node) { return node->shownText() != text; });
        return nodes;
    }
    Scene* scene = director::runningScene();
    std::vector<Node*> found{scene};
    // Paths in a dump start with the scene's name.
    if (scene && target.starts_with(scene->getName() + ".")) target.remove_prefix(scene->getName().size() + 1);
    // Each step searches below all that the step before found, so "list.cell[2]" takes the third
    // shown cell under any list.
    for (const auto step : target | std::views::split('.')) found = matchStep({step.begin(), step.end()}, nodes, found);
    return found;
}

Rect exposedBox(const Node& node) {
    Rect box = extentOf(node).intersection(director::visibleRect());
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        if (above->isClippingEnabled()) box = box.intersection(above->worldBox());
    }
    return box;
}

// Tries the middle first, then points toward the edges, as a cover is touched beside its window.
Reach reachOf(const Node& node) {
    if (!node.isShown()) return {.obstacle = "is hidden"};
    const Rect box = exposedBox(node);
    if (box.isEmpty()) return {.obstacle = "is out of view"};
    // With a box from 100 that is 200 wide, x is tried at 200, 150, 250, 106 and 294: near the
    // edges, but never on them.
    for (const double x : {0.5, 0.25, 0.75, 0.03, 0.97}) {
        for (const double y : {0.5, 0.25, 0.75, 0.03, 0.97}) {
            const Vec2 point(box.x + x * box.width, box.y + y * box.height);
            if (node.isTouchEnabled() && takerAt(point, node) == &node) return {point};
        }
    }
    // Also reached by a node that takes no touches itself. Its middle then serves, unless
    // something drawn over it takes the touch there.
    const Node* taker = takerAt(box.center(), node);
    if (covers(taker, node))
        return {.obstacle = fmt::format("is covered by the {} \"{}\"", taker->kind(), taker->path())};
    return {box.center()};
}

std::string dumpScene() {
    std::vector<Node*> nodes;
    // Starts from the scene itself, which allNodes leaves out.
    if (Scene* scene = director::runningScene()) addTree(scene, nodes);
    Value::Array entries;
    for (const Node* node : nodes) {
        if (node->isShown()) entries.push_back(describe(*node));
    }
    return toJson(entries);
}

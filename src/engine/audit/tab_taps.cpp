#include <algorithm>
#include <span>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/input.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"

namespace audit {

namespace {

// Whether a Began touch offered to the node is taken there, as a widget takes it unless it or what holds it is
// disabled.
bool takes(const Node& node) {
    for (const Node* each = &node; each; each = each->getParent()) {
        const auto* widget = as<Widget>(each);
        if (widget && !widget->isEnabled()) return false;
    }
    return true;
}

// The panel that a tab stands on: the layout that it came from, not a row of a list, else the screen that holds it.
const Node& panelOf(const Button& tab) {
    for (const Node* each = tab.getParent(); each; each = each->getParent()) {
        const auto* widget = as<Widget>(each);
        const bool isRow = dynamic_cast<const ScrollView*>(each->getParent()) != nullptr;
        if (widget && !widget->layoutFile().empty() && !isRow) return *each;
    }
    return *bandOf(tab);
}

// A chosen tab that lets a tap through: lit, or drawn chosen and made untouchable.
bool passesTaps(const Button& tab) { return (tab.isLight() || tab.isHighlighted()) && !tab.isTouchEnabled(); }

// Drawn after the tab, so over it: a control there takes the tap before the tab sees it.
bool isDrawnAfter(std::span<const Seen> seen, std::size_t tabIndex, const Widget& widget) {
    const auto later = seen.subspan(tabIndex + 1);
    return std::ranges::any_of(later, [&](const Seen& each) { return each.widget == &widget; });
}

// What a tap at the point reaches behind the panel that the tab stands on, passing by whatever of the panel lets it
// through: a control that acts on it, or nothing when a node on the way holds it or lies over the tab.
const Widget* reachedBehind(std::span<const Seen> seen, std::size_t tabIndex, Vec2 point) {
    const auto& tab = *as<Button>(seen[tabIndex].widget);
    const Node& panel = panelOf(tab);
    for (const Node* node : input::touchablesAt(point)) {
        const bool own = node->isWithin(&panel);
        const auto* widget = as<Widget>(node);
        if (!own && widget && isDrawnAfter(seen, tabIndex, *widget)) return nullptr;
        if (!own && widget && widget->isControl() && takes(*node)) return widget;
        if (takes(*node) && node->isSwallowTouches()) return nullptr;
    }
    return nullptr;
}

// The chosen tab takes no tap: its panel holds the touch that lands on it, so that tapping it again changes nothing
// on the screen under the panel. A tab is tapped where a player sees it, clear of what a drawer slid over it covers.
void checkTapThroughTab(Scene& scene, Faults& faults) {
    const std::span<const Seen> seen = scene.survey.seen;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const auto* tab = as<Button>(seen[i].widget);
        if (!tab || !passesTaps(*tab)) continue;
        const Rect part = seenPartOf(seen.subspan(i + 1), seen[i]);
        if (part.isEmpty()) continue;
        if (const Widget* behind = reachedBehind(seen, i, part.center()))
            faults(
                "a tap on the chosen tab {} goes through to {} under its panel; let the panel hold the touches on it",
                nameOf(*tab), nameOf(*behind));
    }
}

constexpr Rule RULES[] = {
    {"tap-through-tab", Family::Controls, false, checkTapThroughTab},
};

}  // namespace

std::span<const Rule> tabTapRules() { return RULES; }

}  // namespace audit

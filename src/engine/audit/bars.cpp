#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image_view.h"

namespace audit {

namespace {

// What a player reads or taps on a screen: a control, as a close button, its words, as a title, or a picture that
// writes words, as a title's plate.
bool isReadOrTapped(const Seen& seen) {
    if (seen.shown.isEmpty() || isNotice(seen) || isWithinTip(*seen.widget) || isBadge(*seen.widget)) return false;
    if (as<Button>(seen.widget)) return isDrawn(*seen.widget);
    if (seen.text) return isJudged(seen);
    return seen.picturedWords && as<ImageView>(seen.widget);
}

// A bar across the window, as the top bar or the bottom menu, is drawn over what lies under it: a screen or a popup
// that stands under the bar of another screen keeps its title, its close button and its other controls clear of it,
// or opens above the bar.
void judgeUnderBars(const std::vector<Seen>& seen, Faults& faults, const std::vector<Seen>& judged = {}) {
    const double least = tolerance * designScale();
    for (std::size_t index = 0; index < seen.size(); ++index) {
        const Seen& bar = seen[index];
        if (!isBand(bar)) continue;
        for (const Seen& under : std::span(seen).first(index)) {
            if (!isReadOrTapped(under) || bandOf(*under.widget) == bandOf(*bar.widget) || scrollsUnder(under, bar) ||
                std::ranges::any_of(judged, [&](const Seen& each) { return each.widget == under.widget; }))
                continue;
            const Rect common = bar.shown.intersection(under.shown);
            if (common.width <= least || common.height <= least) continue;
            faults(
                "{} lies under {}, the bar of another screen, which hides a part of it; set it clear of the bar, or "
                "open its screen above the bar",
                nameOf(*under.widget), nameOf(*bar.widget));
        }
    }
}

// A dialog opened inside a popup, as an exchange inside the star dialog, dims the popup but leaves it in sight: what
// the bar hides of that popup is judged as it shows without the dialog. A dialog of a screen of its own leaves what
// lies under its cover to be judged when it closes.
void checkUnderBars(Scene& scene, Faults& faults) {
    judgeUnderBars(scene.survey.seen, faults);
    const Widget* cover = scene.survey.cover;
    Node* dialog = cover ? const_cast<Node*>(cover->getParent()) : nullptr;
    const Node* holder = dialog ? dialog->getParent() : nullptr;
    if (!holder || holder == &scene.node) return;
    dialog->setVisible(false);
    const Survey under(scene.node);
    dialog->setVisible(true);
    std::vector<Seen> held;
    std::ranges::copy_if(under.seen, std::back_inserter(held),
                         [&](const Seen& each) { return each.widget->isWithin(holder) || isBand(each); });
    judgeUnderBars(held, faults, scene.survey.seen);
}

constexpr Rule RULES[] = {
    {"under-bar", Family::Screens, false, checkUnderBars},
};

}  // namespace

std::span<const Rule> barRules() { return RULES; }

}  // namespace audit

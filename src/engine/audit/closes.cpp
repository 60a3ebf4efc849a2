#include <algorithm>
#include <span>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/readable.h"
#include "engine/widgets/button.h"

namespace audit {

namespace {

constexpr std::string_view closePicture = "theme/close";

bool isClose(const Node& node) {
    const auto* button = as<Button>(&node);
    if (!button || !node.isShown()) return false;
    const std::vector<std::string> pictures = button->shownPictures();
    return std::ranges::find(pictures, closePicture) != pictures.end();
}

// A dialog's close button stands clear of the close of the screen under it, where a cover that dims nothing leaves
// that one as bright as its own: two crosses side by side read as a pair, and a player cannot tell which one closes
// what.
void checkClosesApart(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.cover || !dimsNothing(*survey.cover) || !survey.cover->getParent()) return;
    const Node& dialog = *survey.cover->getParent();
    std::vector<const Node*> own, under;
    for (const Node* node : survey.visited) {
        if (isClose(*node)) (node->isWithin(&dialog) ? own : under).push_back(node);
    }
    for (const Node* upper : own) {
        for (const Node* lower : under) {
            const Rect one = upper->worldBox(), other = lower->worldBox();
            const double apart = gapBetween(one, other) / designScale();
            if (apart >= std::min(one.width, other.width) / designScale()) continue;
            faults(
                "the close button {} stands {:.0f} points from the close button {} of the screen under its cover, "
                "which dims nothing; set it at least a button's width apart, or dim what lies under it",
                nameOf(*upper), apart, nameOf(*lower));
        }
    }
}

constexpr Rule RULES[] = {
    {"closes-apart", Family::Controls, false, checkClosesApart},
};

}  // namespace

std::span<const Rule> closeRules() { return RULES; }

}  // namespace audit

#include <algorithm>
#include <span>
#include <vector>

#include "engine/audit/fingers.h"
#include "engine/audit/rules.h"
#include "engine/audit/tips.h"
#include "engine/readable.h"
#include "engine/sprite.h"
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

// Whether `node` lies in the tutorial's frame, whose cover holds back taps while a step points at what it leaves lit.
bool inTutorialFrame(const Scene& scene, const Node& node) {
    const auto holds = [&node](const Node* frame) { return frame && node.isWithin(frame); };
    return std::ranges::any_of(tipsShownIn(scene), [&](const ShownTip& tip) { return holds(tip.frame); }) ||
           std::ranges::any_of(fingersShownIn(scene.node),
                               [&](const SwungFinger& finger) { return holds(finger.finger->getParent()); });
}

// The close button of a screen that a dialog's cover dims stands in sight beside the dialog's frame: a player sees a
// cross that seems to close the dialog, or two crosses, and cannot tell which one closes what. A cover that lets
// touches through leaves it a way out.
void checkClosesUnderCover(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.covered || dimsNothing(*survey.cover) || !survey.cover->isTouchEnabled()) return;
    if (!survey.cover->getParent()) return;
    const Node& dialog = *survey.cover->getParent();
    if (inTutorialFrame(scene, dialog)) return;
    const auto above = [&](const Node& node) {
        return std::ranges::any_of(survey.seen, [&](const Seen& seen) { return seen.widget == &node; });
    };
    const auto hiddenByTheDialog = [&](const Rect& box) {
        return std::ranges::any_of(survey.seen, [&](const Seen& seen) {
            return seen.widget->isWithin(&dialog) && (seen.backing || seen.drawn) && seen.shown.contains(box);
        });
    };
    for (const Node* node : survey.visited) {
        if (!isClose(*node) || node->isWithin(&dialog) || above(*node) || hiddenByTheDialog(node->worldBox())) continue;
        faults(
            "the close button {} of the screen under the cover of {} shows beside its frame; hide it while the dialog "
            "stands over it",
            nameOf(*node), nameOf(dialog));
    }
}

constexpr Rule RULES[] = {
    {"closes-apart", Family::Controls, false, checkClosesApart},
    {"close-under-cover", Family::Controls, false, checkClosesUnderCover},
};

}  // namespace

std::span<const Rule> closeRules() { return RULES; }

}  // namespace audit

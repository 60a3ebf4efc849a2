#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "engine/audit/fingers.h"
#include "engine/audit/rules.h"
#include "engine/audit/tips.h"
#include "engine/readable.h"
#include "engine/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/title_plate.h"

namespace audit {

namespace {

constexpr std::string_view closePicture = "theme/close";
constexpr double closeRoom = 6;  // points between a close button and another control of its dialog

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

// How far a point lies from a box: 0 inside it.
double distanceTo(const Rect& box, Vec2 point) {
    const double across = std::max({box.x - point.x, 0.0, point.x - box.right()});
    const double down = std::max({box.y - point.y, 0.0, point.y - box.top()});
    return std::hypot(across, down);
}

// A row of a list of the dialog, which the player scrolls past whatever stands at the list's edge.
bool scrolls(const Seen& seen, const Node& dialog) { return seen.clipper && seen.clipper->isWithin(&dialog); }

// The other controls of a dialog keep a little room from its round close button: a help button whose rim lies on
// the cross's reads as one of a pair with it, and a thumb meant for one takes the other. What holds the close, as a
// panel that takes taps about it, and the rows of its lists are not judged.
void checkControlsBesideClose(Scene& scene, Faults& faults) {
    const std::vector<Seen>& seen = scene.survey.seen;
    for (const Seen& close : seen) {
        if (!isClose(*close.widget) || !close.widget->getParent()) continue;
        const Node& dialog = *close.widget->getParent();
        const Vec2 centre = close.shown.center();
        const double radius = std::min(close.shown.width, close.shown.height) / 2;
        for (const Seen& other : seen) {
            if (other.widget == close.widget || !other.drawn || !other.widget->isControl() ||
                !other.widget->isWithin(&dialog) || other.shown.contains(close.shown) ||
                other.widget->isWithin(close.widget) || scrolls(other, dialog))
                continue;
            const double apart = (distanceTo(other.shown, centre) - radius) / designScale();
            if (apart >= closeRoom) continue;
            faults("{} stands {:.0f} points from the close button {}; leave {:.0f} points between them",
                   nameOf(*other.widget), apart, nameOf(*close.widget), closeRoom);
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

// The title on a plate of a screen that a dialog's cover dims, or leaves lit under a question or notice, whose words
// peek out above the dialog's frame, as a box's title above the ribbon of a question asked over it: it reads as a torn
// label. So do a banner's words and a speech bubble that a frame's top edge runs across. It stands whole in sight, or
// hides while the dialog stands.
void checkTitlesCutByDialog(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.cover || !survey.cover->getParent()) return;
    const auto* cover = as<Cover>(survey.cover);
    const bool hides = cover && cover->hidesWhatLiesUnder();
    if ((!survey.covered || dimsNothing(*survey.cover)) && !hides) return;
    const Node& dialog = *survey.cover->getParent();
    std::vector<Rect> frames;
    for (const Seen& seen : survey.seen) {
        if (seen.backing && seen.widget->isWithin(&dialog)) frames.push_back(seen.shown);
    }
    for (const Node* node : survey.visited) {
        if (node->isWithin(&dialog)) continue;
        const auto* title = as<Text>(node);
        const auto banner = isSpeechBubble(*node) ? std::optional(node->worldBox()) : bannerWordsOf(*node);
        const bool cut = banner ? bannerCutByFrames(*banner, frames)
                                : title && title->getStyle() == "title" && !title->getString().empty() &&
                                      plateUnder(*title) && peeksAboveFrames(node->worldBox(), frames);
        if (!cut) continue;
        faults(
            "the title {} of the screen under the cover of {} peeks out above its frame; hide it while the dialog "
            "stands over it, or leave it whole in sight",
            nameOf(*node), nameOf(dialog));
    }
}

// What a dialog draws about what it holds: the largest picture or panel that it draws, its cover aside.
std::optional<Rect> frameOf(const Survey& survey, const Node& dialog) {
    std::optional<Rect> frame;
    for (const Seen& seen : survey.seen) {
        if (seen.widget == survey.cover || !seen.widget->isWithin(&dialog) || !(seen.backing || seen.drawn)) continue;
        if (!frame || areaOf(seen.shown) > areaOf(*frame)) frame = seen.shown;
    }
    return frame;
}

// A question without a cross of its own, over a screen that its cover leaves bright, stands clear of the close button
// of the screen under it: a cross beside its frame reads as its own, and closes the screen under it instead.
void checkCrossBesideQuestion(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    if (!survey.cover || !dimsNothing(*survey.cover) || !survey.cover->getParent()) return;
    const Node& dialog = *survey.cover->getParent();
    if (inTutorialFrame(scene, dialog)) return;
    std::vector<const Node*> under;
    for (const Node* node : survey.visited) {
        if (!isClose(*node)) continue;
        if (node->isWithin(&dialog)) return;
        under.push_back(node);
    }
    const std::optional<Rect> frame = frameOf(survey, dialog);
    if (!frame) return;
    for (const Node* close : under) {
        const Rect box = close->worldBox();
        if (frame->contains(box) || gapBetween(*frame, box) >= box.width) continue;
        faults(
            "the close button {} of the screen under {} stands beside its frame and reads as its cross; give the "
            "question a cover that dims the screen under it, or set it clear of that cross",
            nameOf(*close), nameOf(dialog));
    }
}

constexpr Rule RULES[] = {
    {"closes-apart", Family::Controls, false, checkClosesApart},
    {"close-under-cover", Family::Controls, false, checkClosesUnderCover},
    {"beside-close", Family::Controls, false, checkControlsBesideClose},
    {"title-cut-by-dialog", Family::Words, false, checkTitlesCutByDialog},
    {"cross-beside-question", Family::Controls, false, checkCrossBesideQuestion},
};

}  // namespace

std::span<const Rule> closeRules() { return RULES; }

}  // namespace audit

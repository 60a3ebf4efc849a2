#include "engine/audit/rules.h"
#include "engine/director.h"

namespace audit {

namespace {

// The nearest control or picture that holds it, which it marks.
const Widget* ownerOf(const Node& badge) {
    for (const Node* above = badge.getParent(); above; above = above->getParent()) {
        const auto* widget = as<Widget>(above);
        if (widget && isDrawn(*widget) && !isBadge(*widget)) return widget;
    }
    return nullptr;
}

// A badge stands on its owner, the control or picture that it marks, at an upper corner, inside what the window and
// its owner's list show of it. It pulses, as much as a tenth larger at each side.
void checkBadge(const Badge& badge, Faults& faults) {
    constexpr double pulseShare = 0.1;  // of its size
    const Rect rest = badge.box.inset(pulseShare * std::min(badge.box.width, badge.box.height));
    const Widget* owner = ownerOf(*badge.node);
    const Rect ownerBox = owner ? owner->worldBox() : rest;
    // A row scrolled partly out of its list shows its badge as partly as itself.
    if (!rest.intersects(badge.room) || !badge.room.inset(-tolerance).contains(ownerBox)) return;
    if (!director::visibleRect().inset(-tolerance).contains(rest))
        return faults("the badge {} lies outside the window; set it on its owner, inside the window",
                      nameOf(*badge.node));
    if (badge.clipper && !badge.room.inset(-tolerance).contains(rest))
        return faults("the badge {} is cut off by {}; set it inside its owner's room", nameOf(*badge.node),
                      nameOf(*badge.clipper));
    if (owner && !rest.intersects(ownerBox))
        return faults("the badge {} lies off {}, which it marks; set it on its corner", nameOf(*badge.node),
                      nameOf(*owner));
    // A control at the window's upper edge, as the back button, leaves no room above for its badge.
    const bool atTopEdge = ownerBox.top() >= director::visibleRect().top() - tolerance;
    if (owner && !atTopEdge && rest.top() < ownerBox.center().y)
        faults("the badge {} lies in the lower half of {}, where no player looks for it; set it at an upper corner",
               nameOf(*badge.node), nameOf(*owner));
}

void checkBadges(Scene& scene, Faults& faults) {
    for (const Badge& badge : scene.survey.badges) checkBadge(badge, faults);
}

constexpr Rule RULES[] = {
    {"badge-place", Family::Badges, false, checkBadges},
};

}  // namespace

std::span<const Rule> badgeRules() { return RULES; }

}  // namespace audit

#include <algorithm>
#include <vector>

#include "base/state.h"
#include "base/weak.h"
#include "engine/audit.h"
#include "engine/audit/rules.h"

namespace audit {

namespace {

constexpr double marqueeRoom = 4;  // design points that a marquee's letters keep from a control or its badge

// The words that scroll along a strip (`auditAsMarquee`).
struct Marquees {
    std::vector<Weak<const Node>> words;
};

bool isMarquee(const Node& node) {
    return std::ranges::any_of(state<Marquees>().words, [&](const auto& words) { return words == &node; });
}

// In world points, the band that a marquee's letters sweep as they scroll: as tall as they are drawn, as wide as the
// strip that clips them.
Rect sweptBy(const Seen& words) {
    const Rect letters = words.widget->toWorld().apply(words.widget->inkBox());
    const Rect strip = words.clipper ? words.clipper->worldBox() : letters;
    return {strip.x, letters.y, strip.width, letters.height};
}

bool overlaps(const Rect& one, const Rect& other) {
    const Rect common = one.intersection(other);
    return common.width > 0 && common.height > 0;
}

// The controls of the other screens that a marquee's letters pass over, or pass nearer than `marqueeRoom` above or
// below, with the badges that they carry, judged as entries that sway stand at rest.
void checkMarqueeOver(const Survey& survey, const Seen& words, Faults& faults) {
    const Rect swept = sweptBy(words);
    const double room = marqueeRoom * designScale();
    const Rect band{swept.x, swept.y - room, swept.width, swept.height + 2 * room};
    const Node* own = bandOf(*words.widget);
    std::vector<const Seen*> controls;
    for (const Seen& seen : survey.seen) {
        if (seen.widget->isControl() && isDrawn(*seen.widget) && bandOf(*seen.widget) != own) controls.push_back(&seen);
    }
    const AtRest rest(controls);
    for (const Seen* control : controls) {
        const Rect box = control->widget->worldBox();
        if (overlaps(control->clipper ? box.intersection(control->clipper->worldBox()) : box, band))
            faults("the marquee {} scrolls over the control {}; lay its strip clear of the controls under it",
                   nameOf(*words.widget), nameOf(*control->widget));
    }
    for (const Badge& badge : survey.badges) {
        if (bandOf(*badge.node) != own && overlaps(badge.node->worldBox(), band))
            faults("the marquee {} scrolls over the badge {}; lay its strip clear of the controls under it",
                   nameOf(*words.widget), nameOf(*badge.node));
    }
}

void checkMarquees(Scene& scene, Faults& faults) {
    for (const Seen& seen : scene.survey.seen) {
        if (seen.text && isMarquee(*seen.widget) && !seen.text->getString().empty())
            checkMarqueeOver(scene.survey, seen, faults);
    }
}

const Rule RULES[] = {
    {"marquee-over", Family::Words, false, checkMarquees},
};

}  // namespace

std::span<const Rule> marqueeRules() { return RULES; }

}  // namespace audit

void auditAsMarquee(const Node& words) {
    auto& marquees = state<audit::Marquees>().words;
    std::erase_if(marquees, [&](const auto& each) { return !each || each == &words; });
    marquees.emplace_back(&words);
}

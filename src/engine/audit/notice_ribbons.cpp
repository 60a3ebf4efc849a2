#include <algorithm>
#include <span>
#include <vector>

#include "engine/audit/rules.h"

namespace audit {

namespace {

// A floating notice keeps off the title ribbons of the dialogs and screens, the plate as well as its words, since a
// player reads the two as one, as a gain line under a dialog's ribbon, wherever the window leaves it room to: one that
// stands clear just under the ribbon passes.
void checkNoticesOffRibbons(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    const std::vector<Rect> ribbons = survey.titleRibbons();
    if (ribbons.empty()) return;
    for (const Seen& notice : survey.seen) {
        if (!isNotice(notice) || !isJudged(notice)) continue;
        const std::optional<NoticeBoxes> judged = judgedNotice(survey, notice);
        if (!judged) continue;
        if (std::ranges::any_of(ribbons, [&](const Rect& ribbon) { return judged->darkened.intersects(ribbon); }))
            faults("the notice {} lies on the title ribbon of a frame; place notices clear of the ribbon",
                   nameOf(*notice.widget));
    }
}

constexpr Rule RULES[] = {
    {"notice-on-ribbon", Family::Geometry, false, checkNoticesOffRibbons},
};

}  // namespace

std::span<const Rule> noticeRibbonRules() { return RULES; }

}  // namespace audit

#include <algorithm>
#include <span>
#include <vector>

#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/notice_place.h"
#include "engine/readable.h"

namespace audit {

namespace {

// A floating notice keeps off the figures that stand on the screen, as a god's beast, and those that walk about it,
// head to foot, as the city's heroes, as it keeps off words and icons, wherever the window leaves it room to, as much
// of it as `notice-over` keeps clear; a lone one with no such room may pass before the walkers' legs, as the game
// lets it, and no higher.
void checkNoticesOffFigures(Scene& scene, Faults& faults) {
    const Survey& survey = scene.survey;
    const auto over = [](const Rect& notice, const std::vector<Rect>& boxes) {
        return std::ranges::any_of(boxes, [&](const Rect& box) { return liesOver(notice, box); });
    };
    for (const Seen& notice : survey.seen) {
        if (!isNotice(notice) || !isJudged(notice)) continue;
        const std::optional<NoticeBoxes> judged = judgedNotice(survey, notice);
        if (!judged || judged->figures == FiguresKept::None) continue;
        if (over(judged->darkened, survey.figuresOffNotices()))
            faults("the notice {} lies over a figure of the screen; place notices where they cover no figure",
                   nameOf(*notice.widget));
        if (judged->figures == FiguresKept::Whole && over(judged->darkened, survey.walkers))
            faults(
                "the notice {} lies over the figures that walk about the screen; place notices where they cover "
                "none",
                nameOf(*notice.widget));
        else if (judged->figures == FiguresKept::AboveWalkersLegs &&
                 over(judged->darkened, survey.walkersAboveTheirLegs()))
            faults(
                "the notice {} lies over the heads or bodies of the figures that walk about the screen; place it "
                "where it covers none of them, or their legs alone where it has no room clear of them",
                nameOf(*notice.widget));
    }
}

constexpr Rule RULES[] = {
    {"notice-over-figure", Family::Geometry, false, checkNoticesOffFigures},
};

}  // namespace

std::span<const Rule> figureNoticeRules() { return RULES; }

}  // namespace audit

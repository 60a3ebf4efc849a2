/*
 * Tests sex first, then the digits of `jobs` if given, otherwise `job`, where 4 also admits the
 * main hero by id.
 */
#include "widgets/team_editor/hero_selection.h"

#include "player/heros.h"

bool HeroSelection::admits(const HeroInfo& hero) const {
    if (limit_sex && hero.getSexual() != *limit_sex) return false;
    if (!jobs.empty()) {
        const auto digit = atPosition(jobs, hero.getType());
        return digit && *digit == '1';
    }
    return job == 0 || hero.getType() == job || (job == LEAD_HERO_JOB && hero.getID() == qxdata::Heros().getMainID());
}

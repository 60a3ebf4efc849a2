/*
 * Answers three separate questions for the fight screens: the arena's pay, the emblem of a ranked
 * grade, and whether a level belongs to the score event's stages.
 */
#include "rules/fight_rules.h"

#include <algorithm>

#include "base/game_constants.h"
#include "base/number.h"
#include "player/item_lists.h"
#include "rules/schedules.h"
#include "tables/activity/score_events.h"
#include "tables/arena.h"
#include "tables/matches.h"

ItemTriples getPVPReward(bool base, bool victory) {
    ArenaEventRewards offered{{pvp_config_xml_data().baseBonus}, {pvp_config_xml_data().victoryBonus}};
    // While the event period runs, its two lists replace the normal ones instead of adding to
    // them.
    if (checkSystemInActivityTime(system_activity_time_pvp)) offered = pvp_config_xml_activity_data();
    ItemTriples rewards = base ? offered.baseBonus : ItemTriples();
    if (victory) rewards.insert(rewards.end(), offered.victoryBonus.begin(), offered.victoryBonus.end());
    return RemoveItemRepeat(rewards);
}

std::string getImgPathByLevel(int grade) {
    constexpr int EMBLEMS = 14;
    // Starting at 1 keeps the division below valid when the table is empty.
    int gradesATier = 1;
    for (const RankedTier& row : get_match_pvp_level()) gradesATier = std::max(gradesATier, row.segments);
    // Rounds the division up: with 3 grades a tier, grade 7 gives tier 3. Grade 0 is raised to
    // tier 1.
    const std::int64_t tier = std::max<std::int64_t>(-floorDivide(-grade, gradesATier), 1);
    return tier <= EMBLEMS ? "ui_main/Rankpick/san_image_" + std::to_string(tier) + ".png" : "";
}

bool isScoreLevel(int levelId) {
    return std::ranges::count(getScoreLevelActivityInfo().score_level, levelId, &ScoreLevelStage::level_id) > 0;
}

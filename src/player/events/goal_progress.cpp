/*
 * Pairs a goal's target with the player's progress towards it, counted afresh on each call. The
 * activity's record is looked up first, then the target, and progress is counted only when both
 * exist. Most progress comes from the player's own data; the record's count serves the types that
 * have no case of their own.
 */
#include "player/events/goal_progress.h"

#include "base/log.h"
#include "base/number.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/calendar.h"
#include "player/data_mgr.h"
#include "player/heroes/hero_counts.h"
#include "player/heros.h"
#include "player/stage.h"
#include "player/stats/logic_formula.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"

namespace {

int chaptersPassed(int mode) {
    // Taking off the mode's base turns a chapter id into a count. If the base were 100, chapter
    // 103 would give 3, and a chapter id below the base gives 0 instead of a negative count.
    return std::max(0, getPassChapterByLevel(qxdata::Stage().getInitIndex(mode).levelId) - chapterIDByMode(mode));
}

int highestWarGodLevel() {
    int highest = 0;
    // The map holds open gods only, so a player without one gets 0.
    for (const auto& [id, god] : qxdata::DataMgr().WuShenModels) highest = std::max(highest, god.m_iLevel);
    return highest;
}

// A chapter's goal is written as one of its stages.
std::optional<int> targetOf(const GoalTask& task) {
    if (task.type == GOAL_NORMAL_CHAPTER) return getChapterIDByLevel(task.level_id);
    // Takes off the same base as chaptersPassed, so that target and progress are both counts from
    // the start of the elite mode.
    if (task.type == GOAL_ELITE_CHAPTER) return getChapterIDByLevel(task.level_id) - chapterIDByMode(STAGE_MODE_ELITE);
    // An empty goal here is what getTargetAndTotal logs as an untreated type.
    return task.goal();
}

std::int64_t progressOf(const GoalTask& task, const ActivityRecord& record) {
    switch (task.type) {
        case GOAL_LOGIN_DAYS: return getCreateDay();
        case GOAL_TOWER_FLOOR: return qxdata::BuyResource().GetTowerInfo().m_iMaxOrder;
        case GOAL_TERRITORY_ORDER: return qxdata::BuyResource().GetPvpTerritoryOrder();
        case GOAL_NORMAL_CHAPTER: return chaptersPassed(STAGE_MODE_NORMAL);
        case GOAL_ELITE_CHAPTER: return chaptersPassed(STAGE_MODE_ELITE);
        case GOAL_EQUIPMENT_LEVEL:
            return getHeroNumberEquipment(EquipGrowthKind::HeroesWithAllLevels, task.equipment_level);
        case GOAL_EQUIPMENT_STAR: return getEquipmentNumberStar(task.equipment_star);
        case GOAL_HERO_COLOR: return getHeroNumberHero(HeroGrowthKind::Color, task.color);
        case GOAL_HERO_LEVEL: return getHeroNumberHero(HeroGrowthKind::Level, task.level);
        case GOAL_HERO_STAR: return getHeroNumberHero(HeroGrowthKind::Star, task.star);
        case GOAL_WAR_GOD_LEVEL: return highestWarGodLevel();
        // Rounded down, so a power just short of the target does not reach it.
        case GOAL_FIGHT_POWER: return floorToInteger(getMyTotalFightPower(TeamKind::Pve));
        // Capped at the number asked for: with 6 matches and a jewel_num of 4 the progress is 4.
        case GOAL_GEM_LEVEL: return std::min(getMatchHeroEquipmentGem(task.jewel_level), task.jewel_num);
        case GOAL_ALBUM_SCORE: return qxdata::Heros().getMyTalentScore();
        // A new type whose goal() gives a target works without a case here, provided that the
        // server counts its progress in the record.
        default: return record.m_iTargetNum;
    }
}

}  // namespace

std::optional<GoalProgress> getTargetAndTotal(const GoalTask& task) {
    const auto record = qxdata::Base().findActivityInfo(task.id);
    if (!record) return std::nullopt;
    if (const auto target = targetOf(task)) return GoalProgress{*target, progressOf(task, *record)};
    debug_log("Error: getTargetAndTotal type is Untreated");
    return std::nullopt;
}

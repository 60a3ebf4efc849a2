#include "player/events/goal_progress.h"

#include "base/log.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/calendar.h"

namespace {

std::optional<std::int64_t> progressOf(const GoalTask& task, const ActivityRecord& record) {
    switch (task.type) {
        case GOAL_LOGIN_DAYS: return getCreateDay();
        case GOAL_TOWER_FLOOR: return qxdata::BuyResource().GetTowerInfo().m_iMaxOrder;
        case GOAL_TERRITORY_ORDER: return qxdata::BuyResource().GetPvpTerritoryOrder();
        // These are counted from the stage, hero and war-god stores.
        case GOAL_NORMAL_CHAPTER:
        case GOAL_ELITE_CHAPTER:
        case GOAL_EQUIPMENT_LEVEL:
        case GOAL_EQUIPMENT_STAR:
        case GOAL_HERO_COLOR:
        case GOAL_HERO_LEVEL:
        case GOAL_HERO_STAR:
        case GOAL_WAR_GOD_LEVEL:
        case GOAL_FIGHT_POWER:
        case GOAL_GEM_LEVEL:
        case GOAL_ALBUM_SCORE: return std::nullopt;
        default: return record.m_iTargetNum;
    }
}

}  // namespace

std::optional<GoalProgress> getTargetAndTotal(const GoalTask& task) {
    const auto record = qxdata::Base().findActivityInfo(task.id);
    if (!record) return std::nullopt;
    const auto target = task.goal();
    const auto progress = progressOf(task, *record);
    if (target && progress) return GoalProgress{*target, *progress};
    debug_log("Error: getTargetAndTotal type is Untreated");
    return std::nullopt;
}

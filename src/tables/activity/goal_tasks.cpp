/*
 * Chooses the column that holds a row's goal and hands the facts of a list down to its rows. A
 * row's `id`, `type`, `index` and jump are not among its decoded columns, so `markGoalTasks` has
 * to run first: `goal` switches on `type`, and with the default 0 it finds nothing.
 */
#include "tables/activity/goal_tasks.h"

std::optional<int> GoalTask::goal() const {
    constexpr int LAST_COUNTED_IN_TIMES = TASK_BLACK_TYPE;
    // Types 33 to 39 are taken as one span, so 34 to 36, which have no name, give `times` too; 40
    // lies past it and gives `count` in the switch.
    if (type >= GOAL_THEME_STAGE_RUNS && type <= LAST_COUNTED_IN_TIMES) return times;
    // clang-format off
    switch (type) {
        case GOAL_TOTAL_PAY: case GOAL_DAILY_PAY: return add_up_rmb;
        case GOAL_LOGIN_DAYS: return day;
        case GOAL_NORMAL_CHAPTER: case GOAL_ELITE_CHAPTER: return level_id;
        case GOAL_ARENA_RANK: return rank;
        case GOAL_ENDLESS_SCORE: case GOAL_ALBUM_SCORE: return score;
        case GOAL_STAGE_STARS: return star;
        case GOAL_EQUIPMENT_LEVEL: case GOAL_HERO_COLOR: case GOAL_HERO_LEVEL: case GOAL_HERO_STAR: return hero_num;
        case GOAL_EQUIPMENT_STAR: return equipment_num;
        case GOAL_WAR_GOD_LEVEL: case GOAL_BREAKTHROUGHS: return level;
        case GOAL_FIGHT_POWER: return fight_power;
        case GOAL_GEM_LEVEL: return jewel_num;
        case GOAL_EGGS_BROKEN: return break_egg_count;
        case GOAL_DIAMOND_RECRUITS: return yuanbao_recruit_count;
        case GOAL_ENERGY_SPENT: return consume_energy_value;
        case GOAL_TOWER_FLOOR: return climb_tower_order;
        case GOAL_TERRITORY_ORDER: return pvp_territory_order;
        case GOAL_GUILD_TASKS: return guild_task_count;
        case 15: case 23: case 41: case 42: return times;
        case TASK_YUANBAO_CONSUME_TYPE: case 58: case 65: case 72: return count;
        default: return std::nullopt;
    }
    // clang-format on
}

void markGoalTasks(GoalLists& lists) {
    for (auto& [id, list] : lists) {
        // The counter restarts with each list, so three rows get the tiers 1, 2 and 3.
        for (int index = 0; GoalTask & task : list.data) {
            task.id = id;
            task.type = list.desc.type;
            task.index = ++index;
            task.task_jump_to = list.desc.task_jump_to;
        }
    }
}

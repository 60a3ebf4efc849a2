#pragma once

#include <map>

#include "tables/activity/columns.h"
#include "tables/activity_window.h"

// What a row of the seven-day event or of a theme campaign asks for. The types without a name are counted by the
// server against `times` or `count`.
enum GoalType : int {
    GOAL_TOTAL_PAY = 3,
    GOAL_LOGIN_DAYS = 8,
    GOAL_NORMAL_CHAPTER = 10,
    GOAL_ELITE_CHAPTER = 11,
    GOAL_ARENA_RANK = 12,
    GOAL_ENDLESS_SCORE = 13,
    GOAL_STAGE_STARS = 14,
    GOAL_EQUIPMENT_LEVEL = 16,
    GOAL_EQUIPMENT_STAR = 17,
    GOAL_HERO_COLOR = 18,
    GOAL_HERO_LEVEL = 19,
    GOAL_HERO_STAR = 20,
    GOAL_WAR_GOD_LEVEL = 21,
    GOAL_BREAKTHROUGHS = 22,
    GOAL_FIGHT_POWER = 24,
    GOAL_GEM_LEVEL = 30,
    GOAL_DAILY_PAY = 32,
    GOAL_THEME_STAGE_RUNS = 33,
    // The theme campaign's purchase and spending tasks, under its names.
    TASK_TILI_TYPE = 37,
    TASK_GOLD_TYPE = 38,
    TASK_BLACK_TYPE = 39,
    TASK_YUANBAO_CONSUME_TYPE = 40,
    GOAL_EGGS_BROKEN = 47,
    GOAL_DIAMOND_RECRUITS = 48,
    GOAL_ENERGY_SPENT = 49,
    GOAL_TOWER_FLOOR = 50,
    GOAL_TERRITORY_ORDER = 51,
    GOAL_GUILD_TASKS = 54,
    GOAL_ALBUM_SCORE = 57,
};

struct GoalTask {
    // From the row's list.
    int id = 0;
    int type = 0;
    int index = 0;  // its tier
    int task_jump_to = 0;

    std::string title;
    ItemTriples rewards;
    int day = 0, tab = 0, order = 0;
    bool ibuy = false;
    ItemTriple price;
    int fDiscount = 0;  // the list price

    // The type decides which of these is the goal.
    int add_up_rmb = 0, level_id = 0, rank = 0, score = 0, star = 0, level = 0, color = 0, times = 0, count = 0;
    int hero_num = 0, equipment_num = 0, equipment_level = 0, equipment_star = 0, jewel_num = 0, jewel_level = 0;
    int fight_power = 0, break_egg_count = 0, yuanbao_recruit_count = 0, consume_energy_value = 0;
    int climb_tower_order = 0, pvp_territory_order = 0, guild_task_count = 0;

    FIELDS(title, bonusColumns(rewards), day, tab, order, ibuy,
           group(price, "consume_item_type_1", "consume_item_id_1", "consume_item_num_1"), fDiscount, add_up_rmb,
           level_id, rank, score, star, level, color, times, count, hero_num, equipment_num, equipment_level,
           equipment_star, jewel_num, jewel_level, fight_power, break_egg_count, yuanbao_recruit_count,
           consume_energy_value, climb_tower_order, pvp_territory_order, guild_task_count)

    // The value of the type's goal column (a stage id for the chapter types); nothing for an unknown type.
    std::optional<int> goal() const;
};

struct GoalListDesc : ActivityWindow {
    int type = 0;
    std::string activity_name;
    int order = 0;
    int task_jump_to = 0;
    FIELDS(inlined(static_cast<ActivityWindow&>(*this)), type, activity_name, order, task_jump_to)
};

// The server keeps one activity record for each list.
struct GoalList {
    GoalListDesc desc;
    std::vector<GoalTask> data;
    FIELDS(desc, data)
};

using GoalLists = std::map<int, GoalList>;

// Tells each row its list's id, type and jump, and its own tier.
void markGoalTasks(GoalLists& lists);

/*
 * Lays out the activities tied to the age of a role or server. The seven-day event uses the goal
 * rows shared with the theme campaign and marks them after decoding. Merge activities nest as
 * series, pages and rows, and the two online gift lists share one step type, so `onlineStepWait`
 * serves both. The calls at the end read all this from the loaded tables.
 */
#pragma once

#include "base/found.h"
#include "tables/activity/goal_tasks.h"
#include "tables/items.h"

// The activities that follow the age of the role or of the server.

struct SevenDayTable {
    struct Day {
        std::vector<std::string> tabNames;
        FIELDS(columns(tabNames, "tab_name_#").upTo(10))
    };
    struct Config {
        std::vector<Day> activityname;
        GoalLists lists;
        // The goal lists stand beside `activityname` in the record, so `rest` collects them by
        // number. The id, type and tier of their rows come from `afterDecode`, not from columns.
        FIELDS(activityname, rest(lists))
        void afterDecode() { markGoalTasks(lists); }
    } activity_config;
    FIELDS(activity_config)
};

inline constexpr int SEVEN_DAY_LOGIN_LIST_ID = 10001;

// The values are the numbers of the `merge_type` column: Pay is 2, Swap 3, Go 4, Gift 5 and Fight
// 6. A new kind belongs at the end, or the later ones change their meaning.
enum class MergePageType { Welfare = 1, Pay, Swap, Go, Gift, Fight };
// Numbered from 0, so a row that gives no gift type is None.
enum class MergeGiftType { None, Paid, Exchanged };

struct MergeRow {
    std::string desc;
    int type = 0;
    int target = 0;
    int target_amount = 0;
    ItemTriples rewards;
    ItemTriple cost;
    // Empty when the row sets no count, which is not the same as 0.
    std::optional<int> exchange_count;  // 0 is no limit
    MergeGiftType gift_type = MergeGiftType::None;
    int deposit_id = 0;
    int gift_price = 0;
    std::string res;  // "0" is no badge
    int level_id = 0;
    int need_vip = 0;
    std::string show_bag;
    FIELDS(desc, type, target, target_amount, rewardColumns(rewards),
           group(cost, "consume_iterm_type_1", "consume_item_id_1", "consume_item_num_1"), exchange_count, gift_type,
           deposit_id, gift_price, res, level_id, need_vip, show_bag)
};

struct MergePage {
    struct Desc {
        // A page that names no type is treated as Go.
        MergePageType merge_type = MergePageType::Go;
        std::string title_text, desc_text;
        FIELDS(merge_type, title_text, desc_text)
    } desc;
    // Rows keep their number as the key, so gaps in the numbering survive; the pages of a series
    // are a plain list.
    std::map<int, MergeRow> rows;
    FIELDS(desc, rest(rows))
};

struct MergeSeries {
    struct Info : ActivityWindow {
        int daily_level_count = 0;
        FIELDS(inlined(static_cast<ActivityWindow&>(*this)), daily_level_count)
    } info;
    std::vector<MergePage> pages;
    FIELDS(info, rest(pages))
};

struct OnlineGiftStep {
    // Has to rise from step to step, since `onlineStepWait` subtracts the minute of the step
    // before and would give a negative wait.
    int minute = 0;  // counted from before the first step
    int digging_count = 0;
    ItemTriples rewards;
    FIELDS(minute, digging_count, bonusColumns(rewards))
};
using OnlineGiftSteps = std::vector<OnlineGiftStep>;

struct TimeTreasure {
    struct Preview {
        // The name under which `getTimeTreasureRewards` looks up the preview's rewards among the
        // card bags.
        std::string bag;
        int free_dig_count = 0;
        FIELDS(bag, free_dig_count)
    } showbag;
    struct Square {
        std::string treasure_bag;
        FIELDS(treasure_bag)
    };
    std::vector<Square> treasure;
    // The treasure's own steps, separate from `new_user_online`; pass this list to
    // `onlineStepWait` to get its waits.
    OnlineGiftSteps online;
    FIELDS(showbag, treasure, online)
};

struct StageTargetReward {
    int main_story_level_id = 0;
    ItemTriples rewards;
    FIELDS(main_story_level_id, rewardColumns(rewards))
};

struct StageTargetActivity {
    std::vector<StageTargetReward> data;
    FIELDS(data)
};

struct ServerAgeTables {
    SevenDayTable open_server_activity_xml;
    struct {
        std::vector<MergeSeries> merge_activity;
        FIELDS(merge_activity)
    } merge_activity_xml;
    struct {
        struct {
            OnlineGiftSteps new_user_online;
            TimeTreasure time_treasure;
            FIELDS(new_user_online, time_treasure)
        } online_bonus;
        FIELDS(online_bonus)
    } online_bonus_xml;
    struct {
        // Activities by number, each with its list of stage rewards.
        std::map<int, StageTargetActivity> target_activity_config;
        FIELDS(target_activity_config)
    } target_activity_config_xml;
    FIELDS(open_server_activity_xml, merge_activity_xml, online_bonus_xml, target_activity_config_xml)
};

const SevenDayTable& open_server_activity();
int open_server_activity_day_count();
// Both numbers count from 1.
std::string open_server_activity_tab_name(int day, int tab);

// Empty when the list id is unknown or the list has no such tier.
Record<GoalTask> sevenDayTask(int listId, int index);

const std::vector<MergeSeries>& mergeSeries();
Record<MergeSeries> get_merge_activity_info(int series);

const OnlineGiftSteps& online_bonus_xml_data();
Record<OnlineGiftStep> online_bonus_xml_data_by_id(int step);
const ItemTriples& online_bonus_prop_by_id(int step);
const TimeTreasure& time_treasure_data();
Record<BagRows> getTimeTreasureRewards();

// The seconds from taking the step before to this one; throws for a step that the list lacks.
int onlineStepWait(const OnlineGiftSteps& steps, int step);

/*
 * Lays out two events that pay for progress on a scale. The fight power event counts in server
 * days, while the stage event has its begin and end as text. The stage event decodes itself, since
 * its rewards and stages carry their id as the key of the row and not as a column; the other
 * structs are described by FIELDS alone.
 */
#pragma once

#include <map>
#include <optional>

#include "tables/activity/columns.h"

// The events in which the player climbs a scale: fight power, and the score of the festival stages.

struct FightPowerEvent {
    struct Desc {
        int begin_day = 0, end_day = 0;  // server days
        int show_day = 0, show_lv = 0;
        int hero_id = 0;
        int rank_bonus_day = 0, rank_bonus_time = 0, rank_bonus_min = 0;
        std::string title, sender, content1, content2;
        FIELDS(begin_day, end_day, show_day, show_lv, hero_id, rank_bonus_day, rank_bonus_time, rank_bonus_min, title,
               sender, content1, content2)
    } desc;
    struct RankBonus {
        ItemTriples rewards;
        std::string word;
        FIELDS(bonusColumns(rewards), word)
    };
    struct StageBonus {
        int fight_power = 0;  // to be exceeded
        ItemTriples rewards;
        FIELDS(fight_power, bonusColumns(rewards))
    };
    std::vector<RankBonus> rank_bonus;
    std::vector<StageBonus> stage_bonus;
    FIELDS(desc, rank_bonus, stage_bonus)
};

struct ScoreLevelReward {
    // Filled from the row's key after decoding, so it stays 0 in a row decoded in another way.
    int reward_id = 0;
    // The column that makes a reward row count: a row without it is dropped.
    int target = 0;
    ItemTriples rewards;
    FIELDS(target, bonusColumns(rewards))
};

// The values are the numbers in the `need_type_#` columns, so the order matters: TeamLevel is 2,
// Score 3 and StageCleared 4.
enum class ScoreLevelNeed { EventDay = 1, TeamLevel, Score, StageCleared };

struct ScoreLevelStage {
    struct Condition {
        // Starts as 0, which is none of the named needs.
        ScoreLevelNeed type{};
        int param = 0;
        FIELDS(type, param)
    };

    // Also the row's key. Find a stage by this id and not by its place in the list, as dropped
    // rows shift the places.
    int level_id = 0;
    bool can_sweep = false;
    int pre_fight_count = 0;  // today's fights before it may be swept
    int max_fight_count = 0;  // 0 is no limit
    int score = 0;
    int xingdongli = 0;  // the cost
    int recommended_rank = 0;
    std::string showbag, cover_text;
    std::vector<Condition> needs;
    // A stage has at most four needs, read from `need_type_1` and `need_param_1` up to number 4.
    FIELDS(can_sweep, pre_fight_count, max_fight_count, score, xingdongli, recommended_rank, showbag, cover_text,
           columns(needs, "need_type_#", "need_param_#").upTo(4))
};

class Value;

struct ScoreLevelEvent {
    struct Info {
        std::string begin_time, end_time;
        int max_buycount_times = 0;
        int fight_count = 0;
        std::string socre_level_tips, fight_level_tips;
        ActivityMail mail;
        FIELDS(begin_time, end_time, max_buycount_times, fight_count, socre_level_tips, fight_level_tips, inlined(mail))
    } info;
    std::vector<ScoreLevelReward> score_reward;  // these three by ascending id
    // Both lists have the same row layout and each has its own ids, so an id says which stage is
    // meant only together with its list.
    std::vector<ScoreLevelStage> score_level, fight_level;
    std::vector<EventCostStep> buy_fightcount_cost;

    // Fills `info`, the three keyed lists and the costs; each part is read by its own name from
    // the record.
    void decode(const Value& record);
};

struct ScoreEventTables {
    struct {
        FightPowerEvent fight_power_rank_active;
        FIELDS(fight_power_rank_active)
    } fight_power_rank_active_xml;
    struct {
        std::vector<ScoreLevelEvent> scorelevel_config;
        FIELDS(scorelevel_config)
    } scorelevel_activity_xml;
    FIELDS(fight_power_rank_active_xml, scorelevel_activity_xml)
};

const FightPowerEvent& get_fight_power_rank_active_data();

const ScoreLevelEvent& getScoreLevelActivityInfo();
const std::vector<ScoreLevelReward>& getScoreLevelRewardInfo();
const std::vector<ScoreLevelStage>& getScoreLevelInfo();
const std::vector<ScoreLevelStage>& getFightLevelInfo();

/*
 * Describes the rows of the challenge modes: the hall's entries, event levels, the tower, the
 * passes, the save road and the endless mode. ChallengeTables gathers them in the nesting of the
 * tables they are decoded from, and the FIELDS lists tie members to columns. The functions at the
 * end give access to the one loaded copy, by id, by position or as a whole.
 */
#pragma once

#include "tables/stages.h"

// Found by its number through challenge_item, or by its mode's name through get_challenge_Index,
// which turns the name into that number.
struct ChallengeEntry {
    std::string name;  // of the mode, as "pvp"
    std::string desc, imgbtn, lockdesc;
    int type = 0;  // the hall's tab
    int open = 0;  // the function id that unlocks it
    FIELDS(name, desc, imgbtn, lockdesc, type, open)
};

// Limits who may enter a level and on which weekdays, each limit with the hint text that goes with
// it. A day list of "1,3,5" means Monday, Wednesday and Friday.
struct ModeEntryRule {
    int champion_type_can_enter = 0;  // 0 any hero, 1 to 3 a hero kind, 4 the lead hero
    int champion_gender_can_enter = 0;
    std::string champion_can_enter_hint;
    std::string day_can_enter;  // weekdays between commas, 0 being Sunday
    std::string day_can_enter_hint;
    FIELDS(champion_type_can_enter, champion_gender_can_enter, champion_can_enter_hint, day_can_enter,
           day_can_enter_hint)
};

struct TowerInfo {
    int cost = 0, time = 0;
    FIELDS(cost, time)
};

// The row has no floor number of its own: its position in the list, from 1, is the floor, so
// reordering the rows renumbers the tower.
struct TowerFloor {
    int mapid = 0;  // a level id
    FIELDS(mapid)
};

struct TowerReset {
    int cost = 0;  // diamonds
    FIELDS(cost)
};

struct PassKillPass {
    int teamid = 0;
    std::string desc, imgbtn, icon;
    int x = 0, y = 0;
    int iboxid = 0;  // above 0: it has a box
    int xbox = 0, ybox = 0;
    FIELDS(teamid, desc, imgbtn, icon, x, y, iboxid, xbox, ybox)
};

struct SaveRoadStep {
    // Must equal the step's place counted through all the chapters, so the first step of chapter 3
    // has id 11; get_save_road_data checks this.
    int id = 0;
    std::string name, icon;
    std::optional<std::string> bigIcon;  // a grand prize
    FIELDS(id, name, icon, bigIcon)
};

struct SaveRoadChapter {
    // get_save_road_data divides by this to find a step's chapter, so every chapter before the
    // last needs exactly five steps. A chapter with four would shift all later ids off their
    // places.
    static constexpr int STEPS = 5;

    struct {
        std::string title;
        // The section says which road the chapter belongs to; save_road_data_Type filters by it.
        int map_x = 0, map_y = 0, section = 0;
        FIELDS(title, map_x, map_y, section)
    } desc;
    std::vector<SaveRoadStep> data;
    FIELDS(desc, data)
};

struct SaveRoadReward {
    int consume_amount = 0;  // jade seals
    ItemTriple bonus;
    FIELDS(consume_amount, group(bonus, "bonus_item_type", "bonus_item_id", "bonus_item_num"))
};

// Settings for a whole run, in contrast to EndlessMapLevel, which holds those of a single level.
// The score factors are whole numbers, but the one from score to reward is a double and can be a
// fraction.
struct EndlessSettings {
    int mode_no_end_daily_challenge_time = 0;
    int factor_coin_to_score = 0, factor_distance_to_score = 0, factor_monster_to_score = 0;
    int factor_elite_to_score = 0, factor_boss_to_score = 0;
    int score_reward_type = 0, score_reward_id = 0;
    double factor_score_to_reward_amount = 0;
    int jump_level_from_max = 0;  // a run starts this far below the best map level
    FIELDS(mode_no_end_daily_challenge_time, factor_coin_to_score, factor_distance_to_score, factor_monster_to_score,
           factor_elite_to_score, factor_boss_to_score, score_reward_type, score_reward_id,
           factor_score_to_reward_amount, jump_level_from_max)
};

struct EndlessMapLevel {
    ItemTriple dayReward;
    int monster_level = 0, time_limit = 0, boss_fury_time = 0;
    // The ratios start at 1, the neutral factor, rather than at 0, which would wipe out whatever
    // is multiplied by it.
    double monster_star_ratio = 1, monster_color_ratio = 1, difficulty_ratio = 1;
    double team_num_hp_ratio = 1, team_num_atk_ratio = 1;
    FIELDS(group(dayReward, "day_reward_type", "day_reward_id", "day_reward_amount"), monster_level, time_limit,
           boss_fury_time, monster_star_ratio, monster_color_ratio, difficulty_ratio, team_num_hp_ratio,
           team_num_atk_ratio)
};

// A total score to reach and up to three awards for it. The same row type serves the daily,
// activity and best-score lists of EndlessMode.
struct EndlessScoreTier {
    std::int64_t need_total_score = 0;
    ItemTriples awards;
    FIELDS(need_total_score, columns(awards, "award_type_#", "award_id_#", "award_amount_#").upTo(3))
};

// The endless mode, or one of its variants for the gourd stages, which have no tiers.
struct EndlessMode {
    EndlessSettings main;
    std::vector<EndlessMapLevel> map;
    std::vector<EndlessScoreTier> daily_phase_reward, daily_activity_phase_reward, max_phase_reward;
    FIELDS(main, map, daily_phase_reward, daily_activity_phase_reward, max_phase_reward)
};

// Each outer member is one table, and its inner structs repeat that table's nesting, so a member's
// name and depth have to follow the data. A new table needs a member here and a place in the last
// FIELDS list.
struct ChallengeTables {
    struct {
        std::map<int, ChallengeEntry> challenge_data;
        FIELDS(challenge_data)
    } challenge_xml;
    struct {
        // Keyed by level id; the vector holds that level's difficulties.
        std::map<int, std::vector<StageRecord>> event_level;
        FIELDS(event_level)
    } event_level_xml;
    struct {
        std::map<int, ModeEntryRule> event_level;
        FIELDS(event_level)
    } new_level_mode_config_xml;
    struct {
        struct {
            TowerInfo info;
            std::vector<TowerFloor> list;
            // The costs of resetting the tower, returned by getClimbResetCostList.
            std::vector<TowerReset> refresh;
            FIELDS(info, list, refresh)
        } root;
        FIELDS(root)
    } climb_tower_xml;
    struct {
        std::map<int, PassKillPass> pass_kill_data;
        FIELDS(pass_kill_data)
    } pass_kill_xml;
    struct {
        std::vector<SaveRoadChapter> save_road;
        FIELDS(save_road)
    } save_road_xml;
    struct {
        std::vector<SaveRoadReward> redemption_road;
        FIELDS(redemption_road)
    } redemption_road_xml;
    struct {
        EndlessMode unlimit_level;
        // Four tables of one shape share this struct, and each has its own getter below.
        FIELDS(unlimit_level)
    } unlimit_level_xml, unlimit_level1_xml, unlimit_level2_xml, unlimit_level3_xml;
    FIELDS(challenge_xml, event_level_xml, new_level_mode_config_xml, climb_tower_xml, pass_kill_xml, save_road_xml,
           redemption_road_xml, unlimit_level_xml, unlimit_level1_xml, unlimit_level2_xml, unlimit_level3_xml)
};

const ChallengeTables& challengeTables();

Record<ChallengeEntry> challenge_item(int number);
int challenge_item_num();
// The entry's number, or 0.
int get_challenge_Index(std::string_view modeName);

// One stage record a difficulty.
Record<std::vector<StageRecord>> event_level_xml_data(int levelId);
Record<ModeEntryRule> new_level_mode_xml_data(int levelId);

const TowerInfo& getClimbTowerInfo();
const std::vector<TowerReset>& getClimbResetCostList();
const std::vector<TowerFloor>& getTowerList();
// Floors count from 1, as positions in getTowerList.
Record<TowerFloor> getTowerInfo(int floor);

Record<PassKillPass> pass_kill_item(int pass);

const std::vector<SaveRoadChapter>& save_road_data();
const std::vector<SaveRoadReward>& save_road_reward();
// The chapters of one road under their own numbers.
std::map<int, const SaveRoadChapter*> save_road_data_Type(int section);
// Throws unless the step stands where its id says.
const SaveRoadStep& get_save_road_data(int stepId);

// This and unlimit_level_data return the same main mode; the getters numbered 1 to 3 return the
// variants.
const EndlessMode& unlimit_level_xml_data();
const EndlessMode& unlimit_level_data();
const EndlessMode& unlimit_level1_data();
const EndlessMode& unlimit_level2_data();
const EndlessMode& unlimit_level3_data();

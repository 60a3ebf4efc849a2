#pragma once

#include "tables/items.h"
#include "tables/stage_ids.h"

class Value;

// Written "x,y".
struct MapPoint {
    double x = 0;
    double y = 0;

    void decode(const Value& text);
    bool operator==(const MapPoint&) const = default;
};

enum class StarGoal { Win = 1, WithinSeconds = 2, FewerDeathsThan = 3 };

struct StarCondition {
    StarGoal type = StarGoal::Win;
    std::string object;
    int amount = 0;
    FIELDS(type, object, amount)
};

struct StageAlly {
    int card = 0;  // 0: no ally
    int level = 1, star = 1, color = 1;
    FIELDS(card, level, star, color)
};

// The slots that count among a stage's four.
struct StageBoxItems : ItemTriples {
    void decode(const Value& stage);
};

// Which start and result requests a fight uses.
enum class StageSettlement { Campaign = 1, WineOffering = 2, HorseRace = 3 };

struct StageRecord {
    static constexpr int NO_DAILY_LIMIT = -1;
    static constexpr int LEAD_HERO_SOUL = 1;

    int id = 0;  // the row's key
    std::string level_name, level_desc;
    int player_rank = 0;  // the team level needed
    int pre_level = 0;
    int enter_times = NO_DAILY_LIMIT;
    int consume = 0;  // energy, or a festival stage's vitality
    int bonus_exp = 0, monster_gold = 0;
    int zhandouli = 0;  // the recommended power
    StageSettlement settlement_type = StageSettlement::Campaign;

    std::string config, bg, music, guide, story;  // empty: none
    int time_limit = 0, boss_fury_time = 0;
    int monster_level = 1, monster_star = 1, monster_color = 1;
    double monster_star_ratio = 1, monster_color_ratio = 1, difficulty_ratio = 1;
    double team_num_hp_ratio = 1, team_num_atk_ratio = 1;
    std::vector<std::string> monsters, bosses;  // what the desktop host's battle takes in place of a map file
    std::vector<StageAlly> allies;
    std::vector<StarCondition> starConditions;

    std::string icon;
    MapPoint icon_pos;
    bool is_boss = false;
    std::optional<std::string> bubble_tip, level_banner_content;
    std::optional<MapPoint> bonus_pos;  // where the stage's box stands, if it has one
    StageBoxItems boxItems;

    std::string cardbag_id, perfect_bag_id;
    std::string activity_perfect_bag_id;  // challenge difficulties only
    ItemTriple firstBonus;
    int card_soul_id = 0;

    FIELDS(level_name, level_desc, player_rank, pre_level, enter_times, consume, bonus_exp, monster_gold, zhandouli,
           settlement_type, config, bg, music, guide, story, time_limit, boss_fury_time, monster_level, monster_star,
           monster_color, monster_star_ratio, monster_color_ratio, difficulty_ratio, team_num_hp_ratio,
           team_num_atk_ratio, columns(monsters, "monster_#"), columns(bosses, "boss_#"),
           columns(allies, "npc_card#", "npc_level#", "npc_star#", "npc_color#").upTo(3),
           columns(starConditions, "pingjia_type#", "pingjia_object#", "pingjia_amount#").upTo(3), icon, icon_pos,
           is_boss, bubble_tip, level_banner_content, bonus_pos, inlined(boxItems), cardbag_id, perfect_bag_id,
           activity_perfect_bag_id, group(firstBonus, "first_bonus_item_type", "first_bonus_id", "bonus_num"),
           card_soul_id)

    void afterDecode();
};

using ChapterStages = std::map<int, StageRecord>;

struct ChapterStarBox {
    int star_limit = 0;
    ItemTriples items;
    FIELDS(star_limit, items)
};

struct ChapterStarBoxes : std::vector<ChapterStarBox> {
    void decode(const Value& chapter);
};

struct ChapterRecord {
    std::string chapter_name, chapter_desc, bg;
    int amount = 0;  // of stages
    int pefect_point = 0;
    ChapterStarBoxes starBoxes;
    FIELDS(chapter_name, chapter_desc, bg, amount, pefect_point, inlined(starBoxes))
};

struct LevelPoints {
    int gold_percent = 0, kill_monster_percent = 0, kill_boss_percent = 0;
    int open_box_gold = 0, monster_drop_gold = 0, boss_drop_gold = 0;
    FIELDS(gold_percent, kill_monster_percent, kill_boss_percent, open_box_gold, monster_drop_gold, boss_drop_gold)
};

// A monster or a boss.
struct EnemyRecord {
    std::string name, desc;
    std::string image;  // "images/ChapterIcon/" + image + ".png"
    int weight = 0;     // the heavier are shown first
    std::int64_t base_hp = 0, grow_hp = 0, hp_rank_up = 0;
    int base_attack = 0, grow_attack = 0, atk_rank_up = 0;
    int kill_score = 0;
    bool is_elite = false;
    std::string ai, event, res;
    int sound_enter = 0, sound_attack = 0, sound_die = 0;
    std::string fight_image, enter_name, life_bar_name;  // bosses only
    FIELDS(name, desc, image, weight, base_hp, grow_hp, hp_rank_up, base_attack, grow_attack, atk_rank_up, kill_score,
           is_elite, ai, event, res, sound_enter, sound_attack, sound_die, fight_image, enter_name, life_bar_name)
};

struct StageTables {
    struct {
        std::map<int, ChapterStages> level_list;
        FIELDS(level_list)
    } level_xml;
    struct {
        std::map<int, std::map<int, ChapterRecord>> data_chapter;  // by mode
        FIELDS(data_chapter)
    } chapter_xml;
    struct {
        LevelPoints level_points;
        FIELDS(level_points)
    } level_points_xml;
    struct {
        ByName<EnemyRecord> monster_list;
        FIELDS(monster_list)
    } monster_xml;
    struct {
        ByName<EnemyRecord> boss_list;
        FIELDS(boss_list)
    } boss_xml;
    struct {
        ByName<BagRows> cardbag_data;
        FIELDS(cardbag_data)
    } level_drop_xml;
    FIELDS(level_xml, chapter_xml, level_points_xml, monster_xml, boss_xml, level_drop_xml)

    void afterDecode();
};

const StageTables& stageTables();

Record<ChapterStages> getLevelsByChapter(int chapterId);
// These two throw when there is no such chapter.
namespace tables {
Record<StageRecord> _level(int chapterId, int levelId);
}  // namespace tables
Record<StageRecord> get_level_xml_data(int chapterId, int levelId);
// Finds every stage but the gourd stages, whose ids lie outside the numbering. A miss is logged.
Record<StageRecord> level_xml_data(int levelId);
Record<StageRecord> get_guildboss_level_data(int levelId);
Record<StageRecord> get_entirewar_level_data(int levelId);
Record<StageRecord> get_huluwa_level_data(int levelId);

// 0 when no chapter holds the stage.
int getChapterIDByLevel(int levelId);
// The festival's campaign and daily levels, whose ids lie in more than one block of level ids.
bool isFestivalStage(int levelId);
// The last chapter that is complete once this stage is passed. The stage must exist.
int getPassChapterByLevel(int levelId);

namespace tables {
// Throws when the mode has no chapters.
Record<ChapterRecord> _chapter(int mode, int chapterId);
Record<std::map<int, ChapterRecord>> _chapter2(int mode);
}  // namespace tables

Record<EnemyRecord> monster_xml_data(std::string_view id);
Record<EnemyRecord> boss_xml_data(std::string_view id);

// Empty for an unknown bag.
const BagRows& level_drop_xml_data(std::string_view bagName);
BagRows getFirstDrop(int chapterId, int levelId);
const BagRows& getStarDrop(int chapterId, int levelId);

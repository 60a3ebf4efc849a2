/*
 * Describes the rows for characters, hero introductions, cheer members and recommended champions,
 * with the columns each is read from. Each FIELDS list ties members to table names, so a renamed
 * member or column must be changed there too. HeroCharacterTables gathers the decoded tables into
 * one area, and the functions at the end look rows up in it.
 */
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "base/found.h"
#include "base/item_triple.h"

inline constexpr int CHARACTER_GRADES = 5;

enum CharacterTarget : int { CHARACTER_FOR_TEAM = 0, CHARACTER_FOR_SELF = 1 };

// One effect is spread over three columns that share a number, such as attr_type_1, attr_target_1
// and attr_value_1.
struct CharacterEffect {
    int attr_type = 0;    // 0 for an empty entry
    int attr_target = 0;  // a CharacterTarget
    double attr_value = 0;
    FIELDS(attr_type, attr_target, attr_value)
};

// The id alone does not identify a row: the same character can appear once for each grade, so an
// exact lookup needs both id and colour.
struct CharacterRow {
    int character_id = 0;
    int character_color = 0;  // the grade
    std::string character_name, character_full_name;
    std::vector<CharacterEffect> effects;
    int fight_power = 0;
    FIELDS(character_id, character_color, character_name, character_full_name,
           columns(effects, "attr_type_#", "attr_target_#", "attr_value_#").upTo(2), fight_power)
};

// The item paid is the same for every wish; only its amount depends on how many are locked.
struct CharacterWishPrice {
    int cost_item_type = 0, cost_item_id = 0;
    // Columns start at number 0, so the first element is the price with nothing locked. Its size
    // sets how many can be locked: four entries allow 0 to 3.
    std::vector<int> cost_item_num_lock;
    FIELDS(cost_item_type, cost_item_id, columns(cost_item_num_lock, "cost_item_num_lock_#").from(0))

    // Nothing when a wish cannot keep that many.
    std::optional<ItemTriple> withLocked(int locked) const;
};

struct CharacterData {
    CharacterWishPrice info;
    std::vector<CharacterRow> character_attr;
    FIELDS(info, character_attr)
};

struct HeroIntroduceDesc {
    std::string comics_name, comics_img;
    int comics_num = 0;  // 0, 4 or 6 pages
    int special_skill_id = 0;
    std::string skill_min, skill_max, hero_desc;
    FIELDS(comics_name, comics_img, comics_num, special_skill_id, skill_min, skill_max, hero_desc)
};

struct HeroIntroduceLineup {
    std::string desc;
    // The braces zero the array, so a place that no column fills still reads as empty.
    std::array<int, 5> heroes{};  // 0 for an empty place
    FIELDS(desc, group(heroes[0], "heroid_1"), group(heroes[1], "heroid_2"), group(heroes[2], "heroid_3"),
           group(heroes[3], "heroid_4"), group(heroes[4], "heroid_5"))
};

struct HeroIntroduce {
    HeroIntroduceDesc desc;
    std::vector<HeroIntroduceLineup> recommend;
    FIELDS(desc, recommend)
};

struct CheerMember {
    int unlock_player_level = 0;
    FIELDS(unlock_player_level)
};

struct RecommendedChampion {
    int card_id = 0;
    FIELDS(card_id)
};

struct HeroCharacterTables {
    struct {
        CharacterData root;
        FIELDS(root)
    } card_character_xml;
    struct {
        // Keyed by hero id, unlike the character rows, which are a list searched from the front.
        std::map<int, HeroIntroduce> hero_introduce;
        FIELDS(hero_introduce)
    } hero_introduce_xml;
    struct {
        std::vector<CheerMember> cheer_members;
        FIELDS(cheer_members)
    } cheer_members_xml;
    struct {
        std::vector<RecommendedChampion> unlimit_recommended_champions;
        FIELDS(unlimit_recommended_champions)
    } unlimit_recommended_champions_xml;
    FIELDS(card_character_xml, hero_introduce_xml, cheer_members_xml, unlimit_recommended_champions_xml)
};

const HeroCharacterTables& heroCharacterTables();

const CharacterData& getCharacterData();
// Takes no grade, so it cannot tell apart names that differ between grades.
Record<std::string> getCharacterName(int id);
Record<CharacterRow> getCharacterDataByIDandColor(int cid, int ccolor);
Record<HeroIntroduce> getHeroIntroduceInfo(int heroid);

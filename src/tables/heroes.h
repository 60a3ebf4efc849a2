/*
 * Describes hero cards and the tables for their growth: experience, stars, colours, skills, frames
 * and restore costs. A CardRecord holds the fixed data of one hero, with lists indexed by star,
 * colour or skill slot. Costs that depend only on star, level or colour live in tables of their
 * own, shared by heroes. Callers reach both through accessors that return records which may be
 * empty.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/found.h"
#include "base/item_triple.h"
#include "tables/attributes.h"

// Both lead ids must have a card, or loading the card table fails.
inline constexpr int LEAD_MALE_CARD = 10;
inline constexpr int LEAD_FEMALE_CARD = 11;
inline constexpr int MAX_HERO_STAR = 7;
inline constexpr int MAX_HERO_COLOR = 20;
// Bounds the loop that sets a new hero's skill levels, so the hero row needs room for this many.
inline constexpr int HERO_SKILL_SLOTS = 4;

constexpr bool isLeadCard(int cardId) { return cardId == LEAD_MALE_CARD || cardId == LEAD_FEMALE_CARD; }

enum HeroKind : int { HERO_KIND_ANY = 0, HERO_KIND_ATTACK = 1, HERO_KIND_DEFENCE = 2, HERO_KIND_SUPPORT = 3 };
enum HeroSex : int { HERO_MALE = 1, HERO_FEMALE = 2 };

struct CardMain {
    std::string card_name, card_des, card_res;
    bool is_leading_role = false;
    int quality = 0;
    // Stars, colours and levels count from 1, so a card that omits these columns starts at the
    // lowest of each.
    int init_star = 1, init_color = 1, init_level = 1;
    int card_job = 0;
    int card_type = 0;  // a HeroKind
    MainAttrs lv_up;    // growth for each level
    bool is_show = false;
    int champion_unlock_order = 0;
    // 0 means none; isSpecialCharacter depends on that and never matches id 0.
    int special_character_1 = 0, special_character_2 = 0;
    int pet1_open_level = 0, pet2_open_level = 0, pet3_open_level = 0;
    int sexual = 0;  // a HeroSex
    FIELDS(card_name, card_des, card_res, is_leading_role, quality, init_star, init_color, init_level, card_job,
           card_type, group(lv_up, "atk_lv_up", "def_lv_up", "hp_lv_up", "cri_lv_up"), is_show, champion_unlock_order,
           special_character_1, special_character_2, pet1_open_level, pet2_open_level, pet3_open_level, sexual)

    bool isSpecialCharacter(int characterId) const;
    int petOpenLevel(int slot) const;  // slots count from 1
};

// Inherits the attributes, so a row can be used wherever MainAttrs is expected. The row's position
// in the card's list is its star.
struct CardStar : MainAttrs {
    int bone_style_number = 1;  // the appearance state
    FIELDS(bone_style_number, group(m_Atk, "atk"), group(m_Def, "def"), group(m_HP, "hp"), group(m_Cri, "cri"))
};

// Laid out like a star row, with the position in the list standing for the hero's colour.
struct CardColor : MainAttrs {
    int level_limit = 0;  // the hero level needed to leave this colour
    FIELDS(level_limit, group(m_Atk, "atk"), group(m_Def, "def"), group(m_HP, "hp"), group(m_Cri, "cri"))
};

struct CardSkill {
    int skill_id = 0;
    std::optional<int> hide_skill;
    // The lowest colour at which the slot is usable. With 3 here, a hero that starts at colour 1
    // gets no starting level for this skill, while one starting at 3 does.
    int skill_unlock_color = 0;
    FIELDS(skill_id, hide_skill, skill_unlock_color)
};

struct CardWeaponState {
    // Empty when the column is absent, which keeps 0 available as a value.
    std::optional<int> ballistic;
    FIELDS(ballistic)
};

// The three lists are read by position from 1, so their row order carries meaning. Weapon states
// are keyed by number and may have gaps.
struct CardRecord {
    CardMain main;
    std::vector<CardStar> star;
    std::vector<CardColor> color;
    std::vector<CardSkill> skill;
    std::map<int, CardWeaponState> personal;
    FIELDS(main, star, color, skill, personal)
};

struct CardExpRow {
    int card_exp = 0;
    FIELDS(card_exp)
};

struct UserExpRow {
    int exp_value = 0;
    int add_stamina = 0;  // given on rising past this level
    // Tied to the user's level, not to the hero's own.
    int card_level_limit = 0;
    FIELDS(exp_value, add_stamina, card_level_limit)
};

// The step from a star to the next.
struct CardSoulRow {
    // The souls for this one step; soulsToRecruit adds up the steps below a hero's starting star.
    int card_soul = 0;
    std::int64_t star_up_consume_gold = 0;
    FIELDS(card_soul, star_up_consume_gold)
};

// A slot names its material only by id and number; material() supplies the item type, which is the
// same for every slot.
struct ColorSlot {
    int color_item_id = 0;
    int color_item_num = 0;
    int add_attr_type = 0;
    double add_attr_num = 0;
    FIELDS(color_item_id, color_item_num, add_attr_type, add_attr_num)

    ItemTriple material() const;
};

struct ColorStep {
    std::int64_t consume_item_num = 0;  // gold
    std::vector<ColorSlot> slots;
    // Columns with the same number form one slot, so color_item_id_2 and add_attr_num_2 end up in
    // the same element.
    FIELDS(consume_item_num, columns(slots, "color_item_id_#", "color_item_num_#", "add_attr_type_#", "add_attr_num_#"))
};

struct EvolutionRow {
    std::int64_t color_rank_up_gold = 0;
    FIELDS(color_rank_up_gold)
};

// A row is found by colour. Several colours can share a band, and color_num tells them apart
// within it.
struct CardFrame {
    std::string color_name, card_frame, face_frame, small_card_border, big_card_border;
    int color_num = 0;    // the plus number within the band
    int color_index = 0;  // the band, from 1 white to 6 red
    FIELDS(color_name, card_frame, face_frame, small_card_border, big_card_border, color_num, color_index)
};

enum HeroRestoreKind : int { RESTORE_COLOR = 1, RESTORE_LEVEL = 2, RESTORE_SKILLS = 3, RESTORE_EQUIPMENT = 4 };

struct RestoreCost {
    ItemTriple cost;
    FIELDS(group(cost, "item_restore_item_type", "item_restore_item_id", "item_restore_item_num"))
};

// Every role has a lead hero, so a card table without both lead cards cannot serve a login.
void requireLeadCards(const std::map<int, CardRecord>& cards);

struct HeroTables {
    struct {
        // Keyed by card id. The check after decoding needs the full map, because it looks for both
        // leads.
        std::map<int, CardRecord> card_data;
        FIELDS(card_data)
        void afterDecode() const { requireLeadCards(card_data); }
    } card_xml;
    struct {
        std::vector<CardExpRow> card_exp;
        FIELDS(card_exp)
    } card_exp_xml;
    struct {
        std::vector<UserExpRow> user_exp;
        FIELDS(user_exp)
    } user_exp_xml;
    struct {
        std::map<int, CardSoulRow> card_soul;
        FIELDS(card_soul)
    } card_soul_xml;
    struct {
        // Two keys in order: the type first, then the colour.
        std::map<int, std::map<int, ColorStep>> hero_upgrade_color;
        FIELDS(hero_upgrade_color)
    } hero_upgrade_color_xml;
    struct {
        std::map<int, std::map<int, EvolutionRow>> color_rank_up_data;
        FIELDS(color_rank_up_data)
    } evolution_xml;
    struct {
        std::vector<CardFrame> card_frame_data;
        FIELDS(card_frame_data)
    } card_frame_xml;
    struct {
        std::map<int, RestoreCost> card_restore;
        FIELDS(card_restore)
    } card_restore_xml;
    FIELDS(card_xml, card_exp_xml, user_exp_xml, card_soul_xml, hero_upgrade_color_xml, evolution_xml, card_frame_xml,
           card_restore_xml)
};

const HeroTables& heroTables();

namespace tables {
// Does not log an unknown id, unlike the accessors for parts of a card.
Record<CardRecord> _card(int id);
}  // namespace tables
const std::map<int, CardRecord>& card_xml_all_data();

// The parts of a hero's record. They log an id without a record.
Record<CardMain> card_xml_data(int id);
// Stars and colours count from 1, as skill slots do.
Record<CardStar> card_star_data(int id, int star);
Record<CardColor> card_color_data(int id, int color);
Record<CardSkill> card_skill_data(int id, int slot);  // slots count from 1
Record<CardWeaponState> card_personal_data(int id, int state);

// The id must have a card; neither this nor the name lookup has a result for an unknown one.
int get_tarethero_quality(int id);
const std::string& get_tarethero_name(int id);

namespace tables {
int _card_exp(int level);  // 0 past the last level
Record<UserExpRow> _userExp(int level);
const std::map<int, CardSoulRow>& _card_soul();
}  // namespace tables
Record<CardSoulRow> card_soul_xml_data(int star);
// The total from the first star up to initStar, so a hero that starts at star 1 needs 0.
int soulsToRecruit(int initStar);
// Reads hero_upgrade_color_xml, not evolution_xml. The type must exist in the table, while an
// unknown colour gives an empty record.
Record<ColorStep> evolution_xml_data(int iType, int color);
Record<CardFrame> card_frame_xml_data(int color);
Record<RestoreCost> get_card_restore(int iIndex);

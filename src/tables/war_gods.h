/*
 * Describes the war gods, the cost of training them and the cost of restoring them. A god's row
 * holds base values and a growth per level, from which its methods work out health, attack and
 * charge speed on demand, so nothing is stored per level. Gods and restore costs are keyed by id,
 * while training costs go by position.
 */
#pragma once

#include <map>
#include <string>

#include "tables/heroes.h"

struct WarGodSkill {
    int id = 0;  // 0 for none
    int unlock_level = 0;
    FIELDS(id, unlock_level)
};

struct WarGodRow {
    std::string god_name, god_res, god_des;
    int god_order = 0;
    int color = 1, star = 0;
    int init_level = 1, max_level = 0;
    int hp_base = 0, atk_base = 0, charge_speed_base = 0;
    int hp_lv_up = 0, atk_lv_up = 0, charge_speed_lv_up = 0;
    // Up to four skills, each with its unlock level from the column of the same number. Check the
    // id before use, since an entry may stand for no skill.
    std::vector<WarGodSkill> skills;
    int unlock_pre_god_id = 0, unlock_pre_god_level = 0;
    // The fast way is optional: hasFastUnlock takes it as absent when the type or the id is 0,
    // whatever the amount says.
    ItemTriple unlock_consume, fast_unlock_consume;
    std::string fast_unlock_tip;
    // For the battle.
    std::string normal_attack_event;
    int need_power = 0, speed_up = 0, normal_attack_speed = 0, duration_base = 0, duration_base_lv_up = 0;
    double god_hp_ratio = 0, god_atk_ratio = 0, enter_damage_ratio = 0;
    FIELDS(god_name, god_res, god_des, god_order, color, star, init_level, max_level, hp_base, atk_base,
           charge_speed_base, hp_lv_up, atk_lv_up, charge_speed_lv_up,
           columns(skills, "skill_#", "skill_unlock_level_#").upTo(4), unlock_pre_god_id, unlock_pre_god_level,
           group(unlock_consume, "unlock_consume_type", "unlock_consume_id", "unlock_consume_amount"),
           group(fast_unlock_consume, "fast_unlock_consume_type", "fast_unlock_consume_id",
                 "fast_unlock_consume_amount"),
           fast_unlock_tip, normal_attack_event, need_power, speed_up, normal_attack_speed, duration_base,
           duration_base_lv_up, god_hp_ratio, god_atk_ratio, enter_damage_ratio)

    bool hasFastUnlock() const { return fast_unlock_consume.type != 0 && fast_unlock_consume.id != 0; }
    // Level 1 has the bare base, as growth starts with level 2: hp_base 1000 and hp_lv_up 50 give
    // 1000 + 50 * 4 = 1200 at level 5. The level is used as given, without a limit at max_level.
    int hpAt(int level) const { return hp_base + hp_lv_up * (level - 1); }
    int atkAt(int level) const { return atk_base + atk_lv_up * (level - 1); }
    // Counts from level 1 like health and attack; the three must keep the same starting level.
    int chargeSpeedAt(int level) const { return charge_speed_base + charge_speed_lv_up * (level - 1); }
};

struct WarGodTraining {
    int consume_amount_per_time = 0;  // pills
    int lv_up_consume_amount = 0;
    FIELDS(consume_amount_per_time, lv_up_consume_amount)
};

struct WarGodTables {
    struct {
        std::map<int, WarGodRow> gods;
        FIELDS(gods)
    } god_config_xml;
    struct {
        // A list, not a map: a row left out would shift the cost of every later level.
        std::vector<WarGodTraining> god_consume;
        FIELDS(god_consume)
    } god_consume_xml;
    struct {
        std::map<int, RestoreCost> wushen_restore;
        FIELDS(wushen_restore)
    } wushen_restore_xml;
    FIELDS(god_config_xml, god_consume_xml, wushen_restore_xml)
};

const WarGodTables& warGodTables();

const std::map<int, WarGodRow>& getAllGodData();
// Ids and levels come from the server, so these two log a miss: callers skip that god, or offer no training.
Record<WarGodRow> getGodData(int id);
Record<WarGodTraining> god_consume_xml_data(int level);
Record<RestoreCost> get_wushen_restore(int iID);

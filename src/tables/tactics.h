#pragma once

#include <array>
#include <map>
#include <string>

#include "base/found.h"
#include "base/item_triple.h"
#include "tables/attributes.h"

inline constexpr int TACTICS_PLACES = 5;

struct TacticsInfo {
    std::string name, icon, desc;
    int tactics_type = 0;
    ItemTriple restore;
    ItemTriples consume;  // the price of unlocking
    FIELDS(name, icon, desc, tactics_type, group(restore, "restore_item_type", "restore_item_id", "restore_item_num"),
           columns(consume, "consume_item_type_#", "consume_item_id_#", "consume_item_num_#").upTo(10))
};

struct TacticsSlot {
    AttrBonuses attrs;
    FIELDS(columns(attrs, "add_attr_type_#", "add_attr_num_#").upTo(10))
};

struct TacticsLevel {
    ItemTriples consume;  // the price of the next level
    FIELDS(columns(consume, "consume_item_type_#", "consume_item_id_#", "consume_item_num_#").upTo(10))
};

struct TacticsRecord {
    TacticsInfo info;
    std::array<std::vector<TacticsSlot>, TACTICS_PLACES> slot_list;  // by place, then by level
    std::vector<TacticsLevel> level_list;
    FIELDS(info, slot_list, level_list)
};

enum TacticsConditionType : int { TACTICS_OWNED = 1, TACTICS_AT_LEVEL = 2 };

struct TacticsCondition {
    int condition_type_1 = 0;
    int condition_attr_1 = 0;  // the tactics_type that counts
    int condition_attr_2 = 0;  // how many
    int condition_attr_3 = 0;  // from which level
    FIELDS(condition_type_1, condition_attr_1, condition_attr_2, condition_attr_3)
};

struct TacticsAchieve {
    struct {
        std::string name, icon;
        int present = 0;  // the percentage added to every tactic bonus
        FIELDS(name, icon, present)
    } info;
    std::vector<TacticsCondition> condition_list;
    FIELDS(info, condition_list)
};

struct TacticsAchieveHeader {
    std::string name;
    FIELDS(name)
};

struct TacticsTables {
    struct {
        std::vector<TacticsRecord> tactics_list;
        FIELDS(tactics_list)
    } tactics_xml;
    struct {
        struct {
            TacticsAchieveHeader info;
            std::vector<TacticsAchieve> tactics_achieve_list;
            FIELDS(info, tactics_achieve_list)
        } root;
        FIELDS(root)
    } tactics_achieve_xml;
    FIELDS(tactics_xml, tactics_achieve_xml)
};

const TacticsTables& tacticsTables();

// The ids of tactics and of achievements are their positions from 1.
const std::vector<TacticsRecord>& getTacticsList();
Record<TacticsRecord> getTacticsDataByID(int id);
const TacticsInfo& getTacticsInfo(int iTacticsID);
std::array<Record<TacticsSlot>, TACTICS_PLACES> getTacticsLevelList(int iTacticsID, int iLevel);
Record<TacticsLevel> getTacticsLevelConsume(int iTacticsID, int iLevel);
int getTacticsMaxLevel(int iTacticsID);

const std::vector<TacticsAchieve>& getTacticsAchieveList();
int getTacticsAchieveListCount();
Record<TacticsAchieve> getTacticsAchieveByID(int iAcheveID);
int getTacticsAchieveAdd(int iAchieveID);
const TacticsAchieveHeader& getTacticsAchieveInfo();

// The bonus of a line-up place (from 1); zeros where the table has no such tactic, level or place.
MainAttrs tacticsPlaceBonus(int tacticsId, int level, int place, int achievePercent);
bool meetsTacticsAchieve(int achieveId, const std::map<int, int>& levelsByTacticsId);

/*
 * Describes the amulet tables: chests, prefixes, grades, the levels of each kind at each grade,
 * and skills. AmuletData holds them all and is reached through getAmuletData(); record() steps
 * from kind to grade, and levelRow() goes on to the level. addRefineryReturn builds on both the
 * grade rows and the level rows.
 */
#pragma once

#include <map>
#include <string>

#include "base/found.h"
#include "base/item_triple.h"
#include "tables/attributes.h"

struct AmuletSettings {
    std::vector<int> open_slot_card_color, open_skill_amulet_level;
    FIELDS(columns(open_slot_card_color, "open_slot_card_color_#"),
           columns(open_skill_amulet_level, "open_skill_amulet_level_#"))
};

struct AmuletChest {
    std::string amulet_bag, prefix_bag, grade_bag;
    int baodi_skill_count = 0;  // guaranteed
    FIELDS(amulet_bag, prefix_bag, grade_bag, baodi_skill_count)
};

struct AmuletPrefix {
    std::string name;
    FIELDS(name)
};

// The refinery gold and items are returned once for each melted amulet, whatever its level; the
// cost of its levels is added separately.
struct AmuletGrade {
    std::string name;
    int color = 1;  // of the icon's frame
    std::int64_t refinery_gold_num = 0;
    ItemTriples refinery_items;
    FIELDS(name, color, refinery_gold_num,
           columns(refinery_items, "refinery_item_type_#", "refinery_item_id_#", "refinery_item_num_#").upTo(4))
};

// The attributes are totals, so one row is enough to know an amulet's bonuses. The prices are
// single steps and have to be summed over the rows below the current level.
struct AmuletLevel {
    AttrBonuses attrs;                  // totals at this level
    std::int64_t consume_gold_num = 0;  // with the items, the price of the next level
    ItemTriples consume;
    FIELDS(columns(attrs, "attr_type_#", "attr_value_#").upTo(3), consume_gold_num,
           columns(consume, "consume_item_type_#", "consume_item_id_#", "consume_item_num_#").upTo(4))

    void afterDecode();
};

// One kind at one grade.
struct AmuletRecord {
    struct {
        std::string name, icon;
        FIELDS(name, icon)
    } info;
    // Levels count from 1, so level 1 is the first element; levelRow() does that conversion.
    std::vector<AmuletLevel> levels;
    FIELDS(info, rest(levels))
};

// The values start at 1, so a skill whose type was left at its default of 0 is neither of the two.
enum AmuletSkillType : int { AMULET_ADDS_SKILLS = 1, AMULET_RAISES_SKILLS = 2 };

struct AmuletSkill {
    std::string name, desc, img;
    int grade = 0;
    int type = 0;
    std::vector<int> add_skill;
    int upgrade_skill_type = 0;  // a trigger type; 0 for every skill but pets'
    int upgrade_skill_num = 0;
    int power = 0;
    FIELDS(name, desc, img, grade, type, columns(add_skill, "add_skill_#").upTo(3), upgrade_skill_type,
           upgrade_skill_num, power)
};

struct AmuletData {
    AmuletSettings amulet_info;
    std::map<int, AmuletChest> amulet_exchange_item;
    std::map<int, AmuletPrefix> amulet_prefix;
    std::map<int, AmuletGrade> amulet_grade;
    // Either key may be absent. record() checks the kind before the grade and returns an empty
    // Record in both cases.
    std::map<int, std::map<int, AmuletRecord>> amulet_data;  // by kind, then by grade
    std::map<int, AmuletSkill> amulet_skill;
    FIELDS(amulet_info, amulet_exchange_item, amulet_prefix, amulet_grade, amulet_data, amulet_skill)

    Record<AmuletRecord> record(int kind, int grade) const;
    Record<AmuletLevel> levelRow(int kind, int grade, int level) const;
};

struct AmuletTables {
    struct {
        AmuletData root;
        FIELDS(root)
    } amulet_xml;
    FIELDS(amulet_xml)
};

const AmuletData& getAmuletData();

// What melting an amulet gives back: its grade's return, and all that its levels cost.
struct AmuletReturn {
    std::int64_t gold = 0;
    ItemTriples items;
};
// Adds to what total already holds, so start from a fresh AmuletReturn for a new sum.
void addRefineryReturn(AmuletReturn& total, int kind, int grade, int level);

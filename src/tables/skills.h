#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/found.h"

inline constexpr int PET_SKILL_TRIGGER = 4;

struct SkillEffect {
    std::string skill_type;
    double value = 0, add_value = 0;
    double per = 0, add_per = 0;  // fractions
    std::string pre_desc;
    FIELDS(skill_type, value, add_value, per, add_per, pre_desc)

    // A locked skill, of level 0, counts as level 1.
    double valueAt(int level) const;
    double perAt(int level) const;
};

struct SkillRow {
    std::string skill_name, skill_image, desc, extra_desc;
    std::optional<int> trigger_type;
    SkillEffect effect;
    std::optional<SkillEffect> second_effect;
    FIELDS(skill_name, skill_image, desc, extra_desc, trigger_type, inlined(effect),
           group(second_effect, "skill_type_1", "value_1", "add_value_1", "per_1", "add_per_1", "pre_desc_1"))
};

struct SkillCostRow {
    std::vector<std::int64_t> lv_up;  // gold for the next level, by slot
    FIELDS(columns(lv_up, "skill_#_lv_up"))

    std::int64_t ofSlot(int slot) const { return *atPosition(lv_up, slot); }
};

struct SkillTables {
    struct {
        std::map<int, SkillRow> skill_data;
        FIELDS(skill_data)
    } skill_basic_gen_xml;
    struct {
        std::vector<SkillCostRow> skill_consume;
        FIELDS(skill_consume)
    } skill_consume_xml;
    FIELDS(skill_basic_gen_xml, skill_consume_xml)
};

const SkillTables& skillTables();

// Skill ids and levels come from the server, so these log a miss, and callers leave that skill's part of the screen
// empty.
Record<SkillRow> skill_xml_data(int id);
Record<SkillCostRow> skill_consume_xml_data(int level);

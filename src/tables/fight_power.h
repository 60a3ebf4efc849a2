#pragma once

#include <map>
#include <string>

#include "base/found.h"
#include "tables/attributes.h"

struct PowerWeights {
    MainAttrs hero;  // power for each point
    double wushen_hp_fight_power_ratio = 0;
    double wushen_atk_fight_power_ratio = 0;
    std::vector<double> skill_level;  // power for each level, by slot
    FIELDS(group(hero, "atk_fight_power_ratio", "def_fight_power_ratio", "hp_fight_power_ratio",
                 "cri_fight_power_ratio"),
           wushen_hp_fight_power_ratio, wushen_atk_fight_power_ratio,
           columns(skill_level, "skill#_level_fight_power_ratio"))
};

struct GodSkillPower {
    int fightpower = 0;
    FIELDS(fightpower)
};

struct PowerCalculator {
    PowerWeights attribute;
    std::map<int, GodSkillPower> skillpower;
    FIELDS(attribute, skillpower)
};

// What the stronger side of a fight gains; all in percent.
struct PowerBand {
    int power_beyond_per = 0;  // the band's lower edge, excluded
    int add_atk_per = 0, add_def_per = 0, add_hp_per = 0, add_cri_per = 0;
    FIELDS(power_beyond_per, add_atk_per, add_def_per, add_hp_per, add_cri_per)
};

using PowerBands = std::vector<PowerBand>;

struct FightPowerRatio {
    struct {
        std::int64_t pve_start_value = 0, pvp_start_value = 0;
        FIELDS(pve_start_value, pvp_start_value)
    } info;
    PowerBands pve, pvp, qiyu;
    std::map<int, PowerBands> matchpvp;  // by the lowest match level
    FIELDS(info, pve, pvp, qiyu, matchpvp)

    // Empty below the first level.
    std::span<const PowerBand> matchBands(int matchLevel) const;
};

struct AttributeGrade {
    double attribute_base = 0, base_fight_power = 0, add_attribute = 0, add_fight_power = 0;
    FIELDS(attribute_base, base_fight_power, add_attribute, add_fight_power)
};

struct FightPowerTables {
    struct {
        PowerCalculator calculator;
        FIELDS(calculator)
    } calculator_xml;
    struct {
        FightPowerRatio root;
        FIELDS(root)
    } fightpower_ratio_xml;
    struct {
        std::map<int, std::map<std::string, AttributeGrade>> attribute_data;
        FIELDS(attribute_data)
    } attribute_xml;
    FIELDS(calculator_xml, fightpower_ratio_xml, attribute_xml)
};

const FightPowerTables& fightPowerTables();

const PowerCalculator& calculator_xml_data();
const FightPowerRatio& getFightPowerRatio();

// The band for a side that is stronger by `excessPercent`; the last band when no other holds it.
Record<PowerBand> powerBandFor(std::span<const PowerBand> bands, double excessPercent);

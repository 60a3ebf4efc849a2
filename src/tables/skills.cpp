/*
 * Loads the skill tables, computes how effects grow with level, and looks up rows, logging a miss.
 */
#include "tables/skills.h"

#include <algorithm>

#include "tables/logged_lookup.h"
#include "tables/read_area.h"

void tables::readSkillTables(TableSet& set) { readArea<SkillTables>(set); }
const SkillTables& skillTables() { return tables::area<SkillTables>(); }

// Level 1 gives the plain value: with value 10 and add_value 2, level 3 gives 14.
double SkillEffect::valueAt(int level) const { return value + (std::max(level, 1) - 1) * add_value; }
double SkillEffect::perAt(int level) const { return per + (std::max(level, 1) - 1) * add_per; }

Record<SkillRow> skill_xml_data(int id) {
    return tables::loggedLookup("skill_xml", skillTables().skill_basic_gen_xml.skill_data, id);
}

Record<SkillCostRow> skill_consume_xml_data(int level) {
    // Level 0 reads the first row, but a miss is logged under the level passed in.
    const auto row = atPosition(skillTables().skill_consume_xml.skill_consume, level == 0 ? 1 : level);
    return tables::logged(row, "skill_consume_xml", level);
}

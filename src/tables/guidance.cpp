/*
 * Loads the guidance tables, decodes their two hand-written formats (tutorial positions and
 * numbered hints) and gives access to the tutorial rules, feature unlocks, hint bubbles and rule
 * texts.
 */
#include "tables/guidance.h"

#include "tables/read_area.h"

void tables::readGuidanceTables(TableSet& set) { readArea<GuidanceTables>(set); }
const GuidanceTables& guidanceTables() { return tables::area<GuidanceTables>(); }

void GuidePosition::decode(const Value& value) {
    const std::string text = value.toText();
    const auto comma = text.find(',');
    // Without a comma, substr takes the whole text and step keeps its value: "3,2" gives status 3
    // and step 2, while "3" read into a fresh position gives status 3 and step 0.
    decodeInto(text.substr(0, comma), status);
    if (comma != std::string::npos) decodeInto(text.substr(comma + 1), step);
}

void HintTexts::decode(const Value& record) {
    // Keys above tip12 are not looked at, so raise this before a record gets more hints.
    constexpr int MOST_HINTS = 12;
    for (int number = 1; number <= MOST_HINTS; ++number) {
        const std::string key = fmt::format("tip{}", number);
        if (record[key].isAbsent()) continue;
        // Growing straight to this number fills skipped places with empty texts, so that a hint's
        // index stays its number less 1. With only tip1 and tip3 the size is 3 and index 1 is
        // empty.
        resize(number);
        // The :: is needed because the member decode hides the free function template.
        back() = ::decode<std::string>(record[key], key);
    }
}

Record<GuideStatusRule> guide_xml_data(int status) { return lookup(guidanceTables().guide_xml.guide_data, status); }

Record<FunctionUnlock> tables::_function_unlock(int functionId) {
    return lookup(guidanceTables().function_unlock_xml.function_data, functionId);
}

const CityHints& get_bubble_tip() { return guidanceTables().bubble_tip.bubble_tip; }
const std::map<int, HintTexts>& get_bubble_tip_hero() { return get_bubble_tip().hero_tip; }
const std::map<int, HintTexts>& get_bubble_tip_btn() { return get_bubble_tip().btn_tip; }

const RuleLines& signin_tip_xml_data() { return guidanceTables().signin_tip_xml.tips; }
const RuleTexts& pvp_tip_xml_data() { return guidanceTables().pvp_tip_xml.tips; }
const RuleTexts& entire_war_tip_xml_data() { return guidanceTables().entire_war_tip_xml.tips; }
const RuleTexts& home_tip_xml_data() { return guidanceTables().home_tip_xml.tips; }
const RuleTexts& guild_war_tip_xml_data() { return guidanceTables().guild_war_tip_xml.tips; }

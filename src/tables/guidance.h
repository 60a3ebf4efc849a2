/*
 * Describes the tables that guide a player: the start rules of tutorial statuses, the feature
 * unlocks, the city's hints and the rule texts. The structs nest as the data does, with
 * GuidanceTables at the root, and the free functions return parts of that tree. A tutorial
 * position, made of a status and a step, links the tutorial to the unlocks, since a feature can
 * wait for the player to reach one.
 */
#pragma once

#include "tables/guide_position.h"
#include "tables/items.h"

class Value;

// The numbers are those that start_type holds in the data, so a new kind needs a new number and
// the present ones must stay.
enum class GuideStart { StagePassed = 1, StatusAbove = 2, TeamLevel = 3 };

struct GuideStatusRule {
    std::string guide_name;
    GuideStart start_type = GuideStart::StagePassed;
    int start_value = 0;
    int reset = 0;  // 0: a status left half-way is skipped, else it is resumed
    FIELDS(guide_name, start_type, start_value, reset)
};

// The keys of the feature-unlock table.
enum FunctionId : int {
    // The values count up from 0, so FUNCTION_HERO_LEVEL is 1 and FUNCTION_AMULETS is 42. A new
    // entry goes at the end: one put in the middle would shift each later name to another
    // feature's row.
    FUNCTION_NONE,
    FUNCTION_HERO_LEVEL,
    FUNCTION_GROCERY,
    FUNCTION_SUMMON,
    FUNCTION_HERO_SKILL,
    FUNCTION_HERO_COLOR,
    FUNCTION_TASKS,
    FUNCTION_ELITE,
    FUNCTION_CHALLENGE,
    FUNCTION_DEVIL,
    FUNCTION_HEROES,
    FUNCTION_EQUIPMENT,
    FUNCTION_ENDLESS,
    FUNCTION_WAR_GOD,
    FUNCTION_ARENA,
    FUNCTION_WINE_OFFERING,
    FUNCTION_HORSE_RACE,
    FUNCTION_AWAKENING,
    FUNCTION_RANKINGS,
    FUNCTION_BAG,
    FUNCTION_PASS_KILL,
    FUNCTION_SAVE_ROAD,
    FUNCTION_LEAD_TRIAL,
    FUNCTION_ATTACK_TRIAL,
    FUNCTION_DEFENCE_TRIAL,
    FUNCTION_SUPPORT_TRIAL,
    FUNCTION_GEMS,
    FUNCTION_TRAINING,
    FUNCTION_GUILD,
    FUNCTION_TOWER,
    FUNCTION_TERRITORY,
    FUNCTION_TACTICS,
    FUNCTION_SWEEP,
    FUNCTION_PLAY_HUB,
    FUNCTION_HOMESTEAD,
    FUNCTION_PETS,
    FUNCTION_CHARACTER,
    FUNCTION_FESTIVAL,
    FUNCTION_PEAK_DUEL,
    FUNCTION_PET_TRAINING,
    FUNCTION_TIMED_PVP,
    FUNCTION_ADVENTURE,
    FUNCTION_AMULETS,
};

// Says when a feature opens. Positions compare by status first and then by step: with an
// unlock_value of "3,2", a player at "3,1" is still locked out, while "3,2" and "4,0" are open.
struct FunctionUnlock {
    static constexpr int BY_TUTORIAL = 1;

    std::string function_name;
    // For a value other than BY_TUTORIAL, isOpenAt is true at every position and unlock_value
    // plays no part.
    int unlock_type = 0;
    GuidePosition unlock_value;
    std::string unlock_desc;  // shown while it is locked
    FIELDS(function_name, unlock_type, unlock_value, unlock_desc)

    bool isOpenAt(GuidePosition reached) const { return unlock_type != BY_TUTORIAL || reached >= unlock_value; }
};

// "tip1" up to the highest number present; one that is missing is empty.
struct HintTexts : std::vector<std::string> {
    // Hand-written in place of a FIELDS list, as missing numbers must leave empty places.
    void decode(const Value& record);
};

// Hints for heroes and for buttons, each keyed by the band of the team level. The bands are
// shifted by one from multiples of five: levels 4 to 8 give band 1, and level 9 starts band 2.
struct CityHints {
    std::map<int, HintTexts> hero_tip, btn_tip;  // by band
    FIELDS(hero_tip, btn_tip)

    static constexpr int bandOf(int teamLevel) { return (teamLevel + 1) / 5; }
};

// A paragraph of rich text.
struct RuleLine {
    std::string word;
    FIELDS(word)
};

using RuleLines = std::vector<RuleLine>;

struct StageKindIntroduction {
    std::string icon, title, word1, word2;
    FIELDS(icon, title, word1, word2)
};

// One shape serves the rules of several game modes, so a list may have no use in a given mode.
struct RuleTexts {
    RuleLines rule1, rule2, rule3, rule4;
    std::vector<StageKindIntroduction> introduce;  // the server-wide campaign only
    FIELDS(rule1, rule2, rule3, rule4, introduce)
};

struct GuidanceTables {
    struct {
        std::map<int, GuideStatusRule> guide_data;
        FIELDS(guide_data)
    } guide_xml;
    struct {
        std::map<int, FunctionUnlock> function_data;
        FIELDS(function_data)
    } function_unlock_xml;
    // The outer name is the table and the inner one the entry within it, which is why
    // get_bubble_tip goes through both.
    struct {
        CityHints bubble_tip;
        FIELDS(bubble_tip)
    } bubble_tip;
    struct {
        RuleLines tips;
        FIELDS(tips)
    } signin_tip_xml;
    // The four tables share this one unnamed type, so a field added here is added to each of them.
    struct {
        RuleTexts tips;
        FIELDS(tips)
    } pvp_tip_xml, entire_war_tip_xml, home_tip_xml, guild_war_tip_xml;
    ByName<RuleLines> common_tip_xml;
    FIELDS(guide_xml, function_unlock_xml, bubble_tip, signin_tip_xml, pvp_tip_xml, entire_war_tip_xml, home_tip_xml,
           guild_war_tip_xml, common_tip_xml)
};

const GuidanceTables& guidanceTables();

Record<GuideStatusRule> guide_xml_data(int status);
namespace tables {
Record<FunctionUnlock> _function_unlock(int functionId);
}  // namespace tables

const CityHints& get_bubble_tip();
const std::map<int, HintTexts>& get_bubble_tip_hero();
const std::map<int, HintTexts>& get_bubble_tip_btn();

const RuleLines& signin_tip_xml_data();
const RuleTexts& pvp_tip_xml_data();
const RuleTexts& entire_war_tip_xml_data();
const RuleTexts& home_tip_xml_data();
const RuleTexts& guild_war_tip_xml_data();

/*
 * Reads the task and sign-in tables and answers lookups in them. Main lines and achievements have
 * the same row type, so both go through stepsOf and levelOf, which take the table's name for the
 * log beside its rows. The luxury sign-in row is searched for rather than looked up, with role
 * days tried before weekdays.
 */
#include "tables/tasks.h"

#include "tables/logged_lookup.h"
#include "tables/read_area.h"

namespace {

Record<TaskLineSteps> stepsOf(std::string_view table, const std::map<int, TaskLine>& lines, int id) {
    const auto& steps = lookup(lines, id)->step;
    if (!steps) tables::logMissingRow(table, id, "step");
    // The pointer leads to the steps in the table's own row. A line without steps gives a null
    // one, and the id goes along in both cases.
    return {steps ? &*steps : nullptr, id};
}

std::optional<int> levelOf(std::string_view table, const std::map<int, TaskLine>& lines, int id) {
    const auto level = lookup(lines, id)->main.player_level;
    if (!level) tables::logMissingRow(table, id, "main.player_level");
    // An empty optional lets the caller tell a line without a level from one with level 0.
    return level;
}

}  // namespace

void tables::readTaskTables(TableSet& set) { readArea<TaskTables>(set); }
const TaskTables& taskTables() { return tables::area<TaskTables>(); }

void LuxurySignIn::afterDecode() {
    // Cuts the rewards to the stated number: four read with a reward_num of 2 leave the first two,
    // and 0 leaves none. A negative number, or one above the count read, changes nothing, so
    // resize never adds blank items.
    if (reward_num >= 0 && reward_num < std::ssize(rewards)) rewards.resize(reward_num);
}

Record<DailyTask> daily_quest_xml_data(int id) {
    return tables::loggedLookup("daily_quest_xml", daily_quest_xml_all_data(), id);
}
const std::map<int, DailyTask>& daily_quest_xml_all_data() { return taskTables().daily_quest_xml.daily_quest_list; }

const std::map<int, TaskLine>& main_line_quest_xml_all_data() {
    return taskTables().main_line_quest_xml.main_line_data;
}

Record<TaskLineSteps> main_line_quest_xml_data(int lineId) {
    return stepsOf("main_line_quest_xml", main_line_quest_xml_all_data(), lineId);
}

std::optional<int> main_line_quest_xml_level(int lineId) {
    return levelOf("main_line_quest_xml", main_line_quest_xml_all_data(), lineId);
}

const std::map<int, TaskLine>& achievement_quest_xml_all_data() {
    return taskTables().achievement_quest_xml.achievement_data;
}

Record<TaskLineSteps> achievement_quest_xml_data(int lineId) {
    return stepsOf("achievement_quest_xml", achievement_quest_xml_all_data(), lineId);
}

std::optional<int> achievement_quest_xml_level(int lineId) {
    return levelOf("achievement_quest_xml", achievement_quest_xml_all_data(), lineId);
}

Record<std::vector<SignInDay>> daily_sign_xml_data(int month) {
    return lookup(taskTables().daily_sign_xml.daily_sign.rewards, month);
}

const std::vector<LuxurySignIn>& daily_recharge_sign_xml_data() {
    return taskTables().daily_sign_xml.daily_sign.recharge_rewards;
}

Record<LuxurySignIn> luxurySignInOf(int roleDay, int weekday) {
    const auto& rows = daily_recharge_sign_xml_data();
    const auto ofRoleDay = findFirst(rows, [roleDay](const LuxurySignIn& row) {
        // With start_day 1 and end_day 8, role days 1 to 7 match. A row without an end_day can't
        // match, since no number is less than an empty optional.
        return !row.week_day && row.start_day <= roleDay && roleDay < row.end_day;
    });
    // A row without a week_day never equals the weekday given, so rows of role days can't slip in
    // here.
    return ofRoleDay ? ofRoleDay
                     : findFirst(rows, [weekday](const LuxurySignIn& row) { return row.week_day == weekday; });
}

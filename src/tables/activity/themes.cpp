/*
 * Completes the theme tables after decoding and serves them. Task and exchange rows are decoded
 * without knowing their list, so `ThemeTables::afterDecode` copies the list's facts into them; the
 * getters then hand out rows that can be used without their list.
 */
#include "tables/activity/themes.h"

#include "tables/read_area.h"

namespace {

const ThemeTables& themeTables() { return tables::area<ThemeTables>(); }

}  // namespace

void tables::readThemeTables(TableSet& set) { readArea<ThemeTables>(set); }

void ThemeTables::afterDecode() {
    // Leaves the `order` column of the rows alone, as the seven-day event keeps it; the loop below
    // replaces it with the list's.
    markGoalTasks(theme_activity_task_xml.activity_config);
    for (auto& [id, list] : theme_activity_task_xml.activity_config) {
        for (GoalTask& task : list.data) task.order = list.desc.order;
    }
    for (auto& [id, list] : theme_activity_exchange_xml.activity_config) {
        // Exchange rows are another type than GoalTask and are marked here, with tiers from 1 in
        // each list.
        int subIndex = 0;
        for (ThemeExchange& exchange : list.data) {
            exchange.id = id;
            exchange.type = list.desc.type;
            exchange.subIndex = ++subIndex;
        }
    }
}

const std::vector<FestivalTopic>& get_topic_activity_data() { return themeTables().topic_activity_xml.topic_activity; }
const GoalLists& get_theme_activity_task() { return themeTables().theme_activity_task_xml.activity_config; }

const std::map<int, ThemeExchangeList>& get_theme_activity_exchange() {
    return themeTables().theme_activity_exchange_xml.activity_config;
}

const ThemeCharge& getTheme_activity_localData() { return themeTables().theme_activity_charge_xml.activity_config; }

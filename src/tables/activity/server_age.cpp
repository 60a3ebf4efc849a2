/*
 * Serves the seven-day event, the merge activities and the online gifts from one loaded area.
 * Days, tabs, tiers, series and steps are positions that count from 1, while the seven-day lists
 * are found by their id. Most lookups give a Record that is empty when nothing matches, so callers
 * have to test it.
 */
#include "tables/activity/server_age.h"

#include "tables/read_area.h"

namespace {

const ServerAgeTables& serverAgeTables() { return tables::area<ServerAgeTables>(); }

}  // namespace

void tables::readServerAgeTables(TableSet& set) { readArea<ServerAgeTables>(set); }

const SevenDayTable& open_server_activity() { return serverAgeTables().open_server_activity_xml; }

int open_server_activity_day_count() {
    return static_cast<int>(open_server_activity().activity_config.activityname.size());
}

// Gives a fixed placeholder text when the day or the tab is missing, so a caller always has
// something to print.
std::string open_server_activity_tab_name(int day, int tab) {
    const auto entry = atPosition(open_server_activity().activity_config.activityname, day);
    const Record<std::string> name = entry ? atPosition(entry->tabNames, tab) : nullptr;
    return name ? *name : "Chưa rõ";
}

// `index` is the tier that `markGoalTasks` wrote into the row, so a row's own `id` and `index`
// lead back to it.
Record<GoalTask> sevenDayTask(int listId, int index) {
    const auto list = lookup(open_server_activity().activity_config.lists, listId);
    return list ? atPosition(list->data, index) : nullptr;
}

const std::vector<MergeSeries>& mergeSeries() { return serverAgeTables().merge_activity_xml.merge_activity; }
Record<MergeSeries> get_merge_activity_info(int series) { return atPosition(mergeSeries(), series); }

const OnlineGiftSteps& online_bonus_xml_data() {
    return serverAgeTables().online_bonus_xml.online_bonus.new_user_online;
}

Record<OnlineGiftStep> online_bonus_xml_data_by_id(int step) { return atPosition(online_bonus_xml_data(), step); }
// The step has to exist, as its record is used at once; `online_bonus_xml_data_by_id` is the call
// for a step that may be missing.
const ItemTriples& online_bonus_prop_by_id(int step) { return online_bonus_xml_data_by_id(step)->rewards; }
const TimeTreasure& time_treasure_data() { return serverAgeTables().online_bonus_xml.online_bonus.time_treasure; }
Record<BagRows> getTimeTreasureRewards() { return tables::_cardbag(time_treasure_data().showbag.bag); }

int onlineStepWait(const OnlineGiftSteps& steps, int step) {
    const auto before = atPosition(steps, step - 1);
    // Minutes are totals, so the step before is taken off: with 5 and 15, step 2 waits (15 - 5) *
    // 60 = 600 seconds. Step 1 has no step before it and waits its full 300.
    return (atPosition(steps, step)->minute - (before ? before->minute : 0)) * 60;
}

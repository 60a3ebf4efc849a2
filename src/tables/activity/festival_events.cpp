/*
 * Gives read access to the tables of the gourd event, the busy lord and the wishing celebration,
 * and derives the celebration's current day. The accessors return references or records into the
 * loaded tables, and entries asked for by position count from 1.
 */
#include "tables/activity/festival_events.h"

#include "base/number.h"
#include "base/server_time.h"
#include "tables/read_area.h"

namespace {

const FestivalEventTables& eventTables() { return tables::area<FestivalEventTables>(); }
const WishingCelebrationConfig& celebration() { return eventTables().xuyuanqingdian_xml.activity_config; }

}  // namespace

void tables::readFestivalEventTables(TableSet& set) { readArea<FestivalEventTables>(set); }

Record<GourdEvent> getGourdLinakgeInfo(int series) { return lookup(eventTables().huluwa_xml.huluwa_config, series); }

const std::vector<BusyLordEvent>& getLeaderBusyData() { return eventTables().ibusy_xml.ibusy_config; }
// Relies on the table holding at least one entry; further entries are not read here.
const BusyLordEvent& busyLordEvent() { return *atPosition(getLeaderBusyData(), 1); }

std::optional<int> getLeaderAddPercent(int personalityLevel) {
    const auto bonus = atPosition(busyLordEvent().charactor_add, personalityLevel);
    // A level without a row gives no value, which differs from a row that grants 0 percent.
    return bonus ? std::optional(bonus->add_percent) : std::nullopt;
}

const ActivityWindow& get_xuyuanqingdian_info() { return celebration().info; }
const std::vector<CelebrationDay>& get_xuyuanqingdian_daily_task() { return celebration().daily_task; }
Record<CelebrationDay> get_task_atTargetDay(int day) { return atPosition(celebration().daily_task, day); }
const std::vector<WishingTree>& get_xuyuanqingdian_xuyuanshu() { return celebration().xuyuanshu; }
Record<WishingTree> get_target_xuyuanshu(int tree) { return atPosition(celebration().xuyuanshu, tree); }
const std::vector<CelebrationBox>& get_xuyuanqingdian_scorebox() { return celebration().scorebox; }
const std::vector<CelebrationBox>& get_xuyuanqingdian_bigbox() { return celebration().bigbox; }
const std::vector<CelebrationPointSource>& get_xuyuanqingdian_task_score() { return celebration().task_score; }

CelebrationProgress celebrationProgress(const RoleCalendar& calendar) {
    const std::int64_t elapsed = calendar.inDays(celebration().info).elapsed;
    // Rounds up to whole days: 1 and 86400 elapsed seconds are both day 1, 86401 is day 2, and 0
    // is day 0, not open yet.
    const int day = static_cast<int>(floorDivide(elapsed + SECONDS_PER_DAY - 1, SECONDS_PER_DAY));
    // The day keeps counting after the last daily task; only `open` turns false.
    return {day, day >= 1 && day <= std::ssize(celebration().daily_task)};
}

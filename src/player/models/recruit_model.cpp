/*
 * Takes over the server's summon counters and tells how far off the guaranteed draw is. A pull
 * only sends the request; the reply reaches syncServerData, which updates the free draws and then
 * the totals. The gap methods combine those totals with the intervals of the tables.
 */
#include "player/models/recruit_model.h"

#include "base/log.h"
#include "net/send_message.h"
#include "tables/summons.h"

namespace {

// The result runs from 1 to the interval: with an interval of 10, 23 draws leave 7, 29 leave 1 and
// 20 leave a full 10. An interval of zero or less gives 1 and avoids a division by zero.
int gapOf(int total, int interval) { return interval > 0 ? interval - total % interval : 1; }

}  // namespace

void RecruitCounters::pullServerData() {
    sendMessage(GetBuyCommodityInfo{});  // its handler takes the counters
}

void RecruitCounters::syncServerData(const GetBuyCommodityInfo::Reply& reply) {
    if (renews_) *this = {};  // which ends the renewal
    const auto entry = [&reply](SummonId id) { return lookup(reply.counters, static_cast<int>(id)); };
    const auto syncFreeDraws = [&entry](SummonId id, int& usedToday, Timestamp& lastTime) {
        const auto counters = entry(id);
        // A summon without an entry counts as never drawn, so its time becomes 0 and no longer
        // holds the far-off starting value.
        usedToday = counters ? counters->freeDrawsToday : 0;
        lastTime = counters ? counters->lastFreeTime : 0;
    };
    syncFreeDraws(SUMMON_DIAMOND_ONE, yuanbaoStoreFreeTimes, lastTimeYuanbaoTimestamp);
    syncFreeDraws(SUMMON_AMULET_ONE, amuletStoreFreeTimes, lastTimeAmuletTimestamp);
    syncFreeDraws(SUMMON_GOLD_ONE, goldStoreFreeTimes, lastTimeGoldTimestamp);
    syncFreeDraws(SUMMON_SOUL_BOX, hunxiaStoreFreeTimes, lastTimeHunxiaTimestamp);

    // Unlike the free draws, a total without an entry keeps its value, which is 0 after a renewal.
    if (const auto counters = entry(SUMMON_DIAMOND_TEN)) setTenTotalBuyTime(counters->totalDraws);
    if (const auto counters = entry(SUMMON_AMULET_TEN)) setTenAmuletTotalBuyTime(counters->totalDraws);
    if (const auto counters = entry(SUMMON_DIAMOND_ONE)) setYuanbaoTotalBuyTime(counters->totalDraws);
    if (const auto counters = entry(SUMMON_AMULET_ONE)) setAmuletTotalBuyTime(counters->totalDraws);
    if (const auto counters = entry(SUMMON_SOUL_BOX)) setHunxiaTotalBuyTime(counters->totalDraws);
}

void RecruitCounters::setHunxiaTotalBuyTime(int total) {
    debug_log("RecruitModel:setHunxiaTotalBuyTime -- ", total);
    hunxiaTotalBuyTime = total;
}

void RecruitCounters::addHunxiaTotalBuyTime(int draws) {
    debug_log("RecruitModel:addHunxiaTotalBuyTime -- ", draws);
    hunxiaTotalBuyTime += draws;
}

int RecruitCounters::getGapOfYuanbaoTime() const {
    return gapOf(yuanbaoTotalBuyTime, tables::_mall(SUMMON_DIAMOND_ONE)->break_even_interval);
}

int RecruitCounters::getGapOfAmuletTime() const {
    return gapOf(amuletTotalBuyTime, tables::_mall(SUMMON_AMULET_ONE)->break_even_interval);
}

int RecruitCounters::getGapOfHunxiaTime() const {
    // The soul box takes its interval from its own settings, not from the mall table.
    return gapOf(hunxiaTotalBuyTime, soulBoxSettings().break_even_interval);
}

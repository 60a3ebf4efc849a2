#pragma once

#include "base/accessors.h"
#include "base/server_time.h"
#include "base/state.h"
#include "protocol/summon.h"

// The server's summon counters: free draws used today, when the last was taken, and the draws made in all.
class RecruitCounters {
    // Far ahead, so that nothing is free until the server has answered.
    static constexpr Timestamp NOT_YET_KNOWN = 9'999'999'999;

    int goldStoreFreeTimes = 0, yuanbaoStoreFreeTimes = 0, hunxiaStoreFreeTimes = 0, amuletStoreFreeTimes = 0;
    Timestamp lastTimeGoldTimestamp = NOT_YET_KNOWN, lastTimeYuanbaoTimestamp = NOT_YET_KNOWN;
    Timestamp lastTimeHunxiaTimestamp = NOT_YET_KNOWN, lastTimeAmuletTimestamp = NOT_YET_KNOWN;
    int yuanbaoTotalBuyTime = 0, amuletTotalBuyTime = 0, hunxiaTotalBuyTime = 0;
    int tenTotalBuyTime = 0, tenAmuletTotalBuyTime = 0;
    bool renews_ = false;  // the next answer starts the counters afresh

public:
    static constexpr Scope scope = Scope::Player;

    void initData() { *this = {}; }
    void pullServerData();
    // Asks again, as the login does, but keeps the counters until the server's answer replaces them.
    void readAgain() {
        renews_ = true;
        pullServerData();
    }
    void syncServerData(const GetBuyCommodityInfo::Reply& reply);

    ACCESSORS(getGoldStoreFreeTimes, setGoldStoreFreeTimes, goldStoreFreeTimes)
    ACCESSORS(getYuanbaoStoreFreeTimes, setYuanbaoStoreFreeTimes, yuanbaoStoreFreeTimes)
    ACCESSORS(getHunxiaStoreFreeTimes, setHunxiaStoreFreeTimes, hunxiaStoreFreeTimes)
    ACCESSORS(getamuletStoreFreeTimes, setAmuletStoreFreeTimes, amuletStoreFreeTimes)
    ACCESSORS(getLastTimeGoldTimestamp, setLastTimeGoldTimestamp, lastTimeGoldTimestamp)
    ACCESSORS(getLastTimeYuanbaoTimestamp, setLastTimeYuanbaoTimestamp, lastTimeYuanbaoTimestamp)
    ACCESSORS(getLastTimeHunxiaTimestamp, setLastTimeHunxiaTimestamp, lastTimeHunxiaTimestamp)
    ACCESSORS(getLastTimeAmuletTimestamp, setLastTimeAmuletTimestamp, lastTimeAmuletTimestamp)
    ACCESSORS(getTenTotalBuyTime, setTenTotalBuyTime, tenTotalBuyTime)
    ACCESSORS(getTenAmuletTotalBuyTime, setTenAmuletTotalBuyTime, tenAmuletTotalBuyTime)

    void setYuanbaoTotalBuyTime(int total) { yuanbaoTotalBuyTime = total; }
    void setAmuletTotalBuyTime(int total) { amuletTotalBuyTime = total; }
    void setHunxiaTotalBuyTime(int total);
    void addYuanbaoTotalBuyTime(int draws) { yuanbaoTotalBuyTime += draws; }
    void addHunxiaTotalBuyTime(int draws);

    // The draws left until the guaranteed one; 1 when that is the next.
    int getGapOfYuanbaoTime() const;
    int getGapOfAmuletTime() const;
    int getGapOfHunxiaTime() const;
};

inline RecruitCounters& RecruitModel() { return state<RecruitCounters>(); }

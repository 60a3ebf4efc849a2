/*
 * Holds the state of many separate events side by side, mostly as plain values that are replaced
 * whole when new data arrives. Lists with keyed rows also take single updates, so one changed
 * task, fashion or red bag does not need the full list again. The groups are independent of each
 * other: replacing one leaves the others alone. The theme reminder is not stored but worked out
 * from the task lists each time it is asked for.
 */
#pragma once

#include <array>
#include <set>

#include "base/accessors.h"
#include "base/found.h"
#include "base/item_triple.h"
#include "protocol/event_blocks.h"
#include "protocol/profile_blocks.h"

// The members have defaults, so a new entry starts with all of them at 0.
struct SilkBagInfo {
    int silk_id = 0;
    std::int64_t end_time = 0;
    int receive_state = 0;
    int finish_amount = 0;
    int all_amount = 0;
};

// The lists of the timed events, and the marks that last for one login.
class EventFields {
    template <class T>
    using ById = std::map<int, T>;

    std::int64_t m_iActivityRevelryScore = 0;
    // One bitmap string per series; getActivityRevelryStatusByIndex picks a single status out of
    // it.
    ById<std::string> m_aActivityRevelryStatus;
    std::vector<ActivityTaskRow> m_aActivityTasksData;
    // The transparent std::less<> lets checkSystemVisited search with a string_view without
    // building a std::string first.
    std::set<std::string, std::less<>> m_aSystemVisited;
    std::vector<ClaimState> m_aSerialPayStatus;
    std::vector<SingleRechargeTaskRow> m_server_data;
    ItemTriples m_reward;
    int m_reuseActivityID = 0;
    ThemeChargeTasks m_reuseActivityData;
    // The value tells whether the bag was taken. A bag without an entry counts as not taken, the
    // same as one stored with false.
    std::map<std::int64_t, bool> m_aRedBagList;
    std::vector<RedBagRainEntry> m_redBagRainList;
    std::vector<RedBagRainEnvelope> m_redBagRainItemList;
    // This index and the next start at 1, not 0, until their setters are called.
    int m_redBagRainIndex = 1;
    int m_redBagIndex = 1;
    bool m_isMainCityClick = false;
    std::string m_redBagRainBarrageList;
    std::array<ItemTriple, 10> m_arrGoldEgg{};  // type 0 while an egg is whole
    std::vector<OwnedFashion> m_aFashionInfo;
    std::vector<SilkBagInfo> m_silkbagInfo;
    ById<int> m_aShopBuyCount;
    std::int64_t m_iLuckyCoinNumber = 0;
    int m_iSignCount = 0;
    int m_iAddIntimacy = 0;
    int m_iIntimacy = 0;
    bool m_bNeedShowJiushi = false;
    std::int64_t m_iCurTeamPower = 0;

public:
    ACCESSORS(getActivityRevelryScore, setActivityRevelryScore, m_iActivityRevelryScore)
    void setActivityRevelryStatus(ById<std::string> bitmaps) { m_aActivityRevelryStatus = std::move(bitmaps); }
    // Gives 0 for a series that has no bitmap.
    int getActivityRevelryStatusByIndex(int series, int index) const;

    // Takes the rows by value and moves them in, so a caller that hands over a temporary avoids a
    // copy.
    void setActivityTasksData(std::vector<ActivityTaskRow> rows) { m_aActivityTasksData = std::move(rows); }
    // The activity type and the task id together are the key: a row that matches in one of them
    // only is added, not replaced.
    void setActivityTasksDataSingle(const ActivityTaskRow& row);
    Found<ActivityTaskRow> getActivityTasksDataByID(int activityType, int taskId);

    bool checkSystemVisited(std::string_view name) const { return m_aSystemVisited.contains(name); }
    // The set keeps one entry per name, so marking the same system twice changes nothing.
    void addSystemVisited(std::string_view name) { m_aSystemVisited.emplace(name); }

    ACCESSORS(getSerialPayStatus, setSerialPayStatus, m_aSerialPayStatus)
    void setSerialPayGetReward(int box);  // boxes count from 1

    // The single-payment tasks, and their last reward.
    ACCESSORS(getServerData, setServerData, m_server_data)
    ACCESSORS(getRew, setRew, m_reward)

    ACCESSORS(getReuseActivityID, setReuseActivityID, m_reuseActivityID)
    ACCESSORS(getReuseActivityData, setReuseActivityData, m_reuseActivityData)
    bool getResuseActivityRed() const;

    GETTER(getRedBagList, m_aRedBagList)
    void setRedBagList(std::int64_t id, bool taken) { m_aRedBagList[id] = taken; }
    // Answers false for an unknown id without adding an entry, which m_aRedBagList[id] would do.
    bool getRedBagHasGet(std::int64_t id) const;
    ACCESSORS(getRedBagRainList, setRedBagRainList, m_redBagRainList)
    ACCESSORS(getRedBagRainItemList, setRedBagRainItemList, m_redBagRainItemList)
    ACCESSORS(getRedBagRainIndex, setRedBagRainIndex, m_redBagRainIndex)
    ACCESSORS(getBtnTagRedBagRainIndex, setBtnTagRedBagRainIndex, m_redBagIndex)
    ACCESSORS(getMainCityState4RedBagRain, setMainCityState4RedBagRain, m_isMainCityClick)
    ACCESSORS(getRedBagRainBarrageList, setRedBagRainBarrageList, m_redBagRainBarrageList)

    GETTER(getEggInfo, m_arrGoldEgg)
    void RefreshEggInfo() { m_arrGoldEgg = {}; }
    // Puts the reward in the slot, which marks the egg as broken by its type; RefreshEggInfo makes
    // all ten whole again.
    void SetAEggInfo(int slot, const ItemTriple& item) { *atPosition(m_arrGoldEgg, slot) = item; }

    ACCESSORS(getFashionInfo, setFashionInfo, m_aFashionInfo)
    void setFashionInfoSingle(const OwnedFashion& row);

    ACCESSORS(getsilkbagInfo, setsilkbagInfo, m_silkbagInfo)
    ACCESSORS(getShopBuyCount, setShopBuyCount, m_aShopBuyCount)
    ACCESSORS(getLuckyCoinNumber, setLuckyCoinNumber, m_iLuckyCoinNumber)
    ACCESSORS(getSignCount, setSignCount, m_iSignCount)  // paid deposits in this login
    ACCESSORS(getAddIntimacy, setAddIntimacy, m_iAddIntimacy)
    ACCESSORS(getIntimacy, setIntimacy, m_iIntimacy)
    ACCESSORS(getNeedShowJiushi, setNeedShowJiushi, m_bNeedShowJiushi)
    ACCESSORS(getCurTeamPower, setCurTeamPower, m_iCurTeamPower)  // the highest reported in this login
};

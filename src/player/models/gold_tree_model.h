#pragma once

#include "base/events.h"
#include "player/buy_resource.h"

// Raised by each purchase of gold, of energy.
struct BuyGoldOnce : helper::NamedEvent<"buy_gold_once"> {};
struct BuyEnegyOnce : helper::NamedEvent<"buy_enegy_once"> {};

// Today's purchases as the buy dialogs count them: gold by those made, the others by the number of the next one.
class PurchaseCounters {
    int eliteLevelTimes = 1;

public:
    static constexpr Scope scope = Scope::Player;

    void initData() { eliteLevelTimes = 1; }
    void startNewDay();

    // These two raise their purchase's event.
    int getTimes() const { return made().getBuyGoldTimes(); }
    void setTimes(int purchases);
    int getEnergyTimes() const { return made().getBuyEnergyTimes() + 1; }
    void setEnergyTimes(int next);

    int getVitalityTimes() const { return made().getBuyVitalityTimes() + 1; }
    void setVitalityTimes(int next) { made().setBuyVitalityTimes(next - 1); }
    int getSkillPointTimes() const { return made().getBuySkillPointTimes() + 1; }
    void setSkillPointTimes(int next) { made().setBuySkillPointTimes(next - 1); }
    int getUnlimitLevelTimes() const { return made().getBuyUnlimitLevelTimes() + 1; }
    void setUnlimitLevelTimes(int next) { made().setBuyUnlimitLevelTimes(next - 1); }
    int getPvpFightTimes() const { return made().getBuyPvpFightTimes() + 1; }
    void setPvpFightTimes(int next) { made().setBuyPvpFightTimes(next - 1); }
    int getWushenUpgradeTimes() const { return made().getBuyWushenUpgradeTimes() + 1; }
    void setWushenUpgradeTimes(int next) { made().setBuyWushenUpgradeTimes(next - 1); }
    ACCESSORS(getEliteLevelTimes, setEliteLevelTimes, eliteLevelTimes)

    int getVipLevel() const;

private:
    static BuyResourceData& made() { return qxdata::BuyResource(); }
};

inline PurchaseCounters& GoldTreeModel() { return state<PurchaseCounters>(); }

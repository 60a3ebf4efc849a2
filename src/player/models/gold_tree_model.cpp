/*
 * Resets the day's purchase counters and announces changes to the gold and energy counts. The
 * counts themselves live in the shared purchase store, except the elite one, which this object
 * holds.
 */
#include "player/models/gold_tree_model.h"

#include "player/base.h"

void PurchaseCounters::startNewDay() {
    // Gold takes purchases made, hence 0; the others take the next one's number, so 1 is stored as
    // 0 made.
    setTimes(0);
    setEnergyTimes(1);
    setVitalityTimes(1);
    setSkillPointTimes(1);
    setEliteLevelTimes(1);
    setUnlimitLevelTimes(1);
    setPvpFightTimes(1);
    setWushenUpgradeTimes(1);
}

void PurchaseCounters::setTimes(int purchases) {
    made().setBuyGoldTimes(purchases);
    helper::EventDispatcher().dispatchEvent<BuyGoldOnce>();
}

void PurchaseCounters::setEnergyTimes(int next) {
    made().setBuyEnergyTimes(next - 1);
    helper::EventDispatcher().dispatchEvent<BuyEnegyOnce>();
}

int PurchaseCounters::getVipLevel() const { return qxdata::Base().getVipLevel(); }

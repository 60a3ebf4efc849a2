/*
 * Works out from the tower record what its panel offers, and what the next reset costs.
 */
#include "player/modes/climb_tower.h"

#include "base/found.h"
#include "tables/challenges.h"

TowerPanel towerPanelOf(const ClimbTowerBlock& tower, Timestamp now) {
    // Tested first, so the best floor wins over any sweep time still in the record.
    if (tower.m_iCurrentOrder == tower.m_iMaxOrder) return TowerPanel::AtBestFloor;
    if (tower.m_iSweepEndTime == 0) return TowerPanel::ReadyToSweep;
    // A sweep that ends exactly now is done.
    return tower.m_iSweepEndTime - now > 0 ? TowerPanel::Sweeping : TowerPanel::SweepDone;
}

int towerResetPrice(int resetsUsed) {
    // Price rows count from 1: with 0 resets used, row 1 applies.
    const auto price = atPosition(getClimbResetCostList(), resetsUsed + 1);
    return price ? price->cost : 0;
}

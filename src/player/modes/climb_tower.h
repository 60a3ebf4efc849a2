#pragma once

#include "base/server_time.h"
#include "protocol/profile_blocks.h"

// What the tower's panel offers, from the tower record alone.
enum class TowerPanel {
    AtBestFloor,   // a reset
    ReadyToSweep,  // the climb is below the best floor, and no sweep runs
    Sweeping,      // its countdown and the finish-now button
    SweepDone,     // its reward
};

TowerPanel towerPanelOf(const ClimbTowerBlock& tower, Timestamp now);

// The floor that the player may fight: the one above the last cleared.
inline int nextTowerFloor(const ClimbTowerBlock& tower) { return tower.m_iCurrentOrder + 1; }

// The diamonds of today's next reset: 0 for a free one, and for one past the price list.
int towerResetPrice(int resetsUsed);

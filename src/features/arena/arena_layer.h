#pragma once

#include "player/modes/opponent.h"
#include "ui/common_layer.h"

// "PVP_MAIN": the player's rank, fights and cooldown, and five opponents to fight or sweep.
class PVPMainLayer : public CommonLayer {
public:
    PVPMainLayer();

    // The cooldown's seconds left at the last tick; 0 or below once it is over.
    int getRemainTime() const { return remainTime_; }

private:
    void requestOwnState();
    void requestEnemies();
    void showOwnState();
    void showTimes();
    void showEnemies();
    void showEnemy(int position);
    void startCountdown();
    void tick();

    // Opens a purchase instead, and gives false, while no fight may start.
    bool mayFight();
    void fight(int position);
    void sweep(int position);
    void afterSweep(int position);

    int remainTime_ = 0;
};

#pragma once

#include "features/battle/over_battle.h"
#include "features/battle/results/victory_data.h"

// The result of a won PVE battle, which it writes into the player's data as it opens.
class FightWinLayer : public OverBattleScreen {
public:
    explicit FightWinLayer(FightWinRecord record);

private:
    void showMarks();
    void showBossDamage();
    void buildRewards();
    void effectTimeLine();
    void headIconFade();
    void flagScale();
    void starEnter();
    void rewardEnter();
    void numberEffect();
    void changeHeadBar();
    void buttonShow();
    void effectEnd();
    void exit();
    void replayCallback();

    FightWinRecord stage_data;
    VictoryData showData;
    Weak<ListView> panel_head = widget("panel_head");
    Weak<Panel> panel_reward = widget("panel_reward");
    Weak<ListView> rewards_ = widget("panel_reward.rewards");
};

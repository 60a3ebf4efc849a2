/*
 * Declares the screens that a won and a lost PVP fight end on, each built from its settlement
 * type.
 */
#pragma once

#include "base/game_constants.h"
#include "features/battle/results/failed_layer.h"

class PVPFightWinLayer : public OverBattleScreen {
public:
    explicit PVPFightWinLayer(SettlementType kind);

private:
    void showHeroes(SettlementType kind);
};

class PVPFailedLayer : public DefeatScreen {
public:
    explicit PVPFailedLayer(SettlementType kind);

private:
    void showLostScore();
};

#pragma once

#include <optional>

#include "features/territory/territory_lists.h"
#include "ui/screen.h"

// The territory: the camp map, the selected camp with its defenders and rewards, and the day's fights.
class PVPTerritory : public ZEKDialogBase {
public:
    PVPTerritory();

    void UpdateTerritoryList();
    // Index from 0.
    void UpdateTerritoryInfo(int index, const TerritoryCamp& camp);
    void OnChallengeClick();
    void OnSweepClick();
    void OnSweepUpdata();

private:
    void showCounters();
    void showRewards(const TerritoryCamp& camp);
    void buyFight();

    int m_iOrder = 0;  // the selected camp, from 1
    TerritoryList map_{widget("center.map"),
                       [this](int index, const TerritoryCamp& camp) { UpdateTerritoryInfo(index, camp); }};
    TerritoryHeroList defenders_{widget("center.defenders")};
};

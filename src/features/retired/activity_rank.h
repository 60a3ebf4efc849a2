#pragma once

#include <map>

#include "protocol/level_race.h"
#include "ui/screen.h"

// The level race's ranking: who reached the race's team level, ten places a page, loaded twenty at a time.
class AcitivityRank : public Screen {
public:
    static constexpr int PAGE = 10, LAST_PAGE_START = 91;

    AcitivityRank();

    void showRank();
    void previous();
    void next();

    int getCurrRankPos() const { return currRankPos; }
    int getMaxRankPos() const { return maxRankPos; }

private:
    void askForBlock();
    void drawPage();

    std::map<int, GetLevelRaceRank::Row> rows;  // by place, from 1
    int maxRankPos = 0;
    int currRankPos = 0;
    Weak<Panel> rankPanel = widget("center.Panel_4");
    Weak<Text> rankText = widget("center.Text_3");
    Weak<Button> closeBtn = widget("center.Button_1");
    Weak<Button> preRankBtn = widget("center.Button_3");
    Weak<Button> nextRankBtn = widget("center.Button_2");
};

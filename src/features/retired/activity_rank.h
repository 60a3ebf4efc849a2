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

    int getCurrRankPos() const { return currRankPos_; }
    int getMaxRankPos() const { return maxRankPos_; }

private:
    void askForBlock();
    void drawPage();

    std::map<int, GetLevelRaceRank::Row> rows_;  // by place, from 1
    int maxRankPos_ = 0;
    int currRankPos_ = 0;
    Weak<Panel> rankPanel_ = widget("center.Panel_4");
    Weak<Text> rankText_ = widget("center.Text_3");
};

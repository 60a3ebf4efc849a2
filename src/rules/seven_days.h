#pragma once

#include <vector>

struct GoalTask;

// The event of a role's first days. Days, tabs and rows count from 1.

struct SevenDayItems {
    std::vector<const GoalTask*> rows;
    bool bBuy = false;  // the tab sells something for diamonds
};

SevenDayItems getSevendayItem(int day, int tab, bool sorted = false);

enum class SevenDayState {
    NotYet,
    Waiting,  // to be claimed or bought, with a badge
    Taken,
    OnSale,
};

SevenDayState getSevendayBtnState(int day, int tab, int activityId, int index);

bool getSevendayUpdateRedByTab(int day, int tab);
bool getSevendayUpdateRedByDay(int day);
bool getSevendayNeedRed();

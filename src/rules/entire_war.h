#pragma once

#include <string>

#include "base/server_time.h"

// The nation war. Whether it runs is checkEntireWarOpen (rules/schedules.h).

// This week's Sunday at 23:00.
Timestamp getEntireWarEndTime();
// The days until a new server's first war; 0 or less once it can open.
int getEntireWarFirstTime();

// The wins that capture a city of that win-count type at the present world level; 0 when no row applies.
int getRealWinCount(int type);
std::string getEntireWarLimitStr(int levelId);

enum class MilitaryNameStyle { WithStep = 1, TitleOnly };
std::string getMilkLevelName(int rank, MilitaryNameStyle style);

bool checkEntireWarRed();
bool checkEntireWarWorship();
bool checkEntireWarActionPoint();
bool checkEntireWarRewardRed();
bool checkMilitaryRed();

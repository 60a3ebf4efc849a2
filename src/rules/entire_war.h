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

// A city is named by its war id, its position in the table from 1. Its need is the wins that take it, 0 for a city
// that can be fought without end and never taken.
int warCityNeed(int warId);
bool isWarCityOccupied(int warId);
// Its city to take first is taken, or can never be.
bool isWarCityUnlocked(int warId);
int occupiedWarCityCount();
bool isEntireWarAllCleared();
// The digs of a treasure vault: more with a monthly card, the best card counting alone.
int treasureDigAllowance();

bool checkEntireWarRed();
bool checkEntireWarWorship();
bool checkEntireWarActionPoint();
bool checkEntireWarRewardRed();
bool checkMilitaryRed();

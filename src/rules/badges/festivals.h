#pragma once

#include "player/heros.h"

enum class BusyHeroNeed;

// The series of the merge event that runs now, or 0.
int getMergetActivityStatus();
bool checkMergeRed();
bool checkMergeRewardRed();
bool checkMergePayRed();
bool checkMergeSwapRed();
bool checkMergeGiftRed();
bool checkMergeFight();

// The busy lord.
bool checkIBusyRed();
bool checkIBusyHuoyue();
bool checkIBusyRewardStatus();
bool checkIBusyShopRefresh();
// The recruited heroes that a task takes.
HeroList getObjHeros(BusyHeroNeed need);

// The score stages.
bool checkScoreLevelRed();
bool checkDailyScoreTodayRed();
bool checkDailychallengeTodayRed();
bool checkScorelevelRewardRed();

// The gourd event.
bool checkhuluIsOpen();
bool checkHuluRed();
bool checkTaskRewardRed();
bool checkBoxRewardRed();
bool checkgetHuluRed();
bool checkEnterFightTodayRed();  // only on the event's own screen

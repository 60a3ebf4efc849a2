#pragma once

#include <string_view>

// The main city's activity button: its new mark, and the badges of the listed activities and of the other pages.
bool getActivityNeedNew();
bool getCommonActivityNew();
bool getActivityNeedRed();
bool getExtraActivityNeedRed();

// Series, gifts and tasks count from 1.
bool checkActivityRevelryRedPoint();
bool checkActivityRevelryReward(int series, int gift);
bool checkActivityMultiTaskRedPoint();
bool checkActivityMultiTaskReward(int taskId);
bool checkActivityZhouYuRedPoint();

bool checkActivityFoundationRedPoint();
bool checkSerialPayRedPoint();
bool checkLuckTurntableFreeCount();
// Whether the feature of a kind of buy-back is open; the lunch always is.
bool canBeBoughtBack(int kind);
bool checkBuyBackOpen();
bool checkBuyBackNeedRed();
bool checkSinglePayOpen();
bool checkActivitySinglePayRedPoint();

// Takes an InsuranceKind.
// The surroundings and pet insurances wait for a level, the pet's also for a server day.
bool isInsuranceOffered(int type);
bool getInsuranceNeedRed(int type);
bool getFightPowerHasRed();

// Whether nothing is left to take: of an activity, or of the hero promotion, which is named "ZhouYu".
bool activityIsNoValue(int activityId);
bool activityIsNoValue(std::string_view name);
// The catalogue reads both shapes of tier list into one, so one test serves both.
inline bool activityIsNoValue_1(int activityId) { return activityIsNoValue(activityId); }

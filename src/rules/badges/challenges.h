#pragma once

#include <vector>

struct AdventureNodeRow;
struct EndlessScoreTier;

// The modes of the challenge hub. The nation war is in rules/entire_war.h, the team war in rules/team_war.h.

bool isClombTowerFreeRefrush();

// Today's tiers, which are richer during a bonus period.
const std::vector<EndlessScoreTier>& getUnlimitDailyReward();
// A score reward of either set that can be claimed.
bool hasEndlessTierWaiting();
bool EndlessHaveReward();

bool checkMatchPVPAwardRed();
bool checkMatchPVPRed();
bool checkFairPVPRed();

// The adventure board. Type 1 is the daily adventure, 2 that of a treasure map.
bool isOpenQiYu();
bool checkDailyQiYuTodayRed();
bool checkQiYuRedPoint(int type);
bool hasAdventureRewardWaiting(const AdventureNodeRow& node);

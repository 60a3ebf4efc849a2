#pragma once

// The guild's button and those of its hall. None asks whether the player is in a guild.
bool checkGuildRedPoint();
bool checkGuildDonate();
bool checkGuildWish();
bool checkGuildWar();
bool checkGuildTaskReward();
bool checkGuildTaskCanAccept();
bool checkGuildBossReward();
bool checkGuildBossCount();
bool checkGuildSkillCanUpgrade();

// The guild war: the guild takes part, the player may fight, a side has all the stars, it can be entered now.
bool isGVG_atkdef_guild();
bool isCanGuildWar();
bool IsFightStarEnough();
bool isOpenGVGatkdef();
// The army orders are full.
bool checkGVGAtkDefPoint();

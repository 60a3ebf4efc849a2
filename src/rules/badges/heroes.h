#pragma once

#include <optional>

struct RecommendedLineup;

// What the player can do to a hero now. A hero whose tables lack a row gets no badge from that rule.

// Equipment. Slots and sockets count from 1.
bool isEquipGemUpLevel(int heroId);
bool isAEquipGemUpLevel(int heroId, int slot);
bool isEquipGemSingleUpLevel(int heroId, int slot, int socket);
bool isEquipeAwake(int heroId);
bool isAEquipeAwake(int heroId, int slot);
bool isHeroCanEquipeAscand(int heroId);
bool isHeroCanSingleEquipeAscand(int heroId, int entry);  // entries count from 0

// These three earn an upgrade arrow, not a badge.
bool isHeroCanLevelUp(int heroId);
bool isHeroCanEquip(int heroId);
bool isHeroCanUpgrateSkill(int heroId);

bool isHeroCanPeiyang(int heroId);
bool isHeroCanUpgrateStar(int heroId);
bool isHeroCanUpgrateColor(int heroId);
bool isHeroCanRelation(int heroId);
bool isHeroCanActiveMystery(int heroId);
bool isHeroCanUpgradeMystery(int heroId);
bool isHeroCanEquipPet(int heroId);

// Any badge of one hero, of the battle team, and of every recruited hero.
bool isHeroCanUpgrate(int heroId);
bool isNeedHerosCanUpgrate();
bool isAllHerosCanUpgrate();
bool isHeroCanRecruit();
// Only for a hero of the battle team.
bool isNeedshowAwake(int heroId);
bool isNeedshowPeiyang(int heroId);

// A fashion is owned and none is worn. Only the badge of one hero goes out once its fashions were looked at.
bool isNeedFashionRed(std::optional<int> heroId = {});
bool checkFashionUnlock();
bool checkHeroShowFashion(int heroId);

bool isNeedCharacterRed();
bool isNeedRecommendLineupRed();
// Every hero of it is a number, and the player's.
bool isRecommendedLineupComplete(const RecommendedLineup& lineup);
// A box of the hero album.
bool checkScoreBoxReward();

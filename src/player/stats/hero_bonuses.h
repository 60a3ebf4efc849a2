#pragma once

#include "protocol/pvp_blocks.h"
#include "tables/equipment.h"

// What a hero's own growth and the collection add to its attributes. `code` is an attribute code, and a row that the
// tables lack adds nothing.

namespace EquipConfig {
Record<EquipStep> GetEquipLevelUp(int cardId, int slot, int level);
Record<EquipStep> GetEquipAscandUp(int cardId, int slot, int ascend);
Record<EquipStep> GetEquipStar(int cardId, int slot, int star);
int GetEquipLevelLimit(int ascend);

double GetEquipLevelAttr(int cardId, int slot, int level, int code);
double GetEquipAscandAttr(int cardId, int slot, int ascend, int code);
double GetEquipStarAttr(int cardId, int slot, int star, int code);
AttrBonus GetGemAttr(int slot, int socket, int gemLevel);
double GetEquipGemAttrByType(int cardId, int code, int slot);
// One piece, without gems.
double GetCustomEquipAttrByCustom(int cardId, int slot, int code, int level, int ascend, int star);

// All six pieces: an own hero's with their gems, another player's without.
double GetEquipAttr(int cardId, int code);
double GetEquipAttrByCustom(const OpponentHeroRow& hero, int code);
}  // namespace EquipConfig

namespace HeroConfig {
int GetCardType(int cardId);
// The colour materials given so far.
double GetPropAttrByItem(int cardId, int code);
}  // namespace HeroConfig

namespace ItemConfig {
Record<ItemTypeRecord> GetGoldItem();
}

// Bonds; their bonuses are fractions.
namespace RelationConfig {
double GetRelationAttr(int cardId, int code);
double GetRelationAttrByCustom(int cardId, int code, const std::vector<int>& activated);
int GetRelationNum(int cardId);
}  // namespace RelationConfig

namespace TalentBuffConfig {
// Call it when a hero is recruited or changes star or colour. Raises "energy_changed", for the energy cap.
void updateTalentBuff();
double getTalentBuffAddition(int cardType, int code);
double getTalentBuffPercentAddition(int cardType, int code);  // a fraction
}  // namespace TalentBuffConfig

// The power of the war gods' unlocked skills.
namespace WuShenBuffConfig {
int getWuShenBuffFightPower(int godId);
int getAllWuShenBuffFightPower();
}  // namespace WuShenBuffConfig

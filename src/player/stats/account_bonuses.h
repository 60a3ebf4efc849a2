#pragma once

#include "protocol/profile_blocks.h"
#include "tables/attributes.h"
#include "tables/avatars.h"

// What the whole account adds to its heroes. `code` is an attribute code, and a row that the tables lack adds nothing.

namespace HonorConfig {
// Call it when a title changes.
void updateHonorBuff();
double getHonorAddition(int cardType, int sex, int code);
double getHonorPercentAddition(int cardType, int sex, int code);  // a fraction
// Another player's titles, as the table's numbers.
double getHonorBuffByList(const std::vector<int>& honorIds, int cardType, int sex, int code, HonorBonus::Scale scale);
}  // namespace HonorConfig

// The player's record of a fashion while it has not expired.
Found<const OwnedFashion> getFashionActive(int fashionId);

namespace FashionConfig {
// A fraction. Every active fashion counts for every hero, worn or not.
double getFashionPercentAddition(int code);
}  // namespace FashionConfig

namespace GuildSkillConfig {
double getGuildSkillAddition(int cardType, int code);
}

namespace EntireWarConfig {
double getRankBuffAttr(int militaryRank, int code);
double getArsenalBuff(int code);  // a fraction, in the nation war's battles only
}  // namespace EntireWarConfig

// The enabled tactic. Its bonus to a line-up place, from 1, counts in battle only.
MainAttrs getTacticsAttrByIndex(int place);
std::int64_t getTacticsPower();
bool CheckTacticsAcheve(int achieveId);
// The percentage that the achievements add to every tactic bonus.
int CompTacticsAchieveAdd();

#pragma once

#include "localserver/session.h"
#include "protocol/fight.h"

struct StageRecord;

namespace localserver {

// One roll of a stage's drop bag, each row by its own chance.
ItemTriples rollDrops(Session& s, const StageRecord& stage);

// Refuses a stage that the player may not enter that many times now.
void requireEntries(Session& s, const StageRecord& stage, int times = 1);

// Gives the team, and each hero of the line-up, that much experience.
GrowthAfterFight grantFightExp(Session& s, const LineUp& team, std::int64_t teamExp);

}  // namespace localserver

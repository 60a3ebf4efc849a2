#pragma once

#include "localserver/session.h"
#include "protocol/fight.h"

struct StageRecord;

namespace localserver {

// A challenge has a record for each difficulty. Refuses an unknown stage.
const StageRecord& stageOf(int levelId, int difficulty = 0);
// The line-up that fights there.
LineUp teamAt(Session& s, int levelId);
// The client multiplies the drops that it shows in the same way.
ItemTriples withDailyBuff(Session& s, int levelId, ItemTriples drops);

// One roll of a stage's drop bag, each row by its own chance, and of an elite stage's soul.
ItemTriples rollDrops(Session& s, const StageRecord& stage);
// The rows of a stage's drop bag that every roll brings.
ItemTriples sureDrops(const StageRecord& stage);

// Refuses a stage that the player may not enter that many times now.
void requireEntries(Session& s, const StageRecord& stage, int times = 1);

// Gives the team, and each hero of the line-up, that much experience.
GrowthAfterFight grantFightExp(Session& s, const LineUp& team, std::int64_t teamExp);

}  // namespace localserver

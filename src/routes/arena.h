#pragma once

#include <string>

#include "engine/geometry.h"

#include "protocol/fight.h"
#include "protocol/pvp_blocks.h"

namespace routes::arena {

// "PVP_MAIN", over the challenge hub. The caller sets the back step: false when it showed nothing.
bool openArena();

// The popup of a new best rank, if one waits; it is shown once.
void showNewBest();

// The arena screen shows its new-best popup when it next opens.
void markNewBest(const ArenaResult::Reply& result);

// The tip of an opponent, beside the middle of the icon that was tapped.
void showEnemyTip(const OpponentRecord& opponent, Vec2 point);

// The fight reports of a mode, "battle_record_layer": `rankpick_report`, `fairpvp_report`, `E_FIGHT_REPORT_QIYU` or
// `E_FIGHT_REPORT_CANGBAOTU`. Pushes no back step.
void openBattleRecord(int kind);

// The log of "EntireWar", "home" or "gvgatkdef", "log_record_layer". Pushes no back step.
void openLogRecord(const std::string& name);

// The seconds of the cool-down that the arena screen shows; 0 while it is closed.
int getRemainTime();

}  // namespace routes::arena

#pragma once

namespace routes::guild_war {

// The war's mode choice, over the guild scene.
void openSelect();

// The enemy's map, with that stronghold's challenge screen over it. The caller sets the back step: false when it showed
// nothing.
bool openEnemyStronghold(int index);

// An open map redraws its figures and its cool-down.
void UpdateDataInfo();

// An open member ranking of the war redraws from the guild's members.
void initRankList();

}  // namespace routes::guild_war

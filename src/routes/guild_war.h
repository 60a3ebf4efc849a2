#pragma once

namespace routes::guild_war {

// The enemy's map, with that stronghold's challenge screen over it. The caller sets the back step: false when it showed
// nothing.
bool openEnemyStronghold(int index);

// An open map redraws its figures and its cool-down.
void UpdateDataInfo();

}  // namespace routes::guild_war

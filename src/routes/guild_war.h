#pragma once

namespace routes::guild_war {

// The enemy's map, with that stronghold's challenge screen over it. The caller sets the back step.
void openEnemyStronghold(int index);

}  // namespace routes::guild_war

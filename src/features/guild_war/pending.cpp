#include "routes/pending.h"

#include "routes/guild_war.h"

namespace routes::guild_war {

void openEnemyStronghold(int) { pendingScreen(); }
void UpdateDataInfo() { pendingRoute(); }

}  // namespace routes::guild_war

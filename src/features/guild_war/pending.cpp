#include "routes/pending.h"

#include "routes/guild_war.h"

namespace routes::guild_war {

void openEnemyStronghold(int) { pendingScreen(); }

}  // namespace routes::guild_war

/*
 * Both routes only call pending helpers; openEnemyStronghold ignores its argument and returns
 * false.
 */
#include "routes/pending.h"

#include "routes/guild_war.h"

namespace routes::guild_war {

bool openEnemyStronghold(int) {
    pendingScreen();
    return false;
}
void UpdateDataInfo() { pendingRoute(); }

}  // namespace routes::guild_war

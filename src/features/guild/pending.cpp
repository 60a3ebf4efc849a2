/*
 * Guild routes that open a screen end in pendingScreen, ignoring arguments; the two refresh routes
 * call pendingRoute.
 */
#include "routes/pending.h"

#include "routes/guild.h"

namespace routes::guild {

void openGuild(GuildPage) { pendingScreen(); }
void openNoGuild() { pendingScreen(); }
void openGuildRecruit(std::int64_t) { pendingScreen(); }
void checkChatRedPoint() { pendingRoute(); }
void updateMainInfo() { pendingRoute(); }

}  // namespace routes::guild

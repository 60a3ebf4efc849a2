/*
 * Answers the team war's screen openers with pendingScreen, and its routes and the closing of the
 * password entry with pendingRoute.
 */
#include "routes/pending.h"

#include "features/team_war/screens.h"
#include "routes/team_war.h"

void openTeamWarLobby() { pendingScreen(); }
void openTeamWarReadyRoom() { pendingScreen(); }
void openTeamWarLevelChoice() { pendingScreen(); }
void closeTeamWarPasswordEntry() { pendingRoute(); }

namespace routes::team_war {

void badgeChatButtons() { pendingRoute(); }
void refreshTeamList() { pendingRoute(); }
void clearUpdatePageNum() { pendingRoute(); }

}  // namespace routes::team_war

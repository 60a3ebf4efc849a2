#include "routes/pending.h"

#include "routes/team_war.h"

namespace routes::team_war {

void refreshTeamList() { pendingRoute(); }
void clearUpdatePageNum() { pendingRoute(); }
void quitTeamWar() { pendingScreen(); }

}  // namespace routes::team_war

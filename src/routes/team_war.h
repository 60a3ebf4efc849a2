#pragma once

namespace routes::team_war {

// An open lobby asks for its first page again.
void refreshTeamList();
// An open lobby stops waiting for a page.
void clearUpdatePageNum();

// Asks the player whether to leave the team.
void quitTeamWar();

}  // namespace routes::team_war

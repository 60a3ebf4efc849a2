#pragma once

namespace routes::team_war {

// The open room and stage screens mark their chat buttons: a private or team line waits unread.
void badgeChatButtons();

// An open lobby asks for its first page again.
void refreshTeamList();
// An open lobby stops waiting for a page.
void clearUpdatePageNum();

// The only way in: opens the screen that fits the player's team, or says why the team war is closed.
void showTeamWarByStatus();
// The only way out: asks whether to leave the team. Declining the first lets the back button ask again.
void quitTeamWar();
void quitTeamWarWithoutBackStep();

}  // namespace routes::team_war

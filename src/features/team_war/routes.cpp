/*
 * Opens the three team war screens and passes refreshes on to those on display. Each refresh looks
 * its screen up with find() and does nothing when that is null, so callers need not know what is
 * open.
 */
#include "features/team_war/lobby.h"
#include "features/team_war/room.h"
#include "features/team_war/screens.h"
#include "features/team_war/stage_map.h"
#include "features/team_war/team_chat.h"
#include "routes/team_war.h"

void openTeamWarLobby() { make<TeamWarLayer>()->show(); }
void openTeamWarReadyRoom() { make<TeamWarReadyLayer>()->show(); }
void openTeamWarLevelChoice() { make<TeamWarSelectLevelLayer>()->show(); }

namespace routes::team_war {

void badgeChatButtons() {
    if (TeamWarReadyLayer* room = TeamWarReadyLayer::find()) badgeChatButton(*room->chatButton());
    if (TeamWarSelectLevelLayer* map = TeamWarSelectLevelLayer::find()) badgeChatButton(*map->chatButton());
}

void refreshTeamList() {
    if (TeamWarLayer* lobby = TeamWarLayer::find()) lobby->refreshTeamList();
}

void clearUpdatePageNum() {
    if (TeamWarLayer* lobby = TeamWarLayer::find()) lobby->clearUpdatePageNum();
}

}  // namespace routes::team_war

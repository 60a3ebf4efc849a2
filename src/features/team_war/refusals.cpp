/*
 * Decides what the player sees when the server refuses a team war request. Two handlers are tied
 * to a request and two to a response code, and some also put the lobby or the back steps in order.
 */
#include "net/reply_handlers.h"
#include "protocol/team_war.h"
#include "routes/city.h"
#include "routes/team_war.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"

namespace {

void showRefusal(ResponseCode code) { helper::Dialog::ShowSingle(ErrorMsg(code)); }

void onJoinRefused(ResponseCode code) {
    GameNotice::ShowTextNotice(ErrorMsg(code));
    // The list that offered the room may be out of date, so it is loaded again.
    routes::team_war::refreshTeamList();
}

// Back asks again whether to leave.
void onLeaveRefused(ResponseCode code) {
    showRefusal(code);
    routes::city::pushBackStep(routes::team_war::quitTeamWar);
}

void onNoTeamList(ResponseCode code) {
    showRefusal(code);
    // Otherwise the page button's mark would stay set, and the next list to arrive would move the
    // page number.
    routes::team_war::clearUpdatePageNum();
}

// The team war's jump type opens nothing, so the button only closes the dialog.
void backToTeamWar() { routes::city::jumpToUI(JUMP_TYPE_TEAMWAR_MAIN); }

void onNotInTeam(ResponseCode code) { helper::Dialog::ShowSingle(ErrorMsg(code), backToTeamWar); }

}  // namespace

void registerTeamWarRefusals(ReplyHandlers& handlers) {
    handlers.onRefused<JoinTeam>(onJoinRefused);
    handlers.onRefused<LeaveTeam>(onLeaveRefused);
    handlers.onRefusedWith(NOT_TEAM_LIST, onNoTeamList);
    handlers.onRefusedWith(NOT_IN_FIGHT_TEAM, onNotInTeam);
}

/*
 * Decides which team war screen a player enters and what a player is asked before leaving. Both
 * follow from the player's team, its room and the fights already counted, and leaving sends
 * LeaveTeam only once the question is accepted.
 */
#include "base/text.h"
#include "features/team_war/screens.h"
#include "net/send_message.h"
#include "player/function_open.h"
#include "player/modes/team_war.h"
#include "protocol/team_war.h"
#include "routes/city.h"
#include "routes/team_war.h"
#include "rules/schedules.h"
#include "rules/team_war.h"
#include "tables/challenges.h"
#include "tables/guidance.h"
#include "tables/team_war.h"
#include "ui/dialog.h"

namespace {

bool isInTeam() { return qxdata::TeamWar().getTeamData().m_iCurrentTeamID != 0; }
// Team id 0 means no team, and the room is read only when there is one.
bool isFighting() { return isInTeam() && qxdata::TeamWar().getTeamInfo().room.m_bFighting; }

// Says what leaving now would lose.
const char* quitQuestionKey() {
    if (!isFighting()) return "team_war_quit_tip1";
    const TeamWarOwnRecord& record = qxdata::TeamWar().getTeamData();
    const TeamWarSettings& settings = getTeamWarBaseInfo();
    // With 10 main and 5 help fights, counts up to 10 are main, 11 to 15 help, and from 16 on the
    // help is used up too.
    const bool isMainFight = record.m_iHadFightCount <= settings.fight_count;
    if (record.m_iCurrentMapIndex == TEAM_WAR_LEVELS) return isMainFight ? "team_war_quit_tip5" : "team_war_quit_tip1";
    if (record.m_iHadFightCount > settings.fight_count + settings.help_count) return "team_war_quit_tip2";
    return isMainFight && checkTeamWarLevelReward() ? "team_war_quit_tip4" : "team_war_quit_tip3";
}

void askToQuit(helper::Dialog::Callback onDecline) {
    helper::Dialog::ShowDouble(
        textByKey(quitQuestionKey()), [] { sendMessage(LeaveTeam{}); }, std::move(onDecline));
}

}  // namespace

namespace routes::team_war {

void showTeamWarByStatus() {
    if (!isFunctionOpen(FUNCTION_TIMED_PVP)) return helper::Dialog::ShowQuick(textByKey("lock_teamwar"));
    if (getIsTimeEventInLimit(TEAM_WAR_LEVEL_ID)) {
        return helper::Dialog::ShowQuick(new_level_mode_xml_data(TEAM_WAR_LEVEL_ID)->day_can_enter_hint);
    }
    // Must come before the plain team check, which is also true during a fight.
    if (isFighting()) {
        openTeamWarLevelChoice();
    } else if (isInTeam()) {
        openTeamWarReadyRoom();
    } else {
        openTeamWarLobby();
    }
    closeTeamWarPasswordEntry();
}

void quitTeamWar() {
    // Declining puts the back step in place again, so the next press back asks once more.
    askToQuit([] { routes::city::pushBackStep(quitTeamWar); });
}

void quitTeamWarWithoutBackStep() { askToQuit({}); }

}  // namespace routes::team_war

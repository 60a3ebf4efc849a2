/*
 * Turns the server's team war messages into stored data and screen changes. Data is stored first,
 * because the screens read it back from the player data when told to refresh. Each screen is
 * looked up at that moment and may be closed.
 */
#include "features/team_war/invitations.h"
#include "features/team_war/lobby.h"
#include "features/team_war/room.h"
#include "features/team_war/screens.h"
#include "features/team_war/stage_map.h"
#include "host/battle.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/modes/team_war.h"
#include "player/stage_context.h"
#include "protocol/fight.h"
#include "routes/battle.h"
#include "routes/city.h"
#include "routes/fight_manager.h"
#include "tables/team_war.h"
#include "ui/game_notice.h"

namespace {

constexpr const char* ROOM_MARK = "teamwar_info";

void toTeamWar() { routes::city::jumpToUI(JUMP_TYPE_TEAMWAR); }

void onTeamData(const TeamWarOwnRecord& record) {
    qxdata::TeamWar().setTeamData(record);
    if (TeamWarSelectLevelLayer* map = TeamWarSelectLevelLayer::find()) map->UpdataBoxRed();
    if (TeamWarLayer* lobby = TeamWarLayer::find()) lobby->_UpdateRewardBtnRed();
}

// The first room of a login is taken whatever it is; after that only the player's own team.
void onTeamInfo(const TeamWarRoomInfo& info) {
    const bool first = !qxdata::Base().checkSystemVisited(ROOM_MARK);
    // Judged before the mark is added below. With current team 12, a later message about room 15
    // is dropped before anything is stored.
    if (!first && info.room.m_iTeamID != qxdata::TeamWar().getTeamData().m_iCurrentTeamID) return;
    qxdata::Base().addSystemVisited(ROOM_MARK);
    qxdata::TeamWar().setTeamInfo(info);
    // The order screen builds its row from this when it is shown.
    qxdata::TeamWar().serTeamOrder(info.m_stFightCard);
    TeamWarReadyLayer* room = TeamWarReadyLayer::find();
    if (info.room.m_bFighting) {
        // Room messages can repeat during a fight, so the map opens only while it is not open yet,
        // and only for a player who has the room open.
        if (room && !TeamWarSelectLevelLayer::find()) {
            room->showCloud();
            GameNotice::ShowTextNotice("Bắt đầu!");
            openTeamWarLevelChoice();
        }
        if (TeamWarRequestLayer* invitations = TeamWarRequestLayer::find()) invitations->_close();
    }
    if (room) room->showMyTeamInfo();
}

void onTeamList(const TeamListPage& page) {
    qxdata::TeamWar().setCurTeamList(page);
    if (TeamWarLayer* lobby = TeamWarLayer::find()) {
        // Fills the list before the counter moves, so both change on the same reply.
        lobby->initTeamList();
        lobby->updatePageNum(page.forward);
    }
}

void onKicked() {
    GameNotice::ShowTextNotice("Bạn bị đội trưởng mời rời khỏi, hãy chọn lại đội");
    toTeamWar();
}

void onFightStart(const FightTeamWarStart::Reply& reply) {
    // A restart reuses the battle already set up and leaves the stored members and level
    // untouched.
    if (g_stageData().restart_fight_flag) return NativeBattleConfig().restartFight();
    qxdata::TeamWar().setTeamFightInfo(reply.members);
    const auto chapter = getTeamWarLevelInfo(reply.chapter);
    const auto city = chapter ? atPosition(chapter->cities, reply.mapIndex) : Record<TeamWarCity>{};
    // An unknown chapter or map index starts no battle, and the level in the stage data keeps its
    // old value.
    if (!city) return;
    g_stageData().level = reply.levelId;
    // The city's kind picks the battle: a stage is fought as PVE, a robot team as PVP, and another
    // kind starts none.
    if (city->level_type == TeamWarCity::Kind::Stage) routes::battle::enterCommonFightPVE(reply.levelId);
    if (city->level_type == TeamWarCity::Kind::Robot) routes::battle::enterTeamWarPVP(reply.levelId);
}

void onFightResult(const TeamWarResult::Reply& reply) {
    // The rewards are added to the player's items before the victory screen opens.
    AddPropData(reply.rewards);
    routes::battle::showVictory({.kind = VictoryKind::TeamWar, .score = 0});
}

}  // namespace

void registerTeamWarReplies(ReplyHandlers& handlers) {
    handlers.on<NotifyTeamData>(onTeamData);
    handlers.on<NotifyTeamInfo>(onTeamInfo);
    handlers.on<GetTeamList>(onTeamList);
    // Creating a room opens it directly, while joining, leaving and being kicked go through the
    // team war jump.
    handlers.on<CreateTeam>(openTeamWarReadyRoom);
    handlers.on<JoinTeam>(toTeamWar);
    handlers.on<LeaveTeam>(toTeamWar);
    handlers.on<NotifyBeKick>(onKicked);
    handlers.on<SetAutoReadySetting>(
        [](const SetAutoReadySetting::Reply& reply) { qxdata::TeamWar().setTeamAutoReady(reply.autoReady); });
    handlers.on<FightTeamWarStart>(onFightStart);
    handlers.on<TeamWarResult>(onFightResult);
}

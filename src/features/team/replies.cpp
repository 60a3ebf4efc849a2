/*
 * Applies the server's answers to team changes and fight starts. Team replies overwrite the local
 * teams and the fighting war god with what the server holds. Start replies for the guild boss, the
 * entire war and the adventure first ask restartedFight whether this is a retry, and only a new
 * fight records its place and enters the battle.
 */
#include "features/team/adventure_fight.h"
#include "host/battle.h"
#include "net/reply_handlers.h"
#include "player/data_mgr.h"
#include "player/item_lists.h"
#include "player/modes/entire_war.h"
#include "player/modes/pvp.h"
#include "player/replay.h"
#include "player/stage_context.h"
#include "player/teams.h"
#include "protocol/mode_starts.h"
#include "protocol/teams.h"
#include "routes/fight_manager.h"
#include "rules/fight_rules.h"
#include "tables/entire_war.h"

namespace {

void setFightingWarGod(int godId) { qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID = godId; }

// True when the reply is to a retry, for which nothing is set up anew.
bool restartedFight() {
    if (g_stageData().restart_fight_flag) RePlay::restart();
    return g_stageData().restart_fight_flag;
}

void onGuildBossStart(const FightGuildCopy::Reply& reply) {
    // Set before the retry check, so a retry also plays for the drops of its own reply.
    g_levelWinGift() = reply.drops;
    if (!restartedFight()) routes::battle::enterGuildBoss(reply.lostHp, reply.totalHp);
}

void enterEntireWar(const FightEntireWarStart::Reply& reply) {
    g_stageData().entire_war_id = reply.warId;
    // A pass is fought as PVP and needs no hp; the other cities carry the damage already done into
    // the fight.
    if (atPosition(getEntireWarData().war, reply.warId)->level_type == WarCityKind::Pass)
        return routes::battle::enterEntireWarPVP(reply.opponent);
    routes::battle::enterEntireWarPVE(reply.opponent, reply.lostHp, reply.totalHp);
}

void onEntireWarStart(const FightEntireWarStart::Reply& reply) {
    if (!restartedFight()) enterEntireWar(reply);
    // Done for retries as well, so the local team follows the server's either way.
    qxdata::EntireWar().setEntireWarTeam(heroesOfTheTables(reply.team));
}

void onAdventureStart(const AdventureFightStart::Reply& reply) {
    if (restartedFight()) return;
    g_stageData().qiyu_map_id = reply.mapId;
    g_stageData().qiyu_node_id = reply.nodeId;
    // The reply names only the map and the node; the opponent comes from the node's event held
    // locally, which must therefore be loaded.
    const AdventureFight fight = adventureFightAt(reply.mapId, reply.nodeId);
    if (fight.kind == AdventureFight::Stage)
        routes::battle::enterQiYuPVE(fight.eventType, fight.lostHp, fight.opponent);
    // A kind that is neither stage nor robot enters no battle.
    if (fight.kind == AdventureFight::Robot) routes::battle::enterQiYuPVP(fight.opponent);
}

}  // namespace

void registerTeamReplies(ReplyHandlers& handlers) {
    handlers.on<ChangeLandTeamMember>([](const ChangeLandTeamMember::Reply& reply) {
        qxdata::Teams().setLand(heroesOfTheTables(reply.team));
        setFightingWarGod(reply.warGodId);
    });
    handlers.on<SetPvpAttackTeam>(
        [](const SetPvpAttackTeam::Reply& reply) { qxdata::PVP().setAttackTeam(heroesOfTheTables(reply.team)); });
    handlers.on<SetInFightWushen>([](const SetInFightWushen::Reply& reply) { setFightingWarGod(reply.warGodId); });

    // Uses nothing from the reply: the items come from getPVPReward.
    handlers.on<FightPvp>([] { AddPropData(getPVPReward(true, false), true); });
    handlers.on<FightGuildCopy>(onGuildBossStart);
    handlers.on<FightEntireWarStart>(onEntireWarStart);
    handlers.on<AdventureFightStart>(onAdventureStart);
}

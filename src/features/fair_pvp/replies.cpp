/*
 * Carries the server's fair arena messages into the shared run data and on to the screens: a run
 * notice renews the data, a found match stores the enemy before the battle opens, and a result
 * shows victory or defeat.
 */
#include "features/fair_pvp/fair_challenger_layer.h"
#include "net/reply_handlers.h"
#include "player/modes/pvp.h"
#include "protocol/fair_pvp.h"
#include "routes/battle.h"
#include "routes/fight_manager.h"

namespace {

void onRun(const NotifyFairPvpInfo::Reply& reply) {
    qxdata::FairPVP().init(reply.run);
    // Without a refresh under way, an open draft keeps its unsent picks.
    if (!qxdata::FairPVP().getBoolRefresh()) return;
    if (auto* draft = getDialog<FairChallengerLayer>()) draft->updateHeroList(qxdata::FairPVP().getAllCard());
}

void onMatched(const FightFairPvp::Reply& reply) {
    const PVPEnemyModel enemy(reply.enemy);
    qxdata::FairPVP().setEnemyInfo(enemy);
    qxdata::FairPVP().setEnemyTeam(enemy.team);
    routes::battle::enterFairPVP();
}

void onResult(const FairResult::Reply& reply) {
    reply.won ? routes::battle::showPvpVictory(Settlement_Type_FairPVP)
              : routes::battle::showPvpDefeat(Settlement_Type_FairPVP);
    // Lets the next ready screen announce the end of the run if a limit is reached.
    qxdata::FairPVP().setBoolFightEnd(true);
}

}  // namespace

void registerFairPvpReplies(ReplyHandlers& handlers) {
    handlers.on<NotifyFairPvpInfo>(onRun);
    handlers.on<FightFairPvp>(onMatched);
    handlers.on<FairResult>(onResult);
}

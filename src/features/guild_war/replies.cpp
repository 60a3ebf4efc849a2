/*
 * Takes in the server's guild war answers: player data is stored first, then the map and the
 * stronghold redraw if they are open. registerGuildWarReplies ties each kind of answer to its
 * handler. Rewards are kept whether or not a screen is there to show them.
 */
#include "features/guild_war/screens.h"
#include "net/reply_handlers.h"
#include "player/item_lists.h"
#include "player/modes/guild_war.h"
#include "protocol/guild.h"
#include "protocol/login_follow_ups.h"
#include "routes/battle.h"
#include "routes/fight_manager.h"
#include "ui/game_notice.h"

namespace {

void onWarState(const GuildWarState& war) {
    // Any war state turns the button back on, even one without areas of the player's own side.
    if (auto* select = getDialog<GVGSelectLayer>()) select->getAtkdefBtn()->setEnabled(true);
    const bool takesPart = !war.m_stSelfAreaVec.empty();
    if (takesPart) qxdata::GVG().initBase(war);
    auto* map = getDialog<GVGMainLayer>();
    if (!map) return;
    // A role whose guild is not in the war keeps the state held; its header still says what that state is.
    takesPart ? map->UpdateGVG() : map->UpdateDataInfo();
}

void onFightStart(const FightAttackDefense::Reply& reply) {
    closeScreen<GVGChallengeLayer>();
    qxdata::GVG().setEnemyInfo(PVPEnemyModel(reply.defender));
    routes::battle::enterGVGAtkDef();
}

// A battle's or a repair's reward is the player's at once, as on the server; its box on the stronghold only shows it.
void keepReward(const ItemTriples& rewards) {
    AddPropData(rewards, true);
    qxdata::GVG().addMyReward(rewards);
}

void onFightResult(const AttackDefenseOutcome::Reply& reply) {
    keepReward(reply.rewards);
    const auto& enemies = qxdata::GVG().getEnemyGuildRanks();
    for (int position = 1; position <= std::ssize(enemies); ++position) {
        const OpponentRecord& defender = enemies[position - 1].defender;
        // Both ids must match. Positions count from 1, so a defender at index 2 is stored as 3;
        // without a match the earlier position stays.
        if (defender.uin == reply.defender.uin && defender.group_id == reply.defender.groupId)
            qxdata::GVG().setEnemySortIndex(position);
    }
    reply.won ? routes::battle::showPvpVictory(Settlement_Type_GVGAtkDef)
              : routes::battle::showPvpDefeat(Settlement_Type_GVGAtkDef);
}

void onRepaired(const RepairAttackDefense::Reply& reply) {
    keepReward(reply.rewards);
    GuildWarData& war = qxdata::GVG();
    const PlayerKey defender{reply.groupId, reply.uid};
    // The reward above is kept in any case, but the stronghold's data changes only if the defender
    // is among the player's own.
    if (war.hasOwnStronghold(defender)) {
        war.setMyGuildBitMap(defender, reply.occupation);
        war.setEnemyBitName(defender, reply.occupiers);
        war.setArmyPoint(reply.armyPoints);
        war.setLastAddTime(reply.lastAddTime);
        war.ReduceDstFightStar();
    }
    auto* map = getDialog<GVGMainLayer>();
    if (!map) return;
    // Redrawn after the data above is set. The notice and the stronghold's redraw follow only if
    // that screen is still open over the map.
    map->UpdateGVG();
    if (auto* stronghold = getDialog<GVGChallengeLayer>()) {
        GameNotice::ShowTextNotice("Sửathành công");
        stronghold->initCityData();
    }
}

}  // namespace

void registerGuildWarReplies(ReplyHandlers& handlers) {
    handlers.on<GetAttackDefenseInfo>(onWarState);
    handlers.on<FightAttackDefense>(onFightStart);
    handlers.on<AttackDefenseOutcome>(onFightResult);
    handlers.on<RepairAttackDefense>(onRepaired);
}

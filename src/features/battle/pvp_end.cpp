/*
 * Reports how a fight against another player's line-up ended and opens the screen that follows.
 * The game_* functions pass a win or a loss to a helper, which takes the mode and ids from
 * g_stageData() and, where losses carry over, the spent health from StatiInfo(). Arena and
 * pass-kill outcomes are shown from the reply, while the adventure mode and a lost entire war move
 * on at once.
 */
#include <cmath>

#include "base/number.h"
#include "features/battle/fight_context.h"
#include "features/battle/send_result.h"
#include "host/battle.h"
#include "player/heros.h"
#include "player/modes/adventure.h"
#include "player/modes/pvp.h"
#include "player/stage_context.h"
#include "protocol/jump_ids.h"
#include "routes/arena.h"
#include "routes/battle.h"
#include "routes/city.h"
#include "tables/arena.h"
#include "ui/ui_manager.h"

namespace routes::battle {
namespace {

constexpr int FALLEN = 100;

SendOptions untilAnswered() { return resultOptions(ENDLESS_WAIT_SECONDS); }
// Enemy losses round up, so 99.2 becomes 100 and later attempts count that card as fallen.
int enemyLoss(const CardHealth& card) { return floorToInt(std::ceil(card.mHpPercent)); }
void showOutcome(bool won, SettlementType kind) { won ? showPvpVictory(kind) : showPvpDefeat(kind); }

// Builds the list for the report and books the loss on the hero in the same pass. The report takes
// the percentage rounded down, while setUseHp gets it unrounded: 37.8 is sent as 37.
std::vector<CardAmount> recordOwnLosses(int usedHpKind) {
    std::vector<CardAmount> losses;
    for (const CardHealth& card : StatiInfo().mCostSelfPlayerList) {
        losses.push_back({card.mKey, floorToInteger(card.mHpPercent)});
        qxdata::Heros().getHero(card.mKey)->setUseHp(usedHpKind, card.mHpPercent);
    }
    return losses;
}

void onArenaResult(ArenaResult::Reply& reply, const ArenaResult& request) {
    showOutcome(request.won, Settlement_Type_PVP);
    reply.m_iHighestPVPRank = bestRankOrNone(reply.m_iHighestPVPRank);
    // A smaller rank is better, so reaching 12 with a best of 15 is marked and equalling 15 is
    // not.
    if (request.won && reply.m_iSelfRank < reply.m_iHighestPVPRank) routes::arena::markNewBest(reply);
}

void endPvp(bool won) {
    switch (g_stageData().pvp_mode) {
        case PvpMode::Normal: return sendMessage(ArenaResult{won}, onArenaResult, untilAnswered());
        case PvpMode::Match: return sendMessage(PvpResult{FIGHT_MATCH_PVP_RESULT, won}, untilAnswered());
        case PvpMode::Fair: return sendMessage(PvpResult{FIGHT_FAIR_PVP_RESULT, won}, untilAnswered());
        case PvpMode::GvgAtkDef: return sendMessage(PvpResult{FIGHT_ATTACK_DEFENSE_RESULT, won}, untilAnswered());
        case PvpMode::TeamWar:
            if (won) return sendMessage(TeamWarResult{}, untilAnswered());
            // A lost team war fight sends no message and opens no result screen.
            helper::UIManager::leaveBattle();
            return routes::city::jumpToUI(JUMP_TYPE_TEAMWAR);
        default: return;
    }
}

void endPassKill(bool won) {
    PassKillResult result{won, NativeBattleConfig().getPassKillTeamId(), {}, recordOwnLosses(use_hp_pass_kill)};
    for (const CardHealth& card : StatiInfo().mCostEnemyPlayerList) result.enemyLosses.push_back(enemyLoss(card));
    // The handler reads the losses from the request, so the stage data gets exactly the numbers
    // that were sent.
    const auto onReply = [](const PassKillResult::Reply& reply, const PassKillResult& request) {
        qxdata::PassKill().UpdatePassKillData(reply.stage, request.won, request.enemyLosses);
        showOutcome(request.won, Settlement_Type_PassKill);
    };
    sendMessage(result, onReply, resultOptions());
}

// The battle lists only the enemies that took part, so those who fell in earlier attempts are put back in their places.
std::vector<std::int64_t> recordAdventureEnemyLosses() {
    std::vector<std::int64_t> losses;
    const auto nextPosition = [&] { return static_cast<int>(losses.size()) + 1; };
    // Suppose positions 1 and 2 hold 100 and 40, and the battle lists one enemy with 62.5 spent.
    // Position 1 is filled with 100, then the card takes position 2, where 63 is both stored and
    // added to the list.
    for (const CardHealth& card : StatiInfo().mCostEnemyPlayerList) {
        while (storedEnemyLoss(nextPosition()) == FALLEN) losses.push_back(FALLEN);
        losses.push_back(storedEnemyLoss(nextPosition()) = enemyLoss(card));
    }
    return losses;
}

void endAdventurePvp(bool won) {
    const int map = g_stageData().qiyu_map_id, node = g_stageData().qiyu_node_id;
    // Building the message also stores the enemy losses and books the own ones, so both are done
    // before the next step, which does not wait for this reply.
    sendMessage(
        AdventureFightResult{map, node, recordAdventureEnemyLosses(), recordOwnLosses(qxdata::QiYu().getQiYuType())});
    won ? sendAdventureFinish({map, node}) : showPvpDefeat(Settlement_Type_QiYu);
}

void endWithCarriedLosses(bool won) {
    if (g_stageData().pvp_mode == PvpMode::PassKill) endPassKill(won);
    if (g_stageData().pvp_mode == PvpMode::QiYu) endAdventurePvp(won);
}

void endTerritory(bool won) {
    const int camp = g_stageData().territory_order;
    sendMessage(TerritoryResult{won, camp, getDropTerritoryCoin(camp)}, untilAnswered());
}

}  // namespace

void game_pvp_success() { endPvp(true); }
void game_pvp_failed() { endPvp(false); }
void game_pass_kill_success() { endWithCarriedLosses(true); }
void game_pass_kill_failed() { endWithCarriedLosses(false); }
void game_pvp_territory_success() { endTerritory(true); }
void game_pvp_territory_failed() { endTerritory(false); }
void game_pvp_entirewar_success() {
    sendMessage(EntireWarResult{g_stageData().entire_war_id, g_stageData().level}, untilAnswered());
}
void game_pvp_entirewar_failed() { showPvpDefeat(Settlement_Type_EntireWar); }

}  // namespace routes::battle

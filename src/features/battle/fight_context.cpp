/*
 * Looks up the city or adventure node of the fight at hand by the ids in g_stageData, anew on each
 * call, so those ids must be set before a call. Losses from earlier attempts live in the numbers
 * of the node's event.
 */
#include "features/battle/fight_context.h"

#include "base/game_constants.h"
#include "base/lists.h"
#include "host/battle.h"
#include "player/modes/adventure.h"
#include "player/stage_context.h"
#include "tables/entire_war.h"

namespace {

constexpr int BOSS_LOSS_PARAMETER = 3;

std::int64_t& fightParameter(int position) {
    auto& numbers = foughtAdventureNode().event.numbers;
    // Positions count from 1, and missing numbers are filled with 0. Enemy 2 has parameter 3 + 2 =
    // 5, at index 4. The reference points into the list, so don't keep it across a call that may
    // lengthen the list.
    if (std::ssize(numbers) < position) numbers.resize(position);
    return numbers[position - 1];
}

}  // namespace

Record<WarCity> foughtWarCity() { return atPosition(getEntireWarData().war, g_stageData().entire_war_id); }

bool foughtWarCityHasSharedBoss() {
    constexpr int KINDS[] = {entirewar_type_boss, entirewar_type_arsenal, entirewar_type_granary,
                             entirewar_type_palace};
    return contains(KINDS, static_cast<int>(foughtWarCity()->level_type));
}

AdventureNodeRow& foughtAdventureNode() {
    return *qxdata::QiYu().getNodeInfo(g_stageData().qiyu_map_id, g_stageData().qiyu_node_id);
}

std::int64_t& storedEnemyLoss(int position) { return fightParameter(BOSS_LOSS_PARAMETER + position); }
std::int64_t& storedBossLoss() { return fightParameter(BOSS_LOSS_PARAMETER); }

bool canFightAgain() {
    // Pvp and PassKill battles can't be repeated, except those fought for TeamWar or QiYu.
    const BattleModeId fought = NativeBattleConfig().setUp().base.modeid;
    const PvpMode mode = g_stageData().pvp_mode;
    return (fought != BattleModeId::Pvp && fought != BattleModeId::PassKill) || mode == PvpMode::TeamWar ||
           mode == PvpMode::QiYu;
}

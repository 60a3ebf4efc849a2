/*
 * Ends a battle against the computer: it gathers the battle's statistics into the message that
 * fits the mode, and sends it. game_fighting_success picks by stage mode, then by battle kind or
 * the level's settlement type. A defeat is mostly shown at once by FailedLayer, without a message.
 * The fight's ids and mode come from g_stageData, and the numbers from StatiInfo, so both must
 * still describe this fight when a result is sent.
 */
#include <cmath>

#include "base/number.h"
#include "base/server_time.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "features/battle/fight_context.h"
#include "features/battle/pause_layer.h"
#include "features/battle/results/failed_layer.h"
#include "features/battle/send_result.h"
#include "host/battle.h"
#include "player/heros.h"
#include "player/modes/adventure.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "routes/battle.h"
#include "rules/schedules.h"
#include "tables/stages.h"

namespace {

// A fraction of damage counts as a whole point: 1200.2 is reported as 1201.
std::int64_t bossDamage() { return floorToInteger(std::ceil(StatiInfo().mStatiHurtBossHP)); }
ItemTriples drops() { return NativeBattleConfig().getFightGiftItems(); }
int difficulty() { return g_stageData().hard.value_or(1); }
SendOptions untilAnswered() { return resultOptions(ENDLESS_WAIT_SECONDS); }

// When the last result went out through sendResultBySettlement; empty until then.
// dailyBuffWhenResultSent reads it.
struct ResultSent {
    static constexpr Scope scope = Scope::Player;
    std::optional<Timestamp> at;
};

int totalOf(const std::vector<BattleCount>& counts) {
    int total = 0;
    for (const BattleCount& entry : counts) total += entry.mCount;
    return total;
}

StageResult::Kills killsOf(const std::vector<BattleCount>& counts) {
    StageResult::Kills kills;
    // Should a key occur twice, its last count stands; totalOf would add both.
    for (const BattleCount& entry : counts) kills[entry.mKey] = entry.mCount;
    return kills;
}

StageResult stageResult(Command command) {
    const BattleStatistics& battle = StatiInfo();
    StageResult result{command,
                       g_stageData().level,
                       battle.mStatiMoney,
                       battle.mStatiBox,
                       0,
                       battle.mCastTime,
                       {},
                       drops(),
                       killsOf(battle.mKilledEnemyList)};
    for (const CardHealth& card : battle.mSurvivePlayerList)
        result.survivors.push_back({card.mKey, floorToInteger(card.mHpPercent)});
    // This entry is sent with every stage result, even when nothing was killed.
    result.kills["default"] = 1;
    // Without a killed boss, bossKills is left unset rather than filled with an empty map.
    if (!battle.mKilledBossList.empty()) result.bossKills = killsOf(battle.mKilledBossList);
    return result;
}

// The caller counts the bosses, since the two modes do it differently: for one boss killed twice
// and another once, the endless mode passes 2 list entries and the gourd fight a total of 3.
EndlessRun endlessRun(int bosses) {
    const BattleStatistics& battle = StatiInfo();
    return {battle.mInfiniteDayNum,        battle.mStatiMoney,
            battle.mTotalRunLength,        battle.mStatiKilledEnemy - battle.mStatiKilledEliteEnemy,
            battle.mStatiKilledEliteEnemy, bosses};
}

void sendGuildBossResult() {
    // Level ids of a mode start at its number times LEVEL_IDS_PER_MODE; taking that off leaves the
    // boss's own number, so base + 5 is sent as 5.
    sendMessage(GuildBossResult{g_stageData().level - chapter_guild_boss_type * LEVEL_IDS_PER_MODE, bossDamage()},
                resultOptions());
}

void sendEntireWarResult() {
    sendMessage(EntireWarResult{g_stageData().entire_war_id, g_stageData().level, bossDamage()}, resultOptions());
}

// Works out what share of its full health each listed card lost, stores it on the hero for the
// adventure's next fights, and returns the same shares for the message.
std::vector<CardAmount> recordAdventureLosses() {
    std::vector<CardAmount> losses;
    for (const CardHealth& card : StatiInfo().mSurvivePlayerList) {
        const auto full = qxdata::QiYu().getCardMaxHP(card.mKey);
        if (!full) continue;
        // mHpPercent is used as health points here, since it is set against the full health. With
        // 600.7 left of 800, 600 counts, and the loss is 200 / 800 * 100 = 25.
        losses.push_back({card.mKey, floorToInteger(safeDivide(*full - std::floor(card.mHpPercent), *full) * 100)});
        qxdata::Heros().getHero(card.mKey)->setUseHp(qxdata::QiYu().getQiYuType(), losses.back().amount);
    }
    return losses;
}

bool foughtTreasureGuard() { return foughtAdventureNode().event.type == TREASURE_GUARD_EVENT; }

void sendAdventureResult(bool won) {
    const int map = g_stageData().qiyu_map_id, node = g_stageData().qiyu_node_id;
    AdventureFightResult result{map, node, {}, recordAdventureLosses()};
    // The damage is added to the stored loss first and the new total is sent, not this fight's
    // share: 3000 stored and 500 dealt sends 3500.
    if (foughtTreasureGuard()) result.enemyLosses = {storedBossLoss() += bossDamage()};
    sendMessage(result);
    // A defeat ends here with a score of 0, and the node isn't reported as finished.
    if (!won) return routes::battle::showVictory({.kind = VictoryKind::QiYu, .score = 0});
    sendAdventureFinish({map, node, foughtTreasureGuard() ? std::vector<int>{} : std::vector<int>{1}});
}

void sendBossChapterResult() {
    const int level = g_stageData().level;
    // Several kinds of battle share the guild boss chapter, so the stage mode alone can't tell
    // which message is due. A kind not listed sends nothing.
    switch (qxdata::Stage().getMode()) {
        case BattleKind::Guild: return sendGuildBossResult();
        case BattleKind::TeamWar: return sendMessage(TeamWarResult{}, resultOptions());
        case BattleKind::MergeFight:
            return sendMessage(MergeFightResult{level, StatiInfo().mStatiMoney, drops()}, untilAnswered());
        case BattleKind::ScoreLevel: return sendMessage(ScoreLevelResult{level}, resultOptions());
        case BattleKind::QiYu: return sendAdventureResult(true);
        default: return;
    }
}

void sendResultBySettlement() {
    // Noted before the message goes out, so that the time is already there when the answer is
    // handled.
    state<ResultSent>().at = getServerTime();
    const BattleStatistics& battle = StatiInfo();
    const int level = g_stageData().level;
    switch (get_level_xml_data(g_stageData().chapter, level)->settlement_type) {
        case StageSettlement::Campaign: return sendMessage(stageResult(FIGHT_LEVEL_GIFT), untilAnswered());
        case StageSettlement::WineOffering:
            return sendMessage(
                RuhuaResult{level, difficulty(), battle.mStatiMoney, totalOf(battle.mSavedPlayerList), drops()},
                untilAnswered());
        case StageSettlement::HorseRace:
            return sendMessage(HorseResult{level, difficulty(), battle.mStatiMoney, battle.mTotalRunLength},
                               untilAnswered());
    }
}

void sendFestivalResult() {
    if (qxdata::Stage().getMode() != BattleKind::Huluwa)
        return sendMessage(stageResult(GET_FIGHT_THEME_LEVEL_BONUS), untilAnswered());
    sendMessage(GourdFightResult{g_stageData().level, endlessRun(totalOf(StatiInfo().mKilledBossList))},
                resultOptions());
}

}  // namespace

// Judges a daily buff by the weekday on which the result was sent, not answered: sent on Saturday
// at 23:59 and answered on Sunday at 00:01, it still counts as Saturday. Before a first result
// there is no weekday to pass.
double dailyBuffWhenResultSent(int kind) {
    const std::optional<Timestamp> sent = state<ResultSent>().at;
    return checkDailyBuff(kind, sent ? std::optional(timestampToServerDateTime(*sent).wday) : std::nullopt);
}

namespace routes::battle {

void game_fighting_success() {
    const StageContext& fight = g_stageData();
    if (fight.mode == chapter_unlimit_type) {
        return sendMessage(EndlessResult{endlessRun(static_cast<int>(StatiInfo().mKilledBossList.size()))},
                           untilAnswered());
    }
    // Job team levels are known by their level id, so they must be caught before the switch, which
    // would send them by their mode.
    if (jobTeamOfLevel(fight.level)) return sendMessage(stageResult(GET_JOB_TEAM_LEVEL_GIFT), resultOptions());
    switch (fight.mode) {
        case STAGE_MODE_FESTIVAL: return sendFestivalResult();
        case chapter_climb_pve_type:
            return sendMessage(ClimbTowerResult{fight.tower_order, StatiInfo().mStatiMoney, drops()}, untilAnswered());
        case chapter_guild_boss_type: return sendBossChapterResult();
        case chapter_entire_war_type: return sendEntireWarResult();
        default: return sendResultBySettlement();
    }
}

// Where a boss's damage counts, a defeat is reported too.
void game_fighting_failed() {
    const bool bossChapter = g_stageData().mode == chapter_guild_boss_type;
    const BattleKind kind = qxdata::Stage().getMode();
    if (bossChapter && kind == BattleKind::Guild) return sendGuildBossResult();
    // Against a treasure guard the damage adds up over attempts, so a lost attempt is sent as
    // well; other lost adventure fights go on to FailedLayer.
    if (bossChapter && kind == BattleKind::QiYu && foughtTreasureGuard()) return sendAdventureResult(false);
    if (g_stageData().mode == chapter_entire_war_type && foughtWarCityHasSharedBoss()) return sendEntireWarResult();
    showOverBattle<FailedLayer>();
}

void game_fighting_pause() {
    sound::playEffect("sound_ui_button01");
    showOverBattle<PauseLayer>();
}

void game_fighting_exit() {
    NativeBattleConfig().fightingExit();
    // The battle is told to exit first, and fightingOver follows 0.1 seconds later.
    runFunctionAfeterDelay([] { fightingOver(); }, 0.1);
}

}  // namespace routes::battle

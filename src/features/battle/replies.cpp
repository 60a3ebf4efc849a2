/*
 * Handles the server's answers about battles, from the start of a fight to its result. Most start
 * replies store the drops, restore the stage and then enter or restart the battle. Result replies
 * update the player's records where needed, and a win becomes a FightWinRecord that passes through
 * withDrops and celebrate to the victory screen. A lost territory fight and the endless mode open
 * other screens.
 */
#include "base/item_type.h"
#include "base/number.h"
#include "features/battle/send_result.h"
#include "host/battle.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/currency.h"
#include "player/item_lists.h"
#include "player/levels.h"
#include "player/replay.h"
#include "player/stage_context.h"
#include "routes/battle.h"
#include "routes/endless.h"
#include "routes/fight_manager.h"
#include "rules/schedules.h"
#include "tables/challenges.h"
#include "tables/stage_ids.h"

using namespace routes::battle;

namespace {

constexpr int DEFAULT_VITALITY = 120;

// The restart flag wins over `enter`, so a replayed fight does not go through the entry function
// again. A null `enter` does nothing here.
void startOrRestart(void (*enter)()) {
    if (g_stageData().restart_fight_flag) return RePlay::restart();
    if (enter) enter();
}

auto fightStart(void (*enter)()) {
    return [enter](const auto& reply) requires requires { reply.drops; }
    {
        // Replaces whatever the last fight left, before the battle is entered or restarted.
        g_levelWinGift() = reply.drops;
        RePlay::restoreStage();
        startOrRestart(enter);
    };
}

// A buff of 0 is none. It multiplies the drops of one item type, or with type 0 all of them.
FightWinRecord withDrops(FightWinRecord record, double buff = 0, int buffedType = 0) {
    ItemTriples drops = RemoveItemRepeat(NativeBattleConfig().getFightGiftItems());
    for (ItemTriple& drop : drops) {
        // Amounts are rounded down after the buff: 3 at 1.5 becomes 4.
        if (buff != 0 && (buffedType == 0 || drop.type == buffedType)) drop.amount = floorToInteger(drop.amount * buff);
    }
    record.addBonus(drops);
    return record;
}

void celebrate(FightWinRecord record, const ItemTriples& perfect, const ItemTriples& first = {}) {
    record.addBonus(perfect, RewardMark::Perfect);
    record.addBonus(first, RewardMark::First);
    showVictory(std::move(record));
}

void showStageVictory(const StageResult::Reply& reply, double soulBuff = 0) {
    const FightWinRecord record{
        .starList = reply.starList, .score = reply.score, .gold = reply.gold, .growth = reply.growth};
    celebrate(withDrops(record, soulBuff, ITEM_HERO_SOUL), reply.perfect, reply.first);
}

void showChallengeVictory(const ChallengeResultReply& reply, double buff) {
    // The star count becomes one flag for each star, so 2 gives {1, 1, 0}. No item type is passed
    // on, so a buff here multiplies all the drops.
    const FightWinRecord record{
        .starList = {reply.stars >= 1, reply.stars >= 2, reply.stars >= 3}, .gold = reply.gold, .growth = reply.growth};
    celebrate(withDrops(record, buff), reply.perfect);
}

void onThemeResult(const StageResult::Reply& reply) {
    // A reply without vitality sets it to the default of 120.
    qxdata::Currency().setVitality(reply.vitality.value_or(DEFAULT_VITALITY));
    qxdata::Currency().setLastAddVitalityTime(reply.lastVitalityTime);
    qxdata::Base().refreshAllActivity();
    showStageVictory(reply);
}

// An unknown floor leaves the stored level as it is. The level is set before celebrate, as the
// victory screen reads it while opening.
void onTowerResult(const ClimbTowerResult::Reply& reply) {
    // The victory books the floor that the answer is for, as the server does, whatever floor the tower screen beneath
    // has chosen since the fight began.
    if (const auto floor = getTowerInfo(reply.floor)) g_stageData().level = floor->mapid;
    qxdata::BuyResource().initTowerInfo(reply.tower);
    celebrate(withDrops({.gold = reply.gold, .growth = reply.growth, .landTeam = true}), reply.perfect, reply.first);
}

void onTerritoryResult(const TerritoryResult::Reply& reply) {
    if (!reply.won) return showPvpDefeat(Settlement_Type_Territory);
    // The maximum keeps progress from going back: with order 5 reached, beating camp 3 again
    // leaves 5.
    qxdata::BuyResource().SetPvpTerritoryOrder(std::max(qxdata::BuyResource().GetPvpTerritoryOrder(), reply.camp));
    celebrate(withDrops({.growth = reply.growth, .landTeam = true}), reply.perfect, reply.first);
}

void onEndlessResult(EndlessResult::Reply& reply) {
    BaseData& player = qxdata::Base();
    player.setUnlimitLevelMaxArrived(reply.furthestFloor);
    // The play count and today's score grow from the local values, so handling one reply twice
    // would count it twice. The furthest floor is simply taken over from the reply.
    player.setUnlimitPlayTimes(player.getUnlimitPlayTimes() + 1);
    player.setUnlimitLevelTotalScoreToday(player.getUnlimitLevelTotalScoreToday() + reply.score);
    routes::endless::showEndLayer(reply);
}

void registerStarts(ReplyHandlers& handlers) {
    for (const Command command : {FIGHT_LEVEL, FIGHT_THEME_LEVEL, FIGHT_RUHUA_LEVEL})
        handlers.on<FightLevel>(command, fightStart(enterNormal));
    // A default reply is passed in, so the win gift is overwritten here too and does not keep an
    // earlier fight's drops.
    handlers.on<FightChallengeLevel>(FIGHT_HORSE_LEVEL, [] { fightStart(enterNormal)(DropsInFirst{}); });
    handlers.on<FightJobTeamLevel>(fightStart(enterJob));
    handlers.on<FightClimbTowerStart>(fightStart(enterClimbTower));
    // Its editor enters the first battle itself.
    handlers.on<FightTerritoryStart>(fightStart(nullptr));
    // This start skips fightStart: it sets the mode but leaves the win gift and the stage as they
    // are.
    handlers.on<FightUnlimitLevel>([] {
        g_stageData().mode = chapter_unlimit_type;
        startOrRestart(enterInfinite);
    });
    handlers.on<ReFightLevel>([] { NativeBattleConfig().restartFight(); });
}

}  // namespace

void registerBattleReplies(ReplyHandlers& handlers) {
    registerStarts(handlers);
    handlers.on<StageResult>(FIGHT_LEVEL_GIFT, [](const StageResult::Reply& reply) {
        showStageVictory(reply,
                         g_stageData().mode == STAGE_MODE_ELITE ? dailyBuffWhenResultSent(daily_buff_elite_soul) : 0);
    });
    handlers.on<StageResult>(GET_JOB_TEAM_LEVEL_GIFT, [](StageResult::Reply& reply) {
        // Whatever stars the reply holds, a job team win shows all three.
        reply.starList = {1, 1, 1};
        showStageVictory(reply);
    });
    handlers.on<StageResult>(GET_FIGHT_THEME_LEVEL_BONUS, onThemeResult);
    handlers.on<HorseResult>([](const ChallengeResultReply& reply) { showChallengeVictory(reply, 0); });
    handlers.on<RuhuaResult>([](const ChallengeResultReply& reply) {
        showChallengeVictory(reply, dailyBuffWhenResultSent(daily_buff_xianjiu));
    });
    handlers.on<ClimbTowerResult>(onTowerResult);
    handlers.on<TerritoryResult>(onTerritoryResult);
    handlers.on<EndlessResult>(onEndlessResult);
}

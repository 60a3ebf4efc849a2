/*
 * Runs a stage fight in two steps. Start checks the entry conditions, rolls the drops and stores
 * them as the OpenFight; settle takes that fight out, judges the stars, updates the stage's row,
 * then charges the entry price and grants the rewards. Challenges use the same two steps with a
 * difficulty above 0 and a reply of their own. The functions outside the unnamed namespace are the
 * shared rules for entries, drops, teams and experience.
 */
#include "localserver/fights.h"

#include "base/game_constants.h"
#include "base/number.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "localserver/stage_progress.h"
#include "tables/challenges.h"
#include "tables/heroes.h"
#include "tables/small_features.h"
#include "tables/stages.h"

namespace localserver {
namespace {

// Drop weights are parts of 10000, so a weight of 2500 drops in a quarter of the rolls.
constexpr int FULL_WEIGHT = 10000;
constexpr int ELITE_SOUL_WEIGHT = 6000;

// The fight that was started and not yet reported. Nothing is paid for one that is lost or left.
struct OpenFight {
    static constexpr const char* savedAs = "open_fight";
    int levelId = 0;
    int difficulty = 0;  // of a challenge
    ItemTriples drops;
    FIELDS(levelId, difficulty, drops)
};

ItemTriple entryPrice(const StageRecord& stage) {
    return {isFestivalStage(stage.id) ? ITEM_VITALITY : ITEM_ENERGY, 0, stage.consume};
}

ItemTriples start(Session& s, int levelId, int difficulty = 0) {
    // Entries, the preceding level and the price are judged by the plain stage, while the level
    // needed is checked once more for the chosen difficulty.
    requireEntries(s, stageOf(levelId, 0));
    require(s.role().level >= stageOf(levelId, difficulty).player_rank, NOT_ENOUGH_TEAM_LEVEL);
    // Replaces a fight that was never reported, so at most one is open. The drops are fixed here,
    // and settle pays these instead of rolling again.
    s.data<OpenFight>() = {levelId, difficulty, rollDrops(s, stageOf(levelId, difficulty))};
    return s.data<OpenFight>().drops;
}

bool meets(const StarCondition& condition, const StageResult& result) {
    if (condition.type == StarGoal::WithinSeconds) return result.seconds <= condition.amount;
    // Goals of other kinds count as met.
    if (condition.type != StarGoal::FewerDeathsThan) return true;
    // A hero reported with amount 0 has died. With a limit of 2, one death keeps the star and two
    // lose it; a limit of 1 allows none.
    return std::ranges::count(result.survivors, 0, &CardAmount::amount) < condition.amount;
}

StageResult::Reply settle(Session& s, const StageResult& result) {
    const OpenFight fight = std::exchange(s.data<OpenFight>(), {});
    // The exchange leaves an empty fight behind, so a second report finds level 0. The test
    // against 0 is needed because a report for level 0 would otherwise match it.
    require(fight.levelId == result.levelId && fight.levelId != 0, FIGHT_LEVEL_MISMATCH);
    const StageRecord& stage = stageOf(fight.levelId, fight.difficulty);
    StageResult::Reply reply{.starList = {1, 1, 1}, .gold = stage.monster_gold};
    // Stars without a condition of their own stay at 1, and conditions beyond the third are
    // ignored.
    for (std::size_t i = 0; i < std::min(stage.starConditions.size(), reply.starList.size()); ++i)
        reply.starList[i] = meets(stage.starConditions[i], result);
    const int stars = static_cast<int>(std::ranges::count(reply.starList, 1));
    reply.score = 1000 * stars;

    // Must be asked before passStage, as the bonus depends on the level not yet being among the
    // passed ones.
    if (!s.data<StageProgress>().passed.contains(fight.levelId) && stage.firstBonus.type != 0)
        reply.first = {stage.firstBonus};
    StageRow& row = passStage(s, fight.levelId);
    // Pays only when the third star is won for the first time: going from 2 to 3 pays, 3 again
    // does not. The best star count must therefore be raised after this loop.
    for (const BagRow& bonus : level_drop_xml_data(stars == 3 && row.m_cLevelStar < 3 ? stage.perfect_bag_id : ""))
        reply.perfect.push_back(bonus.item());
    row.m_cLevelStar = std::max(row.m_cLevelStar, stars);
    row.m_iLevelScore = std::max<std::int64_t>(row.m_iLevelScore, reply.score);
    row.m_iMaxSubLevel = std::max(row.m_iMaxSubLevel, fight.difficulty);
    row.m_iLastPlayTime = s.now();
    if (row.m_cRestTimes > 0) --row.m_cRestTimes;

    // The price falls due here and not at the start, and is that of the plain stage, which is also
    // what requireEntries checked.
    s.pay(entryPrice(stageOf(fight.levelId, 0)));
    for (const ItemTriples& items : {withDailyBuff(s, fight.levelId, fight.drops), reply.perfect, reply.first})
        s.grant(items);
    s.grant(ItemTriple{ITEM_GOLD, 0, reply.gold});
    reply.growth = grantFightExp(s, teamAt(s, fight.levelId), isFestivalStage(fight.levelId) ? 0 : stage.bonus_exp);
    reply.vitality = s.count(ITEM_VITALITY);
    reply.lastVitalityTime = s.data<Wallet>().lastRegain[ITEM_VITALITY];
    return reply;
}

// Only the level id is passed on, so no time or survivors from the client are judged. The reply
// states 3 stars whatever settle counted, and puts the first-pass items in with the perfect ones.
ChallengeResultReply settleChallenge(Session& s, int levelId) {
    StageResult::Reply reply = settle(s, {.levelId = levelId});
    reply.perfect.insert(reply.perfect.end(), reply.first.begin(), reply.first.end());
    return {.stars = 3, .gold = reply.gold, .growth = reply.growth, .perfect = reply.perfect};
}

}  // namespace

const StageRecord& stageOf(int levelId, int difficulty) {
    // Difficulty 0, or a level that is not in the challenge table, reads the plain stage table. A
    // challenge that lacks the asked difficulty is refused and does not fall back to it.
    const auto challenge = difficulty == 0 ? nullptr : event_level_xml_data(levelId);
    const auto stage = challenge ? atPosition(*challenge, difficulty) : level_xml_data(levelId);
    require(static_cast<bool>(stage), LEVEL_INFO_NOT_FOUND_IN_CONFIG);
    return *stage;
}

LineUp teamAt(Session& s, int levelId) {
    const LineUps& teams = s.read<LineUps>();
    switch (levelId) {
        case ATTACK_TRIAL_STAGE: return teams.others.attack;
        case DEFENCE_TRIAL_STAGE: return teams.others.defence;
        case SUPPORT_TRIAL_STAGE: return teams.others.support;
        case SINGLE_BLADE_STAGE: return {leadCardOf(s)};
        default: return teams.land;
    }
}

ItemTriples withDailyBuff(Session& s, int levelId, ItemTriples drops) {
    const bool wine = levelId == WINE_OFFERING_STAGE, elite = modeIDByCounting(levelId) == STAGE_MODE_ELITE;
    const double buff = dailyBuffOn(timestampToServerDateTime(s.now()).wday, s.serverOpenDay(),
                                    wine ? daily_buff_xianjiu : daily_buff_elite_soul);
    for (ItemTriple& drop : drops) {
        // A buff of 0 means none today and must not be multiplied in, or the drops would vanish.
        // The wine stage raises all its drops, an elite stage only hero souls. Amounts round down:
        // 3 at a buff of 1.5 gives 4.
        if (buff != 0 && (wine || (elite && drop.type == ITEM_HERO_SOUL)))
            drop.amount = floorToInteger(drop.amount * buff);
    }
    return drops;
}

ItemTriples rollDrops(Session& s, const StageRecord& stage) {
    ItemTriples drops;
    for (const BagRow& row : level_drop_xml_data(stage.cardbag_id)) {
        if (s.random().between(1, FULL_WEIGHT) <= row.weight) drops.push_back(row.item());
    }
    const bool dropsSoul = modeIDByCounting(stage.id) == STAGE_MODE_ELITE && stage.card_soul_id != 0;
    if (dropsSoul && s.random().between(1, FULL_WEIGHT) <= ELITE_SOUL_WEIGHT)
        drops.push_back({ITEM_HERO_SOUL, stage.card_soul_id, 1});
    return drops;
}

// Lists what rollDrops cannot miss, since its roll never goes above FULL_WEIGHT; the elite soul is
// left out, being a matter of chance.
ItemTriples sureDrops(const StageRecord& stage) {
    ItemTriples drops;
    for (const BagRow& row : level_drop_xml_data(stage.cardbag_id)) {
        if (row.weight >= FULL_WEIGHT) drops.push_back(row.item());
    }
    return drops;
}

void requireEntries(Session& s, const StageRecord& stage, int times) {
    const auto& passed = s.read<StageProgress>().passed;
    const auto row = lookup(passed, stage.id);
    const ItemTriple price = entryPrice(stage);
    require(s.role().level >= stage.player_rank, NOT_ENOUGH_TEAM_LEVEL);
    require(stage.pre_level <= 0 || passed.contains(stage.pre_level), PRE_LEVEL_NOT_PASSED);
    // A stage with a row uses the entries left in it; one without a row still has its full daily
    // number. All of the entries asked for must fit, so 2 left refuses 3.
    require(stage.enter_times == StageRecord::NO_DAILY_LIMIT || (row ? row->m_cRestTimes : stage.enter_times) >= times,
            REACH_ENTER_LEVEL_TIMES_PER_DAY_LIMIT);
    require(s.count(price.type) >= price.amount * times,
            price.type == ITEM_ENERGY ? NOT_ENOUGH_PHYPOWER : NOT_ENOUGH_VITALITY);
}

// Each hero of the line-up wins what the team wins, so that heroes grow mostly by drinks and trail the team's level.
GrowthAfterFight grantFightExp(Session& s, const LineUp& team, std::int64_t teamExp) {
    // Granted before the level is read, so that a team level gained in this fight already raises
    // the limit for the heroes below.
    s.grant(ItemTriple{ITEM_TEAM_EXP, 0, teamExp});
    GrowthAfterFight growth{s.role().level, s.role().exp};
    for (const int cardId : team) {
        // Added before the test for an empty slot, so that the list keeps one entry per place in
        // the line-up.
        LevelAndExp& slot = growth.heroList.emplace_back();
        if (cardId == 0) continue;
        HeroRow& hero = recruitedHero(s, cardId);
        addHeroExp(hero, teamExp, tables::_userExp(growth.level)->card_level_limit);
        slot = {hero.m_iLevel, hero.m_iExp};
    }
    return growth;
}

void addFightAnswers(Server& server) {
    for (const Command command : {FIGHT_LEVEL, FIGHT_THEME_LEVEL}) {
        server.on<FightLevel>(command, [](Session& s, const FightLevel& fight) {
            return DropsInThird{.drops = start(s, fight.levelId)};
        });
    }
    server.on<FightChallengeLevel>(FIGHT_RUHUA_LEVEL, [](Session& s, const FightChallengeLevel& fight) {
        return DropsInThird{.drops = start(s, fight.levelId, fight.difficulty)};
    });
    server.on<FightChallengeLevel>(FIGHT_HORSE_LEVEL, [](Session& s, const FightChallengeLevel& fight) {
        start(s, fight.levelId, fight.difficulty);
        // Start still makes all its checks and opens the fight, but with its drops cleared settle
        // pays none from the stage's bag.
        s.data<OpenFight>().drops.clear();
    });
    server.on<FightJobTeamLevel>([](Session& s, const FightJobTeamLevel& fight) {
        return DropsInFirst{start(s, fight.levelId, fight.difficulty)};
    });
    for (const Command command : {FIGHT_LEVEL_GIFT, GET_FIGHT_THEME_LEVEL_BONUS, GET_JOB_TEAM_LEVEL_GIFT})
        server.on<StageResult>(command, settle);
    server.on<RuhuaResult>([](Session& s, const RuhuaResult& result) { return settleChallenge(s, result.levelId); });
    server.on<HorseResult>([](Session& s, const HorseResult& result) { return settleChallenge(s, result.levelId); });
}

}  // namespace localserver

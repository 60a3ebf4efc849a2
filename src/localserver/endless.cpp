/*
 * Scores the player's endless runs, pays for them and keeps the totals by which score rewards are
 * claimed and the rank of today is found. A reported run passes through settleRun, which adds to
 * the saved EndlessBook; claims then compare a tier with today's total or with the best single
 * score and mark it in the matching text of bits. The day change clears today's total, plays and
 * daily bits, and leaves the records alone. Ranks are not stored except for the best one: each
 * request counts the other players afresh.
 */
#include "localserver/endless.h"

#include <algorithm>

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "localserver/server.h"
#include "localserver/tasks.h"
#include "protocol/endless.h"
#include "protocol/fight.h"
#include "protocol/user_info.h"
#include "tables/challenges.h"
#include "tables/guidance.h"
#include "tables/small_features.h"

// The endless levels: the player's scores, furthest level and claimed score rewards, and the ranks of today.
namespace localserver {
namespace {

// The length of both bit texts, and so the highest tier number that they have room for.
constexpr int TIERS_KEPT = 64;
constexpr int GOLD_PER_DAY = 100;

struct EndlessBook {
    static constexpr const char* savedAs = "endless";
    std::int64_t bestScore = 0;
    std::int64_t todayTotal = 0;
    // One character for each tier, counted from the right: tier 1 is the last character, at index
    // 63.
    std::string todayBits = std::string(TIERS_KEPT, '0');
    std::string recordBits = std::string(TIERS_KEPT, '0');
    int furthest = 0;
    int plays = 0;
    // 0 until a run has been ranked; after that, smaller is better.
    int bestRank = 0;
    FIELDS(bestScore, todayTotal, todayBits, recordBits, furthest, plays, bestRank)
};

EndlessBook& bookOf(Session& s) { return s.data<EndlessBook>(); }

}  // namespace

std::int64_t endlessScoreToday(Session& s) { return bookOf(s).todayTotal; }

// The sample world keeps no runs, so its players score what their level promises.
std::int64_t endlessScoreToday(const OtherPlayer& player) { return player.level * 185LL; }

int endlessRankToday(Session& s) {
    const std::int64_t own = endlessScoreToday(s);
    if (own == 0) return 0;
    // Only strictly higher scores count, so equals share a rank. With 6,500 today, a player of
    // level 40 (7,400) is ahead and one of level 35 (6,475) is not, which gives rank 2.
    return 1 + static_cast<int>(std::ranges::count_if(
                   otherPlayers(), [own](const OtherPlayer& player) { return endlessScoreToday(player) > own; }));
}

namespace {

std::int64_t scoreOf(const EndlessRun& run) {
    const EndlessSettings& factors = unlimit_level_data().main;
    return run.money * factors.factor_coin_to_score + run.distance * factors.factor_distance_to_score +
           run.monsters * factors.factor_monster_to_score + run.elites * factors.factor_elite_to_score +
           run.bosses * factors.factor_boss_to_score;
}

// Each day of the run pays its map's reward, and some gold.
ItemTriples dayRewards(int days) {
    ItemTriple tallies{ITEM_HUFU, 0, 0};
    const std::vector<EndlessMapLevel>& maps = unlimit_level_data().map;
    // Days past the end of the map table add no map reward, but the gold below still counts them.
    for (int day = 1; day <= days && day <= std::ssize(maps); ++day) {
        const ItemTriple& reward = maps[day - 1].dayReward;
        // Amounts add up while type and id are those of the latest day, so the sum holds as long
        // as the maps pay in the same item.
        tallies = {reward.type, reward.id, tallies.amount + reward.amount};
    }
    // A run of 14 days gives 1,400 gold. The map reward, when there is any, goes in front of it.
    ItemTriples rewards{{ITEM_GOLD, 0, std::int64_t{GOLD_PER_DAY} * days}};
    if (tallies.amount > 0) rewards.insert(rewards.begin(), tallies);
    return rewards;
}

EndlessResult::Reply settleRun(Session& s, const EndlessResult& result) {
    EndlessBook& book = bookOf(s);
    // Kept aside because the reply tells the best rank from before this run; after a first run
    // that is 0.
    const int bestBefore = book.bestRank;
    const std::int64_t score = scoreOf(result.run);
    // Must come before endlessRankToday below, which ranks by this total.
    book.todayTotal += score;
    book.bestScore = std::max(book.bestScore, score);
    book.furthest = std::max(book.furthest, result.run.day);
    ++book.plays;
    const ItemTriples rewards = dayRewards(result.run.day);
    // The money picked up in the run is paid apart from the day rewards, and the reply lists the
    // two apart as well.
    s.grant({ITEM_GOLD, 0, result.run.money});
    s.grant(rewards);
    const int rank = endlessRankToday(s);
    // Rank 0 means unranked and must not pass for the best one; a stored 0 gives way to any real
    // rank.
    if (rank != 0 && (book.bestRank == 0 || rank < book.bestRank)) book.bestRank = rank;
    return {.score = score,
            .gold = result.run.money,
            .bonusList = rewards,
            .m_iCurrentRank = rank,
            .m_iHighestRank = bestBefore,
            .m_iHighestScore = book.bestScore,
            .furthestFloor = book.furthest};
}

// Claims a tier of a set, by its total, into its bitmap.
EndlessBonusReply claim(Session& s, const std::vector<EndlessScoreTier>& tiers, int tier, std::int64_t score,
                        std::string& bits) {
    // Tiers count from 1. The range is tested first because the lines below index both the table
    // and the bits with it.
    require(tier >= 1 && tier <= std::ssize(tiers), PARAMETER_ERROR);
    require(!isEndlessTierClaimed(bits, tier), ALREADY_DONE);
    require(score >= tiers[tier - 1].need_total_score, PARAMETER_ERROR);
    // In a text of 64 characters, tier 1 is index 63 and tier 5 is index 59.
    bits[bits.size() - tier] = '1';
    s.grant(tiers[tier - 1].awards);
    return {tier, tiers[tier - 1].awards, bits};
}

// As the client reckons it: richer tiers while the endless bonus period runs.
const std::vector<EndlessScoreTier>& todaysTiers(Session& s) {
    // Both lists of tiers share todayBits, so a tier claimed from one also counts as claimed in
    // the other if the period starts or ends during the day. Both ends of the period belong to it,
    // and without an entry for it the ordinary list applies.
    const EndlessMode& mode = unlimit_level_xml_data();
    const auto period = getAwardActivityTime().find(system_activity_time_unlimit);
    const bool bonus = period != getAwardActivityTime().end() &&
                       timeStampFromStdTime(period->second.start_date) <= s.now() &&
                       s.now() <= timeStampFromStdTime(period->second.end_date);
    return bonus ? mode.daily_activity_phase_reward : mode.daily_phase_reward;
}

void startVeteran(Session& s) {
    EndlessBook& book = bookOf(s);
    book.bestScore = 9'800;
    book.todayTotal = 6'500;
    book.furthest = 14;
    book.plays = 2;
    book.bestRank = 3;
    book.todayBits[TIERS_KEPT - 1] = '1';
}

// Marks taken every tier of a set that a total reaches.
void takeReached(const std::vector<EndlessScoreTier>& tiers, std::int64_t score, std::string& bits) {
    // Capped at the length of the bits, so that the index cannot fall below 0. This only marks the
    // tiers and grants nothing.
    for (int tier = 1; tier <= std::min<int>(std::ssize(tiers), TIERS_KEPT); ++tier)
        if (score >= tiers[tier - 1].need_total_score) bits[bits.size() - tier] = '1';
}

// The sample player takes a score reward as soon as he reaches it, as he took what his task gave for today's runs.
void takeVeteransTiers(Session& s) {
    EndlessBook& book = bookOf(s);
    // Uses the plays and scores that startVeteran wrote, so it has to run after it.
    countVeteransDeed(s, TaskKind::PlayMode, FUNCTION_ENDLESS, book.plays);
    takeReached(todaysTiers(s), book.todayTotal, book.todayBits);
    takeReached(unlimit_level_xml_data().max_phase_reward, book.bestScore, book.recordBits);
}

}  // namespace

void addEndlessAnswers(Server& server) {
    server.onVeteran(startVeteran);
    server.onPlainVeteran(takeVeteransTiers);
    server.onDayChange([](Session& s) {
        EndlessBook& book = bookOf(s);
        book.todayTotal = 0;
        book.plays = 0;
        book.todayBits = std::string(TIERS_KEPT, '0');
    });
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
        const EndlessBook& book = bookOf(s);
        login.profile.m_iUnlimitLevelMaxScore = book.bestScore;
        login.profile.m_iUnlimitLevelTotalScoreToday = book.todayTotal;
        login.profile.m_strUnlimitLevelPhaseBonus = book.todayBits;
        login.profile.m_strUnlimitLevelHistoryPhaseBonus = book.recordBits;
        login.profile.m_iUnlimitLevelMaxArrived = book.furthest;
        login.profile.m_iUnlimitLevelPlayTimes = book.plays;
    });
    // Starting a run costs and records nothing; all its effects come with the EndlessResult.
    server.on<FightUnlimitLevel>([](Session&) {});
    server.on<EndlessResult>(settleRun);
    server.on<GetUnlimitLevelSelfRank>([](Session& s) {
        return GetUnlimitLevelSelfRank::Reply{endlessRankToday(s), bookOf(s).bestRank};
    });
    // Daily tiers go by the sum of today's runs, the history tiers below by the best single run.
    // bookOf returns a reference, so claim writes its mark straight into the saved bits.
    server.on<GetUnlimitLevelStageBonus>([](Session& s, const GetUnlimitLevelStageBonus& request) {
        return claim(s, todaysTiers(s), request.tier, bookOf(s).todayTotal, bookOf(s).todayBits);
    });
    server.on<GetUnlimitLevelHistoryBonus>([](Session& s, const GetUnlimitLevelHistoryBonus& request) {
        return claim(s, unlimit_level_xml_data().max_phase_reward, request.tier, bookOf(s).bestScore,
                     bookOf(s).recordBits);
    });
}

}  // namespace localserver

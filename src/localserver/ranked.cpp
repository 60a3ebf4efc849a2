#include <algorithm>

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "base/item_type.h"
#include "localserver/fight_power.h"
#include "localserver/heroes.h"
#include "localserver/other_players.h"
#include "localserver/pvp_ladder.h"
#include "localserver/server.h"
#include "localserver/team_power.h"
#include "protocol/ranked.h"
#include "protocol/user_info.h"
#include "tables/matches.h"

// The ranked match: opponents drawn from the sample world's players and from guards (group 0) of the player's grade,
// a score that wins raise and losses above the first league lower, the best-grade rewards and the shop.
namespace localserver {
namespace {

constexpr int SHOWN_GROUP = 1;
constexpr const char* GROUP_NAME = "Đào Viên";
constexpr int GUARD_EVERY = 3;  // one draw in three meets a guard
constexpr std::int64_t GUARD_UIN = 900000;

struct RankedAccount {
    static constexpr const char* savedAs = "ranked";
    RankedStanding standing{.m_iShowGroupID = SHOWN_GROUP, .m_iGroupName = GROUP_NAME};
    std::optional<OpponentRecord> opponent;  // drawn and not yet fought
    FIELDS(standing, opponent)
};

RankedStanding& standingOf(Session& s) { return s.data<RankedAccount>().standing; }

void tellStanding(Session& s) { s.push<NotifyMatchPvpInfo>({standingOf(s)}); }

// A match pairs players of one grade, who have grown about as far: the drawn team fights at the player's level, a
// little below it, with the equipment such a level brings, and lower still where that would leave it stronger than
// the player's own team.
constexpr int LEVELS_BELOW = 8;

OpponentHeroRow heroRowOf(const HeroSummary& hero, int levelCap) {
    const int level = std::clamp(std::min(hero.level, levelCap), 1, hero.level);
    OpponentHeroRow row{.id = hero.cardId, .color = hero.color, .star = hero.star, .level = level};
    row.skill_level.fill(std::max(1, level - 5));
    row.equipStars.fill(std::max(1, hero.star));
    row.equipLevels.fill(std::max(1, level - 7));
    row.equipAscends.fill(1);
    return row;
}

// A score inside the grade, so that the opponent shows the player's grade or one beside it.
std::int64_t scoreNear(Session& s, int grade) {
    const int drawn = std::clamp(grade + s.random().between(-1, 1), 1, static_cast<int>(get_match_pvp_level().size()));
    return getCurScoreByLevel(drawn).value_or(0) + s.random().between(0, 20);
}

// What the player's battle team is worth: as his game reported it, else as its heroes' growth gives it here.
std::int64_t ownPower(Session& s) {
    if (const std::int64_t reported = s.data<ReportedPower>().battleTeam; reported > 0) return reported;
    std::vector<HeroSummary> heroes;
    for (const int card : s.data<LineUps>().land) {
        if (card == 0 || !isRecruited(s, card)) continue;
        const HeroRow& hero = recruitedHero(s, card);
        heroes.push_back({card, hero.m_iStar, hero.m_iLevel, hero.m_iColor});
    }
    return teamPower(heroes);
}

std::vector<OpponentHeroRow> rowsAt(const std::vector<HeroSummary>& team, int levelCap) {
    std::vector<OpponentHeroRow> rows;
    for (const HeroSummary& hero : team) rows.push_back(heroRowOf(hero, levelCap));
    return rows;
}

// The team a little below the player's level; where that leaves it stronger than his own, its heroes as the sample
// world grows them, at the highest level at which they are no stronger than his.
std::vector<OpponentHeroRow> fieldedAgainst(Session& s, const std::vector<HeroSummary>& team) {
    const int cap = std::max(1, s.role().level - LEVELS_BELOW);
    std::vector<OpponentHeroRow> rows = rowsAt(team, cap);
    const std::int64_t ceiling = ownPower(s);
    for (int level = cap; level >= 1 && teamPower(rows) > ceiling; --level) {
        std::vector<HeroSummary> grown;
        for (const HeroSummary& hero : team) grown.push_back(grownHero(hero.cardId, level));
        rows = rowsAt(grown, level);
    }
    return rows;
}

OpponentRecord playerOpponent(Session& s, const OtherPlayer& player, int grade) {
    OpponentRecord record = opponentOf(player, GROUP_NAME);
    record.score = scoreNear(s, grade);
    record.win_times = s.random().between(10, 60);
    record.failed_times = s.random().between(5, 40);
    record.team = fieldedAgainst(s, player.team);
    record.fight = teamPower(record.team);  // the power of the team as it is fielded
    return record;
}

// A guard fights with the team of a sample player, under a name of its own.
OpponentRecord guardOpponent(Session& s, const OtherPlayer& model, int grade) {
    OpponentRecord record = playerOpponent(s, model, grade);
    record.uin = GUARD_UIN + grade;
    record.group_id = record.m_iShowGroupID = 0;
    record.name = "Hộ Vệ Đỉnh Cao";
    record.m_strGroupName.clear();
    return record;
}

OpponentRecord drawOpponent(Session& s) {
    std::vector<const OtherPlayer*> pool;
    for (const OtherPlayer& player : otherPlayers()) {
        if (!player.team.empty()) pool.push_back(&player);
    }
    require(!pool.empty(), TARGET_NOT_FOUND);
    const OtherPlayer& drawn = *s.random().pick(pool);
    const int grade = getLevelByScore(standingOf(s).m_iMatchScore);
    return s.random().between(1, GUARD_EVERY) == 1 ? guardOpponent(s, drawn, grade) : playerOpponent(s, drawn, grade);
}

void report(Session& s, const OpponentRecord& opponent, bool won, std::int64_t change) {
    const std::string name = "<color:#ff1b1b>[" + opponent.name + "]</color>";
    addFightReport(s, {.kind = rankpick_report,
                       .time = s.now(),
                       .text = won ? "Bạn đã đánh bại " + name + " trong trận xếp hạng"
                                   : "Bạn đã thua " + name + " trong trận xếp hạng",
                       .result = won ? ReportResult::Win : ReportResult::Loss,
                       .parameters = {change}});
}

RankedResult::Reply settle(Session& s, bool won) {
    const std::optional<OpponentRecord> opponent = std::exchange(s.data<RankedAccount>().opponent, std::nullopt);
    require(opponent.has_value(), FIGHT_LEVEL_MISMATCH);
    RankedStanding& standing = standingOf(s);
    const RankedTier& tier = *get_cur_match_pvp_level(getLevelByScore(standing.m_iMatchScore));
    const std::int64_t before = standing.m_iMatchScore;
    standing.m_iMatchScore = std::max<std::int64_t>(0, before + (won ? tier.win_score : -tier.lose_score));
    ++(won ? standing.m_iWinCount : standing.m_iLoseCount);
    ++standing.m_iDailyCount;
    standing.m_iMaxScore = std::max(standing.m_iMaxScore, standing.m_iMatchScore);
    standing.m_iMaxLevel = std::max(standing.m_iMaxLevel, getLevelByScore(standing.m_iMatchScore));
    tellStanding(s);
    report(s, *opponent, won, standing.m_iMatchScore - before);
    return {won, static_cast<int>(standing.m_iMatchScore - before)};
}

BuyMatchStoreItem::Reply buy(Session& s, int row) {
    const auto& store = get_match_pvp_store();
    require(row >= 1 && row <= std::ssize(store), BAD_COMMODITY_ID);
    const RankedStoreRow& goods = store[row - 1];
    RankedStanding& standing = standingOf(s);
    require(getLevelByScore(standing.m_iMatchScore) >= goods.match_level_limit, CONDITION_NOT_MET);
    int& bought = standing.m_iStoreBuyCountMap[row];
    for (const int limit : {goods.total_count, goods.daily_count}) require(limit == 0 || bought < limit, SOLD_OUT);
    s.pay(goods.price);
    s.grant(goods.goods);
    ++bought;
    tellStanding(s);
    return {goods.goods, goods.price};
}

GetMatchMaxAward::Reply claim(Session& s, int grade) {
    const auto award = get_match_pvp_max_award().find(grade);
    require(award != get_match_pvp_max_award().end(), BAD_COMMODITY_ID);
    RankedStanding& standing = standingOf(s);
    require(grade <= standing.m_iMaxLevel, CONDITION_NOT_MET);
    require(!isBitSet(standing.m_strMaxBonusBitmap, grade), REWARD_ALREADY_TAKEN);
    setBitMapStatusByIndex(standing.m_strMaxBonusBitmap, grade);
    s.grant(award->second.rewards);
    tellStanding(s);
    return {grade, award->second.rewards};
}

// The daily counts start again, and so do the purchases of the rows with a daily limit.
void startDay(Session& s) {
    RankedStanding& standing = standingOf(s);
    standing.m_iDailyCount = 0;
    const auto& store = get_match_pvp_store();
    std::erase_if(standing.m_iStoreBuyCountMap, [&store](const auto& bought) {
        return bought.first >= 1 && bought.first <= std::ssize(store) && store[bought.first - 1].daily_count != 0;
    });
}

}  // namespace

void addRankedAnswers(Server& server) {
    server.onVeteran([](Session& s) {
        RankedStanding& standing = standingOf(s);
        standing.m_iMatchScore = 95;
        standing.m_iMaxScore = 95;
        standing.m_iMaxLevel = getLevelByScore(95);
        standing.m_iDailyCount = 2;
        standing.m_iWinCount = 7;
        standing.m_iLoseCount = 5;
        setBitMapStatusByIndex(standing.m_strMaxBonusBitmap, 2);
        standing.m_iStoreBuyCountMap = {{1, 1}, {3, 2}};
    });
    server.onPlainVeteran([](Session& s) {
        RankedStanding& standing = standingOf(s);
        for (const auto& [grade, award] : get_match_pvp_max_award())
            if (grade <= standing.m_iMaxLevel) setBitMapStatusByIndex(standing.m_strMaxBonusBitmap, grade);
    });
    server.onDayChange(startDay);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply&) { tellStanding(s); });
    server.on<FightMatchPvp>([](Session& s) {
        const OpponentRecord drawn = drawOpponent(s);
        s.data<RankedAccount>().opponent = drawn;
        return FightMatchPvp::Reply{drawn};
    });
    server.on<RankedResult>([](Session& s, const RankedResult& result) { return settle(s, result.won); });
    server.on<BuyMatchStoreItem>([](Session& s, const BuyMatchStoreItem& request) { return buy(s, request.row); });
    server.on<GetMatchMaxAward>([](Session& s, const GetMatchMaxAward& request) { return claim(s, request.grade); });
}

}  // namespace localserver

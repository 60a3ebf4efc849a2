#include <algorithm>

#include "base/bitmap.h"
#include "base/game_constants.h"
#include "base/item_type.h"
#include "localserver/fight_power.h"
#include "localserver/former_names.h"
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

    void decode(const Value& saved) {
        readFields(saved, *this);
        readFormerEquipment(saved, opponent);
    }
};

RankedStanding& standingOf(Session& s) { return s.data<RankedAccount>().standing; }

void tellStanding(Session& s) { s.push<NotifyMatchPvpInfo>({standingOf(s)}); }

// A match pairs players of one grade, who have grown about as far: a player of the sample world whose team is worth
// what the player's is, or a little less, fields it as he has grown it. Where none is, or one draw in three, a guard
// fields a sample player's heroes grown as far as leaves them no stronger than the player's team.
// A score inside the grade, so that the opponent shows the player's grade or one beside it.
std::int64_t scoreNear(Session& s, int grade) {
    const int drawn = std::clamp(grade + s.random().between(-1, 1), 1, static_cast<int>(get_match_pvp_level().size()));
    return getCurScoreByLevel(drawn).value_or(0) + s.random().between(0, 20);
}

// Wins and losses that add up to the score, a loss taking back half a win.
void giveRecord(Session& s, OpponentRecord& record) {
    const RankedTier& tier = *get_cur_match_pvp_level(getLevelByScore(record.score));
    record.failed_times = s.random().between(0, 2 + static_cast<int>(record.score / 30));
    const std::int64_t won = record.score + tier.lose_score * record.failed_times;
    record.win_times = static_cast<int>((won + tier.win_score - 1) / tier.win_score);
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

// The heroes as the sample world grows them, at the highest level up to the player's at which they are no stronger
// than his team.
std::vector<OpponentHeroRow> fieldedAgainst(Session& s, const std::vector<HeroSummary>& team) {
    const std::int64_t ceiling = ownPower(s);
    std::vector<OpponentHeroRow> rows;
    for (int level = s.role().level; level >= 1 && (rows.empty() || teamPower(rows) > ceiling); --level) {
        rows.clear();
        for (const HeroSummary& hero : team) rows.push_back(fieldedHero(grownHero(hero.cardId, level)));
    }
    return rows;
}

std::vector<const OtherPlayer*> peersOf(Session& s) {
    const std::int64_t own = ownPower(s);
    std::vector<const OtherPlayer*> peers;
    for (const OtherPlayer& player : otherPlayers()) {
        if (!player.team.empty() && player.fightPower <= own && player.fightPower > own / 2) peers.push_back(&player);
    }
    return peers;
}

OpponentRecord playerOpponent(Session& s, const OtherPlayer& player, int grade) {
    OpponentRecord record = opponentOf(player, GROUP_NAME);
    record.score = scoreNear(s, grade);
    giveRecord(s, record);
    for (const HeroSummary& hero : player.team) record.team.push_back(fieldedHero(hero));
    return record;
}

// A guard fights with the heroes of a sample player, under a name of its own and at the level it fields them.
OpponentRecord guardOpponent(Session& s, int grade) {
    std::vector<const OtherPlayer*> models;
    for (const OtherPlayer& player : otherPlayers()) {
        if (!player.team.empty()) models.push_back(&player);
    }
    require(!models.empty(), TARGET_NOT_FOUND);
    const OtherPlayer& model = *s.random().pick(models);
    OpponentRecord record = opponentOf(model, {});
    record.uin = GUARD_UIN + grade;
    record.group_id = record.m_iShowGroupID = 0;
    record.name = "Hộ Vệ Đỉnh Cao";
    record.score = scoreNear(s, grade);
    giveRecord(s, record);
    record.team = fieldedAgainst(s, model.team);
    record.level = std::ranges::max(record.team, {}, &OpponentHeroRow::level).level;
    record.fight = teamPower(record.team);
    return record;
}

OpponentRecord drawOpponent(Session& s) {
    const int grade = getLevelByScore(standingOf(s).m_iMatchScore);
    const std::vector<const OtherPlayer*> peers = peersOf(s);
    if (peers.empty() || s.random().between(1, GUARD_EVERY) == 1) return guardOpponent(s, grade);
    return playerOpponent(s, *s.random().pick(peers), grade);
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

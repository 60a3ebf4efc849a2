/*
 * Answers each ranking request from standings worked out anew, so no order is kept between
 * requests. A `RankedBy` pair supplies the scores, `standings` gathers and sorts everyone by them,
 * and the reply builders read the player's rank and value from the full list before they cut it
 * into rows. The arena goes another way: `arenaLadder` hands over its order and nothing is sorted
 * here. `addRankingAnswers` binds each request to its builder and its pair.
 */
#include <algorithm>
#include <functional>

#include "localserver/collections.h"
#include "localserver/endless.h"
#include "localserver/entire_war.h"
#include "localserver/fight_power.h"
#include "localserver/heroes.h"
#include "localserver/looks.h"
#include "localserver/other_players.h"
#include "localserver/pvp_ladder.h"
#include "localserver/server.h"
#include "localserver/territory.h"
#include "localserver/tower.h"
#include "protocol/rankings.h"
#include "tables/avatars.h"

// The leaderboards: the arena's ladder, and for the other kinds the sample world's players with the player among them,
// each kind by a value of its own.
namespace localserver {
namespace {

// Caps the count a client may ask for; the arena and the score rankings take no count and do not
// use it.
constexpr int MOST_ROWS = 50;

// One shape for the sample players and the player, so that one sort and one row builder serve
// both. `value` is the sort key, while `fightPower` is carried along for display whatever the
// ranking.
struct Entrant {
    PlayerKey key;
    std::string nick;
    int level = 0;
    int avatarIcon = 0;
    int avatarBorder = 0;
    std::int64_t fightPower = 0;
    int honorId = 0;
    std::vector<HeroSummary> team;
    std::int64_t value = 0;
    bool isPlayer = false;
};

// What a kind ranks by, for another player and for the player.
struct RankedBy {
    // Takes a lambda or a pointer to a data member such as `&OtherPlayer::charm`, which
    // `std::function` reads from the player passed in.
    std::function<std::int64_t(const OtherPlayer&)> other;
    std::function<std::int64_t(Session&)> own;
};

// Filled by position, so the order here must follow the fields of `Entrant`; `isPlayer` is left
// out and stays false.
Entrant entrantOf(const OtherPlayer& player, std::int64_t value) {
    return {player.key,     player.nick, player.level, player.avatarIcon, player.avatarBorder, player.fightPower,
            player.honorId, player.team, value};
}

std::int64_t ownPower(Session& s) { return s.data<ReportedPower>().battleTeam; }

// The first title marked as worn counts, and 0 means that none is.
int wornTitle(Session& s) {
    for (const auto& [id, record] : s.read<Titles>().honors)
        if (record.m_iHonorStatus == HonorStatus::Worn) return id;
    return 0;
}

// Best first; the player stands among them whatever the value.
std::vector<Entrant> standings(Session& s, const RankedBy& by) {
    std::vector<Entrant> entrants;
    for (const OtherPlayer& player : otherPlayers()) entrants.push_back(entrantOf(player, by.other(player)));
    const Role& role = s.read<Role>();
    // The player is added last and `team` stays empty, which is why `leaderOf` has to look at
    // `isPlayer`.
    entrants.push_back({.key = {role.groupId, role.uin},
                        .nick = role.name,
                        .level = role.level,
                        .avatarIcon = ownLooks(s).icon,
                        .avatarBorder = ownLooks(s).border,
                        .fightPower = ownPower(s),
                        .honorId = wornTitle(s),
                        .value = by.own(s),
                        .isPlayer = true});
    // The stable sort keeps equal values in the order they were added, so the player stands below
    // everyone with the same value.
    std::ranges::stable_sort(entrants, std::greater(), &Entrant::value);
    return entrants;
}

// Ranks count from 1, so index 4 gives rank 5. A value of 0 gives rank 0, unranked, wherever the
// sort placed the player.
int ownRankIn(const std::vector<Entrant>& entrants) {
    const auto own = std::ranges::find(entrants, true, &Entrant::isPlayer);
    return own == entrants.end() || own->value == 0 ? 0 : static_cast<int>(own - entrants.begin()) + 1;
}

// Searches the whole list, so the player's value is reported even when the row limit leaves the
// player out.
std::int64_t ownValueIn(const std::vector<Entrant>& entrants) {
    const auto own = std::ranges::find(entrants, true, &Entrant::isPlayer);
    return own == entrants.end() ? 0 : own->value;
}

// The player's own lead, or the first hero of another player's team.
int leaderOf(Session& s, bool isPlayer, const std::vector<HeroSummary>& team) {
    if (isPlayer) return leadCardOf(s);
    return team.empty() ? 0 : team.front().cardId.value;
}

std::vector<PVPRankHeroModel> heroesOf(const std::vector<HeroSummary>& team) {
    std::vector<PVPRankHeroModel> heroes;
    for (const HeroSummary& hero : team) heroes.push_back({hero.cardId, hero.color, hero.star, hero.level});
    return heroes;
}

// The request types share nothing but a `count` field, hence the template. A count of 200 becomes
// 50 and -3 becomes 0; `std::views::take` must not be given a negative number.
template <class Request>
int rowsWanted(const Request& request) {
    return std::clamp(request.count, 0, MOST_ROWS);
}

// The player's score and rank are asked for apart from the rows, so they do not depend on who is
// among the 30 places requested.
PVPRankingRsp arenaRanking(Session& s) {
    PVPRankingRsp reply{.myScore = arenaScoreOf(s), .myRank = arenaRankOf(s), .yesterdayRank = arenaRankOf(s)};
    for (const LadderPlace& place : arenaLadder(s, 30)) {
        reply.m_stUserInfoList.push_back({.m_strNick = place.nick,
                                          .m_iLevel = place.level,
                                          .m_iTotalCombat = place.fightPower,
                                          .m_iLeaderCardID = leaderOf(s, place.isPlayer, place.team),
                                          .m_iAvatarIcon = place.avatarIcon,
                                          .m_iAvatarBorder = place.avatarBorder,
                                          .m_HeroList = heroesOf(place.team),
                                          .uin = place.key.uin,
                                          .groupId = place.key.groupId,
                                          .guildName = place.guildName});
    }
    return reply;
}

ModeRanking modeRanking(Session& s, const RankedBy& by, int rows) {
    const std::vector<Entrant> entrants = standings(s, by);
    ModeRanking reply{.ownRank = ownRankIn(entrants), .ownRecord = ownValueIn(entrants)};
    for (const Entrant& entrant : entrants | std::views::take(rows)) {
        // The order is descending, so no positive value can follow a zero: with five rows asked
        // for and values 9, 7, 0, 0, 0, two rows are sent.
        if (entrant.value == 0) continue;
        // Filled by position: `value` and `fightPower` have the same type, so swapping them would
        // still compile and show the wrong figures.
        reply.rows.push_back({entrant.nick, entrant.level, entrant.value, entrant.fightPower,
                              leaderOf(s, entrant.isPlayer, entrant.team), entrant.avatarIcon, entrant.avatarBorder,
                              heroesOf(entrant.team), entrant.key.uin, entrant.key.groupId});
    }
    return reply;
}

PowerRanking powerRanking(Session& s, const GetFightPowerRankList& request) {
    // Here the ranked value and the displayed power come from the same source, so the rows need
    // only `fightPower`.
    const std::vector<Entrant> entrants = standings(s, {&OtherPlayer::fightPower, ownPower});
    PowerRanking reply{.ownRank = ownRankIn(entrants), .ownRecord = ownValueIn(entrants)};
    for (const Entrant& entrant : entrants | std::views::take(rowsWanted(request))) {
        PowerRankRow row;
        row.m_strNick = entrant.nick;
        row.m_iLevel = entrant.level;
        row.m_iTotalCombat = entrant.fightPower;
        row.m_iLeaderCardID = leaderOf(s, entrant.isPlayer, entrant.team);
        row.m_iAvatarIcon = entrant.avatarIcon;
        row.m_iAvatarBorder = entrant.avatarBorder;
        row.m_HeroList = heroesOf(entrant.team);
        row.uin = entrant.key.uin;
        row.groupId = entrant.key.groupId;
        row.honorId = entrant.honorId;
        reply.rows.push_back(row);
    }
    return reply;
}

// Sends everyone with a value other than 0, without a row limit, and its rows carry neither heroes
// nor fight power.
ScoreRanking scoreRanking(Session& s, const RankedBy& by) {
    const std::vector<Entrant> entrants = standings(s, by);
    ScoreRanking reply{.ownRank = ownRankIn(entrants), .ownValue = ownValueIn(entrants)};
    for (const Entrant& entrant : entrants) {
        if (entrant.value == 0) continue;
        reply.rows.push_back({.uin = entrant.key.uin,
                              .groupId = entrant.key.groupId,
                              .nick = entrant.nick,
                              .level = entrant.level,
                              .avatarIcon = entrant.avatarIcon,
                              .avatarBorder = entrant.avatarBorder,
                              .value = entrant.value});
    }
    return reply;
}

// The sample world keeps no progress of these modes, so its players stand by what their level promises.
const RankedBy ENDLESS{[](const OtherPlayer& p) { return endlessScoreToday(p); },
                       [](Session& s) { return endlessScoreToday(s); }};
// A level 60 player stands at 60 / 2 + 4 = 34 floors.
const RankedBy TOWER{[](const OtherPlayer& p) { return p.level / 2LL + 4; },
                     [](Session& s) { return static_cast<std::int64_t>(climbedFloors(s)); }};
// Whole division: level 60 gives 7, and a player below level 8 gets 0 and therefore no row.
const RankedBy TERRITORY{[](const OtherPlayer& p) { return p.level / 8LL; },
                         [](Session& s) { return static_cast<std::int64_t>(furthestCampTaken(s)); }};
// The player's value is fixed at 0, so the player has rank 0 and no row here.
const RankedBy CHARM{&OtherPlayer::charm, [](Session&) { return 0LL; }};
const RankedBy MILITARY{[](const OtherPlayer& p) { return std::int64_t{p.level / LEVELS_PER_GRADE}; },
                        [](Session& s) { return static_cast<std::int64_t>(militaryRankOf(s)); }};
// The divisors differ: a power of 30000 is worth 120 to another player but 100 to the player.
const RankedBy RANKED{[](const OtherPlayer& p) { return p.fightPower / 250; },
                      [](Session& s) { return ownPower(s) / 300; }};
// At level 50 another player has 2100 and the player 1500.
const RankedBy HOMESTEAD{[](const OtherPlayer& p) { return p.level * 42LL; },
                         [](Session& s) { return s.role().level * 30LL; }};

}  // namespace

// The two arena requests share one answer. The lambdas tie a request to its `RankedBy`, and those
// without a request parameter belong to rankings that read nothing from it.
void addRankingAnswers(Server& server) {
    server.on<GetPvpRankList>(arenaRanking);
    server.on<GetPvpLastDayRankList>(arenaRanking);
    server.on<GetUnlimitLevelRankList>([](Session& s, const GetUnlimitLevelRankList& request) {
        return modeRanking(s, ENDLESS, rowsWanted(request));
    });
    server.on<GetClimbTowerRankList>(
        [](Session& s, const GetClimbTowerRankList& request) { return modeRanking(s, TOWER, rowsWanted(request)); });
    server.on<GetTerritoryList>(
        [](Session& s, const GetTerritoryList& request) { return modeRanking(s, TERRITORY, rowsWanted(request)); });
    server.on<GetFightPowerRankList>(powerRanking);
    server.on<GetCharmRankList>([](Session& s) { return scoreRanking(s, CHARM); });
    server.on<GetMilkrankLevelRank>([](Session& s) { return scoreRanking(s, MILITARY); });
    server.on<GetMatchPvpRankList>([](Session& s) { return scoreRanking(s, RANKED); });
    server.on<GetHomeExpRank>([](Session& s) { return scoreRanking(s, HOMESTEAD); });
}

}  // namespace localserver

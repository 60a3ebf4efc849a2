#pragma once

#include "protocol/commands.h"
#include "protocol/pvp_blocks.h"
#include "protocol/row_ids.h"

// The leaderboards' requests; the guild list is the guild's own.

// A ranking that takes the number of rows wanted.
template <Command C, class Ranking>
struct CountedRankList {
    static constexpr Command command = C;
    int count = 30;
    FIELDS(count)

    using Reply = Ranking;
};

template <Command C, class Ranking>
struct RankList {
    static constexpr Command command = C;
    FIELDS()

    using Reply = Ranking;
};

// A player of the endless, tower or territory ranking, with the mode's own value.
struct ModeRankRow {
    std::string name;
    int level = 0;
    std::int64_t value = 0;  // endless score, tower floor passed or territory camp conquered
    std::int64_t fight = 0;
    CardIdOrNone id;  // the lead hero card; none for a player without heroes
    int avatarIcon = 0;
    int avatarBorder = 0;
    std::vector<PVPRankHeroModel> team;
    std::int64_t uin = 0;
    int groupId = 0;
    FIELDS(name, level, value, fight, id, avatarIcon, avatarBorder, team, uin, groupId)
};

struct ModeRanking {
    std::vector<ModeRankRow> rows;
    int ownRank = 0;
    std::int64_t ownRecord = 0;
    FIELDS(rows, ownRank, ownRecord)
};

struct PowerRankRow : PVPRankModel {
    int honorId = 0;  // the title worn, 0 for none
    FIELDS(inlined<PVPRankModel>(*this), honorId)
};

struct PowerRanking {
    std::vector<PowerRankRow> rows;
    int ownRank = 0;
    std::int64_t ownRecord = 0;
    FIELDS(rows, ownRank, ownRecord)
};

// A player of the charm, military rank, ranked match or homestead ranking.
struct ScoreRankRow {
    std::int64_t uin = 0;
    int groupId = 0;
    Unread unused3;
    std::string nick;
    int level = 0;
    int avatarIcon = 0;
    int avatarBorder = 0;
    std::int64_t value = 0;  // charm points, military rank level, ranked score or environment value
    FIELDS(uin, groupId, unused3, nick, level, avatarIcon, avatarBorder, value)
};

struct ScoreRanking {
    int ownRank = 0;
    std::vector<ScoreRankRow> rows;
    std::int64_t ownValue = 0;
    FIELDS(ownRank, rows, ownValue)
};

using GetPvpRankList = RankList<GET_PVP_RANK_LIST, PVPLiveRankingRsp>;
using GetPvpLastDayRankList = RankList<GET_PVP_LAST_DAY_RANK_LIST, PVPRankingRsp>;
using GetUnlimitLevelRankList = CountedRankList<GET_UNLIMIT_LEVEL_RANK_LIST, ModeRanking>;
using GetClimbTowerRankList = CountedRankList<GET_CLIMB_TOWER_RANK_LIST, ModeRanking>;
using GetTerritoryList = CountedRankList<GET_TERRITORY_LIST, ModeRanking>;
using GetFightPowerRankList = CountedRankList<GET_FIGHT_POWER_RANK_LIST, PowerRanking>;
using GetHomeExpRank = RankList<GET_HOME_EXP_RANK, ScoreRanking>;
using GetCharmRankList = RankList<GET_CHARM_RANK_LIST, ScoreRanking>;
using GetMilkrankLevelRank = RankList<GET_MILKRANK_LEVEL_RANK, ScoreRanking>;
using GetMatchPvpRankList = RankList<GET_MATCH_PVP_RANK_LIST, ScoreRanking>;

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/rankings.h"

// One leaderboard entry, whatever the reply that it came from.
struct RankRow {
    int avatarIcon = 0;
    int avatarBorder = 0;
    std::string name;
    int level = 0;  // 0: none is shown
    std::int64_t power = 0;
    std::vector<std::string> lines;  // the ranking's own value, one or two lines
    std::int64_t uin = 0;
    int groupId = 0;
    std::string leader;  // of a guild
    int honorId = 0;     // worn, 0 for none
};

// A value of the player's own: a number, where 0 is no place, or a name.
struct OwnValue {
    std::int64_t number = 0;
    std::optional<std::string> name;

    std::string shown() const;
};

struct RankSheet {
    OwnValue own1, own2;
    std::vector<RankRow> rows;  // a row's rank is its place, from 1
};

// A guild of the guild ranking.
struct GuildRankRow {
    std::string name, leader;
    int level = 0, members = 0, avatarIcon = 0, avatarBorder = 0;
};
struct GuildSheet {
    std::vector<GuildRankRow> guilds;
    std::int64_t ownRank = 0, ownRecord = 0;
};

// The reply of each kind, as the sheet of its mode.
RankSheet formatRankData(const std::string& mode, const PVPRankingRsp& reply);
RankSheet formatRankData(const std::string& mode, const ModeRanking& reply);
RankSheet formatRankData(const std::string& mode, const PowerRanking& reply);
RankSheet formatRankData(const std::string& mode, const ScoreRanking& reply);
RankSheet formatRankData(const GuildSheet& reply);

#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/wire.h"

// The endless levels' rankings and score rewards. The run itself is in fight.h.

struct EndlessRankHero {
    int id = 0;
    int color = 0;
    int star = 0;
    int level = 0;
    FIELDS(id, color, star, level)
};

struct EndlessRankRow {
    std::string name;
    int level = 0;
    std::int64_t score = 0;
    std::int64_t fight = 0;
    int id = 0;  // the lead hero, whose head stands in for a missing avatar
    int avatar_icon_id = 0;
    int avatar_border_id = 0;
    std::vector<EndlessRankHero> team;
    std::int64_t uin = 0;
    int groupid = 0;
    FIELDS(name, level, score, fight, id, avatar_icon_id, avatar_border_id, team, uin, groupid)

    PlayerKey key() const { return {groupid, uin}; }
};

// 0 means not ranked.
struct GetUnlimitLevelSelfRank {
    static constexpr Command command = GET_UNLIMIT_LEVEL_SELF_RANK;

    struct Reply {
        int today = 0;
        int best = 0;
        FIELDS(today, best)
    };
};

struct GetUnlimitLevelRankList {
    static constexpr Command command = GET_UNLIMIT_LEVEL_RANK_LIST;
    int rows = 0;
    FIELDS(rows)

    struct Reply {
        std::vector<EndlessRankRow> rows;
        int ownRank = 0;
        std::int64_t ownBest = 0;
        FIELDS(rows, ownRank, ownBest)
    };
};

// The score rewards: today's, by the day's total, and the record's, by the best run. Tiers count from 1.
struct EndlessBonusReply {
    int tier = 0;
    ItemTriples rewards;
    std::string bitmap;  // all the tiers of the set that are taken now
    FIELDS(tier, rewards, bitmap)
};

struct GetUnlimitLevelStageBonus {
    static constexpr Command command = GET_UNLIMIT_LEVEL_STAGE_BONUS;
    int tier = 0;
    FIELDS(tier)
    using Reply = EndlessBonusReply;
};

struct GetUnlimitLevelHistoryBonus {
    static constexpr Command command = GET_UNLIMIT_LEVEL_HISTORY_BONUS;
    int tier = 0;
    FIELDS(tier)
    using Reply = EndlessBonusReply;
};

#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/wire.h"

// The endless levels' own ranks and score rewards. The run is in fight.h, the ranking in rankings.h.

// 0 means not ranked.
struct GetUnlimitLevelSelfRank {
    static constexpr Command command = GET_UNLIMIT_LEVEL_SELF_RANK;

    struct Reply {
        int today = 0;
        int best = 0;
        FIELDS(today, best)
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

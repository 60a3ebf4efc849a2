#pragma once

#include "protocol/commands.h"
#include "protocol/festival_blocks.h"

// The magic pot event: hammers smash pots for prizes and points; the points rank the player.

struct GetLuckyHammerRank {
    static constexpr Command command = GET_LUCKY_HAMMER_RANK;
    int activityId = 0;
    FIELDS(activityId)

    using Reply = MagicPotRanking;
};

struct GetLuckyHammerLog {
    static constexpr Command command = GET_LUCKY_HAMMER_LOG;
    int activityId = 0;
    FIELDS(activityId)

    struct Reply {
        Unread unused;
        std::vector<MagicPotLogRow> logdata;  // in the order shown
        FIELDS(unused, logdata)
    };
};

inline constexpr int MAGIC_POTS = 5;

// One pot, or all five with a pot of 0.
struct LuckyHammerLottery {
    static constexpr Command command = LUCKY_HAMMER_LOTTERY;
    int activityId = 0;
    int hitNum = 1;  // 1 or MAGIC_POTS
    int pot = 0;     // from 1
    FIELDS(activityId, hitNum, pot)

    using Reply = MagicPotHit;
};

// Takes a share of the luck of a line of the log.
struct LuckyHammerLogScore {
    static constexpr Command command = LUCKY_HAMMER_LOG_SCORE;
    int activityId = 0;
    std::int64_t logId = 0;
    FIELDS(activityId, logId)

    struct Reply {
        Unread unused;
        std::int64_t luckid = 0;
        std::vector<MagicPotLogRow> logdata;
        FIELDS(unused, luckid, logdata)
    };
};

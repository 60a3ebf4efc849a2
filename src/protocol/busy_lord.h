#pragma once

#include "protocol/festival_blocks.h"
#include "protocol/message.h"

// The busy lord: tasks done by dispatching heroes, the treasure store, the residence rewards and the score ranking.
// The server pushes each change of the event's state before the reply that caused it.

struct IbusyInfoNotice {
    static constexpr Command command = IBUSY_INFO_NOTICE;
    using Reply = BusyLordState;
};

struct IbusyTaskNotice {
    static constexpr Command command = IBUSY_TASK_NOTICE;
    struct Reply {
        Wrapped<std::vector<BusyLordTaskState>> tasks;
        FIELDS(tasks)
    };
};

struct IbusyBaseInfoNotice {
    static constexpr Command command = IBUSY_BASE_INFO_NOTICE;
    struct Reply {
        BusyLordStanding base;
        FIELDS(base)
    };
};

struct BusyMarketDataNotice {
    static constexpr Command command = BUSY_MARKET_DATA_NOTICE;
    struct Reply {
        Wrapped<std::vector<BusyLordGoods>> rows;
        FIELDS(rows)
    };
};

struct IbusyLevelRewardInfoNotice {
    static constexpr Command command = IBUSY_LEVELREWARD_INFO_NOTICE;
    struct Reply {
        BusyLordRewards taken;
        FIELDS(taken)
    };
};

// A new list of tasks, paid for by the change count's price: an empty array.
struct IbusyChangeTask {
    static constexpr Command command = IBUSY_CHANGE_TASK_REQ;
};

// The same command as {true}: the change that a residence level-up grants free of charge.
struct IbusyChangeTaskFree {
    static constexpr Command command = IBUSY_CHANGE_TASK_REQ;
    bool free = false;
    FIELDS(free)
};

struct IbusyPaiqian {
    static constexpr Command command = IBUSY_PAIQIAN_REQ;
    int newID = 0;              // the task's position, from 1
    std::array<int, 5> team{};  // hero card ids, 0 for an empty slot
    FIELDS(newID, inlined(team))

    struct Reply {
        std::int64_t score = 0;  // shown as liveliness gained
        std::int64_t exp = 0;    // residence exp gained
        ItemTriple reward;
        FIELDS(score, exp, reward)
    };
};

struct IbusyGetLevelReward {
    static constexpr Command command = IBUSY_GET_LEVEL_REWARD_REQ;
    int level = 0;
    FIELDS(level)

    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

struct IbusyRefreshMarket {
    static constexpr Command command = IBUSY_REFRESH_MARKET_REQ;
};

struct IbusyMarketBuy {
    static constexpr Command command = IBUSY_MARKET_BUY_REQ;
    int position = 0;  // from 1
    FIELDS(position)

    struct Reply {
        Unread unused;
        ItemTriple goods;
        ItemTriple price;
        FIELDS(unused, goods, price)
    };
};

struct BusyRankRow {
    std::array<Unread, 2> unused1{};
    int rank = 0;
    std::string nickname;
    Unread unused5;
    int avatarIcon = 0;
    int avatarBorder = 0;
    std::int64_t score = 0;
    FIELDS(inlined(unused1), rank, nickname, unused5, avatarIcon, avatarBorder, score)
};

struct IbusyGetScoreRankList {
    static constexpr Command command = IBUSY_GET_SCORE_RANK_LIST;

    struct Reply {
        int selfRank = 0;  // 0 when not ranked
        std::vector<BusyRankRow> rows;
        std::int64_t selfScore = 0;
        FIELDS(selfRank, rows, selfScore)
    };
};

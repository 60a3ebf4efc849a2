#pragma once

#include "protocol/event_blocks.h"
#include "protocol/message.h"
#include "protocol/wire.h"

// Buys the growth fund, once.
struct BuyFoundation {
    static constexpr Command command = BUY_FOUNDATION;
    int activityId = 0;
    FIELDS(activityId)

    struct Reply {
        Unread first;
        Unread second;
        std::string taken;
        std::string complete;
        std::int64_t bought = 0;  // 1 once bought
        FIELDS(first, second, taken, complete, bought)
    };
};

// One draw or ten of the magic box.
struct LuckyBoxLottery {
    static constexpr Command command = LUCKY_BOX_LOTTERY;
    int activityId = 0;
    int count = 0;
    FIELDS(activityId, count)

    struct Reply {
        Unread first;
        Unread second;
        ItemTriples won;
        ItemTriple consumed;
        FIELDS(first, second, won, consumed)
    };
};

// Buys back plays of a kind that the player let pass today.
struct GetBuyBackCount {
    static constexpr Command command = GET_BUY_BACK_COUNT;
    int kind = 0;
    int count = 0;
    FIELDS(kind, count)

    struct Reply {
        int kind = 0;
        int count = 0;
        Unread third;
        ItemTriples gained;
        FIELDS(kind, count, third, gained)
    };
};

// The rewards of a row of the day's single top-ups.
struct DaySingleRechargeGetRewardReq {
    static constexpr Command command = DAY_SINGLE_RECHARGE_GET_REWARD_REQ;
    int rowId = 0;
    FIELDS(rowId)

    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

// Every row of the day's single top-ups.
struct DaySingleRechargeInfoNotice {
    static constexpr Command command = DAY_SINGLE_RECHARGE_INFO_NOTICE;
    struct Reply {
        std::vector<SingleRechargeTaskRow> rows;
        FIELDS(rows)
    };
};

// One row of them, changed.
struct DaySingleRechargeTaskElemNotice {
    static constexpr Command command = DAY_SINGLE_RECHARGE_TASK_ELEM_NOTICE;
    using Reply = SingleRechargeTaskRow;
};

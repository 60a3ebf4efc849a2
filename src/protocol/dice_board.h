#pragma once

#include "base/item_triple.h"
#include "protocol/login_follow_ups.h"

// The dice board's throws, of one die or ten, and the lottery of its lucky coins.

struct XunBaoDraw {
    static constexpr Command command = XUNBAO_DRAW;
    int activityId = 0;
    int throws = 0;  // 1 or 10
    FIELDS(activityId, throws)

    struct Reply {
        Unread unused;
        int throws = 0;
        std::vector<int> landings;  // one square a throw, counted from 0
        ItemTriples gained;
        ItemTriple spent;
        FIELDS(unused, throws, landings, gained, spent)
    };
};

struct XunBaoLuckDraw {
    static constexpr Command command = XUNBAO_LUCK_DRAW;
    int activityId = 0;
    FIELDS(activityId)

    struct Reply {
        Unread unused;
        ItemTriples won;  // the prize first
        std::int64_t coinsSpent = 0;
        FIELDS(unused, won, coinsSpent)
    };
};

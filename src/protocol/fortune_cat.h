#pragma once

#include "protocol/activity.h"

// The latest wins of the lucky cat, of every player.
struct GetLuckyCatHistory {
    static constexpr Command command = GET_LUCKY_CAT_HISTORY;

    struct Win {
        Unread first, second;
        std::int64_t amount = 0;
        std::string name;
        FIELDS(first, second, amount, name)
    };

    struct Reply {
        std::vector<Win> wins;
        FIELDS(wins)
    };
};

// One use of the lucky cat: it names no tier, and its reply carries the counts in its extra map.
struct FeedFortuneCat {
    static constexpr Command command = RECEIVE_ACTIVE_BONUS;
    int activityId = 0;
    FIELDS(activityId)

    using Reply = ReceiveActiveBonus::Reply;
};

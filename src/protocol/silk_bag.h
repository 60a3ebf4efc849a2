#pragma once

#include <vector>

#include "base/item_triple.h"
#include "protocol/commands.h"

// Claims the task reward of a silk bag.
struct SilkGetReward {
    static constexpr Command command = SILK_GET_REWARD;
    int silkId = 0;
    int unused = 0;
    FIELDS(silkId, unused)

    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

struct SilkTaskState {
    int receiveState = 0;  // 0 under way, 1 claimable, 2 taken
    int finishAmount = 0;
    int allAmount = 0;
    FIELDS(receiveState, finishAmount, allAmount)
};

struct SilkBagState {
    int silkId = 0;
    std::int64_t endTime = 0;
    std::vector<SilkTaskState> task;  // the first is the bag's task
    FIELDS(silkId, endTime, task)
};

// The server's list of the player's silk bags, whenever one opens or changes.
struct SilkInfoNotify {
    static constexpr Command command = SILK_INFO_NOTIFY;
    struct Reply {
        struct {
            std::vector<SilkBagState> bags;
            FIELDS(bags)
        } info;
        FIELDS(info)
    };
};

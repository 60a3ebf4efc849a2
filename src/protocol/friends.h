#pragma once

#include "protocol/commands.h"
#include "protocol/friend_blocks.h"

struct GetFriendList {
    static constexpr Command command = GET_FRIEND_LIST;

    struct Reply {
        std::vector<FriendRecord> friends;
        int energyCollected = 0;  // gifts, today
        FIELDS(friends, energyCollected)
    };
};

struct GetFriendApplyList {
    static constexpr Command command = GET_FRIEND_APPLY_LIST;

    struct Reply {
        std::vector<FriendRequestRecord> requests;
        FIELDS(requests)
    };
};

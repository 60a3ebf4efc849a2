#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/festival_blocks.h"

// The wishing celebration: its records come by push, and the player claims and exchanges.

struct NotifyXyqdAllInfo {
    static constexpr Command command = NOTIFY_XYQD_ALL_INFO;
    struct Reply {
        std::int64_t totalScore = 0;
        std::vector<CelebrationTaskRecord> tasks;  // those with progress
        FIELDS(totalScore, tasks)
    };
};

struct NotifyXyqdTaskChange {
    static constexpr Command command = NOTIFY_XYQD_TASK_CHANGE;
    struct Reply {
        CelebrationTaskRecord task;
        FIELDS(task)
    };
};

struct NotifyXyqdScoreChange {
    static constexpr Command command = NOTIFY_XYQD_SCORE_CHANGE;
    struct Reply {
        std::int64_t totalScore = 0;
        FIELDS(totalScore)
    };
};

// A welfare task, or a score box, by its id.
struct GetXyqdReward {
    static constexpr Command command = GET_XYQD_REWARD_REQ;
    WishingTaskType kind = WishingTaskType::Welfare;
    int id = 0;
    FIELDS(kind, id)

    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

// The exchange of day x 1000 + its place.
struct XyqdDuihuan {
    static constexpr Command command = XYQD_DUIHUAN_REQ;
    int id = 0;
    FIELDS(id)

    struct Reply {
        ItemTriples goods;
        FIELDS(goods)
    };
};

// Makes a wish on the tree's slot, from 1. The slot's record comes by push.
struct XyqdXuyuan {
    static constexpr Command command = XYQD_XUYUAN_REQ;
    int slot = 0;
    FIELDS(slot)
};

#pragma once

#include "protocol/event_blocks.h"
#include "protocol/message.h"

// The tasks that the server counts for the bounty, the hero promotion and the carnival, and their rewards.

struct NotifyAllActivityTask {
    static constexpr Command command = NOTIFY_ALL_ACTIVITY_TASK;

    struct Reply {
        std::vector<ActivityTaskRow> tasks;
        FIELDS(tasks)
    };
};

struct NotifyUpdateActivityTask {
    static constexpr Command command = NOTIFY_UPDATE_ACTIVITY_TASK;

    struct Reply {
        ActivityTaskRow task;
        FIELDS(task)
    };
};

// A bounty task's reward, by the task's number in the open group.
struct AwardActivityMultiTask {
    static constexpr Command command = AWARD_ACTIVITY_MULTI_TASK;
    int taskId = 0;
    FIELDS(taskId)

    struct Reply {
        Unread unused;
        ItemTriples rewards;
        FIELDS(unused, rewards)
    };
};

// A task's reward of a group of its own, such as the hero promotion.
struct GetActivityTaskAward {
    static constexpr Command command = GET_ACTIVITY_TASK_AWARD;
    int activityType = 0;
    int groupId = 0;
    int taskId = 0;
    FIELDS(activityType, groupId, taskId)
};

// The carnival's score and, by series, which gifts are bought.
struct RevelryState {
    std::int64_t score = 0;
    std::vector<std::string> statuses;
    FIELDS(score, statuses)
};

struct NotifyActivityRevelry {
    static constexpr Command command = NOTIFY_ACTIVITY_REVELRY;

    struct Reply {
        RevelryState state;
        FIELDS(state)
    };
};

// Buys a carnival gift; both count from 1.
struct BuyActivityRevelry {
    static constexpr Command command = BUY_ACTIVITY_REVELRY;
    int series = 0;
    int gift = 0;
    FIELDS(series, gift)

    struct Reply {
        Unread first, second;
        ItemTriples rewards;
        FIELDS(first, second, rewards)
    };
};

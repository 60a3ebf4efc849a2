/*
 * Pairs the detail pushes of daily and multi-step tasks with the requests that claim their gifts.
 * The two families order their fields differently, so neither row nor gift reply can stand in for
 * the other.
 */
#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/wire.h"

// Main-line tasks have the ids below it.
inline constexpr int FIRST_ACHIEVEMENT_ID = 100;

struct GetDailyTaskDetail {
    static constexpr Command command = GET_DAILY_TASK_DETAIL;

    struct Row {
        int id = 0;
        std::int64_t progress = 0;
        int step = 0;
        FIELDS(id, progress, step)
    };
    struct Reply {
        std::vector<Row> rows;
        FIELDS(rows)
    };
};

struct GetMultiStepTaskDetail {
    static constexpr Command command = GET_MUTI_STEP_TASK_DETAIL;

    // Here the step precedes the progress, the reverse of the daily row, and starts at 1 instead
    // of 0.
    struct Row {
        int id = 0;
        int step = 1;
        std::int64_t progress = 0;
        FIELDS(id, step, progress)
    };
    struct Reply {
        std::vector<Row> rows;
        FIELDS(rows)
    };
};

struct GetDailyTaskGift {
    static constexpr Command command = GET_DAILY_TASK_GIFT;
    int taskId = 0;
    FIELDS(taskId)

    struct Reply {
        Unread first;
        ItemTriples rewards;
        FIELDS(first, rewards)
    };
};

struct GetMultiStepTaskGift {
    static constexpr Command command = GET_MUTI_STEP_TASK_GIFT;
    int taskId = 0;
    FIELDS(taskId)

    struct Reply {
        // Three skipped positions precede one single reward, where the daily reply skips one and
        // then reads a list.
        Unread first, second, third;
        ItemTriple reward;
        FIELDS(first, second, third, reward)
    };
};

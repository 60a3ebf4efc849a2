/*
 * Pairs each command of the gourd, merged-server and boss events with the values that its request
 * sends and its reply brings. A request lists its own members in FIELDS and nests its answer as
 * Reply; the notices have no request members, so only their Reply carries data. The order inside
 * FIELDS is the order of the values in the message, so moving a name there changes the format even
 * when the declarations stay put. Records such as GourdChainState and MergeTaskState come from
 * festival_blocks.h and serve several messages at once.
 */
#pragma once

#include "protocol/festival_blocks.h"
#include "protocol/message.h"
#include "protocol/row_ids.h"

// The gourd event, the merged-server event, and the boss fights of the events.

struct HuluwaInfoNotice {
    static constexpr Command command = HULUWA_INFO_NOTICE;
    using Reply = GourdEventState;
};

struct HuluwaTaskChangeNotice {
    static constexpr Command command = HULUWA_TASK_CHANGE_NOTICE;
    struct Reply {
        // Has the same type as m_stTaskInfo in GourdEventState, so a change to GourdChainState
        // alters both messages.
        Wrapped<std::vector<GourdChainState>> chains;
        FIELDS(chains)
    };
};

struct HuluwaScoreboxInfoNotice {
    static constexpr Command command = HULUWA_SCOREBOX_INFO_NOTICE;
    struct Reply {
        // Comes only with this notice: GourdEventState holds the same score box but has no member
        // for the vitality.
        std::int64_t vitality = 0;
        GourdScoreBox box;
        FIELDS(vitality, box)
    };
};

struct HuluwaLevelInfoNotice {
    static constexpr Command command = HULUWA_LEVEL_INFO_NOTICE;
    struct Reply {
        Wrapped<std::map<int, GourdGuardRecord>> stages;
        FIELDS(stages)
    };
};

// A chain's current task; {0, 1} is the final prize.
struct HuluwaGetTaskRewardReq {
    static constexpr Command command = HULUWA_GET_TASK_REWARD_REQ;
    int gourdId = 0;
    // The default 0 does not ask for the final prize, which needs 1 here together with gourdId 0.
    int taskNumber = 0;
    FIELDS(gourdId, taskNumber)

    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

struct HuluwaGetBoxRewardReq {
    static constexpr Command command = HULUWA_GET_BOX_REWARD_REQ;
    int box = 0;  // from 0
    FIELDS(box)

    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

struct HuluwaFightStart {
    static constexpr Command command = HULUWA_FIGHT_START;
    int levelId = 0;
    FIELDS(levelId)

    struct Reply {
        StageId levelId;
        FIELDS(levelId)
    };
};

struct ScoreLevelFightStart {
    static constexpr Command command = SCORELEVEL_FIGHT_START;
    int levelId = 0;
    FIELDS(levelId)

    struct Reply {
        StageId levelId;
        FIELDS(levelId)
    };
};

struct FightMergeActivity {
    static constexpr Command command = FIGHT_MERGE_ACTIVITY;
    int levelId = 0;
    FIELDS(levelId)

    struct Reply {
        StageId levelId;
        // The drops arrive with the start of the fight, unlike in the two starts above, whose
        // replies hold the stage alone.
        ItemTriples drops;
        FIELDS(levelId, drops)
    };
};

struct NotifyMergeActivityInfo {
    static constexpr Command command = NOTIFY_MERGE_ACTIVITY_INFO;
    struct Reply {
        std::vector<MergeTaskState> tasks;
        FIELDS(tasks)
    };
};

struct NotifyMergeActivityChange {
    static constexpr Command command = NOTIFY_MERGE_ACTIVITY_CHANGE;
    struct Reply {
        // A single record, where NotifyMergeActivityInfo brings a list; its taskId tells which
        // entry of that list it concerns.
        MergeTaskState task;
        FIELDS(task)
    };
};

struct MergeActivityExchange {
    static constexpr Command command = MERGE_ACTIVITY_EXCHANGE;
    int taskId = 0;
    FIELDS(taskId)

    struct Reply {
        // Holds the first position of the reply. Without it, costs and gains would each be read
        // one value too early.
        Unread unused;
        ItemTriples costs;
        ItemTriples gains;
        FIELDS(unused, costs, gains)
    };
};

struct MergeActivityTaskAward {
    static constexpr Command command = MERGE_ACTIVITY_TASK_AWARD;
    int taskId = 0;
    FIELDS(taskId)

    struct Reply {
        Unread unused;
        ItemTriples rewards;
        FIELDS(unused, rewards)
    };
};

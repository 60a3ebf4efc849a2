#pragma once

#include "base/item_triple.h"
#include "protocol/festival_blocks.h"
#include "protocol/message.h"

// The score-level festival: boss levels fought for event score, their sweeps and the score boxes. Its state comes by
// push only.

struct ScoreLevelInfoNotice {
    static constexpr Command command = SCORELEVEL_INFO_NOTICE;
    using Reply = ScoreLevelState;
};

struct ScoreLevelBaseInfoNotice {
    static constexpr Command command = SCORELEVEL_BASEINFO_NOTICE;
    struct Reply {
        ScoreLevelStanding base;
        FIELDS(base)
    };
};

// The packed count of one level, in whichever map holds it.
struct ScoreLevelLevelInfoNotice {
    static constexpr Command command = SCORELEVEL_LEVELINFO_NOTICE;
    struct Reply {
        int levelId = 0;
        int value = 0;
        FIELDS(levelId, value)
    };
};

struct ScoreLevelRewardInfoNotice {
    static constexpr Command command = SCORELEVEL_REWARDINFO_NOTICE;
    struct Reply {
        std::vector<int> taken;  // the ids of the boxes claimed
        FIELDS(taken)
    };
};

struct ScoreLevelFightSweep {
    static constexpr Command command = SCORELEVEL_FIGHT_SWEEP;
    int levelId = 0;
    FIELDS(levelId)

    struct Reply {
        std::int64_t score = 0;  // gained
        ItemTriples items;
        FIELDS(score, items)
    };
};

struct ScoreLevelGetBoxReward {
    static constexpr Command command = SCORELEVEL_GET_BOX_REWARD_REQ;
    int rewardId = 0;
    FIELDS(rewardId)

    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

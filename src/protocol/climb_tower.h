#pragma once

#include "protocol/message.h"
#include "protocol/profile_blocks.h"
#include "protocol/wire.h"

// The climbing tower's sweep and reset. Its fight is in fight.h.

struct SweepClimbTowerStart {
    static constexpr Command command = SWEEP_CLIMB_TOWER_START;

    struct Reply {
        std::int64_t endTime = 0;  // server time
        FIELDS(endTime)
    };
};

// The price of finishing the running sweep at once.
struct SweepClimbTowerYuanbao {
    static constexpr Command command = SWEEP_CLIMB_TOWER_YUANBAO;

    struct Reply {
        int price = 0;  // diamonds
        FIELDS(price)
    };
};

struct SweepClimbTowerAward {
    static constexpr Command command = SWEEP_CLIMB_TOWER_AWARD;
    int price = 0;  // that of finishing now, or 0 for a sweep that has ended
    FIELDS(price)

    struct Reply {
        int level = 0;
        std::int64_t exp = 0;
        ItemTriples rewards;
        Unread unused;
        ClimbTowerBlock tower;
        FIELDS(level, exp, rewards, unused, tower)
    };
};

struct ResetClimbTowerOrder {
    static constexpr Command command = RESET_CLIMB_TOWER_ORDER;

    struct Reply {
        int resetCount = 0;  // today's
        FIELDS(resetCount)
    };
};

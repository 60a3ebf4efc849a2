#pragma once

#include "base/item_triple.h"
#include "protocol/event_blocks.h"
#include "protocol/message.h"

// The themed recharge festival: each day's login gifts, top-up gift and tiers, and limited buys. Every request names
// the event first; the rows come by push.

struct ThemeActivityChargeNotify {
    static constexpr Command command = THEME_ACTIVITY_CHARGE_NOTIFY;
    struct Reply {
        int activityId = 0;
        ThemeChargeTasks rows;
        FIELDS(activityId, inlined(rows))
    };
};

// One row changed, in whichever list holds its id.
struct ThemeActivityChargeChangeNotify {
    static constexpr Command command = THEME_ACTIVITY_CHARGE_CHANGE_NOTIFY;
    struct Reply {
        ReuseActivityRow row;
        FIELDS(row)
    };
};

struct ThemeActivityChargeGetInfo {
    static constexpr Command command = THEME_ACTIVITY_CHARGE_GET_INFO_REQ;
    int activityId = 0;
    FIELDS(activityId)
};

// Claims a login gift or a top-up tier.
struct ThemeActivityChargeGetReward {
    static constexpr Command command = THEME_ACTIVITY_CHARGE_GET_REWARD_REQ;
    int activityId = 0;
    int rowId = 0;
    FIELDS(activityId, rowId)

    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

// Buys a limited pack for diamonds.
struct ThemeActivityChargeBuy {
    static constexpr Command command = THEME_ACTIVITY_CHARGE_BUY_REQ;
    int activityId = 0;
    int rowId = 0;
    FIELDS(activityId, rowId)

    using Reply = ThemeActivityChargeGetReward::Reply;
};

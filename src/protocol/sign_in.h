#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/sign_in_blocks.h"

// Its reply only opens the calendar: the state comes in the push.
struct GetDailySignInfo {
    static constexpr Command command = GET_DAILY_SIGN_INFO;
};

struct DailySignInfoNotify {
    static constexpr Command command = DAILY_SIGN_INFO_NOTIFY;
    using Reply = SignInState;
};

// Signs today, or for diamonds a day that was missed.
struct GetDailySignBonus {
    static constexpr Command command = GET_DAILY_SIGN_BONUS;
    int position = 0;  // the day of the month, from 0
    FIELDS(position)

    using Reply = SignInState;
};

struct GetDailyRechargeSignBonus {
    static constexpr Command command = GET_DAILY_RECHARGE_SIGN_BONUS;

    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

// In diamonds.
inline constexpr int LATE_SIGN_PRICE = 50;
// The status text is a bitmap whose leftmost flag is the first day.
inline constexpr int SIGN_STATUS_LENGTH = 32;
constexpr int signFlagIndex(int day) { return SIGN_STATUS_LENGTH - day; }

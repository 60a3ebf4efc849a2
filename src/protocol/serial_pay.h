/*
 * Asks how one box of a pay period stands and claims its reward, both addressed by the same period
 * and box.
 */
#pragma once

#include "protocol/commands.h"
#include "protocol/event_blocks.h"

struct CheckSerialPayAward {
    static constexpr Command command = CHECK_SERIAL_PAY_AWARD;
    int period = 0;
    int box = 0;
    FIELDS(period, box)

    struct Reply {
        int period = 0;
        int box = 0;
        ClaimState state = ClaimState::NotMet;
        int flag = 0;
        std::vector<ClaimState> boxes;
        FIELDS(period, box, state, flag, boxes)
    };
};

struct GetSerialPayAward {
    static constexpr Command command = GET_SERIAL_PAY_AWARD;
    int period = 0;
    int box = 0;
    FIELDS(period, box)

    struct Reply {
        // Keeps the first place of the reply; the period claimed has to be remembered from the
        // request.
        int unused = 0;
        int box = 0;
        ItemTriples rewards;
        int awarded = 0;  // the new claim record
        FIELDS(unused, box, rewards, awarded)
    };
};

#pragma once

#include "protocol/commands.h"
#include "protocol/pvp_blocks.h"

// The ranked match: its standing, the opponent drawn for it, its result, its shop and its best-grade rewards.

struct NotifyMatchPvpInfo {
    static constexpr Command command = NOTIFY_MATCH_PVP_INFO;

    struct Reply {
        RankedStanding standing;
        FIELDS(standing)
    };
};

struct FightMatchPvp {
    static constexpr Command command = FIGHT_MATCH_PVP;
    FIELDS()

    struct Reply {
        OpponentRecord enemy;
        FIELDS(enemy)
    };
};

struct RankedResult {
    static constexpr Command command = FIGHT_MATCH_PVP_RESULT;
    bool won = false;
    FIELDS(won)

    struct Reply {
        bool won = false;
        int addScore = 0;  // negative for a loss that cost points
        FIELDS(won, addScore)
    };
};

struct BuyMatchStoreItem {
    static constexpr Command command = BUY_MATCH_STORE_ITEM;
    int row = 0;  // of the shop's table, from 1
    FIELDS(row)

    struct Reply {
        ItemTriple goods;
        ItemTriple price;
        FIELDS(goods, price)
    };
};

struct GetMatchMaxAward {
    static constexpr Command command = GET_MATCH_MAX_AWARD;
    int grade = 0;
    FIELDS(grade)

    struct Reply {
        int grade = 0;
        ItemTriples rewards;
        FIELDS(grade, rewards)
    };
};

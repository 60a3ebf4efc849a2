#pragma once

#include "protocol/commands.h"
#include "protocol/pvp_blocks.h"

// The fair arena: the run that the server deals, its draft, its fights and their results.

struct NotifyFairPvpInfo {
    static constexpr Command command = NOTIFY_FAIR_PVP_INFO;

    struct Reply {
        FairPvpRun run;
        FIELDS(run)
    };
};

// A new pool comes first, in the push.
struct RefreshFairPvpCard {
    static constexpr Command command = REFRESH_FAIR_PVP_CARD;
    FIELDS()
};

// The drafted line-up, in slot order.
struct RefreshFairPvpTeam {
    static constexpr Command command = REFRESH_FAIR_PVP_TEAM;
    LineUp team{};
    FIELDS(team)

    struct Reply {
        std::array<CardIdOrNone, TEAM_SIZE> team{};
        FIELDS(team)
    };
};

// The line-up in stored order.
struct FightFairPvp {
    static constexpr Command command = FIGHT_FAIR_PVP;
    LineUp team{};
    FIELDS(team)

    struct Reply {
        OpponentRecord enemy;
        FIELDS(enemy)
    };
};

struct FairResult {
    static constexpr Command command = FIGHT_FAIR_PVP_RESULT;
    bool won = false;
    FIELDS(won)

    struct Reply {
        bool won = false;
        FIELDS(won)
    };
};

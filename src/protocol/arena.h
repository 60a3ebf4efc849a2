/*
 * Declares the arena's messages for the attack team, the player's own standing, a change of
 * opponents and the fight history.
 */
#pragma once

#include "protocol/commands.h"
#include "protocol/pvp_blocks.h"

struct GetPvpAttackTeam {
    static constexpr Command command = GET_PVP_ATTACK_TEAM;
    FIELDS()

    struct Reply {
        LineUp team{};
        FIELDS(inlined(team))
    };
};

// The reply is `ArenaStanding` itself, so changing that type changes this message too.
struct GetSelfPvpInfo {
    static constexpr Command command = GET_SELF_PVP_INFO;
    using Reply = ArenaStanding;
};

// Always five, in the order shown.
struct ChangePvpEnemy {
    static constexpr Command command = CHANGE_PVP_ENEMY;

    struct Reply {
        std::vector<OpponentRecord> enemies;
        FIELDS(enemies)
    };
};

struct GetPvpFightHistory {
    static constexpr Command command = GET_PVP_FIGHT_HISTORY;
    using Reply = PVPHistoryRsp;
};

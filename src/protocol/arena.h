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

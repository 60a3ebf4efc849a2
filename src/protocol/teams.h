#pragma once

#include "protocol/commands.h"
#include "protocol/wire.h"

struct SetHomeTeamMember {
    static constexpr Command command = SET_HOME_TEAM_MEMBER;
    LineUp team{};
    FIELDS(inlined(team))
};

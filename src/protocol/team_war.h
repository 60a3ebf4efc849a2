#pragma once

#include "base/fields.h"
#include "protocol/commands.h"

struct LeaveTeam {
    static constexpr Command command = LEAVE_TEAM;
    FIELDS()
};

#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/fields.h"
#include "protocol/commands.h"

struct JoinTeam {
    static constexpr Command command = JOIN_TEAM;
    std::int64_t teamId = 0;  // 0 takes any room
    int chapter = 0;
    std::string password;
    std::map<int, std::int64_t> heroOffer;  // the cached fight power of the strongest heroes, by card id
    std::optional<int> fromInvitation;      // 1 when the join came from a chat invitation
    FIELDS(teamId, chapter, password, heroOffer, fromInvitation)
};

struct LeaveTeam {
    static constexpr Command command = LEAVE_TEAM;
    FIELDS()
};

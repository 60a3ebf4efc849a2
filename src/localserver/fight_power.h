#pragma once

#include "base/fields.h"

namespace localserver {

// The teams' powers as the client last reported them.
struct ReportedPower {
    static constexpr const char* savedAs = "fight_power";
    std::int64_t battleTeam = 0;
    std::int64_t arenaTeam = 0;
    FIELDS(battleTeam, arenaTeam)
};

}  // namespace localserver

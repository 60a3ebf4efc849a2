#pragma once

#include "protocol/message.h"

FightPowerPair parseFightPowwer(std::int64_t power);

// Tells the server the team's fight power once it is above the highest told since the login, and gives it.
std::int64_t reportFightPower();

// Seconds until a new role's online gift ends; negative once it has.
std::int64_t getOnlineAwardRestTime();

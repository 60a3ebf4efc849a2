#pragma once

#include "protocol/message.h"

FightPowerPair parseFightPowwer(std::int64_t power);

// Seconds until a new role's online gift ends; negative once it has.
std::int64_t getOnlineAwardRestTime();

#include "player/role_numbers.h"

#include "base/server_time.h"
#include "player/base.h"

FightPowerPair parseFightPowwer(std::int64_t power) { return {-power, qxdata::Base().getUin() + power}; }

std::int64_t getOnlineAwardRestTime() { return CDTime(50 * SECONDS_PER_MINUTE, qxdata::Base().getCreateTime()); }

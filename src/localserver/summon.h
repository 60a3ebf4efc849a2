#pragma once

#include "localserver/session.h"
#include "protocol/summon.h"

namespace localserver {

struct SummonLedger {
    static constexpr const char* savedAs = "summons";
    std::map<int, CommodityCounters> counters;  // by commodity
    FIELDS(counters)
};

// Puts a new amulet of any kind and prefix into the player's box.
OwnedAmulet grantRandomAmulet(Session& s, int grade, int leastSkillSlots = 0);

}  // namespace localserver

#pragma once

#include "localserver/session.h"
#include "protocol/summon.h"

namespace localserver {

struct SummonLedger {
    static constexpr const char* savedAs = "summons";
    std::map<int, CommodityCounters> counters;  // by commodity
    FIELDS(counters)
};

// One draw of a commodity, as the summon answers a player's: counted, its prizes rolled by its luck and granted with
// its bonus. The caller has paid for it.
DrawCommodity::Reply drawCommodity(Session& s, int id);

// Puts a new amulet of any kind and prefix into the player's box.
OwnedAmulet grantRandomAmulet(Session& s, int grade, int leastSkillSlots = 0);

}  // namespace localserver

#pragma once

#include "protocol/festival_blocks.h"

namespace localserver {

// The player's busy-lord event.
struct BusyLordAccount {
    static constexpr const char* savedAs = "busy_lord";
    BusyLordStanding base{.m_iActivityID = 1, .m_iLevel = 1};
    std::vector<BusyLordTaskState> tasks;
    std::vector<BusyLordGoods> market;
    std::vector<int> taken;  // residence levels whose reward was claimed
    int freeChanges = 0;     // granted by level-ups
    FIELDS(base, tasks, market, taken, freeChanges)
};

}  // namespace localserver

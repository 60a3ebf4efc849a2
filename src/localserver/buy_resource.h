#pragma once

#include "protocol/profile_blocks.h"

namespace localserver {

// This area takes the price and counts the purchase. A mode gives what was bought in `after` of the same request.
struct DailyPurchases {
    static constexpr const char* savedAs = "daily_purchases";
    BuyResourceBlock made;
    int passKillResets = 0;
    int scoreFights = 0;
    FIELDS(made, passKillResets, scoreFights)
};

}  // namespace localserver

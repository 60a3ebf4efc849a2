#pragma once

#include <map>

#include "base/fields.h"
#include "base/server_time.h"

struct PayPack;

namespace localserver {

// The purchases made, by product index.
struct PayLedger {
    static constexpr const char* savedAs = "pay";

    std::map<int, int> bought;
    std::map<int, int> boughtToday;
    Timestamp supremeCardOpenTime = 0;
    FIELDS(bought, boughtToday, supremeCardOpenTime)

    int purchasesLeft(const PayPack& product) const;
    bool isDoubled(const PayPack& product) const;
    bool hasSupremeCard(Timestamp now) const { return now < supremeCardOpenTime + 90 * SECONDS_PER_DAY; }
};

}  // namespace localserver

#pragma once

#include <map>

#include "base/fields.h"

struct PayPack;

namespace localserver {

// The purchases made, by product index.
struct PayLedger {
    static constexpr const char* savedAs = "pay";

    std::map<int, int> bought;
    std::map<int, int> boughtToday;
    FIELDS(bought, boughtToday)

    int purchasesLeft(const PayPack& product) const;
    bool isDoubled(const PayPack& product) const;
};

}  // namespace localserver

#pragma once

#include <map>

#include "base/fields.h"
#include "protocol/commands.h"

struct UserDepositInfo {
    static constexpr Command command = USER_DEPOSIT_INFO;

    // Both by product index.
    struct Reply {
        std::map<int, int> doubledPurchasesLeft;
        std::map<int, int> purchasesLeft;
        FIELDS(doubledPurchasesLeft, purchasesLeft)
    };
};

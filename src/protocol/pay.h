#pragma once

#include <map>
#include <string>

#include "base/item_triple.h"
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

// The push that a finished deposit sends.
struct UserDepositNotify {
    static constexpr Command command = USER_DEPOSIT_NOTIFY;
    struct Reply {
        int commodityId = 0;  // the product's index
        int vipLevel = 0;
        std::int64_t vipExp = 0;
        std::int64_t price = 0;
        std::int64_t totalPaid = 0;
        std::string orderId;
        std::int64_t diamonds = 0;  // given with the product's item, only shown
        FIELDS(commodityId, vipLevel, vipExp, price, totalPaid, orderId, diamonds)
    };
};

// Buys the gift bag of a VIP level.
struct BuyVipBag {
    static constexpr Command command = BUY_VIP_BAG;
    int vipLevel = 0;
    FIELDS(vipLevel)

    struct Reply {
        int vipLevel = 0;
        ItemTriples rewards;
        FIELDS(vipLevel, rewards)
    };
};

// The day's gift of a VIP level.
struct GetVipDailyAward {
    static constexpr Command command = GET_VIP_DAILY_AWARD;
    int vipLevel = 0;
    FIELDS(vipLevel)

    struct Reply {
        int vipLevel = 0;
        ItemTriples rewards;
        FIELDS(vipLevel, rewards)
    };
};

// The reward of the first deposit, or of the day's first.
template <Command Which>
struct DepositBonus {
    static constexpr Command command = Which;
    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

using GetFristDepositBonus = DepositBonus<GET_FRIST_DEPOSIT_BONUS>;
using GetDailyDepositBonus = DepositBonus<GET_DAILY_DEPOSIT_BONUS>;

#pragma once

#include <map>
#include <string>

#include "base/fields.h"
#include "base/server_time.h"

struct PayPack;

namespace localserver {

// The purchases made, by product index, and what they keep running.
struct PayLedger {
    static constexpr const char* savedAs = "pay";

    std::map<int, int> bought;
    std::map<int, int> boughtToday;
    Timestamp supremeCardOpenTime = 0;
    Timestamp monthCardOpenTime = 0, silverCardOpenTime = 0, goldCardOpenTime = 0;
    std::int64_t totalPaid = 0, paidToday = 0;
    bool firstBonusTaken = false, dailyBonusTaken = false;
    std::string vipBagsBought;  // a bitmap by VIP level
    FIELDS(bought, boughtToday, supremeCardOpenTime, monthCardOpenTime, silverCardOpenTime, goldCardOpenTime, totalPaid,
           paidToday, firstBonusTaken, dailyBonusTaken, vipBagsBought)

    int purchasesLeft(const PayPack& product) const;
    bool isDoubled(const PayPack& product) const;
    bool hasSupremeCard(Timestamp now) const { return now < supremeCardOpenTime + 90 * SECONDS_PER_DAY; }
    bool hasMonthlyCard(Timestamp now) const;  // the ordinary, silver or gold one
    bool hasGoldCard(Timestamp now) const;
    int bestMonthlyCard(Timestamp now) const;  // the deposit index of the best one that runs, or 0
};

}  // namespace localserver

#pragma once

#include "localserver/session.h"
#include "protocol/event_blocks.h"

namespace localserver {

// Many areas have a field here, and reset it in their own `onDayChange`. It is pushed after login and day change.
struct DailyData {
    static constexpr const char* savedAs = "daily";
    DailyDataBlock block;
    FIELDS(block)
};

void pushDailyData(Session& s);

// Refuses a name that no role may have.
void checkNick(const std::string& name);

// The local currency, with which the products are paid.
struct CashWallet {
    static constexpr const char* savedAs = "cash";
    std::int64_t balance = 0;
    FIELDS(balance)
};

// What the platform's store reports after a payment.
void topUpWallet(Session& s, std::int64_t amount);

}  // namespace localserver

/*
 * Pairs the deposit reply with its seven flat positions.
 */
#include "protocol/pay.h"
#include "protocol/wire_cases.h"

namespace {

TEST(PayMessages, TakeTheServersPositions) {
    // Each value ends in its own position, so two swapped fields would show. The 5000000000 values
    // do not fit in 32 bits, so a narrowed field would show as well.
    const WireCase cases[] = {
        wire("UserDepositNotify::Reply",
             UserDepositNotify::Reply{.commodityId = 101,
                                      .vipLevel = 102,
                                      .vipExp = 5000000003,
                                      .price = 5000000004,
                                      .totalPaid = 5000000005,
                                      .orderId = "t6",
                                      .diamonds = 5000000007},
             R"([101, 102, 5000000003, 5000000004, 5000000005, "t6", 5000000007])"),
    };
    expectWire(cases);
}

}  // namespace

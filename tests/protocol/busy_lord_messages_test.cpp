/*
 * Checks the array layout of the busy lord messages, with each struct set beside its JSON.
 */
#include "protocol/busy_lord.h"
#include "protocol/wire_cases.h"

namespace {

TEST(BusyLordMessages, TakeTheServersPositions) {
    // The team follows newID without an inner list, so its empty third place must be sent as 0 to
    // keep 14 and 15 in position. Rank starts at position 2 and the bought goods at position 1,
    // after leading zeros.
    const WireCase cases[] = {
        wire("IbusyPaiqian", IbusyPaiqian{.newID = 3, .team = {11, 12, 0, 14, 15}}, R"([3, 11, 12, 0, 14, 15])"),
        wire("IbusyPaiqian::Reply", IbusyPaiqian::Reply{.score = 101, .exp = 102, .reward = {32, 8091, 103}},
             R"([101, 102, [32, 8091, 103]])"),
        wire("BusyRankRow",
             BusyRankRow{
                 .rank = 4, .nickname = "Phong Vân", .avatarIcon = 106, .avatarBorder = 20007, .score = 5000000008},
             R"([0, 0, 4, "Phong Vân", 0, 106, 20007, 5000000008])"),
        wire("IbusyMarketBuy::Reply", IbusyMarketBuy::Reply{.goods = {3, 3001, 2}, .price = {32, 8091, 60}},
             R"([0, [3, 3001, 2], [32, 8091, 60]])"),
    };
    expectWire(cases);
}

}  // namespace

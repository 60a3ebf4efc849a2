/*
 * Pairs the award reply with its JSON array. ClaimState::Waiting is written as 1, both alone and
 * inside the boxes list.
 */
#include "protocol/serial_pay.h"
#include "protocol/wire_cases.h"

namespace {

TEST(SerialPayMessages, TakeTheServersPositions) {
    const WireCase cases[] = {
        wire("CheckSerialPayAward::Reply",
             CheckSerialPayAward::Reply{
                 .period = 101, .box = 102, .state = ClaimState::Waiting, .flag = 103, .boxes = {ClaimState::Waiting}},
             R"([101, 102, 1, 103, [1]])"),
    };
    expectWire(cases);
}

}  // namespace

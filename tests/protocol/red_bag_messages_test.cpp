/*
 * Pairs a red bag's summary and one receiver's row with their expected JSON arrays, both flat.
 */
#include "protocol/red_bag.h"
#include "protocol/wire_cases.h"

namespace {

TEST(RedBagMessages, TakeTheServersPositions) {
    // The channel goes out as a number, 1 for ChatChannel::Guild, not as a name. Both uins are
    // above 2147483647, so a signed 32-bit field could not hold them. The accented names must come
    // through unchanged.
    const WireCase cases[] = {
        wire("RedBagBrief",
             RedBagBrief{.id = 5001,
                         .senderUin = 4'000'000'002,
                         .senderGroupId = 3,
                         .senderName = "Phong Vân",
                         .senderIcon = 105,
                         .senderBorder = 106,
                         .channel = ChatChannel::Guild,
                         .diamonds = 888,
                         .shares = 9,
                         .kind = 2},
             R"([5001, 4000000002, 3, "Phong Vân", 105, 106, 1, 888, 9, 2])"),
        wire("RedBagReceiver",
             RedBagReceiver{
                 .uin = 4'000'000'001, .groupId = 2, .name = "Quan Vũ", .icon = 104, .border = 105, .diamonds = 77},
             R"([4000000001, 2, "Quan Vũ", 104, 105, 77])"),
    };
    expectWire(cases);
}

}  // namespace

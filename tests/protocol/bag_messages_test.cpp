/*
 * Checks the array layout of the reply to sending an item.
 */
#include "protocol/bag.h"
#include "protocol/wire_cases.h"

namespace {

TEST(BagMessages, TakeTheServersPositions) {
    // Counting from 0, positions 0, 1 and 3 match no field set here and hold 0; without them charm
    // would not land at position 4.
    const WireCase cases[] = {
        wire("SendGameItem::Reply",
             SendGameItem::Reply{.item = ItemTriple{.type = 101, .id = 102, .amount = 5000000003},
                                 .charm = 5000000004,
                                 .thanks = ItemTriple{.type = 105, .id = 106, .amount = 5000000007}},
             R"([0, 0, [101, 102, 5000000003], 0, 5000000004, [105, 106, 5000000007]])"),
    };
    expectWire(cases);
}

}  // namespace

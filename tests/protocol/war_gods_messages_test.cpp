/*
 * Pairs the reply that nests the war gods' record with its JSON array.
 */
#include "protocol/numbered_records.h"
#include "protocol/war_gods.h"
#include "protocol/wire_cases.h"

namespace {

TEST(WarGodsMessages, TakeTheServersPositions) {
    // The record's fields lie flat before the cost, and so do the four skill flags. Flags take no
    // place, so the record uses 11 and the cost starts at 112.
    const WireCase cases[] = {
        wire(
            "FastOpenWushen::Reply",
            FastOpenWushen::Reply{.gods = numbered::warGods(1),
                                  .cost = ItemTriple{.type = 112, .id = 113, .amount = 5000000014}},
            R"([101, 102, 5000000003, 5000000004, [[105, 106, 107, 5000000008, 5000000009, 5000000010, true, false, true, false, 5000000011]], [112, 113, 5000000014]])"),
    };
    expectWire(cases);
}

}  // namespace

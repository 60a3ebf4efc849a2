/*
 * Pairs the draw reply with its JSON array, using a numbered amulet for the last position.
 */
#include "protocol/numbered_records.h"
#include "protocol/summon.h"
#include "protocol/wire_cases.h"

namespace {

TEST(SummonMessages, TakeTheServersPositions) {
    // The fields before the amulet use places 1 to 7, so it starts at 8 and ends at 119. The 0
    // before it is set by no member here.
    const WireCase cases[] = {
        wire(
            "DrawCommodity::Reply",
            DrawCommodity::Reply{.commodityId = 101,
                                 .bonus = ItemTriple{.type = 102, .id = 103, .amount = 5000000004},
                                 .items = {ItemTriple{.type = 105, .id = 106, .amount = 5000000007}},
                                 .amulets = {numbered::amulet(8)}},
            R"([101, [102, 103, 5000000004], [[105, 106, 5000000007]], 0, [[5000000008, 109, 110, 111, 112, true, [[113, 14.5]], 115, [116, 117, 118, 119]]]])"),
    };
    expectWire(cases);
}

}  // namespace

/*
 * Checks the replies for unlocking and restoring a mystery against their JSON arrays. Both begin
 * with the same four values and part at the fifth, which is a plain index in one and a list of
 * returned items in the other.
 */
#include "protocol/final_mystery.h"
#include "protocol/hero_growth.h"
#include "protocol/wire_cases.h"

namespace {

TEST(HeroGrowthMessages, TakeTheServersPositions) {
    // The returned items are a list and take double brackets, while price is one triple.
    const WireCase cases[] = {
        wire("UnlockMystery::Reply",
             UnlockMystery::Reply{.cardId = 101, .bitmap = "t2", .finalType = 103, .finalLevel = 104, .index = 105},
             R"([101, "t2", 103, 104, 105])"),
        wire("RestoreMystery::Reply",
             RestoreMystery::Reply{.cardId = 101,
                                   .bitmap = "t2",
                                   .finalType = 103,
                                   .finalLevel = 104,
                                   .returned = {{51, 52, 5000000053}},
                                   .price = {61, 62, 5000000063}},
             R"([101, "t2", 103, 104, [[51, 52, 5000000053]], [61, 62, 5000000063]])"),
    };
    expectWire(cases);
}

}  // namespace

/*
 * Pairs a draw's reply and a ranking entry with their JSON arrays.
 */
#include "protocol/dice_board.h"
#include "protocol/god_draw.h"
#include "protocol/wire_cases.h"

namespace {

TEST(TimedDrawsMessages, TakeTheServersPositions) {
    // The reply opens with one 0 and the entry with two, none set here. The gained items are a
    // list, the spent item a bare triple.
    const WireCase cases[] = {
        wire("XunBaoDraw::Reply",
             XunBaoDraw::Reply{.throws = 10, .landings = {3, 7}, .gained = {{11, 1004, 20}}, .spent = {32, 8020, 10}},
             R"([0, 10, [3, 7], [[11, 1004, 20]], [32, 8020, 10]])"),
        wire("GodDrawRankEntry", GodDrawRankEntry{.rank = 4, .score = 1750, .name = "Bạch Mã Khách"},
             R"([0, 0, 4, 1750, "Bạch Mã Khách"])"),
    };
    expectWire(cases);
}

}  // namespace

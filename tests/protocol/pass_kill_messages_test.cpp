/*
 * Five team ids lie flat, and a zero in the first still holds its position.
 */
#include "protocol/pass_kill.h"
#include "protocol/wire_cases.h"

namespace {

TEST(PassKillMessages, TakeTheServersPositions) {
    const WireCase cases[] = {
        wire("FightCrossFight", FightCrossFight{.team = {0, 102, 103, 104, 105}}, R"([0, 102, 103, 104, 105])"),
    };
    expectWire(cases);
}

}  // namespace

/*
 * Pairs the messages that start fights, and one reply, with their expected JSON arrays, where a
 * nested struct or team may lie flat or keep its own brackets.
 */
#include "protocol/mode_starts.h"
#include "protocol/wire_cases.h"

namespace {

TEST(ModeStartsMessages, TakeTheServersPositions) {
    // FightPvp spreads its enemy, team and power over nine positions with no inner brackets, so
    // isSweep comes tenth. AdventureFightStart is flat too, but the war reply keeps its five team
    // ids as one array in the fifth position.
    const WireCase cases[] = {
        wire("FightPvp",
             FightPvp{.enemy = UinAndGroup{.uin = 5000000001, .groupId = 102},
                      .team = {103, 104, 105, 106, 107},
                      .power = FightPowerPair{.negated = 5000000008, .withUin = 5000000009},
                      .isSweep = true},
             R"([5000000001, 102, 103, 104, 105, 106, 107, 5000000008, 5000000009, true])"),
        wire("FightEntireWarStart::Reply",
             FightEntireWarStart::Reply{.warId = 101,
                                        .opponent = 102,
                                        .lostHp = 5000000003,
                                        .totalHp = 5000000004,
                                        .team = {105, 106, 107, 108, 109}},
             R"([101, 102, 5000000003, 5000000004, [105, 106, 107, 108, 109]])"),
        wire("AdventureFightStart",
             AdventureFightStart{.mapId = 101, .nodeId = 102, .team = {103, 104, 105, 106, 107}, .warGodId = 108},
             R"([101, 102, 103, 104, 105, 106, 107, 108])"),
    };
    expectWire(cases);
}

}  // namespace

/*
 * Checks the array layout of the adventure messages by pairing filled structs with the JSON that
 * stands for them. Values mostly count upwards, so two swapped fields would give a different
 * array.
 */
#include "protocol/adventure_blocks.h"
#include "protocol/fight.h"
#include "protocol/wire_cases.h"

namespace {

// Nesting in the struct need not mean nesting in the array. A node's event is spliced in after its
// state, giving 101, 1, 102, 103, and the five team ids close the map row as separate values.
TEST(AdventureMessages, TakeTheServersPositions) {
    // Lost HP has two forms: an object with text keys in the map row, {"113": 14.5}, but a list of
    // pairs in the finish reply, [[106, 40]]. That reply also has a 0 between buff and mapId that
    // no field set here supplies. Numbers such as 5000000004 do not fit in 32 bits, so a narrower
    // field would fail.
    const WireCase cases[] = {
        wire(
            "AdventureNodeRow",
            AdventureNodeRow{
                .id = 101,
                .state = AdventureNodeState::Opened,
                .event =
                    AdventureEvent{.type = 102, .id = 103, .numbers = {5000000004, 5000000005}, .texts = {"t6", "t7"}}},
            R"([101, 1, 102, 103, [5000000004, 5000000005], ["t6", "t7"]])"),
        wire(
            "AdventureMapRow",
            AdventureMapRow{.mapId = 101,
                            .endTime = 5000000002,
                            .nodes = {AdventureNodeRow{.id = 103,
                                                       .state = AdventureNodeState::Opened,
                                                       .event = AdventureEvent{.type = 104,
                                                                               .id = 105,
                                                                               .numbers = {5000000006, 5000000007},
                                                                               .texts = {"t8", "t9"}}}},
                            .buffs = {.content = {AdventureBuff{.type = 110, .percent = 11.5, .endTime = 5000000012}}},
                            .lostHp = {{113, 14.5}},
                            .treasureMapId = 115,
                            .fragments = "t16",
                            .team = {117, 118, 119, 120, 121}},
            R"([101, 5000000002, [[103, 1, 104, 105, [5000000006, 5000000007], ["t8", "t9"]]], [[[110, 11.5, 5000000012]]], {"113": 14.5}, 115, "t16", 117, 118, 119, 120, 121])"),
        wire("AdventureFinish::Reply",
             AdventureFinish::Reply{.rewards = {{3, 3001, 7}},
                                    .buff = {.type = 1, .percent = 10, .endTime = 5000000003},
                                    .mapId = 104,
                                    .nodeId = 105,
                                    .lostHp = {{106, 40}}},
             R"([[[3, 3001, 7]], [1, 10, 5000000003], 0, 104, 105, [[106, 40]]])"),
    };
    expectWire(cases);
}

}  // namespace

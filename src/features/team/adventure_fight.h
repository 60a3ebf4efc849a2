#pragma once

#include "player/modes/adventure.h"

// The fight that waits at a node of the adventure map.
struct AdventureFight {
    enum Kind : int { Stage = 1, Robot };

    int eventType = 0;
    int opponent = 0;  // a stage or a robot
    int kind = 0;
    std::int64_t lostHp = 0;
};

inline AdventureFight adventureFightAt(int mapId, int nodeId) {
    const AdventureEvent& event = qxdata::QiYu().getNodeInfo(mapId, nodeId)->event;
    std::vector<std::int64_t> numbers = event.numbers;
    numbers.resize(3);
    return {event.type, static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), numbers[2]};
}

#pragma once

#include "protocol/wire.h"

enum class AdventureNodeState { Hidden, Opened, Finished };

struct AdventureEvent {
    int type = 0;
    int id = 0;
    std::vector<std::int64_t> numbers;
    std::vector<std::string> texts;
    FIELDS(type, id, numbers, texts)
};

struct AdventureNode {
    int id = 0;
    AdventureNodeState state = AdventureNodeState::Hidden;
    AdventureEvent event;
    FIELDS(id, state, inlined(event))
};

struct AdventureBuff {
    int type = 0;  // an attribute code, or 7 for an HP restore
    double percent = 0;
    std::int64_t endTime = 0;
    FIELDS(type, percent, endTime)
};

struct AdventureMap {
    int mapId = 0;  // 0 while there is none
    std::int64_t endTime = 0;
    std::vector<AdventureNode> nodes;
    Wrapped<std::vector<AdventureBuff>> buffs;
    std::map<int, double> lostHp;  // percent, by hero
    int treasureMapId = 0;
    std::string fragments;
    LineUp team{};
    FIELDS(mapId, endTime, nodes, buffs, lostHp, treasureMapId, fragments, inlined(team))
};

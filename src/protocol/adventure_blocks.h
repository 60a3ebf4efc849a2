#pragma once

#include <map>

#include "protocol/commands.h"
#include "protocol/wire.h"

enum class AdventureNodeState { Hidden, Opened, Finished };

struct AdventureEvent {
    int type = 0;
    int id = 0;
    std::vector<std::int64_t> numbers;
    std::vector<std::string> texts;
    FIELDS(type, id, numbers, texts)
};

struct AdventureNodeRow {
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

struct AdventureMapRow {
    int mapId = 0;  // 0 while there is none
    std::int64_t endTime = 0;
    std::vector<AdventureNodeRow> nodes;
    Wrapped<std::vector<AdventureBuff>> buffs;
    std::map<int, double> lostHp;  // percent, by hero
    int treasureMapId = 0;
    std::string fragments;
    LineUp team{};
    FIELDS(mapId, endTime, nodes, buffs, lostHp, treasureMapId, fragments, inlined(team))
};

// The server's answer is the push of the whole state that follows it.
struct AdventureGetInfo {
    static constexpr Command command = QIYU_GET_INFO_REQ;
    FIELDS()
};

// Both kinds at once, each replacing what the store held.
struct AdventureInfoNotify {
    static constexpr Command command = QIYU_INFO_NOTIFY;

    struct Reply {
        AdventureMapRow daily, treasureMap;
        FIELDS(daily, treasureMap)
    };
};

// The server answers with the event notice of the node entered.
struct AdventureMove {
    static constexpr Command command = QIYU_MOVE_REQ;
    int mapId = 0;
    int nodeId = 0;
    std::vector<std::int64_t> heroes;  // hero id and fight power in turn, for a realm insight only
    FIELDS(mapId, nodeId, heroes)
};

// The event of the node last entered; it names no node.
struct AdventureEventNotice {
    static constexpr Command command = QIYU_EVENT_NOTICE;
    using Reply = AdventureEvent;
};

// One furnace feeding: the reply is the bare list of what was consumed.
struct AdventureSmelt {
    static constexpr Command command = QIYU_RONGLIAN_REQ;
    int mapId = 0;
    int nodeId = 0;
    ItemTriple item;
    FIELDS(mapId, nodeId, item)

    struct Reply {
        ItemTriples consumed;
        FIELDS(rest(consumed))
    };
};

struct AdventureFragmentNotify {
    static constexpr Command command = QIYU_CANGBAOTU_SUIPIAN_NOTIFY;

    struct Reply {
        std::map<int, std::string> fragments;  // by treasure map
        int bit = 0;                           // of the fragment just found, from 1 at the right end
        FIELDS(fragments, bit)
    };
};

// Nine fragments for their treasure map; the reply is the bare list of what was received.
struct AdventureExchangeFragments {
    static constexpr Command command = QIYU_CANGBAOTU_DUIHUAN_REQ;
    int treasureMapId = 0;
    FIELDS(treasureMapId)

    struct Reply {
        ItemTriples items;
        FIELDS(rest(items))
    };
};

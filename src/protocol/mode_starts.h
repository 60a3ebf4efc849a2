/*
 * Describes the requests that open a fight in four modes and, where there is one, the reply's
 * opening state. Line-ups travel either nested or inlined, and the two layouts are not
 * interchangeable.
 */
#pragma once

#include "protocol/message.h"
#include "protocol/wire.h"

// The fight starts of the guild boss, the arena, the nation war and the adventure.

struct FightGuildCopy {
    static constexpr Command command = FIGHT_GUILD_COPY;
    int boss = 0;
    FIELDS(boss)

    struct Reply {
        std::int64_t lostHp = 0;
        ItemTriples drops;
        std::int64_t totalHp = 0;
        FIELDS(lostHp, drops, totalHp)
    };
};

struct FightPvp {
    static constexpr Command command = FIGHT_PVP;
    UinAndGroup enemy;
    LineUp team{};
    // For a power of 500 and a player id of 7 this holds -500 and 507.
    FightPowerPair power;
    bool isSweep = false;
    // The inlined members spread their values into the request's own array, so isSweep comes after
    // both power values.
    FIELDS(inlined(enemy), inlined(team), inlined(power), isSweep)
};

struct FightEntireWarStart {
    static constexpr Command command = FIGHT_ENTIRE_WAR_START;
    int warId = 0;
    LineUp team{};
    // The line-up is nested here as one value, unlike in the arena and adventure requests.
    FIELDS(warId, team)

    struct Reply {
        int warId = 0;
        int opponent = 0;  // a robot at a pass, elsewhere a stage
        std::int64_t lostHp = 0;
        std::int64_t totalHp = 0;
        LineUp team{};
        FIELDS(warId, opponent, lostHp, totalHp, team)
    };
};

struct AdventureFightStart {
    static constexpr Command command = QIYU_FIGHT_START;
    int mapId = 0;
    int nodeId = 0;
    LineUp team{};
    int warGodId = 0;
    FIELDS(mapId, nodeId, inlined(team), warGodId)

    struct Reply {
        int mapId = 0;
        int nodeId = 0;
        FIELDS(mapId, nodeId)
    };
};

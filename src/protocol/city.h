/*
 * Carries the fight powers of the battle and arena teams, sent as one flat row, and the marquee's
 * lines, pushed as a list with priorities.
 */
#pragma once

#include "protocol/message.h"

struct UpdateFightPower {
    static constexpr Command command = UPDATE_FIGHT_POWER;
    FightPowerPair battleTeam;
    FightPowerPair arenaTeam;
    FIELDS(inlined(battleTeam), inlined(arenaTeam))
};

struct MarqueeLine {
    int priority = 0;  // the higher shows first
    std::string text;
    FIELDS(priority, text)
};

struct NotifyZouMaDeng {
    static constexpr Command command = NOTIFY_ZOUMADENG;
    struct Reply {
        std::vector<MarqueeLine> lines;
        FIELDS(lines)
    };
};

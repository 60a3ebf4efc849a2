/*
 * Sets the line-ups of the various modes and the war god that fights along. Most messages inline
 * the five slots into their own positions, but not all do, so the shape must be checked for each.
 */
#pragma once

#include "protocol/commands.h"
#include "protocol/row_ids.h"
#include "protocol/wire.h"

struct SetHomeTeamMember {
    static constexpr Command command = SET_HOME_TEAM_MEMBER;
    LineUp team{};
    FIELDS(inlined(team))
};

struct ChangeLandTeamMember {
    // The request nests the team as one position beside the war god; the reply spreads its five
    // slots, which puts the war god sixth.
    static constexpr Command command = CHANGE_LAND_TEAM_MEMBER;
    LineUp team{};
    int warGodId = 0;
    FIELDS(team, warGodId)

    struct Reply {
        LineUp team{};
        WarGodIdOrNone warGodId;
        FIELDS(inlined(team), warGodId)
    };
};

// SET_ATK_TEAM_MEMBER, SET_DEF_TEAM_MEMBER or SET_SUP_TEAM_MEMBER.
struct SetTrialTeamMember {
    // A plain member, unlike the other messages' constants, so one type serves three commands; set
    // it before sending, or the attack team is meant.
    Command command = SET_ATK_TEAM_MEMBER;
    LineUp team{};
    FIELDS(inlined(team))
};

struct SetPvpAttackTeam {
    static constexpr Command command = SET_PVP_ATTACK_TEAM;
    LineUp team{};
    double power = 0;
    FIELDS(inlined(team), power)

    struct Reply {
        LineUp team{};
        FIELDS(inlined(team))
    };
};

struct SetInFightWushen {
    static constexpr Command command = SET_IN_FIGHT_WUSHEN;
    int warGodId = 0;
    FIELDS(warGodId)

    struct Reply {
        WarGodIdOrNone warGodId;
        FIELDS(warGodId)
    };
};

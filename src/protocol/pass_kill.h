#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/pvp_blocks.h"
#include "protocol/wire.h"

// The pass-and-kill chain: its stages, their boxes, resets and the quick sweep.

struct GetCrossFightChallenger {
    static constexpr Command command = GET_CROSS_FIGHT_CHALLENGER;
    FIELDS()

    struct Reply {
        PassKillChallengers challengers;
        FIELDS(inlined(challengers))
    };
};

struct ResetCrossFightChallenger {
    static constexpr Command command = RESET_CROSS_FIGHT_CHALLENGER;
};

struct CrossFightAutoFight {
    static constexpr Command command = CROSS_FIGHT_AUTO_FIGHT;
    FIELDS()

    struct Reply {
        ItemTriples rewards;
        FIELDS(rewards)
    };
};

struct GetCrossFightBox {
    static constexpr Command command = GET_CROSS_FIGHT_BOX;
    int stage = 0;
    FIELDS(stage)

    struct Reply {
        int stage = 0;
        ItemTriples rewards;
        FIELDS(stage, rewards)
    };
};

// The whole request is the line-up, in stored order.
struct FightCrossFight {
    static constexpr Command command = FIGHT_CROSS_FIGHT;
    LineUp team{};
    FIELDS(inlined(team))
};

/*
 * Declares the purchase messages, each identified by its command alone. Replies carry either the
 * price with what was gained, or the new state of the counter or timer that was bought. Some
 * purchases declare no reply of their own.
 */
#pragma once

#include "base/item_triple.h"
#include "protocol/festival_blocks.h"
#include "protocol/message.h"

// The purchases of what the game rations by the day. None of the requests has a field.

struct ResourceSale {
    ItemTriple price, goods;
    FIELDS(price, goods)
};

template <Command Buy>
struct BuyResourceItem {
    // Fits purchases whose answer is just a price and goods; one with more to tell, such as
    // `BuyGold` with its multiple, needs its own struct.
    static constexpr Command command = Buy;
    using Reply = ResourceSale;
};

using BuyEnergy = BuyResourceItem<BUY_ENERGY>;
using BuyVitality = BuyResourceItem<BUY_VITALITY>;
using BuySkillPoint = BuyResourceItem<BUY_SKILL_POINT>;

struct BuyGold {
    static constexpr Command command = BUY_GOLD;
    struct Reply {
        // A multiple, so the neutral default is 1 and not 0.
        int crit = 1;
        ItemTriple price, gain;
        FIELDS(crit, price, gain)
    };
};

struct GoldHarvest {
    int crit = 1;  // the multiple of the row's gold
    ItemTriple gain;
    FIELDS(crit, gain)
};

struct SequentialBuyGold {
    static constexpr Command command = SEQUENTIAL_BUY_GOLD;
    static constexpr int MOST_STEPS = 5;
    struct Reply {
        // One price stands beside a list of gains, so the gold won is the sum over `results`:
        // gains of 100 and 300 add 400.
        ItemTriple price;
        std::vector<GoldHarvest> results;
        FIELDS(price, results)
    };
};

struct RefreshUnlimitLevelTimes {
    static constexpr Command command = REFRESH_UNLIMIT_LEVEL_TIMES;
};

struct RefreshPvpFightTimes {
    static constexpr Command command = REFRESH_PVP_FIGHT_TIMES;
    struct Reply {
        int fightsLeft = 0;
        FIELDS(fightsLeft)
    };
};

struct RefreshPvpFightCD {
    static constexpr Command command = REFRESH_PVP_FIGHT_CD;
    struct Reply {
        // A point in time and not a remaining wait, which has to be worked out from it.
        std::int64_t lastFightTime = 0;
        FIELDS(lastFightTime)
    };
};

struct RefreshPassKillResetTimes {
    static constexpr Command command = REFRESH_PASS_KILL_RESET_TIMES;
};

struct RefreshWushenUpgradeTimes {
    static constexpr Command command = REFRESH_WUSHEN_UPGRADE_TIMES;
};

struct BuyActionCoin {
    static constexpr Command command = BUY_ACTION_COIN;
    struct Reply {
        // The points and their regain time come in one reply, so both can be updated together.
        int points = 0;
        std::int64_t lastRegainTime = 0;
        FIELDS(points, lastRegainTime)
    };
};

struct RemoveFightFailCD {
    static constexpr Command command = REMOVE_FIGHT_FAIL_CD;
};

struct BuyScoreLevelFight {
    static constexpr Command command = SCORELEVEL_BUY_FIGHT_COUNT_REQ;
    struct Reply {
        ScoreLevelStanding standing;
        FIELDS(standing)
    };
};

#pragma once

#include "base/item_triple.h"
#include "protocol/commands.h"
#include "protocol/wire.h"

enum GoldEggBreak : int {
    gold_egg_type_single = 0,  // the egg of `index`, for its price in diamonds
    gold_egg_type_all = 1,     // all ten for diamonds
    gold_egg_type_props = 2,   // all ten for one hammer
};

struct BreakGoldEgg {
    static constexpr Command command = BREAK_GOLD_EGG;
    int mode = gold_egg_type_single;
    int index = 0;  // the egg from 0; 0 when all break
    FIELDS(mode, index)

    struct Reply {
        Unread unused1, unused2;
        ItemTriples prizes;  // one, or one for each egg in order
        FIELDS(unused1, unused2, prizes)
    };
};

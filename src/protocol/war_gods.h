/*
 * Levels, unlocks and resets war gods, each request naming one by id. The replies differ in reach:
 * an unlock brings the full GetAllWuShenRsp, while a reset returns the one god with its new state.
 */
#pragma once

#include "base/item_triple.h"
#include "protocol/collection_blocks.h"
#include "protocol/message.h"
#include "protocol/row_ids.h"

struct UpgradeWushenLevel {
    static constexpr Command command = UPGRADE_WUSHEN_LEVEL;
    int warGodId = 0;
    FIELDS(warGodId)

    using Reply = WuShenPeiYangRsp;
};

// Unlocks a war god for its seal.
struct FastOpenWushen {
    static constexpr Command command = FAST_OPEN_WUSHEN;
    int warGodId = 0;
    FIELDS(warGodId)

    struct Reply {
        // Inlined, so the cost follows the fields of this block in the same row instead of
        // standing beside a nested one.
        GetAllWuShenRsp gods;
        ItemTriple cost;
        FIELDS(inlined(gods), cost)
    };
};

struct RestoreWushenLevel {
    static constexpr Command command = RESTORE_WUSHEN_LEVEL;
    int warGodId = 0;
    FIELDS(warGodId)

    struct Reply {
        WarGodId warGodId;
        std::int64_t pillsReturned = 0;
        WuShenModel god;
        FIELDS(warGodId, pillsReturned, god)
    };
};

// No screen sends these two, but a server may report them.
struct OpenWushen {
    // There is a reply but no request fields, as for a push.
    static constexpr Command command = OPEN_WUSHEN;
    using Reply = GetAllWuShenRsp;
};

struct RemoveInFightWushen {
    static constexpr Command command = REMOVE_IN_FIGHT_WUSHEN;
};

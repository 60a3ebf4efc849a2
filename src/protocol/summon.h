#pragma once

#include "protocol/collection_blocks.h"
#include "protocol/message.h"
#include "protocol/row_ids.h"
#include "protocol/wire.h"

// Nobody draws amulets while holding this many.
inline constexpr int MAX_AMULETS = 256;

struct CommodityCounters {
    int freeDrawsToday = 0;
    std::int64_t lastFreeTime = 0;
    int totalDraws = 0;
    FIELDS(freeDrawsToday, lastFreeTime, totalDraws)
};

struct GetBuyCommodityInfo {
    static constexpr Command command = GET_BUY_COMMODITY_INFO;

    struct Reply {
        std::map<CommodityId, CommodityCounters> counters;  // none for one that was never drawn
        FIELDS(counters)
    };
};

struct DrawCommodity {
    Command command = BUY_COMMODITY;  // or FREE_BUY_COMMODITY, or ITEM_BUY_COMMODITY to pay with tokens
    int commodityId = 0;
    FIELDS(commodityId)

    struct Reply {
        CommodityId commodityId;
        ItemTriple bonus;
        ItemTriples items;
        Unread fourth;
        std::vector<OwnedAmulet> amulets;
        FIELDS(commodityId, bonus, items, fourth, amulets)

        std::vector<bool> owned;  // not sent: set by the handler, for each of `items` a hero held before the draw
    };
};

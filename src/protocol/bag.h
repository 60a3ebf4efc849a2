/*
 * Declares the messages that open, sell, combine, give away or exchange items of the bag. Each
 * struct ties a command to its request fields and to the reply that comes back, and the order in
 * `FIELDS` is the order of the values. Messages with the same answer share one reply type,
 * `OpenedItems` or `SpentItem`, so a change to either reaches all of its users.
 */
#pragma once

#include "base/item_triple.h"
#include "protocol/collection_blocks.h"
#include "protocol/message.h"
#include "protocol/profile_blocks.h"

struct OpenedItems {
    int itemId = 0;
    ItemTriples gains;
    int count = 0;
    FIELDS(itemId, gains, count)
};

struct OpenTreasureBox {
    static constexpr Command command = OPEN_TREASURE_BOX;
    int itemId = 0;
    std::int64_t count = 1;
    FIELDS(itemId, count)

    using Reply = OpenedItems;
};

struct OpenGiftPackage {
    static constexpr Command command = OPEN_GIFT_PACKAGE;
    int itemId = 0;
    std::int64_t count = 1;
    FIELDS(itemId, count)

    using Reply = OpenedItems;
};

struct SpentItem {
    ItemTriple item;
    FIELDS(item)
};

// The gold comes with the base block.
struct SellGameItem {
    static constexpr Command command = SELL_GAME_ITEM;
    ItemTriple item;
    FIELDS(item)

    using Reply = SpentItem;
};

struct CombineGameItem {
    static constexpr Command command = COMBINE_GAME_ITEM;
    std::int64_t count = 0;
    ItemTriple fragments;
    FIELDS(count, fragments)

    struct Reply {
        ItemTriple spent, made;
        FIELDS(spent, made)
    };
};

// The player is named by `uin` first and `groupId` second, the reverse of `PrivateTalkReq`.
struct SendGameItem {
    static constexpr Command command = SEND_GAME_ITEM;
    std::int64_t uin = 0;
    int groupId = 0;
    ItemTriple item;
    FIELDS(uin, groupId, item)

    struct Reply {
        // The `Unread` members hold the places of values that are not used. Removing one would
        // shift `item`, `charm` or `thanks` onto the wrong value.
        Unread first, second;
        ItemTriple item;
        Unread fourth;
        std::int64_t charm = 0;
        ItemTriple thanks;  // for the giver; type 0 for nothing
        FIELDS(first, second, item, fourth, charm, thanks)
    };
};

struct UseFashionItem {
    static constexpr Command command = USE_FASHION_ITEM;
    int itemId = 0;
    FIELDS(itemId)

    struct Reply {
        OwnedFashion fashion;
        std::int64_t diamonds = 0;  // in place of a fashion that is already owned for good
        // Only the id comes back here, whereas `UseAmuletExchangeItem` returns the spent item as a
        // triple.
        int itemId = 0;
        FIELDS(fashion, diamonds, itemId)
    };
};

struct UseAmuletExchangeItem {
    static constexpr Command command = USE_AMULET_EXCHANGE_ITEM;
    int itemId = 0;
    FIELDS(itemId)

    struct Reply {
        OwnedAmulet amulet;
        ItemTriple spent;
        FIELDS(amulet, spent)
    };
};

// Spends one exchange item on something that happens outside the bag.
template <Command Use>
struct UseExchangeItem {
    // The command is all that differs between the aliases below. Each is still a type of its own,
    // with one item id going out and one `SpentItem` coming back.
    static constexpr Command command = Use;
    int itemId = 0;
    FIELDS(itemId)

    using Reply = SpentItem;
};

using SendRedBag = UseExchangeItem<SEND_RED_BAG>;
using StartRedBagRain = UseExchangeItem<HONGBAOYU_USE_ITEM_REQ>;
using UseTreasureMap = UseExchangeItem<QIYU_CANGBAOTU_USE_REQ>;

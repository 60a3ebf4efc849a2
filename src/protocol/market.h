#pragma once

#include <optional>

#include "base/item_triple.h"
#include "protocol/message.h"

// The market's six stores and the black market. Goods are named by their position in the store's list, from 1.

// A goods of a list that the server draws.
struct StoreGoodsRow {
    ItemTriple goods, cost;
    bool onSale = true;        // false once it has been bought
    std::optional<int> extra;  // the guild level or territory order needed, or the black market's discount grade
    FIELDS(goods, cost, onSale, extra)
};

using StoreGoodsRows = std::vector<StoreGoodsRow>;

// The tally and arena stores sell the rows of their tables.
struct FixedStoreState {
    int refreshCount = 0;              // today's
    std::vector<int> boughtPositions;  // since the last refresh
    FIELDS(refreshCount, boughtPositions)
};

// A purchase paid in the store's own currency, of goods that the client knows.
struct FixedStorePurchase {
    int position = 0;
    std::int64_t balance = 0;
    FIELDS(position, balance)
};

// The goods of a store that the server draws; its refresh answers as its info.
struct StoreGoodsList {
    StoreGoodsRows rows;
    FIELDS(rows)
};

// A purchase of drawn goods paid in gold or diamonds, which the base block carries.
struct ListedStorePurchase {
    int position = 0;
    ItemTriple goods;
    FIELDS(position, goods)
};

// A purchase of drawn goods paid in the store's own currency.
struct CoinStorePurchase {
    int position = 0;
    std::int64_t balance = 0;
    ItemTriple goods;
    FIELDS(position, balance, goods)
};

template <Command Which, class Answer>
struct StoreRequest {
    static constexpr Command command = Which;
    using Reply = Answer;
};

template <Command Which, class Answer>
struct StorePurchase {
    static constexpr Command command = Which;
    int position = 0;
    FIELDS(position)
    using Reply = Answer;
};

template <Command Info>
using FixedStoreInfo = StoreRequest<Info, FixedStoreState>;
template <Command Refresh>
using FixedStoreRefresh = StoreRequest<Refresh, EmptyReply>;
template <Command Buy>
using FixedStoreBuy = StorePurchase<Buy, FixedStorePurchase>;
template <Command Info>
using ListedStoreInfo = StoreRequest<Info, StoreGoodsList>;
template <Command Buy>
using ListedStoreBuy = StorePurchase<Buy, ListedStorePurchase>;
template <Command Buy>
using CoinStoreBuy = StorePurchase<Buy, CoinStorePurchase>;

// The tally store's refresh tells the tallies held after paying; the market reads nothing of it.
struct HufuStoreRefreshed {
    std::int64_t balance = 0;
    FIELDS(balance)
};

using GetHufuStoreInfo = FixedStoreInfo<GET_HUFU_STORE_INFO>;
using RefreshHufuStore = StoreRequest<REFRESH_HUFU_STORE, HufuStoreRefreshed>;
using BuyHufuStoreItem = FixedStoreBuy<BUY_HUFU_STORE_ITEM>;

using GetPvpStoreInfo = FixedStoreInfo<GET_PVP_STORE_INFO>;
using RefreshPvpStore = FixedStoreRefresh<REFRESH_PVP_STORE>;
using BuyPvpStoreItem = FixedStoreBuy<BUY_PVP_STORE_ITEM>;

using GetGroceryStoreInfo = ListedStoreInfo<GET_GROCERY_STORE_INFO>;
using RefreshGroceryStore = ListedStoreInfo<REFRESH_GROCERY_STORE>;
using BuyGroceryStoreItem = ListedStoreBuy<BUY_GROCERY_STORE_ITEM>;

using GetCrossFightStoreInfo = ListedStoreInfo<GET_CROSS_FIGHT_STORE_INFO>;
using RefreshCrossFightStore = ListedStoreInfo<REFRESH_CROSS_FIGHT_STORE>;
using BuyCrossFightStoreItem = CoinStoreBuy<BUY_CROSS_FIGHT_STORE_ITEM>;

using GetGuildStoreInfo = ListedStoreInfo<GET_GUILD_STORE_INFO>;
using RefreshGuildStore = ListedStoreInfo<REFRESH_GUILD_STORE>;
using BuyGuildStoreItem = CoinStoreBuy<BUY_GUILD_STORE_ITEM>;

using GetPvpTerritoryStoreInfo = ListedStoreInfo<GET_PVP_TERRITORY_STORE_INFO>;
using RefreshPvpTerritoryStore = ListedStoreInfo<REFRESH_PVP_TERRITORY_STORE>;
using BuyPvpTerritoryStoreItem = CoinStoreBuy<BUY_PVP_TERRITORY_STORE_ITEM>;

using GetBlackMarketInfo = ListedStoreInfo<GET_BLACK_MARKET_INFO>;
using RefreshBlackMarket = ListedStoreInfo<REFRESH_BLACK_MARKET>;
using BuyBlackMarketItem = ListedStoreBuy<BUY_BLACK_MARKET_ITEM>;

// The black market has opened.
struct NotifyOpenBlackMarket {
    static constexpr Command command = NOTIFY_OPEN_BLACK_MARKET;
    struct Reply {
        std::int64_t openTime = 0;
        FIELDS(openTime)
    };
};

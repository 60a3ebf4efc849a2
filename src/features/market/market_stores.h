#pragma once

#include <string>
#include <vector>

#include "base/item_triple.h"
#include "protocol/market.h"
#include "routes/market.h"

// What the market draws of one goods, from a row of a store's table or of the server's list.
struct MarketGoodsRow {
    int idx = 0;  // from 1
    ItemTriple cost, gain;
    bool isBuy = true;  // still on sale
    int needGuildLevel = 0, needPlayerLevel = 0, iNeedTerritoryOrder = 0;
    std::int64_t needScoreNum = 0;
};

// One of the six stores: how it opens, what it is paid in, and its requests.
struct StoreDesc {
    MarketStore store;
    const char* key;  // "zahuo"
    const char* tab;  // its tab's name
    bool (*isOpen)();
    const char* lockedTip;
    ItemTriple currency;   // type 0 for the grocery, which shows none
    bool goodsFromTable;   // the tally and arena stores sell the rows of their tables
    int (*refreshHour)();  // negative for tomorrow's
    void (*pull)();
    void (*refresh)();
    void (*buy)(int position);
};

const StoreDesc& storeDesc(MarketStore store);
const std::vector<StoreDesc>& allStores();

// The goods of the tally or arena store, with the positions bought.
std::vector<MarketGoodsRow> tableGoods(MarketStore store, const std::vector<int>& bought);
std::vector<MarketGoodsRow> listedGoods(MarketStore store, const StoreGoodsRows& rows);
// Whether the goods can be bought only once; the slot of the grid where it stands, from 0.
bool isOnceOnly(MarketStore store, int position);
int gridSlot(MarketStore store, int position, int counter);
// Why it cannot be bought yet, or nothing.
std::string lockReason(MarketStore store, const MarketGoodsRow& goods);

// The goods of that position of the tally or arena table, as received.
ItemTriple tableGoodsAt(MarketStore store, int position);
// A lead hero's soul names the player's own lead hero.
ItemTriple asReceived(ItemTriple goods);

// The cost of the store's next paid refresh, whose amount is paid in refresh tokens.
ItemTriple refreshCost(MarketStore store);

// Keeps the balance of the store's own currency that a purchase reply tells.
void setBalance(MarketStore store, std::int64_t balance);

/*
 * Loads the store tables and serves their goods, refresh costs and refresh hours. Each store has a
 * thin accessor into the shared StoreTables, which readStoreTables must have filled first. Refresh
 * hours all pass through nextRefreshHour, and named shops through a helper that fails on an
 * unknown name.
 */
#include "tables/stores.h"

#include <algorithm>

#include "base/server_time.h"
#include "tables/read_area.h"

namespace {

const MarketTable& grocery() { return storeTables().grocery_store_xml.grocery_store; }
const MarketTable& passKillStore() { return storeTables().cross_fight_store_xml.cross_fight_store; }
const MarketTable& guildStore() { return storeTables().guild_store_xml.guild_store; }
const MarketTable& blackMarket() { return storeTables().blackmarket_xml.blackmarket; }

// Only the first listed hour is used; any later ones are ignored.
int onlyRefreshHour(const MarketTable& store) { return nextRefreshHour({*atPosition(store.desc.refreshHours, 1)}); }
// value() throws when the table gives no hour.
int onlyRefreshHour(const FixedStoreTable& store) { return nextRefreshHour({store.config.restore_daily_hour.value()}); }

const ShopRows& shop(std::string_view name) {
    const auto rows = lookup(storeTables().shop_xml.root, name);
    if (!rows) fail("shop_xml has no shop \"{}\"", name);
    return *rows;
}

}  // namespace

void tables::readStoreTables(TableSet& set) { readArea<StoreTables>(set); }
const StoreTables& storeTables() { return tables::area<StoreTables>(); }

void StoreTables::afterDecode() {
    for (auto& [name, rows] : shop_xml.root) {
        // Rows are handed out by pointer without their map key, so each has to carry the key
        // itself.
        for (auto& [key, row] : rows) row.m_iID = key;
    }
}

int nextRefreshHour(const std::vector<int>& hours) {
    const int now = timestampToServerDateTime().hour;
    // The comparison is strict and the list is taken in its own order, so hours should ascend.
    // With 9, 12 and 18, an hour of 12 gives 18, and an hour of 18 gives -9.
    const auto later = findFirst(hours, [now](int hour) { return now < hour; });
    // The list must not be empty, as its first entry is dereferenced here.
    return later ? *later : -*atPosition(hours, 1);
}

// Unlike the stores below, this one considers its whole list of hours.
int grocery_store_data_refresh() { return nextRefreshHour(grocery().desc.refreshHours); }
int cross_fight_store_data_refresh() { return onlyRefreshHour(passKillStore()); }
int guild_store_data_refresh() { return onlyRefreshHour(guildStore()); }
int hufu_store_xml_refresh() { return onlyRefreshHour(hufu_store_xml_data()); }
int pvp_store_xml_refresh() { return onlyRefreshHour(pvp_store_xml_data()); }

const StoreRefreshCosts& grocery_store_data_cost() { return grocery().costs; }
const StoreRefreshCosts& cross_fight_store_data_cost() { return passKillStore().costs; }
const StoreRefreshCosts& guild_store_data_cost() { return guildStore().costs; }
const StoreRefreshCosts& black_market_data_cost() { return blackMarket().costs; }
const MarketDesc& black_market_data_desc() { return blackMarket().desc; }
const std::vector<MarketSlot>& guild_store_item_info() { return *lookup(guildStore().data, MarketTable::SLOTS_KEY); }
const FixedStoreTable& hufu_store_xml_data() { return storeTables().hufu_store_xml.hufu_store; }
const FixedStoreTable& pvp_store_xml_data() { return storeTables().pvp_store_xml.pvp_store; }

Record<ShopRow> getShopItem(int type, int id, std::string_view shopName) {
    // Rows are visited by ascending key, so the lowest key wins when several rows give the same
    // item.
    for (const auto& [key, row] : shop(shopName)) {
        if (row.get.type == type && row.get.id == id) return &row;
    }
    return {nullptr, id};
}

std::vector<const ShopRow*> getShopList(std::string_view shopName) {
    std::vector<const ShopRow*> rows;
    for (const auto& [key, row] : shop(shopName)) rows.push_back(&row);
    // A row without an order sorts before those that have one, and ties stay in key order. If key
    // 1 has order 5, key 2 none and key 3 order 2, the result is 2, 3, 1. The pointers refer to
    // rows in the shared tables.
    std::ranges::stable_sort(rows, {}, &ShopRow::order);
    return rows;
}

const ShopRows& getPlantCombineList() { return shop("garden_combine"); }
const ShopRows& getAmuletSwapList() { return shop("amulet_swap"); }

// Keys are unique only within one shop's map; if two shops shared a key, the first shop visited
// would win.
Record<ShopRow> shopRowByKey(int key) {
    for (const auto& [name, rows] : storeTables().shop_xml.root) {
        if (const auto row = lookup(rows, key)) return row;
    }
    return {nullptr, key};
}

const ByName<std::vector<PurchaseStep>>& buy_resource_xml_data() { return storeTables().buy_resource_xml.data_buylist; }

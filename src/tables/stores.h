#pragma once

#include "tables/items.h"

// The row that prices the n-th purchase or refresh of a day: the last one when n is not within the list.
template <class Step>
const Step& priceStep(const std::vector<Step>& steps, int n) {
    const auto step = atPosition(steps, n);
    return step ? *step : *atPosition(steps, std::ssize(steps));
}

struct StoreRefreshCost {
    ItemTriple cost;  // its amount is always paid in refresh tokens
    FIELDS(group(cost, "restore_item_currency_type", "restore_item_cost_id", "restore_item_cost_amount"))
};

using StoreRefreshCosts = std::vector<StoreRefreshCost>;

struct MarketDesc {
    int level = 0;  // the team level that opens it
    std::vector<int> refreshHours;
    FIELDS(level, columns(refreshHours, "refresh_time_#").upTo(10))
};

struct MarketSlot {
    int guild_level = 0;
    int limit_buy_count = 0;  // 1: it can be bought only once
    std::string bag_1;        // the shop whose rows the server deals into this slot
    int bag_rate_1 = 0;
    FIELDS(guild_level, limit_buy_count, bag_1, bag_rate_1)
};

// A store whose goods the server deals out.
struct MarketTable {
    static constexpr int SLOTS_KEY = 10000;

    MarketDesc desc;
    StoreRefreshCosts costs;
    std::map<int, std::vector<MarketSlot>> data;
    FIELDS(desc, costs, data)
};

struct FixedStoreGoods {
    static constexpr int NEVER_OPEN = 999;

    int need_level = 0;  // 0: `need_score` decides
    std::int64_t need_score = 0;
    int limit_buy_count = 0;  // 1: it can be bought only once
    ItemTriple goods, cost;
    FIELDS(need_level, need_score, limit_buy_count, group(goods, "item_type", "item_id", "item_amount"),
           group(cost, "cost_item_type", "cost_item_id", "cost_item_amount"))
};

// A store whose goods are the same every day.
struct FixedStoreTable {
    struct {
        std::optional<int> restore_daily_hour;
        FIELDS(restore_daily_hour)
    } config;
    std::vector<FixedStoreGoods> items;
    StoreRefreshCosts costs;
    FIELDS(config, items, costs)
};

struct PurchaseStep {
    ItemTriple consume, get;
    FIELDS(group(consume, "consume_item_type", "consume_item_id", "consume_item_amount"),
           group(get, "get_item_type", "get_item_id", "get_item_amount"))
};

enum class ShopRule { None, VipLevel, TeamLevel, OwnsHero, GardenLevel };

struct ShopRow : PurchaseStep {
    int m_iID = 0;  // the row's key, by which the server knows it
    std::optional<int> order;
    ShopRule rule_type = ShopRule::None;
    int need_grade = 0;
    std::optional<int> need_vip, need_id;  // as the bag's badge reads the rule
    std::optional<int> max_shop_count;
    int weekly_shop_count = 0;  // 0: no limit
    std::optional<std::string> desc;
    bool boolqipao = false;  // it gives a chat bubble
    FIELDS(inlined(static_cast<PurchaseStep&>(*this)), order, rule_type, need_grade, need_vip, need_id, max_shop_count,
           weekly_shop_count, desc, boolqipao)
};

using ShopRows = std::map<int, ShopRow>;

struct StoreTables {
    struct {
        MarketTable grocery_store;
        FIELDS(grocery_store)
    } grocery_store_xml;
    struct {
        MarketTable cross_fight_store;
        FIELDS(cross_fight_store)
    } cross_fight_store_xml;
    struct {
        MarketTable guild_store;
        FIELDS(guild_store)
    } guild_store_xml;
    struct {
        MarketTable blackmarket;
        FIELDS(blackmarket)
    } blackmarket_xml;
    struct {
        FixedStoreTable hufu_store;
        FIELDS(hufu_store)
    } hufu_store_xml;
    struct {
        FixedStoreTable pvp_store;
        FIELDS(pvp_store)
    } pvp_store_xml;
    struct {
        ByName<ShopRows> root;
        FIELDS(root)
    } shop_xml;
    struct {
        ByName<std::vector<PurchaseStep>> data_buylist;
        FIELDS(data_buylist)
    } buy_resource_xml;
    FIELDS(grocery_store_xml, cross_fight_store_xml, guild_store_xml, blackmarket_xml, hufu_store_xml, pvp_store_xml,
           shop_xml, buy_resource_xml)

    void afterDecode();
};

const StoreTables& storeTables();

// The first of the hours that is still to come today, or minus the first of them for tomorrow.
int nextRefreshHour(const std::vector<int>& hours);
int grocery_store_data_refresh();
int cross_fight_store_data_refresh();
int guild_store_data_refresh();
int hufu_store_xml_refresh();
int pvp_store_xml_refresh();

const StoreRefreshCosts& grocery_store_data_cost();
const StoreRefreshCosts& cross_fight_store_data_cost();
const StoreRefreshCosts& guild_store_data_cost();
const StoreRefreshCosts& black_market_data_cost();
const MarketDesc& black_market_data_desc();
const std::vector<MarketSlot>& guild_store_item_info();
const FixedStoreTable& hufu_store_xml_data();
const FixedStoreTable& pvp_store_xml_data();

// These two throw when there is no such shop.
Record<ShopRow> getShopItem(int type, int id, std::string_view shopName);
// By `order` where rows have one, else by key.
std::vector<const ShopRow*> getShopList(std::string_view shopName);
const ShopRows& getPlantCombineList();
const ShopRows& getAmuletSwapList();
// The row of any shop that has this key.
Record<ShopRow> shopRowByKey(int key);

const ByName<std::vector<PurchaseStep>>& buy_resource_xml_data();

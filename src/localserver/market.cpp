#include <algorithm>
#include <set>
#include <type_traits>

#include "base/lists.h"
#include "localserver/server.h"
#include "protocol/market.h"
#include "protocol/refresh_token.h"
#include "protocol/user_info.h"
#include "tables/arena.h"
#include "tables/stores.h"

// The market's stores and the black market. Each draws or reopens its goods at its hours and on a paid refresh; the
// paid refreshes of a day are counted, and price the next one.
namespace localserver {
namespace {

constexpr int HOUR = 3600;
constexpr int TERRITORY_SLOTS_FOR_ALL = 8;  // the slots after these need a territory order
constexpr int TERRITORY_ORDER_NEEDED = 3;
constexpr std::array DISCOUNTS{5, 7, 8};  // tenths of the price paid
constexpr double DISCOUNT_CHANCE = 0.3;
constexpr int BLACK_MARKET_NEWS_LEVEL = 10;  // newer players are left to their first chapters

struct Stock {
    StoreGoodsRows rows;       // of a store whose goods are drawn
    std::set<int> bought;      // positions, since the goods were last drawn or reopened
    std::set<int> boughtOnce;  // of the goods that can be bought only once
    int refreshes = 0;         // paid, today
    Timestamp stockedAt = 0;
    FIELDS(rows, bought, boughtOnce, refreshes, stockedAt)
};

struct Market {
    static constexpr const char* savedAs = "market";
    std::map<std::string, Stock> stocks;  // by store
    Timestamp blackMarketToldAt = 0;
    FIELDS(stocks, blackMarketToldAt)
};

// What a drawn store deals into one slot.
struct DealtSlot {
    std::string shop;
    std::optional<int> extra;
};

struct StoreRule {
    std::vector<int> hours;
    std::vector<DealtSlot> slots;  // none for a store of table rows
    StoreRefreshCosts costs;       // the n-th paid refresh of a day costs the n-th, or the last
};

std::vector<DealtSlot> slotsOf(const MarketTable& table, bool withGuildLevel) {
    std::vector<DealtSlot> slots;
    for (const MarketSlot& slot : *lookup(table.data, MarketTable::SLOTS_KEY)) {
        slots.push_back({slot.bag_1, withGuildLevel ? std::optional(slot.guild_level) : std::nullopt});
    }
    return slots;
}

StoreRule drawn(const MarketTable& table, bool withGuildLevel = false) {
    return {table.desc.refreshHours, slotsOf(table, withGuildLevel), table.costs};
}

StoreRule territory() {
    StoreRule store{
        {tactics_store_data_info().refresh_store_daily_hour}, {}, {{tactics_store_data_info().refreshCost}}};
    for (const TerritoryStoreSlot& slot : tactics_store_item_info()) {
        store.slots.push_back({"territory_goods", slot.index > TERRITORY_SLOTS_FOR_ALL ? TERRITORY_ORDER_NEEDED : 0});
    }
    return store;
}

StoreRule fixed(const FixedStoreTable& table) { return {{table.config.restore_daily_hour.value()}, {}, table.costs}; }

StoreRule rule(std::string_view key) {
    const StoreTables& tables = storeTables();
    if (key == "zahuo") return drawn(tables.grocery_store_xml.grocery_store);
    if (key == "cross") return drawn(tables.cross_fight_store_xml.cross_fight_store);
    if (key == "blackmarket") return drawn(tables.blackmarket_xml.blackmarket);
    if (key == "pvpterritory") return territory();
    if (key == "hufu") return fixed(hufu_store_xml_data());
    if (key == "long") return fixed(pvp_store_xml_data());
    // The guild's refresh always costs its first step.
    StoreRule guild = drawn(tables.guild_store_xml.guild_store, true);
    guild.costs.resize(1);
    return guild;
}

// The last time at or before `now` when one of the hours struck.
Timestamp lastRestock(Timestamp now, const std::vector<int>& hours) {
    const Timestamp today = startOfServerDay(now);
    Timestamp last = today - SECONDS_PER_DAY + *std::ranges::max_element(hours) * HOUR;
    for (const int hour : hours) {
        if (today + hour * HOUR <= now) last = std::max(last, today + hour * HOUR);
    }
    return last;
}

// A slot deals goods that no earlier slot of the same restock dealt, while its bag has any.
StoreGoodsRow deal(Session& s, const DealtSlot& slot, std::vector<const ShopRow*>& dealt) {
    std::vector<const ShopRow*> goods = getShopList(slot.shop);
    std::vector<const ShopRow*> fresh = goods;
    std::erase_if(fresh, [&](const ShopRow* row) {
        return std::ranges::any_of(dealt, [row](const ShopRow* other) {
            return other->get.type == row->get.type && other->get.id == row->get.id;
        });
    });
    const ShopRow& row = *s.random().pick(fresh.empty() ? goods : fresh);
    dealt.push_back(&row);
    StoreGoodsRow goodsRow{row.get, row.consume, true, slot.extra};
    if (slot.shop == "black_market") {
        const int grade = s.random().chance(DISCOUNT_CHANCE) ? s.random().pick(DISCOUNTS) : 0;
        if (grade != 0) goodsRow.cost.amount = goodsRow.cost.amount * grade / 10;
        goodsRow.extra = grade;
    }
    return goodsRow;
}

void restock(Session& s, const StoreRule& store, Stock& stock) {
    stock.bought.clear();
    stock.stockedAt = s.now();
    if (store.slots.empty()) return;
    stock.rows.clear();
    std::vector<const ShopRow*> dealt;
    for (const DealtSlot& slot : store.slots) stock.rows.push_back(deal(s, slot, dealt));
}

Stock& stockOf(Session& s, std::string_view key) {
    const StoreRule store = rule(key);
    Stock& stock = s.data<Market>().stocks[std::string(key)];
    if (stock.stockedAt < lastRestock(s.now(), store.hours)) restock(s, store, stock);
    return stock;
}

StoreGoodsRows rowsOf(Session& s, std::string_view key) {
    Stock& stock = stockOf(s, key);
    StoreGoodsRows rows = stock.rows;
    for (const int position : stock.bought) rows.at(position - 1).onSale = false;
    return rows;
}

void payRefresh(Session& s, std::string_view key) {
    Stock& stock = stockOf(s, key);
    const StoreRule store = rule(key);
    s.pay({ITEM_EXCHANGE, REFRESH_TOKEN_ID, priceStep(store.costs, stock.refreshes + 1).cost.amount});
    ++stock.refreshes;
    restock(s, store, stock);
}

// Marks the position bought, and gives its row: of the goods as the player last saw them listed, though their hour to
// be restocked has passed since, so that he pays the price that he was shown.
StoreGoodsRow takeListed(Session& s, std::string_view key, int position) {
    Stock& stock = s.data<Market>().stocks[std::string(key)];
    const auto row = atPosition(stock.rows, position);
    require(row && !stock.bought.contains(position), PARAMETER_ERROR);
    s.pay(row->cost);
    s.grant(row->goods);
    stock.bought.insert(position);
    return *row;
}

template <Command Info, Command Refresh, Command Buy>
void answerListed(Server& server, std::string key) {
    server.on<ListedStoreInfo<Info>>([key](Session& s) { return StoreGoodsList{rowsOf(s, key)}; });
    server.on<ListedStoreInfo<Refresh>>([key](Session& s) {
        payRefresh(s, key);
        return StoreGoodsList{rowsOf(s, key)};
    });
    server.on<ListedStoreBuy<Buy>>([key](Session& s, const ListedStoreBuy<Buy>& request) {
        return ListedStorePurchase{request.position, takeListed(s, key, request.position).goods};
    });
}

template <Command Info, Command Refresh, Command Buy>
void answerCoinStore(Server& server, std::string key, int currency) {
    server.on<ListedStoreInfo<Info>>([key](Session& s) { return StoreGoodsList{rowsOf(s, key)}; });
    server.on<ListedStoreInfo<Refresh>>([key](Session& s) {
        payRefresh(s, key);
        return StoreGoodsList{rowsOf(s, key)};
    });
    server.on<CoinStoreBuy<Buy>>([key, currency](Session& s, const CoinStoreBuy<Buy>& request) {
        const StoreGoodsRow row = takeListed(s, key, request.position);
        return CoinStorePurchase{request.position, s.count(currency), row.goods};
    });
}

void admitFixed(Session& s, const FixedStoreGoods& goods) {
    require(goods.need_level != FixedStoreGoods::NEVER_OPEN, CONDITION_NOT_MET);
    require(s.role().level >= goods.need_level, NOT_ENOUGH_TEAM_LEVEL);
}

template <Command Info, class Refresh, Command Buy>
void answerFixed(Server& server, std::string key, const FixedStoreTable& (*table)(), int currency) {
    server.on<FixedStoreInfo<Info>>([key](Session& s) {
        Stock& stock = stockOf(s, key);
        std::vector<int> bought(stock.bought.begin(), stock.bought.end());
        for (const int position : stock.boughtOnce) {
            if (!stock.bought.contains(position)) bought.push_back(position);
        }
        return FixedStoreState{stock.refreshes, bought};
    });
    server.on<Refresh>([key, currency](Session& s) {
        payRefresh(s, key);
        if constexpr (!std::is_same_v<ReplyOf<Refresh>, EmptyReply>) return ReplyOf<Refresh>{s.count(currency)};
    });
    server.on<FixedStoreBuy<Buy>>([key, table, currency](Session& s, const FixedStoreBuy<Buy>& request) {
        Stock& stock = stockOf(s, key);
        const auto goods = atPosition(table().items, request.position);
        require(goods && !stock.bought.contains(request.position) && !stock.boughtOnce.contains(request.position),
                PARAMETER_ERROR);
        admitFixed(s, *goods);
        s.pay(goods->cost);
        s.grant(goods->goods);
        stock.bought.insert(request.position);
        if (goods->limit_buy_count == 1) stock.boughtOnce.insert(request.position);
        return FixedStorePurchase{request.position, s.count(currency)};
    });
}

void startNewDay(Session& s) {
    for (auto& [key, stock] : s.data<Market>().stocks) stock.refreshes = 0;
}

// The login tells the counts of the grocery, the pass-and-kill store and the black market, and the restock that the
// black market's merchant last announced.
void tellCounts(Session& s, const GetUserInfo&, GetUserInfo::Reply& login) {
    login.avatar.m_iGroceryStoreRefreshTimes = stockOf(s, "zahuo").refreshes;
    login.avatar.m_iCrossFightStoreRefreshTimes = stockOf(s, "cross").refreshes;
    login.avatar.m_iBlackMarketRefreshTimes = stockOf(s, "blackmarket").refreshes;
    if (const Timestamp toldAt = s.data<Market>().blackMarketToldAt; toldAt != 0)
        login.avatar.m_iBlackMarketOpenTime = lastRestock(toldAt, rule("blackmarket").hours);
}

// After a stage is won, the black market's merchant announces goods that are new since he last did: once for each of
// the day's restocks at the most, to a player of his level.
void announceBlackMarket(Session& s) {
    if (s.role().level < BLACK_MARKET_NEWS_LEVEL) return;
    Market& market = s.data<Market>();
    const Timestamp restocked = lastRestock(s.now(), rule("blackmarket").hours);
    if (market.blackMarketToldAt >= restocked) return;
    market.blackMarketToldAt = s.now();
    s.push<NotifyOpenBlackMarket>({restocked});
}

}  // namespace

void addMarketAnswers(Server& server) {
    server.after(FIGHT_LEVEL_GIFT, announceBlackMarket);
    server.onDayChange(startNewDay);
    server.after<GetUserInfo>(tellCounts);
    answerListed<GET_GROCERY_STORE_INFO, REFRESH_GROCERY_STORE, BUY_GROCERY_STORE_ITEM>(server, "zahuo");
    answerListed<GET_BLACK_MARKET_INFO, REFRESH_BLACK_MARKET, BUY_BLACK_MARKET_ITEM>(server, "blackmarket");
    answerCoinStore<GET_CROSS_FIGHT_STORE_INFO, REFRESH_CROSS_FIGHT_STORE, BUY_CROSS_FIGHT_STORE_ITEM>(
        server, "cross", ITEM_ZHANJIANG_COIN);
    answerCoinStore<GET_GUILD_STORE_INFO, REFRESH_GUILD_STORE, BUY_GUILD_STORE_ITEM>(server, "guild", ITEM_GUILD_COIN);
    answerCoinStore<GET_PVP_TERRITORY_STORE_INFO, REFRESH_PVP_TERRITORY_STORE, BUY_PVP_TERRITORY_STORE_ITEM>(
        server, "pvpterritory", ITEM_TACTICS_COIN);
    answerFixed<GET_HUFU_STORE_INFO, RefreshHufuStore, BUY_HUFU_STORE_ITEM>(server, "hufu", hufu_store_xml_data,
                                                                            ITEM_HUFU);
    answerFixed<GET_PVP_STORE_INFO, RefreshPvpStore, BUY_PVP_STORE_ITEM>(server, "long", pvp_store_xml_data,
                                                                         ITEM_BRAND);
}

}  // namespace localserver

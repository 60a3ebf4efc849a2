/*
 * Holds what differs between the market's stores in one table of plain function pointers and
 * values, so that the screen can work on any store through its row. Goods come from two sources:
 * the Trial and Arena stores build them from their tables plus the positions already bought, the
 * others from rows the server lists. Both end as the same row type, numbered from 1, and that
 * position is the key for buying, limits and grid places. Locks, refresh prices and balances are
 * worked out here per store from the player's current data.
 */
#include "features/market/market_stores.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/lists.h"
#include "base/text.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/currency.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/models/market_models.h"
#include "protocol/refresh_token.h"
#include "tables/arena.h"
#include "tables/guidance.h"
#include "tables/stores.h"

namespace {

constexpr int SCORE_IN_MILLIONS = 10000;

// The id is a template argument because a store's row holds a bool function that takes no
// parameters; each id thus becomes a function of its own that can be pointed to.
template <FunctionId function>
bool opens() {
    return isFunctionOpen(function);
}

bool hasGuild() { return qxdata::Base().getGuildID() != 0; }
bool always() { return true; }

template <class Message>
void pull() {
    sendMessage(Message{});
}

template <class Message>
void refresh() {
    sendMessage(Message{});
}

template <class Message>
void buy(int position) {
    sendMessage(Message{position});
}

// Any store but Trial gets the arena table, so callers must pass Trial or Arena only; another
// store would silently read the arena's rows.
const FixedStoreTable& tableOf(MarketStore store) {
    return store == MarketStore::Trial ? hufu_store_xml_data() : pvp_store_xml_data();
}

// The tally and arena stores finish their refresh here: their refresh reply has no handler of its own.
template <class Message, MarketStore store>
void refreshFixed() {
    sendMessage(Message{},
                [] {
                    // Read before the counters below go up, since the price depends on them. With
                    // 2 refreshes done the third step was paid; read after the increment, it would
                    // give the fourth.
                    const ItemTriple cost = refreshCost(store);
                    if (store == MarketStore::Trial)
                        MarketModel().setHufuRefreshTimes(MarketModel().getHufuRefreshTimes() + 1);
                    if (store == MarketStore::Arena)
                        MarketModel().setLongRefreshTimes(MarketModel().getLongRefreshTimes() + 1);
                    // The tokens are taken off the local count here, once the reply is in, and the
                    // pull that follows asks for the new goods.
                    addPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID, -cost.amount);
                    storeDesc(store).pull();
                },
                {.ownAnswer = true});
}

int territoryRefreshHour() { return nextRefreshHour({tactics_store_data_info().refresh_store_daily_hour}); }

// Needs one row for each store, as storeDesc looks a store up here and dereferences the result
// unchecked. The row order is the order in which the screen walks the tabs.
const std::vector<StoreDesc> STORES{
    {MarketStore::Grocery,
     "zahuo",
     "btn_zahuo",
     always,
     "",
     {},
     false,
     grocery_store_data_refresh,
     pull<GetGroceryStoreInfo>,
     refresh<RefreshGroceryStore>,
     buy<BuyGroceryStoreItem>},
    {MarketStore::Trial,
     "hufu",
     "btn_hufu",
     opens<FUNCTION_ENDLESS>,
     "Vượt ải 8 chương 4 mở",
     {ITEM_HUFU, 1006, 0},
     true,
     hufu_store_xml_refresh,
     pull<GetHufuStoreInfo>,
     refreshFixed<RefreshHufuStore, MarketStore::Trial>,
     buy<BuyHufuStoreItem>},
    {MarketStore::Arena,
     "long",
     "btn_long",
     opens<FUNCTION_ARENA>,
     "Vượt ải 6 chương 2 mở",
     {ITEM_BRAND, 1007, 0},
     true,
     pvp_store_xml_refresh,
     pull<GetPvpStoreInfo>,
     refreshFixed<RefreshPvpStore, MarketStore::Arena>,
     buy<BuyPvpStoreItem>},
    {MarketStore::PassKill,
     "cross",
     "btn_cross",
     opens<FUNCTION_PASS_KILL>,
     "Vượt ải 10 chương 6 mở",
     {ITEM_ZHANJIANG_COIN, 1007, 0},
     false,
     cross_fight_store_data_refresh,
     pull<GetCrossFightStoreInfo>,
     refresh<RefreshCrossFightStore>,
     buy<BuyCrossFightStoreItem>},
    {MarketStore::Guild,
     "guild",
     "btn_guild",
     hasGuild,
     "Vào Bang mở",
     {ITEM_GUILD_COIN, 1019, 0},
     false,
     guild_store_data_refresh,
     pull<GetGuildStoreInfo>,
     refresh<RefreshGuildStore>,
     buy<BuyGuildStoreItem>},
    {MarketStore::Territory,
     "pvpterritory",
     "btn_pvpterritory",
     opens<FUNCTION_TERRITORY>,
     "Vượt ải 3 chương 8 mở",
     {ITEM_TACTICS_COIN, 1020, 0},
     false,
     territoryRefreshHour,
     pull<GetPvpTerritoryStoreInfo>,
     refresh<RefreshPvpTerritoryStore>,
     buy<BuyPvpTerritoryStoreItem>},
};

std::string scoreText(std::int64_t score) {
    if (score < SCORE_IN_MILLIONS) return formatText("Điểm đạt%d phút", score);
    // The general format drops trailing zeros: 30000 gives 3 and 25000 gives 2.5, while 9999 is
    // still printed whole by the branch above.
    return fmt::format("Điểm đạt{:g} Triệu phút", static_cast<double>(score) / SCORE_IN_MILLIONS);
}

std::string levelLock(int needLevel) {
    // The marker is tested first so that it is not compared with the player's level or printed as
    // one. An empty result means the level is reached.
    if (needLevel == FixedStoreGoods::NEVER_OPEN) return "Chưa mở";
    if (needLevel > qxdata::Base().getLevel()) return formatText("Đội Lv%d mở", needLevel);
    return {};
}

// A position the slot table lacks gives 0, which isOnceOnly reads as not limited to one purchase.
int slotLimit(MarketStore store, int position) {
    if (store == MarketStore::Guild) {
        const auto slot = atPosition(guild_store_item_info(), position);
        return slot ? slot->limit_buy_count : 0;
    }
    const auto slot = atPosition(tactics_store_item_info(), position);
    return slot ? slot->limit_buy_count : 0;
}

}  // namespace

const std::vector<StoreDesc>& allStores() { return STORES; }

const StoreDesc& storeDesc(MarketStore store) { return *std::ranges::find(STORES, store, &StoreDesc::store); }

std::vector<MarketGoodsRow> tableGoods(MarketStore store, const std::vector<int>& bought) {
    std::vector<MarketGoodsRow> goods;
    // The position counts the table's rows from 1, bought or not, because the bought list and the
    // buy request use the same numbering.
    for (int position = 1; const FixedStoreGoods& row : tableOf(store).items) {
        goods.push_back({.idx = position,
                         .cost = row.cost,
                         .gain = asReceived(row.goods),
                         .isBuy = !contains(bought, position),
                         .needPlayerLevel = row.need_level,
                         .needScoreNum = row.need_score});
        ++position;
    }
    return goods;
}

std::vector<MarketGoodsRow> listedGoods(MarketStore store, const StoreGoodsRows& rows) {
    std::vector<MarketGoodsRow> goods;
    // The one extra number of a row means a guild level in the Guild store and a territory order
    // in the Territory store; the other stores ignore it. When it is absent, 0 stands for no
    // requirement.
    for (int position = 1; const StoreGoodsRow& row : rows) {
        MarketGoodsRow info{.idx = position++, .cost = row.cost, .gain = asReceived(row.goods), .isBuy = row.onSale};
        if (store == MarketStore::Guild) info.needGuildLevel = row.extra.value_or(0);
        if (store == MarketStore::Territory) info.iNeedTerritoryOrder = row.extra.value_or(0);
        goods.push_back(info);
    }
    return goods;
}

// Only a limit of exactly 1 counts; a limit of 3 gives false. The answer decides how a bought cell
// looks and whether it still reacts to taps.
bool isOnceOnly(MarketStore store, int position) {
    switch (store) {
        case MarketStore::Trial:
        case MarketStore::Arena: {
            const auto row = atPosition(tableOf(store).items, position);
            return row && row->limit_buy_count == 1;
        }
        case MarketStore::Guild:
        case MarketStore::Territory: return slotLimit(store, position) == 1;
        default: return false;
    }
}

int gridSlot(MarketStore store, int position, int counter) {
    if (store != MarketStore::Territory) return counter;
    const auto slot = atPosition(tactics_store_item_info(), position);
    // The territory table sets its own places, counted from 1, while the grid counts from 0: index
    // 5 goes to slot 4. A position without a row falls back to the order of arrival.
    return slot ? slot->index - 1 : counter;
}

std::string lockReason(MarketStore store, const MarketGoodsRow& goods) {
    switch (store) {
        case MarketStore::Trial:
            // A row with a level requirement is judged by level alone. The score is looked at only
            // when that requirement is 0, and reaching it exactly unlocks the goods.
            if (goods.needPlayerLevel != 0) return levelLock(goods.needPlayerLevel);
            return goods.needScoreNum > qxdata::Base().getUnlimitScore() ? scoreText(goods.needScoreNum) : "";
        case MarketStore::Arena: return levelLock(goods.needPlayerLevel);
        case MarketStore::Guild:
            if (goods.needGuildLevel <= qxdata::Base().getGuildLevel()) return {};
            return formatText("[Bang] Lv%d mở", goods.needGuildLevel);
        case MarketStore::Territory:
            if (goods.iNeedTerritoryOrder <= qxdata::BuyResource().GetPvpTerritoryOrder()) return {};
            return formatText("Công phá %d Mở doanh trại", goods.iNeedTerritoryOrder);
        default: return {};
    }
}

ItemTriple tableGoodsAt(MarketStore store, int position) {
    const auto row = atPosition(tableOf(store).items, position);
    return row ? asReceived(row->goods) : ItemTriple{};
}

// Works on its own copy, so the table row passed in keeps its id and the hero is looked up afresh
// on each call.
ItemTriple asReceived(ItemTriple goods) {
    if (goods.type == ITEM_LEAD_SOUL) goods.id = qxdata::Heros().getMainID();
    return goods;
}

// Four stores price by step: the step asked for is the number of refreshes done plus one, so the
// first refresh costs step 1. Guild and Territory charge the same whatever the count.
ItemTriple refreshCost(MarketStore store) {
    switch (store) {
        case MarketStore::Grocery:
            return priceStep(grocery_store_data_cost(), MarketModel().getZahuoRefreshTimes() + 1).cost;
        case MarketStore::Trial:
            return priceStep(hufu_store_xml_data().costs, MarketModel().getHufuRefreshTimes() + 1).cost;
        case MarketStore::Arena:
            return priceStep(pvp_store_xml_data().costs, MarketModel().getLongRefreshTimes() + 1).cost;
        case MarketStore::PassKill:
            return priceStep(cross_fight_store_data_cost(), MarketModel().getCrossRefreshTimes() + 1).cost;
        case MarketStore::Guild: return guild_store_data_cost().at(0).cost;
        case MarketStore::Territory: return tactics_store_data_info().refreshCost;
    }
    return {};
}

void setBalance(MarketStore store, std::int64_t balance) {
    CurrencyData& currency = qxdata::Currency();
    switch (store) {
        case MarketStore::Trial: currency.setHufu(balance); break;
        case MarketStore::Arena: currency.setBrand(balance); break;
        case MarketStore::PassKill: currency.SetZhanjiangCoin(balance); break;
        case MarketStore::Guild: currency.setGuildCoin(balance); break;
        case MarketStore::Territory: currency.setTacticsCoin(balance); break;
        // The grocery has no currency of its own to keep, so its balance is dropped.
        case MarketStore::Grocery: break;
    }
}

/*
 * Applies market replies to the player's balances, goods and refresh counts, then redraws the
 * market if it is open. registerMarketReplies binds message types to handlers; the store is a
 * template argument, so one body serves several stores. Info replies end in draw, purchases end in
 * receive, and a refresh pays its tokens and then goes on as an info reply.
 */
#include "features/market/market_view.h"
#include "net/reply_handlers.h"
#include "player/game_item.h"
#include "player/models/market_models.h"
#include "protocol/refresh_token.h"
#include "widgets/item_dialogs.h"

// Every purchase adds its goods and keeps its balance when the reply comes, whether or not the market is still open;
// only the award dialog and the redraw need the screen.
namespace {

// Looked up anew for each reply, because the player may have closed the market since the request;
// the callers test for null.
MarketView* market() { return getDialog<MarketView>("Shop_Layer"); }

void draw(MarketStore store, const std::vector<MarketGoodsRow>& goods) {
    if (auto* view = market()) view->updateStoreData(store, goods);
}

// Only the amount of the cost is used; the token's type and id are fixed here.
void payRefresh(const ItemTriple& cost) { addPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID, -cost.amount); }

// The dialog and the stock both use the converted triple, so the player is shown exactly what is
// added.
void receive(int position, const ItemTriple& goods) {
    const ItemTriple received = asReceived(goods);
    if (auto* view = market()) {
        view->updateGoodsState(position);
        helper::Dialog::ShowAwards({received}, GameItem::getName(received.type, received.id));
    }
    addPropNumber(received);
}

template <MarketStore store>
void onFixedInfo(const FixedStoreState& reply) {
    // The reply has a count and the bought positions but no goods rows; those come from the table.
    // Each of these two stores keeps its count in its own field.
    if (store == MarketStore::Trial) MarketModel().setHufuRefreshTimes(reply.refreshCount);
    if (store == MarketStore::Arena) MarketModel().setLongRefreshTimes(reply.refreshCount);
    draw(store, tableGoods(store, reply.boughtPositions));
}

template <MarketStore store>
void onFixedBuy(const FixedStorePurchase& reply) {
    // The reply has the new total, not the price, so it is set and not subtracted.
    setBalance(store, reply.balance);
    if (auto* view = market()) view->updateNumber(store, reply.balance);
    receive(reply.position, tableGoodsAt(store, reply.position));
}

template <MarketStore store>
void onListedInfo(const StoreGoodsList& reply) {
    draw(store, listedGoods(store, reply.rows));
}

// The grocery and the pass-and-kill store count their paid refreshes; the count prices the next.
template <MarketStore store>
void onCountedRefresh(const StoreGoodsList& reply) {
    // The cost must be read before the count goes up; afterwards refreshCost would give the price
    // of the next refresh.
    payRefresh(refreshCost(store));
    MarketState& counts = MarketModel();
    if (store == MarketStore::Grocery) counts.setZahuoRefreshTimes(counts.getZahuoRefreshTimes() + 1);
    if (store == MarketStore::PassKill) counts.setCrossRefreshTimes(counts.getCrossRefreshTimes() + 1);
    onListedInfo<store>(reply);
}

template <MarketStore store>
void onUncountedRefresh(const StoreGoodsList& reply) {
    payRefresh(refreshCost(store));
    onListedInfo<store>(reply);
}

template <MarketStore store>
void onCoinBuy(const CoinStorePurchase& reply) {
    setBalance(store, reply.balance);
    if (auto* view = market()) view->updateNumber(store, reply.balance);
    receive(reply.position, reply.goods);
}

// Unlike onCoinBuy, this path writes no balance and leaves the view's number alone.
void onGroceryBuy(const ListedStorePurchase& reply) { receive(reply.position, reply.goods); }

// The order of the message types matters: Info and Refresh take the same kind of reply, so
// swapping them would still compile and would charge tokens for merely opening the store.
template <class Info, class Refresh, class Buy, MarketStore store>
void onCoinStore(ReplyHandlers& handlers) {
    handlers.on<Info>(onListedInfo<store>);
    handlers.on<Refresh>(onUncountedRefresh<store>);
    handlers.on<Buy>(onCoinBuy<store>);
}

void onBlackMarketOpened(const NotifyOpenBlackMarket::Reply& push) {
    BlackMarketModel().setBlackMarketOpenTimestamp(push.openTime);
    BlackMarketModel().setIsGoToBlackMarketLayer(true);
}

}  // namespace

void registerMarketReplies(ReplyHandlers& handlers) {
    handlers.on<GetHufuStoreInfo>(onFixedInfo<MarketStore::Trial>);
    handlers.on<BuyHufuStoreItem>(onFixedBuy<MarketStore::Trial>);
    handlers.on<GetPvpStoreInfo>(onFixedInfo<MarketStore::Arena>);
    handlers.on<BuyPvpStoreItem>(onFixedBuy<MarketStore::Arena>);
    // Accepts the reply and changes nothing.
    handlers.on<RefreshPvpStore>([] {});

    handlers.on<GetGroceryStoreInfo>(onListedInfo<MarketStore::Grocery>);
    handlers.on<RefreshGroceryStore>(onCountedRefresh<MarketStore::Grocery>);
    handlers.on<BuyGroceryStoreItem>(onGroceryBuy);

    // The counted refresh keeps this store out of onCoinStore, which binds the uncounted one.
    handlers.on<GetCrossFightStoreInfo>(onListedInfo<MarketStore::PassKill>);
    handlers.on<RefreshCrossFightStore>(onCountedRefresh<MarketStore::PassKill>);
    handlers.on<BuyCrossFightStoreItem>(onCoinBuy<MarketStore::PassKill>);

    onCoinStore<GetGuildStoreInfo, RefreshGuildStore, BuyGuildStoreItem, MarketStore::Guild>(handlers);
    handlers.on<NotifyOpenBlackMarket>(onBlackMarketOpened);

    onCoinStore<GetPvpTerritoryStoreInfo, RefreshPvpTerritoryStore, BuyPvpTerritoryStoreItem, MarketStore::Territory>(
        handlers);
}

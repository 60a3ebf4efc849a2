/*
 * Shows one store at a time: entering it remembers the store and sends its pull, and the goods are
 * drawn when they are handed back to updateStoreData. Updates name their store, and those for a
 * store that is no longer current are ignored. Cells are tagged with their goods' position, which
 * is how sold and locked marks find them later. Prices, locks and requests come from the store's
 * row and its helpers, so little here depends on which store is open.
 */
#include "features/market/market_view.h"

#include "base/text.h"
#include "engine/director.h"
#include "engine/widgets/scroll_view.h"
#include "features/market/market_grid.h"
#include "player/game_item.h"
#include "protocol/refresh_token.h"
#include "ui/common_tip.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/item_dialogs.h"
#include "widgets/quality_color.h"
#include "widgets/refresh_dialog.h"

namespace {

// One goods of the grid.
class MarketGoodsCell : public View {
public:
    MarketGoodsCell(const MarketGoodsRow& goods, const StoreDesc& store, bool onceOnly)
        : View("ui_main/Market/MarketGoods") {
        textAt("text_name")->setString(GameItem::getName(goods.gain.type, goods.gain.id));
        GameColor::FormatItemName(goods.gain.type, goods.gain.id, textAt("text_name"));
        HeadIcon* icon = showItemIcon(at("icon"), goods.gain);
        icon->showLevel(false);
        icon->showStar(false);
        for (const char* mark : {"sold", "locked"}) at(mark)->setVisible(false);
        // Goods bought for good show a notice in place of their price and return before the
        // purchase tap is set. Other sold goods go on and are marked by markSoldOut.
        if (!goods.isBuy && onceOnly) {
            showBoughtOnce();
            return;
        }
        showCost(at("price"), goods.cost, CostStyle::Plain, TextAlign::Center);
        // Goods and buy function are captured by value, because the row passed in belongs to the
        // caller's list and the tap comes later.
        onTap(
            "btn_frame", [goods, buy = store.buy] { offer(goods, buy); }, feedback::soundOnly);
    }

    void markSoldOut() {
        buttonAt("btn_frame")->setTouchEnabled(false);
        at("sold")->setVisible(true);
    }

    void markLocked(const std::string& reason) {
        buttonAt("btn_frame")->setTouchEnabled(false);
        at("locked")->setVisible(true);
        Text* words = textAt("locked.text_lock");
        words->setKeepsLastWordsTogether(true);  // "Điểm đạt3 / Triệu phút", not "Điểm đạt3 Triệu / phút"
        words->setString(reason);
    }

private:
    // The button stays touchable here, unlike in markSoldOut, so that a tap can explain why
    // nothing is sold.
    void showBoughtOnce() {
        at("price")->setVisible(false);
        textAt("text_once")->setString("Giới hạn mua 1 lần (Đã mua)");
        onTap(
            "btn_frame", [] { GameNotice::ShowTextWarn("Đã mua đạo cụ này"); }, feedback::soundOnly);
    }

    static void offer(const MarketGoodsRow& goods, void (*buy)(int)) {
        const ShopGoods shown{goods.gain.type, goods.gain.id, goods.gain.amount, goods.cost.amount,
                              GameItem::getIcon(goods.cost.type, goods.cost.id)};
        // Only the position is kept for the confirmation, which may come after the goods referred
        // to here are gone.
        helper::Dialog::ShowShopBuy(shown, [buy, position = goods.idx] { buy(position); });
    }
};

}  // namespace

MarketView::MarketView()
    : Screen(common::res::market_layer_json_csb,
             {.name = "Shop_Layer", .order = COMMON_LAYER_ORDER, .tag = MARKET_LAYRE_TAG, .stretches = true}) {
    for (const StoreDesc& store : allStores()) {
        onTap(
            std::string("center.") + store.tab, [this, id = store.store] { enterStore(id); }, feedback::soundOnly);
    }
    onTap(
        "center.btn_refresh", [this] { refreshStore(); }, feedback::soundOnly);
    HeadIcon* token = showItemIcon(at("center.token_icon"), {ITEM_EXCHANGE, REFRESH_TOKEN_ID, 0});
    token->showColor(false);
    showTokens();
    balanceBg_->setVisible(false);
    // A new window size changes the room for the columns, so they are spread again; the cells in
    // the grid serve as the count.
    director::onVisibleSizeChanged(this, [this] { ResetScroll(grid_->getChildrenCount()); });
}

bool MarketView::enterStore(MarketStore id, bool hideOthers) {
    const StoreDesc& store = storeDesc(id);
    // Checked before anything is changed, so a refused store leaves the current one, its tab and
    // its goods as they were.
    if (!store.isOpen()) {
        helper::CommonTip::show(store.lockedTip);
        return false;
    }
    // Set before the pull, since updateStoreData drops goods whose store is not the current one.
    store_ = id;
    for (const StoreDesc& other : allStores()) {
        Button* tab = buttonAt(std::string("center.") + other.tab);
        tab->setLight(other.store == id);
        if (other.store == id) storeName_->setString(tab->getString());
        if (hideOthers && id == MarketStore::Grocery && other.store != id) tab->setVisible(false);
    }
    store.pull();
    showCurrency(store);
    return true;
}

void MarketView::showCurrency(const StoreDesc& store) {
    const bool shown = store.currency.type != 0;
    balanceBg_->setVisible(shown);
    if (!shown) return;
    imageAt("center.balance_bg.currency")->setImage(GameItem::getIcon(store.currency.type, store.currency.id));
    balance_->setString(getPropNumber(store.currency));
}

void MarketView::updateStoreData(MarketStore id, const std::vector<MarketGoodsRow>& goods) {
    // A reply may arrive after the player has moved to another tab; drawing it would put one
    // store's goods under another's name. With no store entered yet, this returns too.
    if (store_ != id) return;
    grid_->removeAllChildren();
    int counter = 0;
    for (const MarketGoodsRow& info : goods) {
        const bool onceOnly = isOnceOnly(id, info.idx);
        createGoods(info, gridSlot(id, info.idx, counter), onceOnly);
        // Once-only goods are left out because their cell already tells they are bought, and the
        // sold mark would switch off the tap that shows the notice.
        if (!info.isBuy && !onceOnly) updateGoodsState(info.idx);
        if (const std::string reason = lockReason(id, info); !reason.empty()) setGoodsLocked(info.idx, reason);
        ++counter;
    }
    // Comes after the loop because sizing also moves the columns of the cells already in the grid,
    // and scrolls back to the left.
    ResetScroll(counter);
    ShowRefreshTime(storeDesc(id).refreshHour());
    showTokens();
}

void MarketView::createGoods(const MarketGoodsRow& goods, int slot, bool onceOnly) {
    // Reads the current store unchecked, which holds because updateStoreData has just matched it.
    // The position passed as tag is what updateGoodsState and setGoodsLocked search by.
    placeInGrid(*grid_, make<MarketGoodsCell>(goods, storeDesc(*store_), onceOnly), slot, goods.idx,
                MARKET_COLUMN_STEP);
}

void MarketView::ResetScroll(int cells) { sizeGrid(*grid_, cells, MARKET_COLUMN_STEP); }

void MarketView::updateGoodsState(int position) {
    // A position with no cell in the grid is skipped.
    if (auto* cell = grid_->getChildByTag<MarketGoodsCell>(position)) cell->markSoldOut();
}

void MarketView::setGoodsLocked(int position, const std::string& reason) {
    if (auto* cell = grid_->getChildByTag<MarketGoodsCell>(position)) cell->markLocked(reason);
}

void MarketView::updateNumber(MarketStore id, std::int64_t balance) {
    if (store_ == id) balance_->setString(balance);
}

void MarketView::enableUpdateBtn(bool enabled) { refresh_->setTouchEnabled(enabled); }

void MarketView::refreshStore() {
    if (!store_) return;
    const StoreDesc& store = storeDesc(*store_);
    // Disabled before the dialog opens, so a second tap cannot ask for another. Both callbacks
    // given to the dialog enable it again.
    enableUpdateBtn(false);
    const auto enable = ifOpen([this] { enableUpdateBtn(true); });
    showRefreshDialog(
        refreshCost(store.store),
        [refresh = store.refresh, enable] {
            refresh();
            enable();
        },
        enable);
}

void MarketView::ShowRefreshTime(int hour) {
    // The sign carries the day: 21 reads as today at 21, -9 as tomorrow at 9. Zero falls to
    // tomorrow, as midnight.
    refreshTime_->setString(hour > 0 ? formatText("Hôm nay%dgiờ", hour) : formatText("Ngày mai%dgiờ", -hour));
}

void MarketView::showTokens() { tokens_->setString(getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID)); }

#pragma once

#include <optional>

#include "features/market/market_stores.h"
#include "ui/screen.h"

class ScrollView;

// The market: a tab for each of its six stores, a two-row grid of goods, and the refresh line.
class MarketView : public Screen {
public:
    MarketView();

    // False, with the store's tip, when it is not open yet. Entering the grocery may hide the other tabs for good.
    bool enterStore(MarketStore store, bool hideOthers = false);
    std::optional<MarketStore> currentStore() const { return store_; }

    void updateStoreData(MarketStore store, const std::vector<MarketGoodsRow>& goods);
    void updateGoodsState(int position);
    // Shows the balance while that store is the current one.
    void updateNumber(MarketStore store, std::int64_t balance);
    void enableUpdateBtn(bool enabled);

private:
    void refreshStore();
    void ShowRefreshTime(int hour);
    void setGoodsLocked(int position, const std::string& reason);
    void createGoods(const MarketGoodsRow& goods, int slot, bool onceOnly);
    void ResetScroll(int cells);
    void showTokens();
    void showCurrency(const StoreDesc& store);

    std::optional<MarketStore> store_;
    Weak<ScrollView> grid_ = widget("center.goods");
    Weak<Text> storeName_ = widget("center.text_store");
    Weak<Text> refreshTime_ = widget("center.text_refresh_time");
    Weak<Text> tokens_ = widget("center.text_token_num");
    Weak<Text> balance_ = widget("center.balance_bg.text_balance");
    Weak<Widget> balanceBg_ = widget("center.balance_bg");
    Weak<Button> refresh_ = widget("center.btn_refresh");
};

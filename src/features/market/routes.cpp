/*
 * Shows the market and then enters the store; if the store refuses, the view closes again, the top
 * menu is not requested and the caller gets false.
 */
#include "features/market/market_view.h"
#include "routes/city.h"
#include "routes/market.h"

bool routes::market::openMarket(MarketStore store, bool hideOtherStores) {
    auto* view = make<MarketView>();
    view->show();
    if (!view->enterStore(store, hideOtherStores)) {
        view->close();
        return false;
    }
    routes::city::showSmallTopMenu("ui_main/common_btn/biaoti_shangdian");
    return true;
}

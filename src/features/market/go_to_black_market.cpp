#include "features/market/black_market.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/market.h"
#include "ui/layout_paths.h"

namespace {

// Tells that the black market has opened: its one button leads there, by way of the main city.
class GoToBlackMarketLayer : public Screen {
public:
    GoToBlackMarketLayer()
        : Screen(common::res::goto_black_market_layer_json_csb,
                 {.order = COMMON_LAYER_ORDER, .tag = BLACK_MARKET_LAYER_TAG}) {
        onTap("center.btn_go", [this] { go(); });
    }

private:
    void go() {
        removeFromParent();
        routes::city::jumpToUI(JUMP_TYPE_MAIN);
        BlackMarketController::show();
    }
};

}  // namespace

void routes::market::showGoToBlackMarket() { make<GoToBlackMarketLayer>()->show(); }
void routes::market::openBlackMarket() { BlackMarketController::show(); }

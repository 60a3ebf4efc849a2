/*
 * Builds the black market's stall as a named node whose button checks the player's level and then
 * opens the store through the routes.
 */
#include "base/server_time.h"
#include "player/base.h"
#include "routes/market.h"
#include "rules/seen_marks.h"
#include "tables/stores.h"
#include "ui/common_tip.h"
#include "ui/game_notice.h"
#include "ui/view.h"

namespace {

// The merchant who stands in the main city.
class OpenBlackMarketView : public View {
public:
    OpenBlackMarketView() : View("ui_main/Market/BlackMarketStall") {
        setName("black_market");
        setAnchorPoint(0.5, 0);
        onTap("btn_black_market", visit);
    }

private:
    static void visit() {
        // Recorded before the level check, so a tap that is refused counts as a visit too.
        setActivityNew("blackmarket", getServerTime());
        const int level = black_market_data_desc().level;
        if (qxdata::Base().getLevel() < level) return helper::CommonTip::show(textByKey("open_black_market_2", level));
        routes::market::openBlackMarket();
    }
};

}  // namespace

Node* routes::market::createBlackMarketStall() { return make<OpenBlackMarketView>(); }

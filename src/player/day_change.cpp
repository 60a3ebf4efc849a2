/*
 * Begins a new day for the player when the server's refresh event arrives: it raises CrossDay,
 * then clears the daily counters, moves the server day on and renews the activity list.
 */
#include "player/day_change.h"

#include "base/globals.h"
#include "net/reply_handlers.h"
#include "player/models/gold_tree_model.h"
#include "player/models/market_models.h"
#include "player/modes/adventure.h"
#include "protocol/session.h"

namespace {

void startNewDay() {
    BaseData& base = qxdata::Base();
    // With a creation time of 0 nothing is raised or reset, and the server day stays as it is.
    if (base.getCreateTime() == 0) return;

    helper::EventDispatcher().dispatchEvent<CrossDay>();
    base.setGuildDonateCount(0);
    base.setGuildWishCount(0);
    base.setGuildGiftCount(0);
    GoldTreeModel().startNewDay();
    BlackMarketModel().startNewDay();
    MarketModel().startNewDay();
    base.setCrossFightRefreshResetTimesTimes(0);
    qxdata::BuyResource().SetResetCount(0);
    qxdata::BuyResource().SetBuyPvpTerritoryCount(0);
    // Counted here by one for each refresh event; getInsuranceOpen compares this number with its
    // start days.
    ++g_open_sever_day();
    base.initActivityIds();
    qxdata::QiYu().clearAllData();
}

}  // namespace

void registerDayChangeReplies(ReplyHandlers& handlers) { handlers.on<DayRefreshEvent>(startNewDay); }

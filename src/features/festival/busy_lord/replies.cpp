/*
 * Applies the server's busy-lord messages to the player's data and then to whichever of the
 * event's screens are open. Notices replace parts of the stored state, while replies to the
 * player's own requests add rewards and take costs. Data is changed before any redraw, because the
 * screens read it back when they draw. Each screen is looked up when the message arrives and
 * skipped if it is closed.
 */
#include "base/events.h"
#include "features/festival/busy_lord/leader_busy_layer.h"
#include "features/festival/busy_lord/leader_rewards.h"
#include "features/festival/busy_lord/leader_shop_layer.h"
#include "features/festival/busy_lord/leader_task_layer.h"
#include "net/reply_handlers.h"
#include "player/events/festivals.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "player/models/market_models.h"
#include "protocol/busy_lord.h"
#include "tables/activity/festival_events.h"
#include "ui/common_tip.h"
#include "widgets/item_dialogs.h"
#include "widgets/reward_box.h"

namespace {

void redrawLord() {
    if (auto* lord = getDialog<LeaderBusyLayer>()) lord->_initMain();
}

void redrawBadges() {
    if (auto* lord = getDialog<LeaderBusyLayer>()) lord->updateRed();
}

void redrawShop() {
    if (auto* shop = getDialog<LeaderShopLayer>()) shop->initShopList();
}

// The reward is the player's whether or not the popup is still open; the tips and the closing need it.
void onDispatched(const IbusyPaiqian::Reply& reply) {
    AddPropData({reply.reward});
    if (auto* task = getDialog<LeaderTaskLayer>()) {
        helper::CommonTip::show("Sôi nổi +" + std::to_string(reply.score));
        helper::CommonTip::show("EXP Phủ Quan +" + std::to_string(reply.exp));
        showRewardBox(ItemTriples{reply.reward});
        task->close();
    }
    auto* lord = getDialog<LeaderBusyLayer>();
    if (!lord) return;
    // The gain is larger than the experience now held, so the count must have started over at a
    // new level: 30 held after a gain of 50 gives -20. This relies on the stored experience
    // already including the gain. At level 1 no level can have been gained.
    const bool levelledUp = qxdata::IBusy().getCurExp() - reply.exp < 0 && qxdata::IBusy().getCurLevel() != 1;
    if (levelledUp) lord->_levelupShowTip();
    lord->updateRed();
}

void onRefreshed() {
    const std::vector<BusyStorehouse::Cost>& costs = busyLordEvent().data.costs;
    // The price is taken off here from the event's first cost, the one the store also shows as its
    // refresh price.
    if (!costs.empty()) addPropNumber(costs.front().item.type, costs.front().item.id, -costs.front().item.amount);
    redrawShop();
}

void onBought(const IbusyMarketBuy::Reply& reply) {
    AddPropData({reply.goods});
    ConsumeData({reply.price});
    helper::Dialog::ShowAwards({reply.goods}, GameItem::getName(reply.goods.type, reply.goods.id));
    helper::EventDispatcher().dispatchEvent<BuyBlackOnce>();
    // Comes after the goods and the price are booked, since the store's balances are read afresh
    // here.
    redrawShop();
    redrawBadges();
}

// One reply serves two screens, the rank rewards and the ranking, and fills whichever are open.
void onRanking(const IbusyGetScoreRankList::Reply& ranking) {
    if (auto* rewards = getDialog<LeaderRankRewardLayer>()) rewards->initRewaradList(ranking);
    if (auto* list = getDialog<LeaderRankLayer>()) list->initRankList(ranking);
}

}  // namespace

void registerBusyLordReplies(ReplyHandlers& handlers) {
    handlers.on<IbusyInfoNotice>([](const BusyLordState& event) { qxdata::IBusy().init(event); });
    handlers.on<IbusyTaskNotice>([](const IbusyTaskNotice::Reply& push) {
        qxdata::IBusy().setTaskInfo(push.tasks.content);
        redrawLord();
    });
    handlers.on<IbusyBaseInfoNotice>([](const IbusyBaseInfoNotice::Reply& push) {
        qxdata::IBusy().setBaseInfo(push.base);
        redrawLord();
    });
    // Only the badges follow at once; the store's grid is redrawn by onRefreshed and onBought.
    handlers.on<BusyMarketDataNotice>([](const BusyMarketDataNotice::Reply& push) {
        qxdata::IBusy().setMarketInfo(push.rows.content);
        redrawBadges();
    });
    handlers.on<IbusyLevelRewardInfoNotice>([](const IbusyLevelRewardInfoNotice::Reply& push) {
        qxdata::IBusy().setLevelRewardBitMap(push.taken);
        if (auto* rewards = getDialog<LeaderOfficialReward>()) rewards->initRewaradList();
        redrawBadges();
    });
    handlers.on<IbusyPaiqian>(onDispatched);
    // Adds the items only. Which levels are taken comes separately, with
    // IbusyLevelRewardInfoNotice.
    handlers.on<IbusyGetLevelReward>([](const IbusyGetLevelReward::Reply& reply) {
        AddPropData(reply.rewards);
        showRewardBox(reply.rewards);
    });
    handlers.on<IbusyRefreshMarket>(onRefreshed);
    handlers.on<IbusyMarketBuy>(onBought);
    handlers.on<IbusyGetScoreRankList>(onRanking);
}

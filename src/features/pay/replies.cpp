/*
 * Applies the server's pay messages to the player's data and lets the open screens follow.
 * registerPayReplies binds a handler to each message and listens for changes of the pay model's
 * level and experience. A deposit is the widest case: onDeposit updates the shared data first and
 * then refreshes the city, festival, activity and pay screens that read it. The bag and bonus
 * handlers only add rewards, and the screens' own callbacks do the rest.
 */
#include "base/game_constants.h"
#include "base/item_type.h"
#include "features/pay/custom_buy_layer.h"
#include "features/pay/insurance_layer.h"
#include "features/pay/pay_layer.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/models/pay_model.h"
#include "player/models/topic_model.h"
#include "player/sign_in.h"
#include "protocol/pay.h"
#include "routes/activity.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "routes/pay.h"
#include "ui/game_notice.h"
#include "widgets/reward_box.h"

namespace {

constexpr int DIAMOND_ID = 1004;

// A supreme card is told by its type alone, while the three monthly cards share one type and
// differ by m_Index. Any other product passes through unchanged.
void runCard(const PayPack& product) {
    BaseData& base = qxdata::Base();
    if (product.type == PayPackKind::SupremeCard) return base.addQuarterCardOpenTime();
    if (product.type != PayPackKind::MonthlyCard) return;
    if (product.m_Index == monthly_card_ordinary) base.addMonthCardOpenTime();
    if (product.m_Index == monthly_card_silver) base.addSilverMonthCardOpenTime();
    if (product.m_Index == monthly_card_gold) base.addGoldMonthCardOpenTime();
}

// The first priced deposit of a login opens the recharge sign-in reward.
void countDeposit(std::int64_t price) {
    BaseData& base = qxdata::Base();
    // A deposit priced 0 sets the count back to 0. From 0 a priced one gives 1 and goes on to open
    // the reward if it is still Closed; the next gives 2 and stops at the check.
    base.setSignCount(price != 0 ? base.getSignCount() + 1 : 0);
    if (base.getSignCount() != 1 || qxdata::SignIn().getDailySignState() != LuxurySign::Closed) return;
    qxdata::SignIn().setDailySignState(LuxurySign::Waiting);
    routes::city::updateSigninCircle();
}

void showProductItem(const PayPack& product, std::int64_t diamonds) {
    // A product without an item, or one that gives a benefits card, shows no reward box, and its
    // diamonds are not added here either.
    if (product.buy_item_type == 0 || product.buy_item_type == ITEM_BENEFITS_CARD) return;
    ItemTriples rewards{product.item()};
    if (diamonds != 0) rewards.push_back({ITEM_DIAMOND, DIAMOND_ID, diamonds});
    AddPropData(rewards);
    showRewardBox(rewards);
}

void onDeposit(const UserDepositNotify::Reply& push) {
    BaseData& base = qxdata::Base();
    // The standing and totals are stored before anything is refreshed, since the calls below
    // redraw from them.
    base.setVipExp(push.vipExp);
    base.setVipLevel(push.vipLevel);
    base.setAddupConsumeRmb(push.totalPaid);
    base.addDailyDeposit(push.price);
    const auto product = lookup(deposit_xml_data(), push.commodityId);
    // A commodity missing from the deposit table gives no card and no reward box, but the standing
    // and every screen are still updated.
    if (product) runCard(*product);
    base.refreshAllActivity([] {
        routes::city::_updateSevendayRed();
        routes::festival::updateByPaySucc();
        routes::city::_updateActivityRed();
        routes::city::updateTopicBtn();
        TopicState::onNiticePay();
    });
    routes::city::updateFirstPayBtn();
    if (auto* insurance = InsuranceLayer::find()) insurance->buySuccess();
    if (auto* custom = CustomBuyLayer::find()) custom->closeSelf();
    GameNotice::ShowTextNotice("Nạp thành công");
    // Static and independent of the screen, so the pay model is right the next time the screen
    // opens.
    PayLayer::buySuccess(push.commodityId, push.vipLevel, push.vipExp);
    routes::pay::refreshSilkbag();
    routes::festival::updatePanelInfo();
    routes::pay::updateLimitGiftLayer();
    routes::festival::updateMergeGifts();
    countDeposit(push.price);
    if (auto* pay = PayLayer::find()) pay->UpdataSpecial();
    routes::activity::BuySuccess();
    if (product) showProductItem(*product, push.diamonds);
    routes::city::updateLimitGift();
}

// Adds the bag's contents only; marking the bag as bought and redrawing it is left to the callback
// in PayLayer::buyBag.
void onVipBag(const BuyVipBag::Reply& reply) { AddPropData(reply.rewards); }

// Applied here, once for each reply: two claims sent before the first answer share its callbacks.
void onVipDailyAward(const GetVipDailyAward::Reply& reply) { AddPropData(reply.rewards); }
void onFirstDepositBonus(const GetFristDepositBonus::Reply& reply) { AddPropData(reply.rewards); }
void onDailyDepositBonus(const GetDailyDepositBonus::Reply& reply) { AddPropData(reply.rewards); }

}  // namespace

// An open pay screen follows the VIP standing. Its recharge page lists no products, so no cell shows their counts,
// and a set count redraws nothing.
void registerPayReplies(ReplyHandlers& handlers) {
    // These listeners have no owner and outlive any screen, so they look the pay screen up each
    // time and do nothing while it is closed.
    helper::EventDispatcher().addEventListener<PayVipLevelSet>(nullptr, [] {
        if (auto* screen = PayLayer::find()) screen->updateVipLevel();
    });
    helper::EventDispatcher().addEventListener<PayVipExpSet>(nullptr, [] {
        if (auto* screen = PayLayer::find()) screen->updateVipExp();
    });
    handlers.on<UserDepositNotify>(onDeposit);
    handlers.on<BuyVipBag>(onVipBag);
    handlers.on<GetVipDailyAward>(onVipDailyAward);
    handlers.on<GetFristDepositBonus>(onFirstDepositBonus);
    handlers.on<GetDailyDepositBonus>(onDailyDepositBonus);
}

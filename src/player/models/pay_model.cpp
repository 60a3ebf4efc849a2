/*
 * Tracks what is left to buy of each product and mirrors the VIP standing from the player's
 * record. initData lists the products with zero counts, and pullServerData then asks the server
 * for the real ones. Its reply goes through syncServerData, which writes the counts one by one,
 * each with its own event, before it announces the whole.
 */
#include "player/models/pay_model.h"

#include <utility>

#include "host/review_mode.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/pay_state.h"
#include "player/vip_bag.h"

namespace {

constexpr int FIRST_PAY_VIP_LEVEL = 1;  // its bag comes with the first payment's reward

}  // namespace

const PayPacks& deposit_xml_data() { return deposit_xml_data(sdk::GetIOSDebug()); }
CardOffers hero_vip_card_xml() { return hero_vip_card_xml(sdk::GetIOSDebug(), getMonthlyCardLevel()); }

void PayState::initData() {
    mirrorVip();
    listProducts();
}

// Every product on sale gets an entry here, and only listed ones can take a count later.
void PayState::listProducts() {
    goods.clear();
    for (const auto& [index, product] : deposit_xml_data()) goods[index] = {};
}

void PayState::readAgain() {
    mirrorVip();
    // Only marks the renewal; the list is rebuilt when the next reply arrives, so the screen
    // doesn't show zeros meanwhile.
    renews_ = true;
    pullServerData();
}

void PayState::pullServerData(std::function<void()> done) {
    sendMessage(UserDepositInfo{}, [done](const UserDepositInfo::Reply& reply) {
        PayModel().syncServerData(reply);
        // The caller's callback runs after the counts are stored but before DepositInfoPulled is
        // raised.
        if (done) done();
        helper::EventDispatcher().dispatchEvent<DepositInfoPulled>();
    });
}

void PayState::syncServerData(const UserDepositInfo::Reply& reply) {
    // Must precede the setters, which ignore unlisted products. After a renewal, a product the
    // reply leaves out reads 0; otherwise it keeps its former count.
    if (std::exchange(renews_, false)) listProducts();
    for (const auto& [index, purchases] : reply.doubledPurchasesLeft) setBuyDouble(index, purchases);
    for (const auto& [index, purchases] : reply.purchasesLeft) setBuyLimit(index, purchases);
    mirrorVip();
    helper::EventDispatcher().dispatchEvent<DepositInfoSynced>();
}

int PayState::getDoubleTime(int index) const { return goods.contains(index) ? goods.at(index).DoubleTime : 0; }
int PayState::getBuyLimit(int index) const { return goods.contains(index) ? goods.at(index).BuyLimit : 0; }

void PayState::setVipLevel(int level) {
    vipLevel = level;
    qxdata::Base().setVipLevel(level);
    helper::EventDispatcher().dispatchEvent<PayVipLevelSet>();
}

void PayState::setVipExp(std::int64_t exp) {
    vipExp = exp;
    qxdata::Base().setVipExp(exp);
    helper::EventDispatcher().dispatchEvent<PayVipExpSet>();
}

int PayState::getMaxBagDone() {
    // Searches downwards and skips the first payment's level. At VIP 2 with that bag done and bag
    // 0 not, the result is 0; with both done it is NO_VIP_BAG.
    for (int level = qxdata::Base().getVipLevel(); level >= 0; --level) {
        if (level != FIRST_PAY_VIP_LEVEL && !qxdata::VipBag().hasBagDone(level)) return level;
    }
    return NO_VIP_BAG;
}

void PayState::mirrorVip() {
    vipLevel = qxdata::Base().getVipLevel();
    vipExp = qxdata::Base().getVipExp();
}

// The member pointer picks which of the two counts is written. An unlisted index changes nothing
// and raises no event.
void PayState::setCount(int index, int Goods::*count, int purchases) {
    if (!goods.contains(index)) return;
    goods.at(index).*count = purchases;
    helper::EventDispatcher().dispatchEvent(PayGoodsCountSet{.id = index});
}

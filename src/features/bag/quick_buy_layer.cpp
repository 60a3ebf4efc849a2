/*
 * Lets the player pick an amount of one shop row and buys it. ShowQuikBuy stores the offer and
 * fills the dialog; the row is looked up from that offer each time, so the offer has to be set
 * before a step or a confirmation. Steps change amount_ and redraw it with its price.
 */
#include "features/bag/quick_buy_layer.h"

#include "base/number.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "tables/stores.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"
#include "widgets/shop_purchase.h"

namespace {

constexpr int MOST_AT_ONCE = 999;
constexpr int BIG_STEP = 10;

}  // namespace

QuickBuyLayer::QuickBuyLayer() : ZEKDialogBase("ui_main/Activity/QuickBuyLayer.csb", {.name = "QuickBuyLayer_Layer"}) {
    onTap("m_BtnReduce", [this] { step(-1); });
    onTap("m_BtnAdd", [this] { step(1); });
    onTap("m_BtnTenReduce", [this] { step(-BIG_STEP); });
    onTap("m_BtnTenAdd", [this] { step(BIG_STEP); });
    onTap("m_BtnSure", [this] { confirm(); });
    onTap("m_BtnCancel", [this] {
        if (offer_.onCancel) offer_.onCancel();
        Remove();
    });
}

const ShopRow& QuickBuyLayer::row() const { return *getShopItem(offer_.type, offer_.id, offer_.shopName); }

void QuickBuyLayer::ShowQuikBuy(QuickBuyOffer offer) {
    offer_ = std::move(offer);
    amount_ = offer_.defaultCount;
    const ItemTriple& cost = row().consume;
    // An exchange has no steps of ten when fewer than ten of the cost item are held, or when the
    // goods are an ITEM_PET_ITEM.
    const bool bigSteps = !isExchange() || (getPropNumber(cost) >= BIG_STEP && offer_.type != ITEM_PET_ITEM);
    at("m_BtnTenReduce")->setVisible(bigSteps);
    at("m_BtnTenAdd")->setVisible(bigSteps);
    textAt("title")->setString(isExchange() ? "Đổi đạo cụ" : "Mua nhanh");
    textAt("goods_name")->setString(GetPropName(offer_.type, offer_.id));
    at("m_PlIcon")->setVisible(!isExchange());
    showItemIcon(at("m_PlIcon"), {offer_.type, offer_.id, 0});
    imageAt("m_PlCost")->setImage(GetPropIcon(cost.type, cost.id));
    UpdateMoney();
    ShowZEKLayer({.popup = true});
}

void QuickBuyLayer::step(int change) {
    std::int64_t most = MOST_AT_ONCE;
    if (isExchange() && change > 0) {
        // Holding 17 at a cost of 5 affords 3; a limitCount of 2 lowers the ceiling to 2. An unset
        // limitCount equals no amount, so the affordable number alone decides.
        const std::int64_t affordable = floorDivide(getPropNumber(row().consume), row().consume.amount);
        if (amount_ == offer_.limitCount) return GameNotice::ShowTextNotice("Đã đạt giới hạn đổi");
        if (amount_ >= affordable) return GameNotice::ShowTextNotice("Số lượng đã đạt giới hạn");
        most = offer_.limitCount ? std::min<std::int64_t>(affordable, *offer_.limitCount) : affordable;
    }
    // The cap applies to upward steps, the floor of 1 to both: in a purchase 995 + 10 gives 999,
    // and 4 - 10 gives 1.
    amount_ =
        std::max(1, change < 0 ? amount_ + change : static_cast<int>(std::min<std::int64_t>(amount_ + change, most)));
    UpdateMoney();
}

void QuickBuyLayer::UpdateMoney() {
    textAt("m_TextBuy")->setString(amount_);
    textAt("m_TextMoney")->setString(row().consume.amount * amount_);
}

void QuickBuyLayer::confirm() {
    // onBought is copied and the dialog held weakly, so the callback can run even if the dialog is
    // gone by then.
    buyShopItem(row().m_iID, amount_, [self = weak(this), onBought = offer_.onBought] {
        if (onBought) onBought();
        if (self) self->Remove();
    });
}

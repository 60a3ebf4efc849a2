/*
 * Lists the goods of an optional-choice pack and exchanges packs for them. stateOf works out each
 * row from the packs owned, the exchanges made and what the player already has. A tap goes to
 * choose, which refuses, asks for confirmation or opens the quick buy. Both ways of buying pass
 * refreshAfterExchange as their callback, which redraws the bag and this screen from current data,
 * so no row state has to be kept.
 */
#include "features/bag/optional_package_layer.h"

#include "base/text.h"
#include "features/bag/quick_buy_layer.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_rules.h"
#include "player/social/chat.h"
#include "tables/avatars.h"
#include "tables/stores.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/shop_purchase.h"

namespace {

constexpr int UNRELEASED_HERO = 999;
constexpr const char* TOO_FEW = "Không đủ đạo cụ";

struct RowState {
    bool enabled = false;
    std::string condition = {};
};

// Nothing means the row has no limit, while 0 means the limit is used up. A limit of 5 with 3
// exchanges made leaves 2; a missing record counts as none made, and a count above the limit gives
// 0.
std::optional<int> exchangesLeft(const ShopRow& row) {
    if (!row.max_shop_count) return {};
    const auto made = lookup(qxdata::Base().getShopBuyCount(), row.m_iID);
    return std::max(0, *row.max_shop_count - (made ? *made : 0));
}

// Nothing for a row without such a requirement.
std::optional<bool> meetsRequirement(const ShopRow& row) {
    // The rule decides how need_grade is read: as a VIP level, a team level or the card ID of a
    // hero.
    switch (row.rule_type) {
        case ShopRule::VipLevel: return qxdata::Base().getVipLevel() >= row.need_grade;
        case ShopRule::TeamLevel: return qxdata::Base().getLevel() >= row.need_grade;
        case ShopRule::OwnsHero: return isHaveHeroByCardID(row.need_grade);
        default: return {};
    }
}

// The goods carry an item ID and the owned bubbles have bubble IDs of their own, so the two are
// matched by name.
bool ownsBubbleNamed(const std::string& name) {
    return std::ranges::any_of(qxdata::Chat().getQiPaoList(), [&](int id) {
        const auto bubble = get_target_chat_qipao(id);
        return bubble && bubble->border_desc == name;
    });
}

RowState stateOf(const ShopRow& row, std::int64_t packs) {
    const bool affordable = packs >= row.consume.amount;
    // A limited row is settled here, without a look at requirements or ownership. Too few packs
    // are reported before used-up exchanges, so a row with both problems names the packs.
    if (const auto left = exchangesLeft(row)) {
        if (!affordable) return {false, TOO_FEW};
        return *left == 0 ? RowState{false, "Lượt đổi đã hết"} : RowState{true, formatText("Được đổi %d lần", *left)};
    }
    const std::optional<bool> met = meetsRequirement(row);
    // True is the one value that passes. An unmet requirement disables the row, a row without a
    // requirement is enabled, and both show the row's own text.
    if (met != true) return {!met.has_value(), row.desc.value_or("")};

    const ItemTriple& goods = row.get;
    const bool ownsPet = goods.type == ITEM_PET_ITEM && (isHavePetByCardID(goods.id) || getPropNumber(goods) > 0);
    // A bubble counts as owned only while the packs suffice; with too few, the row names the packs
    // instead. An owned pet is reported in either case.
    const bool ownsBubble = affordable && row.boolqipao && row.rule_type == ShopRule::TeamLevel &&
                            (getPropNumber(goods) > 0 || ownsBubbleNamed(GetPropName(goods.type, goods.id)));
    if (ownsPet || ownsBubble) return {false, "Đã có vật phẩm này"};
    return affordable ? RowState{true} : RowState{false, TOO_FEW};
}

void refreshAfterExchange() {
    routes::bag::UpdatePackageLayer();
    // The screen is looked up afresh, since it may have been closed before the purchase was
    // answered.
    if (auto* pack = getDialog<TacticalBookOptionalPackageLayer>()) pack->_updataUI();
}

void showShopItemConfirm(const ShopRow& row, std::string_view questionKey) {
    const std::string question =
        textByKey(questionKey, row.consume.amount, GetPropName(row.consume.type, row.consume.id),
                  GetPropName(row.get.type, row.get.id));
    // The question keeps just the row's ID, so it needs neither the row nor this screen when it is
    // confirmed.
    helper::Dialog::ShowDouble(question, [key = row.m_iID] { buyShopItem(key, 1, refreshAfterExchange); });
}

}  // namespace

TacticalBookOptionalPackageLayer::TacticalBookOptionalPackageLayer(std::string group, int type, int id)
    : Screen(common::res::tactics_optional_layer, {.name = "tactics_optional_layer"}),
      group_(std::move(group)),
      type_(type),
      id_(id) {
    closeOnTap("Btn_Close");
    textAt("Text_1")->setString(GetPropName(type, id));
    imageAt("Image_2")->setImage(GetPropIcon(type, id));
    showRows();
}

// The packs are counted again on each refresh; with none left there is nothing to exchange, so the
// screen closes.
void TacticalBookOptionalPackageLayer::_updataUI() { getPropNumber(type_, id_) > 0 ? showRows() : close(); }

void TacticalBookOptionalPackageLayer::showRows() {
    textAt("Text_2")->setString(getPropNumber(type_, id_));
    at<ListView>("ListView_1")->setItems(getShopList(group_), [this](Widget& row, const ShopRow* goods) {
        fillRow(row, *goods);
    });
}

void TacticalBookOptionalPackageLayer::fillRow(Widget& row, const ShopRow& goods) {
    const RowState state = stateOf(goods, getPropNumber(type_, id_));
    showItemIcon(row.at("cloneImage"), goods.get);
    row.textAt("Text_3")->setString(GetPropName(goods.get.type, goods.get.id));
    row.textAt("Text_5")->setString(state.condition);
    row.at("Text_5")->setVisible(!state.condition.empty());
    row.textAt("Text_4")->setString(goods.consume.amount);
    row.imageAt("Image_4")->setImage(GetPropIcon(type_, id_));
    // The tap holds a reference to the shop row, not a copy, so the rows from getShopList must
    // outlive this list.
    row.onTap("Button_1", [this, &goods] { choose(goods); });
    row.buttonAt("Button_1")->setEnabled(state.enabled);
}

void TacticalBookOptionalPackageLayer::choose(const ShopRow& goods) {
    const auto [type, id, amount] = goods.get;
    // Pets and bubbles come first, with a question of their own and no choice of amount.
    if (type == ITEM_PET_ITEM || goods.boolqipao) return showShopItemConfirm(goods, "zixuan_text1");
    // Has to stand before the hero confirmation below, which would otherwise offer the exchange.
    if ((type == ITEM_HERO || type == ITEM_HERO_SOUL) && id == UNRELEASED_HERO) {
        return GameNotice::ShowTextNotice("Bản này chưa mở, vui lòng chờ");
    }
    // Heroes and goods limited to one exchange are bought singly, so a question is enough. The
    // rest go to the quick buy, which is given the exchanges left as its limit.
    if (type == ITEM_HERO || goods.max_shop_count == 1) return showShopItemConfirm(goods, "zixuan_text2");
    GameNotice::ShowQuickBuy({.type = type,
                              .id = id,
                              .onBought = refreshAfterExchange,
                              .shopName = group_,
                              .showMode = "zixuan",
                              .limitCount = exchangesLeft(goods)});
}

/*
 * Runs the dialogs that pick an amount with a slider and then sell, open, combine or give items.
 * Each change of the amount goes through AmountDialog::slideTo, which turns the percent into
 * m_iItemNum with the help of most() and lets the dialog redraw itself in showAmount(). The
 * requests are built from m_iItemNum on a tap. The gift dialog closes itself after sending, the
 * bag's dialogs do not.
 */
#include "features/bag/amount_dialogs.h"

#include <cmath>

#include "base/number.h"
#include "base/text.h"
#include "features/bag/item_actions.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/social/friends.h"
#include "protocol/bag.h"
#include "rules/friendship.h"
#include "tables/equipment.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"

namespace {

constexpr int FULL = 100;

}  // namespace

// slideTo cannot be called here, because most() and showAmount() are still pure virtual during
// this constructor. Each concrete dialog calls it as the last step of its own constructor, once
// its fields are set.
AmountDialog::AmountDialog(std::string_view layout, std::string_view name, double lowestPercent)
    : Screen(layout, {.name = name}), lowestPercent_(lowestPercent) {
    closeOnTap("m_BtnClose");
    onTap("m_BtnMin", [this] { slideTo(lowestPercent_); });
    onTap("m_BtnMax", [this] { slideTo(FULL); });
    m_SrSaleNum->onChanged([this] { slideTo(m_SrSaleNum->getPercent()); });
}

void AmountDialog::slideTo(double percent) {
    m_SrSaleNum->setPercent(percent);
    const std::int64_t position = std::llround(percent);
    // The share is rounded down but kept at 1 or more: with 30 owned, 50 percent gives 15, and 2
    // percent gives 0, raised to 1. At the lowest percent the amount is 1 outright; with 250 owned
    // and a lowest percent of 1, the division would give 2 there.
    m_iItemNum = position <= lowestPercent_ ? 1 : std::max<std::int64_t>(1, most() * position / FULL);
    showAmount();
}

BagAmountDialog::BagAmountDialog(std::string_view layout, std::string_view name, const ItemTriple& item)
    : AmountDialog(layout, name), item_(item), m_PackageItem(at("m_PlItem")->add<PackageItem>()) {
    m_PackageItem->UpdateItem(item);
}

// Asks for the count owned now, not the amount the dialog was opened with.
std::int64_t BagAmountDialog::most() const { return getPropNumber(item_); }

PackageSale::PackageSale(const ItemTriple& item)
    : BagAmountDialog("ui_main/Package/PackageSale.csb", "PackageSale", item) {
    textAt("m_TxtItemName")->setString(GetPropName(item.type, item.id));
    onTap("m_BtnSale", [this] { confirm(); });
    slideTo(FULL);
}

void PackageSale::showAmount() {
    textAt("m_TxtItemNum")->setString(m_iItemNum);
    // An item without a selling price counts as 0 gold.
    textAt("m_TxtGoldNum")->setString(GetPropSell(item_.type, item_.id).value_or(0) * m_iItemNum);
}

void PackageSale::confirm() {
    // The sale is copied when the question is asked, so the request matches the amount in the
    // question.
    GameNotice::ShowDialogSure(formatText("Xác nhận bán %d %s ?", m_iItemNum, GetPropName(item_.type, item_.id)),
                               [sale = chosen()] { sendMessage(SellGameItem{sale}); });
}

PackageUse::PackageUse(const ItemTriple& item) : BagAmountDialog("ui_main/Package/PackageUse.csb", "PackageUse", item) {
    textAt("m_TxtItemName")->setString(GetPropName(item.type, item.id));
    onTap("m_BtnUse", [this] { sendOpen(chosen()); });
    slideTo(FULL);
}

void PackageUse::showAmount() { textAt("m_TxtItemNum")->setString(m_iItemNum); }

// The base class gets the fragments, so item_ and most() are about what is consumed, and product_
// is what comes out.
PackageCombine::PackageCombine(const ItemTriple& product, const ItemTriple& fragments)
    : BagAmountDialog("ui_main/Package/PackageCombine.csb", "PackageCombine", fragments),
      product_(product),
      unitCost_(get_comsume_num(product.type, product.id)),
      productCell_(at("product")->add<PackageItem>()) {
    textAt("combineName")->setString(GetPropName(product.type, product.id) + "\nSố lượng:");
    textAt("consumeName")->setString(GetPropName(fragments.type, fragments.id) + "\nSố lượng:");
    onTap("m_BtnUse", [this] {
        // Sends the number of products and the total of fragments: 3 products at 20 each send 3
        // and 60.
        sendMessage(CombineGameItem{m_iItemNum, {item_.type, item_.id, m_iItemNum * unitCost_}});
    });
    slideTo(FULL);
}

// How many whole products the fragments pay for: 130 fragments at 50 each give 2, and 30 are left
// over.
std::int64_t PackageCombine::most() const { return floorDivide(getPropNumber(item_), unitCost_); }

void PackageCombine::showAmount() {
    const std::int64_t cost = m_iItemNum * unitCost_;
    textAt("combineNumTxt")->setString(m_iItemNum);
    textAt("consumeNumTxt")->setString(cost);
    productCell_->SetItemData(product_.type, product_.id, m_iItemNum);
    m_PackageItem->SetItemData(item_.type, item_.id, getPropNumber(item_), cost);
}

PackageSend::PackageSend(int type, int id, GiftReceiver receiver)
    : AmountDialog(common::res::package_send, "package_send", 1), type_(type), id_(id), receiver_(std::move(receiver)) {
    textAt("m_TxtItemName")->setString(GetPropName(type, id));
    showItemIcon(at("m_PlItem"), {type, id, 1});
    onTap("m_BtnSend", [this] {
        helper::Dialog::ShowDouble(textByKey("fashion_give_text1", GetPropName(type_, id_), receiver_.name),
                                   ifOpen([this] { send(); }));
    });
    // Starts at a single item, where the bag's dialogs start at the full amount.
    slideTo(1);
}

std::int64_t PackageSend::most() const {
    // When no restriction is known for the item, it is treated as restricted and goes out one at a
    // time.
    return getGiftRestrict(type_, id_).value_or(true) ? 1 : getPropNumber(type_, id_);
}

void PackageSend::showAmount() { textAt("m_TxtItemNum")->setString(m_iItemNum); }

void PackageSend::send() {
    // The request carries the uin and the group but no name, so the name is kept in the friend
    // data.
    qxdata::Friend().setFriendName(receiver_.name);
    sendMessage(SendGameItem{receiver_.uin, receiver_.groupId, {type_, id_, m_iItemNum}});
    close();
}

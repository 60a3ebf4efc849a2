/*
 * Shows the swap goods as a grid of two rows that grows sideways, and sells them one at a time. A
 * tap on a cell leads through a purchase dialog to a ShopItem message, whose reply shows the gain
 * and has the screen, if it is still open, draw its crystal count and cells again. Limits are not
 * stored here: each rebuild works them out from the player's bought counts.
 */
#include "features/hero_extras/amulet_swap_layer.h"

#include "base/item_type.h"
#include "base/text.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "protocol/shop.h"
#include "tables/stores.h"
#include "ui/game_sound.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/item_dialogs.h"
#include "widgets/item_gain_texts.h"
#include "widgets/item_source.h"
#include "widgets/reward_box.h"

namespace {

constexpr ItemTriple CRYSTAL{ITEM_EXCHANGE, 8089, 0};
constexpr double COLUMN_PITCH = 188, ROW_PITCH = 165;
constexpr const char* CELL_LAYOUT = "ui_main/Amulet/AmuletSwapCell";

// The rows with a description, by key.
using SwapData = std::vector<const ShopRow*>;
// The pointers refer to the table's own rows. The cell callbacks go on using those rows after this
// vector is gone, so the table must outlive the cells.
SwapData offeredGoods() {
    SwapData goods;
    for (const auto& [key, row] : getAmuletSwapList()) {
        if (row.desc) goods.push_back(&row);
    }
    return goods;
}

// A key without an entry counts as none bought.
int boughtOf(int key) {
    const auto bought = lookup(qxdata::Base().getShopBuyCount(), key);
    return bought ? *bought : 0;
}

void showLimit(Widget& cell, const ShopRow& row) {
    const int limit = row.weekly_shop_count;
    const int bought = boughtOf(row.m_iID);
    // A limit of 0 means no limit and hides both signs. With a limit of 5, 3 bought reads "2/5",
    // while 5 bought swaps that text for the sold-out sign.
    cell.at("sold_out")->setVisible(limit > 0 && bought >= limit);
    cell.at("limit")->setVisible(limit > 0 && bought < limit);
    cell.textAt("limit.left")->setString(formatText("%d/%d", limit - bought, limit));
}

}  // namespace

AmuletSwapLayer::AmuletSwapLayer() : Screen(common::res::amulet_swap_layer, {.name = "amulet_swap_layer"}) {
    onTap(
        "btn_close", [this] { close(); }, feedback::effectOnly);
    onTap("btn_source", [this] { _JumpTo(); });
    initScroll();
    UpdateIconNum();
}

void AmuletSwapLayer::close() {
    GameSound::PlaySound("sound_ui_return");
    Screen::close();
}

void AmuletSwapLayer::_JumpTo() { openItemSource(CRYSTAL.type, CRYSTAL.id); }

void AmuletSwapLayer::UpdateIconNum() {
    imageAt("crystal_icon")->setImage(GameItem::getIcon(CRYSTAL.type, CRYSTAL.id));
    textAt("crystal")->setString(getPropNumber(CRYSTAL));
}

void AmuletSwapLayer::initScroll() {
    const SwapData goods = offeredGoods();
    goods_->removeAllChildren();
    const int columns = static_cast<int>((goods.size() + 1) / 2);
    // Five goods take 3 columns and 188 * 3 - 2 = 562 of width. The view's own width is the
    // minimum, so a short list still fills it.
    const double width = std::max(goods_->getContentSize().width, COLUMN_PITCH * columns - 2);
    goods_->setInnerContainerSize({width, goods_->getContentSize().height});
    const double top = goods_->getContentSize().height;
    for (int position = 1; position <= std::ssize(goods); ++position) {
        const ShopRow& row = *goods[position - 1];
        auto* cell = goods_->add<View>(CELL_LAYOUT);
        cell->setName(formatText("goods_%d", position));
        cell->setTag(position);
        const int column = (position + 1) / 2, line = position % 2 == 1 ? 1 : 2;
        cell->setPosition((column - 1) * COLUMN_PITCH + 4, top - line * ROW_PITCH + 4);
        cell->textAt("name")->setString(GameItem::getName(row.get.type, row.get.id));
        showItemIcon(cell->at("icon"), row.get);
        cell->imageAt("price_icon")->setImage(GameItem::getIcon(row.consume.type, row.consume.id));
        cell->textAt("price")->setString(row.consume.amount);
        showLimit(*cell, row);
        cell->setCallbackScroll([this, &row] { SwapItem(row); });
    }
}

void AmuletSwapLayer::SwapItem(const ShopRow& goods) {
    const ShopGoods offer{.gainType = goods.get.type,
                          .gainID = goods.get.id,
                          .gainNum = goods.get.amount,
                          .costNum = goods.consume.amount,
                          .costIcon = GameItem::getItemModel(goods.consume).icon};
    helper::Dialog::ShowShopBuy(offer, [key = goods.m_iID] {
        // The key is held by value and the screen is looked up again on reply, since the player
        // may have closed it in the meantime.
        sendMessage(ShopItem{key, 1}, [](const ShopItem::Reply& sale) {
            ShowPropDataText({sale.goods});
            showRewardBox(ItemTriples{sale.goods});
            if (auto* shop = getDialog<AmuletSwapLayer>()) {
                shop->UpdateIconNum();
                shop->initScroll();
            }
        });
    });
}

/*
 * Lays the store table out as a grid of cells that grows sideways, and offers a tapped row for
 * purchase. Rows are numbered from 1, and the same number finds the table entry, the bought count
 * and the cell, and goes into the purchase message. A tap keeps its row in pending_ and gives the
 * dialog a callback that sends the message. The cell stays as it is until UpdataShopitemStatus is
 * called with that row.
 */
#include "features/ranked/rankpick_shop_layer.h"

#include <fmt/format.h>

#include "base/item_type.h"
#include "engine/widgets/scroll_view.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/modes/pvp.h"
#include "protocol/ranked.h"
#include "tables/matches.h"
#include "ui/game_color.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/item_dialogs.h"

namespace {

constexpr int EVIL_BRAND_ID = 1007;
constexpr double BADGE_SLANT = 10;
constexpr Size LIMIT_NOTICE_AREA{150, 40};

// A row missing from the map counts as 0 bought.
int boughtCount(int row) {
    const auto& counts = qxdata::MatchPVP().getStoreBuyCountMap();
    const auto found = counts.find(row);
    return found == counts.end() ? 0 : found->second;
}

// The table itself starts at 0, so row 1 reads entry 0.
const RankedStoreRow& goodsRow(int row) { return get_match_pvp_store().at(row - 1); }

bool isLocked(const RankedStoreRow& goods) { return qxdata::MatchPVP().getCurLevel() < goods.match_level_limit; }

// A total_count of 0 stands for no lasting limit. Without that test a row with nothing bought
// would pass as sold out, since 0 equals 0.
bool isSoldOutForGood(const RankedStoreRow& goods, int bought) {
    return goods.total_count != 0 && bought == goods.total_count;
}

}  // namespace

RankpickShopLayer::RankpickShopLayer() : Screen(common::res::rank_pick_shop_layer, {.name = "rank_pick_shop_layer"}) {
    closeOnTap("btn_close");
    showBalance();
    fillGrid();
}

void RankpickShopLayer::showBalance() {
    textAt("center.balance.text_balance")->setString(getPropNumber(ITEM_BRAND, EVIL_BRAND_ID));
}

void RankpickShopLayer::fillGrid() {
    const auto& rows = get_match_pvp_store();
    const int n = static_cast<int>(rows.size());
    const Size view = grid_->getContentSize();
    // Two rows share a column and an odd last one gets its own: 5 goods need (5 + 1) / 2 = 3
    // columns, so 188 * 3 - 2 = 562 points, or the view's width if that is more.
    grid_->setInnerContainerSize({std::max(view.width, CELL_STEP_X * ((n + 1) / 2) - 2), view.height});
    for (int row = 1; row <= n; ++row) {
        auto* cell = make<View>("ui_main/RankPick/RankPickShopCell");
        const double top = view.height - cell->getContentSize().height;
        // Goods run down a column before the next begins: row 4 gives 3 / 2 = 1 and 3 % 2 = 1, the
        // lower place of the second column.
        cell->setPosition(CELL_STEP_X * ((row - 1) / 2), top - CELL_STEP_Y * ((row - 1) % 2));
        cell->setName("goods_" + std::to_string(row));
        cell->setTag(row);
        grid_->addChild(cell);
        // Appended in row order, so that row r stays at index r - 1, where UpdataShopitemStatus
        // looks for it.
        cells_.emplace_back(cell);

        const RankedStoreRow& goods = goodsRow(row);
        cell->textAt("text_name")->setString(GameItem::getName(goods.goods.type, goods.goods.id));
        cell->textAt("price.text_price")->setString(goods.price.amount);
        showItemIcon(cell->at("icon"), goods.goods);
        cell->imageAt("price.cost_icon")->setScale(1.1);
        cell->onTap(
            "btn_frame", [this, row] { touchCell(row); }, feedback::none);
        cell->at("cover")->setVisible(isLocked(goods));
        cell->textAt("cover.text_cover")->setString(qxdata::MatchPVP().ShowStrGrade(goods.match_level_limit) + "Mở");
        // Comes after the cover is set for the lock, because it may show the cover again for a row
        // whose daily count is used up.
        showCellState(*cell, row);
    }
}

void RankpickShopLayer::showCellState(Widget& cell, int row) {
    const RankedStoreRow& goods = goodsRow(row);
    Widget* badge = cell.at("daily");
    // A locked row keeps the cover and grade text that fillGrid gave it.
    if (isLocked(goods)) return badge->setVisible(false);
    const int bought = boughtCount(row);
    const bool soldOut = isSoldOutForGood(goods, bought);
    cell.at("price.cost_icon")->setVisible(!soldOut);
    Text* price = cell.textAt("price.text_price");
    price->setString(soldOut ? fmt::format("Giới hạn mua{}lần (Đã mua)", goods.total_count)
                             : std::to_string(goods.price.amount));
    // The notice of a row bought to its limit takes two lines where the price stood.
    price->setTextHorizontalAlignment(TextAlign::Center);
    price->setTextAreaSize(soldOut ? LIMIT_NOTICE_AREA : Size());
    const int daily = goods.daily_count;
    // With a daily count of 3 and 1 bought, the badge shows 2/3 in green; it is white while
    // nothing is bought.
    badge->setVisible(daily != 0 && bought != daily);
    badge->setSkewX(BADGE_SLANT);
    Text* count = badge->textAt("text_daily");
    count->setString(fmt::format("{}/{}", daily - bought, daily));
    count->setTextColor(bought == 0 ? colors::white : GameColor::Green);
    // From here the day's count is used up, and the lock's cover serves again with its grade text
    // emptied and the sold mark in place of the lock.
    if (daily == 0 || bought != daily) return;
    Widget* cover = cell.at("cover");
    cover->setVisible(true);
    cover->textAt("text_cover")->setString("");
    cover->at("lock")->setVisible(false);
    cover->at("sold")->setVisible(true);
}

void RankpickShopLayer::touchCell(int row) {
    const RankedStoreRow& goods = goodsRow(row);
    if (isSoldOutForGood(goods, boughtCount(row))) return GameNotice::ShowTextWarn("Đã hết lượt mua");
    // Kept for the purchase reply's handler, which asks getIndex which cell to redraw.
    pending_ = row;
    const ShopGoods offer{goods.goods.type, goods.goods.id, goods.goods.amount, goods.price.amount,
                          GameItem::getItemModel(goods.price.type, goods.price.id).icon};
    helper::Dialog::ShowShopBuy(offer, [row] { sendMessage(BuyMatchStoreItem{row}); });
}

void RankpickShopLayer::UpdataShopitemStatus(int row) {
    showBalance();
    if (row >= 1 && row <= std::ssize(cells_)) showCellState(*cells_[row - 1], row);
}

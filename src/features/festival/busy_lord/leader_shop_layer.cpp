/*
 * Shows the event's goods in a two-row grid that scrolls sideways, with the player's two balances
 * and the next renewal hour. initShopList rebuilds all of this from the stored market rows and the
 * event data, so it can run again after a refresh or a purchase. Buying and refreshing change
 * nothing here: each sends a request once the player confirms and the event still runs. Positions
 * count from 1 in the item names, the tags and the purchase request.
 */
#include "features/festival/busy_lord/leader_shop_layer.h"

#include <fmt/format.h>

#include "base/server_time.h"
#include "engine/widgets/scroll_view.h"
#include "features/festival/busy_lord/leader_busy_layer.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/events/festivals.h"
#include "player/game_item.h"
#include "protocol/busy_lord.h"
#include "protocol/refresh_token.h"
#include "tables/activity/festival_events.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/item_dialogs.h"
#include "widgets/refresh_dialog.h"

namespace {

constexpr const char* REGISTRY_NAME = "leader_shop_layer";
constexpr const char* SEEN_KEY = "ibusy_shop_show_time";
constexpr int OFFICIAL_SILVER_ID = 8091;
constexpr double COLUMN_WIDTH = 186, ROW_HEIGHT = 165;

// Takes the first cost alone; with no costs the price is zero refresh tokens, so the balance still
// has an item to show.
ItemTriple refreshPrice() {
    const std::vector<BusyStorehouse::Cost>& costs = busyLordEvent().data.costs;
    return costs.empty() ? ItemTriple{ITEM_EXCHANGE, REFRESH_TOKEN_ID, 0} : costs.front().item;
}

void showOwned(Node* spot, Text* amount, const ItemTriple& item) {
    HeadIcon* icon = showItemIcon(spot, {item.type, item.id, 0});
    icon->showColor(false);
    amount->setString(getPropNumber(item.type, item.id));
}

void buy(int position, const BusyLordGoods& row) {
    const ShopGoods shown{row.m_stCommodity.type, row.m_stCommodity.id, row.m_stCommodity.amount,
                          row.m_stConsume.amount, GameItem::getIcon(row.m_stConsume.type, row.m_stConsume.id)};
    // The running check sits in the callback because the event may end while the dialog is open.
    helper::Dialog::ShowShopBuy(shown, [position] {
        if (isBusyLordRunning()) sendMessage(IbusyMarketBuy{position});
    });
}

}  // namespace

// Needs refreshHours in ascending order, since the first hour strictly later than the current one
// wins. With {5, 12, 18, 21}, hour 12 gives 18 and hour 21 wraps round to 5.
int nextRefreshHour(int hour, const std::vector<int>& refreshHours) {
    for (const int at : refreshHours) {
        if (hour < at) return at;
    }
    return refreshHours.empty() ? 0 : refreshHours.front();
}

LeaderShopLayer::LeaderShopLayer() : Screen(common::res::leader_shop_layer, {.name = REGISTRY_NAME}) {
    deviceStore().setInteger(SEEN_KEY, getServerTime());
    // The hidden item is the template that addGoods clones.
    at("center.item")->setVisible(false);
    initShopList();
    closeOnTap("center.btn_close");
    onTap("center.btn_refresh", [this] { refresh(); });
}

void LeaderShopLayer::close() {
    Screen::close();
    if (auto* lord = getDialog<LeaderBusyLayer>()) lord->updateRed();
}

void LeaderShopLayer::initShopList() {
    showBalances();
    showRestime();
    scroll_->removeAllChildren();
    const std::vector<BusyLordGoods>& rows = qxdata::IBusy().getMarketInfo();
    for (int position = 1; position <= std::ssize(rows); ++position) addGoods(position);
    // The inner width is at least the view's, which leaves addGoods the room to centre a short
    // grid.
    const double width = std::max(scroll_->getContentSize().width, gridWidth());
    scroll_->setInnerContainerSize({width, scroll_->getContentSize().height});
}

// An odd count still takes a whole last column: 5 goods make 3 columns, 186 * 3 - 2 = 556 wide.
double LeaderShopLayer::gridWidth() const {
    const int columns = static_cast<int>((qxdata::IBusy().getMarketInfo().size() + 1) / 2);
    return COLUMN_WIDTH * columns - 2;
}

void LeaderShopLayer::showBalances() {
    showOwned(at("center.icon_token"), textAt("center.text_token"), refreshPrice());
    showOwned(at("center.icon_silver"), textAt("center.text_silver"), {ITEM_EXCHANGE, OFFICIAL_SILVER_ID, 0});
}

void LeaderShopLayer::showRestime() {
    const int hour = timestampToServerDateTime(getServerTime()).hour;
    textAt("center.text_time")
        ->setString(fmt::format("{}:00", nextRefreshHour(hour, busyLordEvent().data.desc.refreshHours)));
}

// Column by column, the top row first.
void LeaderShopLayer::addGoods(int position) {
    const BusyLordGoods& row = qxdata::IBusy().getMarketInfo()[position - 1];
    auto* item = static_cast<Widget*>(at("center.item")->clone());
    item->setName(fmt::format("goods_{}", position));
    item->setTag(position);
    item->setVisible(true);
    // Even slots form the top row and odd ones the bottom: position 4 is slot 3, so column 1, one
    // ROW_HEIGHT down.
    const int slot = position - 1;
    const double top = scroll_->getContentSize().height - ROW_HEIGHT;
    // Fewer goods than the view holds stand in the middle of it.
    const double left = std::max(0.0, (scroll_->getContentSize().width - gridWidth()) / 2);
    item->setPosition(left + COLUMN_WIDTH * (slot / 2) + 6, top - ROW_HEIGHT * (slot % 2) + 4);
    item->textAt("name")->setString(GameItem::getName(row.m_stCommodity.type, row.m_stCommodity.id));
    showCost(item->at("price"), row.m_stConsume, CostStyle::Plain, TextAlign::Center);
    HeadIcon* icon = showItemIcon(item->at("icon"), row.m_stCommodity);
    icon->showLevel(false);
    icon->showStar(false);
    item->at("sold")->setVisible(!row.m_bCanBuy);
    item->at("discount")->setVisible(row.m_iDiscount != 0);
    if (row.m_iDiscount != 0) {
        item->imageAt("discount")->setImage(fmt::format("ui_main/common_item/discount_{}.png", row.m_iDiscount));
    }
    // The row is captured by value, since a market notice can replace the stored rows while this
    // item is still on screen.
    item->setCallback([position, row] { buy(position, row); }, feedback::click);
    scroll_->addChild(item);
}

void LeaderShopLayer::refresh() {
    const ItemTriple price = refreshPrice();
    showRefreshDialog(price, [] {
        if (isBusyLordRunning()) sendMessage(IbusyRefreshMarket{});
    });
    showOwned(at("center.icon_token"), textAt("center.text_token"), price);
}

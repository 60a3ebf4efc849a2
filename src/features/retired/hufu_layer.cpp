/*
 * Runs a store of fixed goods in which a bought tile stays covered until the store is refreshed.
 * The layer first shows every tile as available, then asks for the store's state and covers the
 * bought ones when the reply comes. A purchase starts at a tile, but its reply goes to the layer,
 * which finds the tile again by position; a refresh starts at the layer and uncovers all tiles.
 * Positions count from 1 in tiles and replies alike. Replies reach the layer through weak handles,
 * since it may be closed before they arrive.
 */
#include "features/retired/hufu_layer.h"

#include <fmt/format.h>
#include <cmath>

#include "base/item_type.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "engine/widgets/scroll_view.h"
#include "features/retired/catalogue.h"
#include "features/retired/openers.h"
#include "net/send_message.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/models/market_models.h"
#include "protocol/refresh_token.h"
#include "ui/dialog.h"
#include "ui/layers.h"
#include "widgets/icon_spots.h"
#include "widgets/item_dialogs.h"

namespace {

constexpr double COLUMN_WIDTH = 200, FIRST_X = 100, LOWER_Y = 80, UPPER_Y = 230;
constexpr double PRESSED_SCALE = 0.98, PRESS_SECONDS = 0.02;
constexpr const char* COVER = "cover";
constexpr const char* POPUP_LAYER_NAME = "popup_layer";

}  // namespace

HufuStoreGoods::HufuStoreGoods(HufuLayer& store, int index, const FixedStoreGoods& goodsInfo)
    : View("ui_main/Retired/HufuStoreGoods"), id_(index), goodsInfo_(goodsInfo), store_(&store) {
    setName(fmt::format("goods_{}", index));
    const ItemTriple item = goods();
    name_ = GameItem::getName(item.type, item.id);
    // With the anchor in the middle, a pressed tile shrinks towards its centre, and the positions
    // that placeGoods sets are centres: the first x of 100 is half of a 200 wide column.
    setAnchorPoint({0.5, 0.5});
    textAt("name")->setString(fmt::format("{}x{}", name_, item.amount));
    textAt("price")->setString(getPrice());
    showItemIcon(at("icon"), item);
}

ItemTriple HufuStoreGoods::goods() const {
    ItemTriple item = goodsInfo_.goods;
    // Looked up on each call and written to a copy, so the table row in goodsInfo_ keeps its own
    // id.
    if (item.type == ITEM_LEAD_SOUL) item.id = qxdata::Heros().getMainID();
    return item;
}

void HufuStoreGoods::setBuyTimes(int times) {
    auto* bg = buttonAt("bg");
    // An earlier cover goes first in either case, so repeated calls neither stack covers nor leave
    // one on an available tile.
    if (Node* cover = getChildByName(COVER)) cover->removeFromParent();
    if (times == 0) {
        bg->setTouchEnabled(false);
        add<ImageView>("ui_main/infi_18.png")->setName(COVER);
        getChildByName(COVER)->setPosition(getContentSize().center());
        getChildByName(COVER)->setLocalZOrder(1);
        return;
    }
    bg->setTouchEnabled(true);
    // A tap that ends on the tile does not restore its size here. The tile stays at 0.98 while the
    // question is open, and both answers in askToBuy scale it back; the last callback does so for
    // a press that leads to no question.
    bg->setCallbackTotal([this](Widget*) { runAction(act::scaleTo(PRESS_SECONDS, PRESSED_SCALE)); }, nullptr,
                         [this](Widget*) { askToBuy(); },
                         [this](Widget*) { runAction(act::scaleTo(PRESS_SECONDS, 1.0)); });
}

void HufuStoreGoods::askToBuy() {
    const std::string question = textByKey("hufu_layer_3") + std::to_string(getPrice()) + textByKey("hufu_layer_4") +
                                 std::to_string(goods().amount) + textByKey("hufu_layer_5") + name_ +
                                 textByKey("hufu_layer_6");
    // The reply's callback holds the weak store and not the tile, which may be gone by then. The
    // reply's position is enough for the store to find the tile.
    helper::Dialog::ShowDouble(question, ifOpen([this] {
                                   sendMessage(BuyHufuStoreItem{id_},
                                               [store = store_](const FixedStorePurchase& reply) {
                                                   if (store) store->buyGoods(reply);
                                               });
                                   runAction(act::scaleTo(PRESS_SECONDS, 1.0));
                               }),
                               ifOpen([this] { runAction(act::scaleTo(PRESS_SECONDS, 1.0)); }));
}

void HufuStoreGoods::getGoods() {
    helper::Dialog::ShowAwards({goods()}, name_);
    setBuyTimes(0);
}

HufuLayer::HufuLayer() : UIFrame({.json = "ui_main/HufuLayer", .isPopUp = true, .order = COMMON_LAYER_ORDER}) {
    setName(POPUP_LAYER_NAME);  // the name that popups share
    closeOnTap("center.btn_close");
    timesLimit = static_cast<int>(hufu_store_xml_data().costs.size());
    placeGoods();
    timeLabel->setString(textByKey("hufu_layer_1") +
                         std::to_string(hufu_store_xml_data().config.restore_daily_hour.value_or(0)) +
                         textByKey("hufu_layer_2"));
    showHufu();
    resetStore->setCallback([this] { askToRefresh(); });
    // Sent after placeGoods, because the reply's handler looks its tiles up in the list filled
    // there.
    sendMessage(GetHufuStoreInfo{}, [store = weak(this)](const FixedStoreState& reply) {
        if (store) store->updateNoBuyGoods(reply);
    });
}

// The first half of the rows goes to the lower line, the rest to the upper one. Eight rows give
// four columns at x 100 to 700 in both lines. With five, half is 2.5: three tiles stand at 100,
// 300 and 500 below, two at 200 and 400 above, and the width is rounded up to three columns, 600.
void HufuLayer::placeGoods() {
    const auto& rows = hufu_store_xml_data().items;
    const double half = static_cast<double>(rows.size()) / 2;
    for (int index = 1; const FixedStoreGoods& row : rows) {
        auto* tile = goodsScrollView->add<HufuStoreGoods>(*this, index, row);
        tile->setBuyTimes(1);
        const double column = index - 1;
        tile->setPosition(column < half ? Vec2{FIRST_X + COLUMN_WIDTH * column, LOWER_Y}
                                        : Vec2{FIRST_X + COLUMN_WIDTH * (column - half), UPPER_Y});
        goods.emplace_back(tile);
        ++index;
    }
    // The two lines fill the view: no height of their own to scroll. A page holds four whole columns; arrows at the
    // sides tell that more lie that way.
    goodsScrollView->setInnerContainerSize({COLUMN_WIDTH * std::ceil(half), goodsScrollView->getContentSize().height});
    goodsScrollView->setShowsMoreSigns(false);  // the screen shows its own, pulsing
    for (const char* arrow : {"center.more_left", "center.more_right"}) {
        // An arrow that already has an endless action from its layout does not get a second one.
        if (!at(arrow)->actsWithoutEnd()) commonFadeInOut(at(arrow));
    }
    goodsScrollView->onScroll([this](ScrollEvent) { showMoreArrows(); });
    goodsScrollView->jumpToLeft();
    // Called directly as well, so the arrows are right before the first scroll event.
    showMoreArrows();
}

// The inner container moves to negative x as the player scrolls right. With an inner width of 1200
// in a view of 800, 400 is hidden: at x -150 both arrows show, at -400 only the left one. The
// margin of 1 keeps fractions of a unit from showing an arrow at either end.
void HufuLayer::showMoreArrows() {
    const double hidden = goodsScrollView->getInnerContainerSize().width - goodsScrollView->getContentSize().width;
    const double scrolled = -goodsScrollView->getInnerContainerPosition().x;
    at("center.more_left")->setVisible(scrolled > 1);
    at("center.more_right")->setVisible(hidden - scrolled > 1);
}

HufuStoreGoods* HufuLayer::tileOf(int index) const {
    // Positions come from replies, so 0 or one past the last tile gives null, and callers test for
    // it.
    if (index < 1 || index > std::ssize(goods)) return nullptr;
    return goods[index - 1].get();
}

void HufuLayer::showHufu() { hufuNumLabel->setString(qxdata::Currency().getHufu()); }

std::int64_t HufuLayer::refreshPrice() const {
    const auto& costs = hufu_store_xml_data().costs;
    if (costs.empty()) return 0;
    // With costs of 10, 20 and 50, times 0 gives 10, and both 2 and 7 give 50. The test for an
    // empty table has to come first, as size() - 1 would wrap around to a huge number.
    return costs[std::min<std::size_t>(times, costs.size() - 1)].cost.amount;
}

void HufuLayer::askToRefresh() {
    // Read once and captured, so the amount taken after the reply is the amount named in the
    // question.
    const std::int64_t price = refreshPrice();
    helper::Dialog::ShowDouble(
        textByKey("hufu_layer_3") + std::to_string(price) + textByKey("hufu_layer_7"), ifOpen([this, price] {
            // The refresh is paid in refresh tokens, which its callback takes; the reply tells the tallies held.
            sendMessage(RefreshHufuStore{},
                        [price, store = weak(this)](const RefreshHufuStore::Reply& reply) {
                            addPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID, -price);
                            MarketModel().setHufuRefreshTimes(MarketModel().getHufuRefreshTimes() + 1);
                            qxdata::Currency().setHufu(reply.balance);
                            // Only this step needs the open layer; the tokens, the refresh count
                            // and the balance are updated even when it has been closed. The
                            // balance is set before, because updateStore shows it.
                            if (store) store->updateStore();
                        },
                        {.ownAnswer = true});
        }));
}

void HufuLayer::updateNoBuyGoods(const FixedStoreState& reply) {
    times = reply.refreshCount;
    for (const int index : reply.boughtPositions) {
        if (HufuStoreGoods* tile = tileOf(index)) tile->setBuyTimes(0);
    }
}

void HufuLayer::updateStore() {
    for (const Weak<HufuStoreGoods>& tile : goods) tile->setBuyTimes(1);
    debug_log("-------------------------------times = ", times);
    showHufu();
    // Stops at the last row of the cost table: with three rows, times goes 0, 1, 2 and stays at 2.
    if (times + 1 < timesLimit) ++times;
}

void HufuLayer::buyGoods(const FixedStorePurchase& reply) {
    if (HufuStoreGoods* tile = tileOf(reply.position)) tile->getGoods();
    showHufu();
}

Node* openHufuStore(RetiredStage& stage) {
    auto* store = make<HufuLayer>();
    store->show(&stage);
    // Returning the store lets the stage close together with it.
    return store;
}

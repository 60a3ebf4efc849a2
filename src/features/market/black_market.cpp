#include "features/market/black_market.h"

#include <string>
#include <vector>

#include "base/events.h"
#include "base/found.h"
#include "base/state.h"
#include "base/text.h"
#include "engine/sound.h"
#include "engine/widgets/scroll_view.h"
#include "features/market/market_grid.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/day_change.h"
#include "player/game_item.h"
#include "player/models/market_models.h"
#include "protocol/login_follow_ups.h"
#include "protocol/refresh_token.h"
#include "routes/chat.h"
#include "routes/city.h"
#include "tables/stores.h"
#include "ui/dialog_frame.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/item_dialogs.h"
#include "widgets/refresh_dialog.h"

namespace {

constexpr const char* REGISTRY_NAME = "BlackMarket_Layer";
// The frame that this pack gives: once owned, the pack is not sold.
constexpr ItemTriple FRAME_PACK{ITEM_GIFT_PACK, 10207, 1};
constexpr int FRAME_OF_THE_PACK = 20010;

BlackMarketView* openView() { return getDialog<BlackMarketView>(REGISTRY_NAME); }

// The goods as last listed, and the purchase dialog opened on them: a new list closes it, since the server sells by
// position from the new list and the dialog would show goods and a price that are no longer on sale.
struct ListedGoods {
    static constexpr Scope scope = Scope::Player;
    std::vector<ItemTriple> costs;  // by position from 1
    Weak<DialogFrame> purchase;
};

std::vector<BlackMarketGoods> goodsOf(const StoreGoodsRows& rows) {
    std::vector<BlackMarketGoods> goods;
    for (int idx = 1; const StoreGoodsRow& row : rows) {
        goods.push_back({idx++, row.goods, row.cost, row.onSale, row.extra.value_or(0)});
    }
    return goods;
}

void syncMarketData(const StoreGoodsList& reply) {
    ListedGoods& listed = state<ListedGoods>();
    if (isDialogOpen(listed.purchase)) listed.purchase->close();
    listed.costs.clear();
    for (const StoreGoodsRow& row : reply.rows) listed.costs.push_back(row.cost);
    if (auto* view = openView()) view->updateGoods(goodsOf(reply.rows));
}

// A price in gold or diamonds came with the reply's base block; one in an item is taken off here.
void getGoods(const ListedStorePurchase& reply) {
    if (const auto price = atPosition(state<ListedGoods>().costs, reply.position)) {
        addPropNumber(price->type, price->id, -price->amount);
    }
    if (auto* view = openView()) {
        view->updateGoodsState(reply.position);
        view->showTokens();
    }
    helper::Dialog::ShowAwards({reply.goods}, GameItem::getName(reply.goods.type, reply.goods.id));
    addPropNumber(reply.goods);
    helper::EventDispatcher().dispatchEvent<BuyBlackOnce>();
}

void buyGoods(const BlackMarketGoods& goods) {
    const ShopGoods shown{goods.gain.type, goods.gain.id, goods.gain.amount, goods.cost.amount,
                          GameItem::getIcon(goods.cost.type, goods.cost.id)};
    DialogFrame* purchase = helper::Dialog::ShowShopBuy(
        shown, [idx = goods.idx] { sendMessage(BuyBlackMarketItem{idx}, getGoods, {.ownAnswer = true}); });
    state<ListedGoods>().purchase = purchase;
    if (auto* view = openView()) view->giveWayTo(*purchase);
}

const ItemTriple& nextRefreshCost() {
    return priceStep(black_market_data_cost(), BlackMarketModel().getBlackMarketRefreshTimes() + 1).cost;
}

// The price is that of the redraw counted before this one.
void refreshCallback(const StoreGoodsList& reply) {
    const ItemTriple cost = nextRefreshCost();
    BlackMarketModel().setBlackMarketRefreshTimes(BlackMarketModel().getBlackMarketRefreshTimes() + 1);
    addPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID, -cost.amount);
    syncMarketData(reply);
}

std::string refreshHours() {
    std::string text;
    for (const int hour : black_market_data_desc().refreshHours) text += textByKey("black_market_2", hour) + "  ";
    if (!text.empty()) text.pop_back();
    return text;
}

bool ownsFramePackReward(const ItemTriple& goods) {
    return goods.type == FRAME_PACK.type && goods.id == FRAME_PACK.id &&
           qxdata::Base().getAvatarBorderExist(FRAME_OF_THE_PACK);
}

class BlackMarketCell : public View {
public:
    explicit BlackMarketCell(const BlackMarketGoods& goods) : View("ui_main/Market/BlackMarketGoods") {
        textAt("text_name")->setString(GameItem::getName(goods.gain.type, goods.gain.id));
        HeadIcon* icon = showItemIcon(at("icon"), goods.gain);
        icon->showLevel(false);
        icon->showStar(false);
        at("bought")->setVisible(false);
        at("discount")->setVisible(goods.zhekou != 0);
        if (goods.zhekou != 0)
            imageAt("discount")->setImage(formatText("ui_main/common_item/discount_%d.png", goods.zhekou));
        if (ownsFramePackReward(goods.gain)) {
            at("price")->setVisible(false);
            textAt("text_owned")->setString("Đã có");
            buttonAt("btn_frame")->setTouchEnabled(false);
            return;
        }
        showCost(at("price"), goods.cost, CostStyle::Plain, TextAlign::Center);
        onTap(
            "btn_frame", [goods] { buyGoods(goods); }, feedback::click);
    }

    void markBought() {
        buttonAt("btn_frame")->setTouchEnabled(false);
        at("bought")->setVisible(true);
    }
};

}  // namespace

BlackMarketView::BlackMarketView()
    : Screen(common::res::black_market_layer_json_csb,
             {.name = REGISTRY_NAME, .order = ASKING_LAYER_ORDER, .tag = BLACK_MARKET_LAYER_TAG}) {
    sendMessage(GetAvatarInfo{},
                [](const GetAvatarInfo::Reply& reply) { qxdata::Base().syncAvatarInfo(reply.icons, reply.borders); });
    closeOnTap("center.btn_close");
    onTap(
        "center.updateBtn", [this] { refreshGoods(); }, feedback::soundOnly);
    textAt("center.timeLabel")->setString(refreshHours());
    HeadIcon* token = showItemIcon(at("center.icon_refresh_token"), {ITEM_EXCHANGE, REFRESH_TOKEN_ID, 0});
    token->showColor(false);
    showTokens();
    helper::EventDispatcher().addEventListener<CrossDay>(this, [] { BlackMarketController::pullMarketData(); });
}

// The purchase dialog's close button would stand beside the market's own, which its cover puts out of reach: the
// market's is hidden until the dialog goes.
void BlackMarketView::giveWayTo(Node& dialog) {
    close_->setVisible(false);
    dialog.addExitListener([close = close_] {
        if (close) close->setVisible(true);
    });
}

void BlackMarketView::updateGoods(const std::vector<BlackMarketGoods>& goods) {
    scrollView_->removeAllChildren();
    for (int slot = 0; const BlackMarketGoods& entry : goods) {
        placeInGrid(*scrollView_, make<BlackMarketCell>(entry), slot++, entry.idx, BLACK_MARKET_COLUMN_STEP);
        if (!entry.isBuy) updateGoodsState(entry.idx);
    }
    sizeGrid(*scrollView_, static_cast<int>(goods.size()), BLACK_MARKET_COLUMN_STEP);
    showTokens();
}

void BlackMarketView::updateGoodsState(int idx) {
    if (auto* cell = scrollView_->getChildByTag<BlackMarketCell>(idx)) cell->markBought();
}

void BlackMarketView::enableUpdateBtn(bool enabled) { updateBtn_->setTouchEnabled(enabled); }

void BlackMarketView::refreshGoods() {
    enableUpdateBtn(false);
    const auto enable = ifOpen([this] { enableUpdateBtn(true); });
    showRefreshDialog(
        nextRefreshCost(),
        [enable] {
            sendMessage(RefreshBlackMarket{}, refreshCallback, {.ownAnswer = true});
            enable();
        },
        enable);
}

void BlackMarketView::close() {
    Screen::close();
    routes::city::updateBlackMarket();
}

void BlackMarketView::showTokens() { tokens_->setString(getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID)); }

// The chat drawer, slid out over the top bar, goes back first: the market asks for the currencies that the bar shows,
// and opens under it only while nothing covers it.
void BlackMarketController::show() {
    routes::chat::hideChatUI();
    make<BlackMarketView>()->show();
    pullMarketData();
}

void BlackMarketController::pullMarketData() { sendMessage(GetBlackMarketInfo{}, syncMarketData); }

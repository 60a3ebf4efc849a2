/*
 * Sells gold in numbered steps, each with its own price and gain, singly or several at a time.
 * Buttons only send requests; the reply handlers take the price, add the gains, raise the day's
 * count in GoldTreeModel and then refresh the open dialog. That count is the shared state behind
 * the next price, the step numbers of the result rows and the limit display, so it must be raised
 * before the dialog is redrawn.
 */
#include "features/buy_resource/gold_tree_layer.h"

#include "base/game_constants.h"
#include "base/text.h"
#include "features/buy_resource/purchases.h"
#include "net/reply_handlers.h"
#include "net/send_message.h"
#include "player/item_lists.h"
#include "player/models/gold_tree_model.h"
#include "player/pay_state.h"
#include "protocol/buy_resource.h"
#include "routes/hero.h"
#include "routes/pay.h"
#include "tables/pay.h"
#include "tables/stores.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* GOLD_PRICES = "buy_gold";

// The limit depends on the VIP level and is read anew at each call, so a raised level counts from
// the next redraw.
int dailyLimit() { return vip_config_xml_data_level(GoldTreeModel().getVipLevel())->buy_gold_times; }

// The next purchase is one past the day's count: after two purchases this is step 3.
const PurchaseStep& getUseData() { return getBuyData(GOLD_PRICES, GoldTreeModel().getTimes() + 1); }

struct GoldTotals {
    PurchaseStep sum;
    int steps = 0;
};

// The next five steps that the table has, whatever the day's limit leaves.
GoldTotals getContinueUseData() {
    GoldTotals totals{getUseData()};
    // The copy of the next step is kept for its item types; its amounts are cleared because the
    // loop adds that same step again.
    totals.sum.consume.amount = totals.sum.get.amount = 0;
    for (int ahead = 1; ahead <= SequentialBuyGold::MOST_STEPS; ++ahead) {
        const auto step = atPosition(buy_resource_xml_data().at(GOLD_PRICES), GoldTreeModel().getTimes() + ahead);
        // The table may end before five steps are found. After 4 purchases the loop reads steps 5
        // to 9, and if the table stops at 7 the totals cover three.
        if (!step) break;
        totals.sum.consume.amount += step->consume.amount;
        totals.sum.get.amount += step->get.amount;
        ++totals.steps;
    }
    return totals;
}

class GoldTreeContinueLayer : public Screen {
public:
    GoldTreeContinueLayer() : Screen(common::res::gold_tree_continue_layer_csb, {.name = "gold_tree_continue_layer"}) {
        const GoldTotals totals = getContinueUseData();
        textAt("steps")->setString(totals.steps);
        showCost(at("price"), totals.sum.consume);
        showCost(at("gain"), totals.sum.get);
        closeOnTap("btn_cancel");
        onTap("btn_confirm", [this] { onConfirm(); });
    }

private:
    void onConfirm() {
        // Below the limit this screen stays up until the reply closes it; at the limit it closes
        // at once. The request goes out either way.
        if (GoldTreeModel().getTimes() >= dailyLimit()) close();
        sendMessage(SequentialBuyGold{});
    }
};

void applyHarvests(const ItemTriple& price, const std::vector<GoldHarvest>& results) {
    // Taken before the loop raises the count. With 4 purchases made and 3 results, the rows become
    // steps 5, 6 and 7; read afterwards, it would give 8.
    const int firstStep = GoldTreeModel().getTimes() + 1;
    // The reply carries one price for the whole batch, so it is paid once, while gains and the
    // count go up result by result.
    ConsumeData({price});
    for (const GoldHarvest& result : results) {
        AddPropData({result.gain}, true);
        GoldTreeModel().setTimes(GoldTreeModel().getTimes() + 1);
    }
    // The dialog may have been closed before the reply came; the player's items and count are
    // updated all the same.
    if (auto* tree = getDialog<GoldTreeLayer>()) tree->showResults(firstStep, results);
    routes::hero::refreshAfterGoldPurchase();
}

// A single purchase is handled as a batch of one, so both replies share the same bookkeeping.
void handleUseProtocol(const BuyGold::Reply& reply) { applyHarvests(reply.price, {{reply.crit, reply.gain}}); }

void handleContinueUseProtocol(const SequentialBuyGold::Reply& reply) {
    closeScreen<GoldTreeContinueLayer>();
    applyHarvests(reply.price, reply.results);
}

}  // namespace

GoldTreeLayer::GoldTreeLayer() : PurchaseView(common::res::gold_tree_layer_csb, "gold_tree_layer") {
    closeOnTap("btn_close");
    onTap("btn_use", [] { sendMessage(BuyGold{}); });
    onTap("btn_continue", [this] { continueUse(); });
    onTap("btn_vip", [] { routes::pay::openVipLayer(); });
    initLayer();
}

// Also runs after each batch of results, to show the price, gain and count for the step that comes
// next. It returns the buttons to their normal state, and only a refusal brings up the limit
// state.
void GoldTreeLayer::initLayer() {
    showLimitState(false);
    showCost(at("price"), getUseData().consume, CostStyle::Plain, TextAlign::Center);
    showCost(at("gain"), getUseData().get, CostStyle::Plain, TextAlign::Center);
    textAt("count")->setString(formatText("%d/%d", GoldTreeModel().getTimes(), dailyLimit()));
    showCardState(textAt("card_line.active"), getVIPCardActive(monthly_card_supreme));
}

void GoldTreeLayer::showNotEnoughVipLevel() { showLimitState(true); }

// The two groups of widgets are exact opposites, so the buy buttons and the VIP hint are never
// shown together.
void GoldTreeLayer::showLimitState(bool atLimit) {
    for (const char* part : {"btn_use", "btn_continue", "card_line"}) at(part)->setVisible(!atLimit);
    for (const char* part : {"btn_vip", "limit_text", "vip_text"}) at(part)->setVisible(atLimit);
}

void GoldTreeLayer::continueUse() { make<GoldTreeContinueLayer>()->show(this); }

void GoldTreeLayer::showResults(int firstStep, const std::vector<GoldHarvest>& results) {
    at("no_results")->setVisible(false);
    results_->setVisible(true);
    // New rows are added below the earlier ones, which stay as a history while the dialog is open;
    // the scroll at the end brings the latest into view.
    for (int step = firstStep; const GoldHarvest& result : results) createItem(step++, result);
    initLayer();
    results_->scrollToPercentVertical(100, 0.1);
}

void GoldTreeLayer::createItem(int step, const GoldHarvest& result) {
    Widget* row = results_->addItem();
    // The price in the row is looked up by step number, since a result holds only its crit and
    // gain.
    showCost(row->at("paid"), getBuyData(GOLD_PRICES, step).consume);
    showCost(row->at("gained"), result.gain);
    row->imageAt("crit")->setImage(formatText("ui_main/common_txt/gold_strike_%d.png", result.crit));
}

void registerGoldTreeReplies(ReplyHandlers& handlers) {
    handlers.on<BuyGold>(handleUseProtocol);
    handlers.on<SequentialBuyGold>(handleContinueUseProtocol);
}

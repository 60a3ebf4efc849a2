/*
 * Runs the popup for buying one more of a limited resource. One layout holds three forms, for the
 * offer, the day's limit and too little currency, and showForm() leaves one of them visible. The
 * caller fills the offer with setData() and supplies the confirm action; a refusal later switches
 * the same popup to one of the other two.
 */
#include "features/buy_resource/curreny_common_layer.h"

#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/number.h"
#include "engine/audit.h"
#include "player/pay_state.h"
#include "routes/pay.h"
#include "ui/game_color.h"
#include "ui/layout_paths.h"
#include "ui/ui_manager.h"
#include "widgets/icon_spots.h"

namespace {

constexpr const char* BUY_FORM = "Panel_5";
constexpr const char* LIMIT_FORM = "Panel_6";
constexpr const char* TOP_UP_FORM = "Panel_7";

// Over a battle the pay screen would wait behind it, out of sight: the form then only says what is short, and closes.
bool offerPayScreen(Widget& form) {
    const bool offers = !helper::UIManager::battleHoldsWindow();
    form.at("Button_5")->setVisible(offers);
    // This button only closes the form, so its label changes from "cancel" to "close" when there
    // is no pay screen to decline.
    form.buttonAt("Button_5_0")->setString(offers ? "Hủy" : "Đóng");
    return offers;
}

bool hasMonthlyCard() {
    return getVIPCardActive(monthly_card_ordinary) || getVIPCardActive(monthly_card_silver) ||
           getVIPCardActive(monthly_card_gold);
}

}  // namespace

PurchaseView::PurchaseView(std::string_view layout, std::string_view name)
    : Screen(layout, {.name = name, .order = TIP_MSG_LAYER_ORDER, .tag = CURRENCY_COMMON_LAYER_TAG}) {
    auditAsOverTopBar(*this);  // it opens over every screen and dialog, as the top bar's own buttons ask
}

void PurchaseView::showCardState(Text* state, bool active) {
    state->setString(active ? "Đã k.hoạt" : "Chưa kích hoạt");
    state->setTextColor(active ? GameColor::BlackGreen : GameColor::Red);
}

CurrenyCommonLayer::CurrenyCommonLayer() : PurchaseView(common::res::curreny_common_layer_csb, "curreny_common_layer") {
    for (const char* cancel : {"Panel_5.Button_3", "Panel_6.Button_5_0", "Panel_7.Button_5_0"}) closeOnTap(cancel);
    // Here and in the top-up form the popup closes before the pay route opens, so it does not stay
    // lying over the new screen.
    onTap("Panel_6.Button_5", [this] {
        close();
        routes::pay::openVipLayer();
    });
    onTap("Panel_7.Button_5", [this] {
        close();
        routes::pay::openPayLayer();
    });
}

void CurrenyCommonLayer::setData(const BuyDialogData& data) {
    showForm(BUY_FORM);
    Widget* form = at(BUY_FORM);
    // currTimes includes the purchase on offer, so the form shows the ones already made: 2 for the
    // third, and 0 for the default of 1.
    form->textAt("Text_12")->setString(data.currTimes - 1);
    form->textAt("Text_15")->setString(data.desc);
    Text* amount = showCost(form->at("price"), data.price, CostStyle::Plain, TextAlign::Center);
    amount->setTextColor(GameColor::BlackGreen);
    // Written after showCost(), whose plain price it replaces: a price of 100 with a buff of 0.5
    // reads 50. A buff of 0 means none and leaves the price as it is. Only the shown text changes,
    // not data.price.
    if (data.dailyBuff != 0) amount->setString(numberText(data.price.amount * data.dailyBuff));
    form->at("dailybuff")->setVisible(data.dailyBuff != 0);
    // An unset item type compares unequal to any value, so the card line is hidden for it too.
    form->at("card_line")->setVisible(data.get_item_type == ITEM_SKILL_POINT);
    showCardState(form->textAt("card_line.active"), hasMonthlyCard());
}

// Confirming does not close the popup by itself; that is left to the callback or to whatever
// follows from it.
void CurrenyCommonLayer::setCallback(std::function<void()> onConfirm) {
    confirmBtn->setCallback(std::move(onConfirm), feedback::click);
}

void CurrenyCommonLayer::hideTitle() {
    // Only these texts are hidden, not the panel. showForm() switches whole panels, so they stay
    // hidden when the offer is shown again.
    for (const char* text : {"Text_11", "Text_12", "Text_13"}) at(BUY_FORM)->at(text)->setVisible(false);
}

void CurrenyCommonLayer::showNotEnoughVipLevel() {
    showForm(LIMIT_FORM);
    offerPayScreen(*at(LIMIT_FORM));
}

void CurrenyCommonLayer::showNotEnoughMoney() {
    showForm(TOP_UP_FORM);
    Widget* form = at(TOP_UP_FORM);
    form->textAt("Text_ask")
        ->setString(offerPayScreen(*form) ? "Không đủ KC.\nChúa công có muốn nạp thêm?" : "Không đủ KC.");
}

void CurrenyCommonLayer::showForm(std::string_view form) {
    // The string_view makes this a comparison of characters, not of pointers, so a name passed
    // from anywhere matches its panel.
    for (const char* panel : {BUY_FORM, LIMIT_FORM, TOP_UP_FORM}) at(panel)->setVisible(panel == form);
}

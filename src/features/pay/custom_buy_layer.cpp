/*
 * Shows a purchase confirmation for products whose record names a custom panel and sends the
 * others straight to checkSdkBuy. openCustomBuy copies index, price and panel from the record into
 * CustomBuyInfo, and the constructor fills the popup from that. The buy button then passes the
 * stored index to checkSdkBuy.
 */
#include "features/pay/custom_buy_layer.h"

#include "base/text.h"
#include "host/review_mode.h"
#include "player/models/pay_model.h"
#include "routes/pay.h"
#include "tables/pay.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/purchases.h"

namespace {

constexpr const char* REGISTRY_NAME = "custom_buy_layer";
constexpr int PANEL_COUNT = 2;

}  // namespace

CustomBuyLayer::CustomBuyLayer(const CustomBuyInfo& info)
    : Screen(common::res::custom_buy_layer, {.name = REGISTRY_NAME}), info_(info) {
    closeOnTap("center.bg.close", feedback::click);
    onTap("center.bg.buy", [this] { buyItem(); });
    // Panels count from 1: a custom_show of 2 hides custom1 and shows custom2.
    for (int panel = 1; panel <= PANEL_COUNT; ++panel)
        at(formatText("center.bg.custom%d", panel))->setVisible(panel == info.custom_show);
    imageAt("center.bg.title")->setImage(formatText("ui_main/MonthlyCard/customtitle%s.png", info.custom_show));
    textAt("center.bg.buy.price")->setString(formatText("%dKNB", info.costNum));
    // The name and goods are not carried in CustomBuyInfo, so the record is looked up again.
    if (const auto product = lookup(deposit_xml_data(), info.index)) {
        textAt("center.bg.name")->setString(product->name);
        if (product->buy_item_type != 0) showItemIcon(at("center.bg.goods"), product->item());
    }
}

CustomBuyLayer* CustomBuyLayer::find() { return getDialog<CustomBuyLayer>(REGISTRY_NAME); }

void CustomBuyLayer::buyItem() const { checkSdkBuy(info_.index); }

void routes::pay::openCustomBuy(int productIndex) {
    const auto product = lookup(deposit_xml_data(), productIndex);
    // The first two tests also make the dereferences of product and custom_show below valid.
    if (!product || !product->custom_show || sdk::GetIOSDebug()) return checkSdkBuy(productIndex);
    openScreen<CustomBuyLayer>(
        CustomBuyInfo{.index = productIndex, .costNum = product->price, .custom_show = *product->custom_show});
}

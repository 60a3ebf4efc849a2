/*
 * Carries out the pay routes by building or finding the screens. makePayLayer returns to the main
 * city first, then shows a new pay screen under the full screen title.
 */
#include "features/pay/insurance_layer.h"
#include "features/pay/pay_layer.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/pay.h"

namespace routes::pay {
namespace {

constexpr const char* PAY_TITLE = "ui_main/common_btn/biaoti_chongzhi.png";

PayLayer* makePayLayer() {
    routes::city::jumpToUI(JUMP_TYPE_MAIN);
    auto* screen = make<PayLayer>();
    screen->show();
    routes::city::enterFullScreen(PAY_TITLE);
    return screen;
}

}  // namespace

void openPayLayer() { makePayLayer(); }

void openInsurance() { openScreen<InsuranceLayer>(); }

void openVipLayer(std::optional<int> vipLevel) {
    PayLayer* screen = makePayLayer();
    // A new screen starts on its recharge page, so the VIP page is turned to afterwards.
    screen->showVipLayer(vipLevel);
    if (vipLevel) screen->updateVipBag(*vipLevel);
}

void showPayLayer() {
    if (auto* screen = PayLayer::find()) screen->showPayLayer();
}

}  // namespace routes::pay

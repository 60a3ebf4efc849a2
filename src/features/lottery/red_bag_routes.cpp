/*
 * Opens the red bag screens for other features. The two reply routes reuse an open detail layer or
 * open one, then hand it the reply's record together with the status or the receivers.
 */
#include "features/lottery/red_bag_detail_layer.h"
#include "features/lottery/red_bag_list_layer.h"
#include "player/base.h"
#include "routes/lottery.h"

namespace routes::lottery {

void openRedBagRain() {
    qxdata::Base().setMainCityState4RedBagRain(true);
    openScreen<RedBagListLayer>(RedBagListLayer::RAINS);
}

void showRedBagClosed(const CheckRedBagValid::Reply& check) {
    RedBagDetailLayer::findOrOpen()->showCloseStatus(check.status, check.record);
}

void showRedBagOpened(const ReceiveRedBag::Reply& opened) {
    RedBagDetailLayer::findOrOpen()->showOpenStatus(opened.record, opened.receivers);
}

}  // namespace routes::lottery

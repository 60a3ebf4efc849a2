#include "widgets/purchases.h"

#include "host/common_sdk.h"
#include "net/send_message.h"
#include "player/currency.h"
#include "player/models/pay_model.h"
#include "protocol/account.h"
#include "ui/dialog.h"
#include "ui/network_tips.h"

namespace {

void payFromWallet(int depositIndex) {
    sendMessage(YueNanDeposit{depositIndex},
                [](const YueNanDeposit::Reply& reply) { qxdata::Currency().SetYueNanBi(reply.balance); });
}

}  // namespace

void checkSdkBuy(int depositIndex) { sendMessage(CheckCanDeposit{depositIndex}); }

void sendSdkBuy(int depositIndex) {
    showWaitPanelBuy();
    const auto product = lookup(deposit_xml_data(), depositIndex);
    if (!product) return;
    if (qxdata::Currency().getYueNanBi() < product->price) return helper::Dialog::ShowSingle("Số dư không đủ");
    helper::Dialog::ShowDouble("Xác nhận mua", [depositIndex] { payFromWallet(depositIndex); });
}

void sendYueNanBuy() { CommonSDK().sdkPay({}); }

#include "widgets/purchases.h"

#include <fmt/format.h>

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
                [](const YueNanDeposit::Reply& reply) { qxdata::Currency().SetYueNanBi(reply.balance); },
                {.ownAnswer = true});
}

// Pays from the wallet once the player agrees to the question; a wallet that falls short says so instead.
// `beforePaying` runs on the answer, before the request.
void payOnceConfirmed(int depositIndex, std::string (*question)(const PayPack& product),
                      void (*beforePaying)() = nullptr) {
    const auto product = lookup(deposit_xml_data(), depositIndex);
    if (!product) return;
    if (qxdata::Currency().getYueNanBi() < product->price) return helper::Dialog::ShowSingle("Số dư không đủ");
    helper::Dialog::ShowDouble(question(*product), [depositIndex, beforePaying] {
        if (beforePaying) beforePaying();
        payFromWallet(depositIndex);
    });
}

}  // namespace

void checkSdkBuy(int depositIndex) { sendMessage(CheckCanDeposit{depositIndex}); }

// The store's wait opens on the answer: over the question it would keep its buttons from a touch.
void sendSdkBuy(int depositIndex) {
    payOnceConfirmed(
        depositIndex, [](const PayPack&) { return std::string("Xác nhận mua"); }, showWaitPanelBuy);
}

void showBuyConfirm(int depositIndex) {
    payOnceConfirmed(depositIndex, [](const PayPack& product) {
        return fmt::format("Mua {} với giá {} KNB?", product.name, product.price);
    });
}

void sendYueNanBuy() { CommonSDK().sdkPay({}); }

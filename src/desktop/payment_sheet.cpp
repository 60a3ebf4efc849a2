/*
 * Shows a top-up's amount and price with two buttons; each closes the sheet and then calls the
 * callback that the caller gave for it. No payment happens here: that is left to `onPaid`.
 */
#include "desktop/payment_sheet.h"

#include <fmt/format.h>

#include "ui/screen.h"

namespace {

// "1.000", as prices are written here.
std::string grouped(std::int64_t number) {
    std::string digits = std::to_string(number);
    // Goes from right to left, so that the positions still to come do not shift: 1234567 becomes
    // 1234.567 and then 1.234.567. It stops before 0, so 200000 gets no leading point.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    return digits;
}

class PaymentSheet : public Screen {
public:
    PaymentSheet(const WalletProduct& product, std::function<void()> onPaid, std::function<void()> onCancelled)
        : Screen("ui_main/Pay/PaymentSheet", {.order = TIP_MSG_LAYER_ORDER}) {
        textAt("center.product")->setString(fmt::format("{} KNB", grouped(product.amount)));
        textAt("center.price")->setString(fmt::format("{} ₫", grouped(product.price)));
        onTap("center.btn_pay", [this, onPaid = std::move(onPaid)] {
            close();
            onPaid();
        });
        onTap(
            "center.btn_cancel",
            [this, onCancelled = std::move(onCancelled)] {
                close();
                onCancelled();
            },
            feedback::back);
    }
};

}  // namespace

void showPaymentSheet(const WalletProduct& product, std::function<void()> onPaid, std::function<void()> onCancelled) {
    make<PaymentSheet>(product, std::move(onPaid), std::move(onCancelled))->show();
}

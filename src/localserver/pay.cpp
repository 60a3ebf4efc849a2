#include "localserver/pay.h"

#include <algorithm>

#include "localserver/server.h"
#include "protocol/pay.h"
#include "tables/pay.h"

namespace localserver {
namespace {

constexpr int NO_PURCHASE_LIMIT = 9999;

int leftOf(int limit, const std::map<int, int>& purchases, int index) {
    if (limit <= 0) return NO_PURCHASE_LIMIT;
    return std::max(0, limit - (purchases.contains(index) ? purchases.at(index) : 0));
}

UserDepositInfo::Reply tellPurchasesLeft(Session& s) {
    const PayLedger& ledger = s.data<PayLedger>();
    UserDepositInfo::Reply reply;
    for (const auto& [index, product] : deposit_xml_data(false)) {
        reply.doubledPurchasesLeft[index] = ledger.isDoubled(product);
        reply.purchasesLeft[index] = ledger.purchasesLeft(product);
    }
    return reply;
}

}  // namespace

int PayLedger::purchasesLeft(const PayPack& product) const {
    return std::min(leftOf(product.max_buy_count, bought, product.m_Index),
                    leftOf(product.daily_buy_count, boughtToday, product.m_Index));
}

bool PayLedger::isDoubled(const PayPack& product) const {
    return product.first_amount > product.normal_amount && !bought.contains(product.m_Index);
}

void addPayAnswers(Server& server) {
    server.onDayChange([](Session& s) { s.data<PayLedger>().boughtToday.clear(); });
    server.on<UserDepositInfo>(tellPurchasesLeft);
}

}  // namespace localserver

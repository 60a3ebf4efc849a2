/*
 * Checks names, creates roles, completes the login reply and sells pay products from the saved
 * cash wallet. After GetUserInfo, the settings, daily data and damage reports are queued to go out
 * behind the reply. CheckCanDeposit and YueNanDeposit both decide through productOnSale, so an
 * offer and its payment follow the same rule; other areas hook in after YueNanDeposit to add their
 * own effects.
 */
#include "localserver/login.h"

#include <algorithm>

#include "base/utf8.h"
#include "localserver/account.h"
#include "localserver/mail.h"
#include "localserver/merge.h"
#include "localserver/pay.h"
#include "localserver/server.h"
#include "protocol/account.h"
#include "protocol/user_info.h"
#include "tables/pay.h"

namespace localserver {
namespace {

constexpr std::int64_t VETERAN_CASH = 5'000;

bool isBarredFromNames(unsigned char byte) {
    // The unsigned parameter matters: bytes of accented UTF-8 letters are 128 or more and pass,
    // whereas as signed chars they would be negative and fall below the space.
    return byte < ' ' || std::string_view("<>|%#\\\"").find(byte) != std::string::npos;
}

void createRole(Session& s, const CreateRole& request) {
    // Repeated here because CheckNickCorrect is a separate request that a client need not have
    // sent first.
    checkNick(request.name);
    require(request.lead == LEAD_MALE || request.lead == LEAD_FEMALE, PARAMETER_ERROR);
    s.createRole(request.name, request.lead == LEAD_MALE);
}

void pushSettings(Session& s) {
    s.push<NotifyServerConfig>({.m_iVipServiceName = "Tiểu Kiều",
                                .m_iVipServiceqq = "Zalo: 0900 888 688 (8:00 - 22:00)",
                                .m_iMergeTime = mergeStandingOf(s).time,
                                .m_iMergeCount = mergeStandingOf(s).count});
}

// What was found wrong with the saved account, by mail, so that nothing is put right without a word.
void tellOfDamage(Session& s) {
    for (std::string& report : s.account().takeReports()) sendMail(s, "Tài khoản được sửa", std::move(report));
}

// The login reply starts the client's record afresh, so these must follow it.
void completeLogin(Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
    reply.localCurrency = s.data<CashWallet>().balance;
    s.later(0, pushSettings);
    s.later(0, pushDailyData);
    s.later(0, tellOfDamage);
}

Found<const PayPack> productOnSale(Session& s, int index) {
    auto product = lookup(deposit_xml_data(false), index);
    if (!product) product = lookup(deposit_xml_data(true), index);
    // A product whose purchases are used up is treated like an unknown index.
    return product && s.data<PayLedger>().purchasesLeft(*product) > 0 ? product : nullptr;
}

CheckCanDeposit::Reply checkDeposit(Session& s, const CheckCanDeposit& request) {
    return {request.depositIndex, static_cast<bool>(productOnSale(s, request.depositIndex))};
}

YueNanDeposit::Reply payFromWallet(Session& s, const YueNanDeposit& request) {
    const auto product = productOnSale(s, request.depositIndex);
    std::int64_t& balance = s.data<CashWallet>().balance;
    // The product test comes first, as the price can be read only from a product that was found. A
    // balance equal to the price is enough.
    require(product && balance >= product->price, PARAMETER_ERROR);
    balance -= product->price;
    return {request.depositIndex, balance};
}

}  // namespace

void pushDailyData(Session& s) { s.push<NotifyUserDailyData>(s.data<DailyData>().block); }

void checkNick(const std::string& name) {
    const int length = getUTFStringCount(name);
    require(length >= SHORTEST_NICK, NICK_LENGTH_TOO_SMALL);
    require(length <= LONGEST_NICK, NICK_LENGTH_TOO_LARGE);
    require(std::ranges::none_of(name, isBarredFromNames), NICK_HAS_ILLEGAL_CHAR);
}

// Pushes the balance after the addition, not the amount: 5000 topped up by 300 sends 5300.
void topUpWallet(Session& s, std::int64_t amount) { s.push<TavosNotify>({s.data<CashWallet>().balance += amount}); }

void addLoginAnswers(Server& server) {
    server.onVeteran([](Session& s) { s.data<CashWallet>().balance = VETERAN_CASH; });
    // Deferred so that the push follows the resets other areas make in their own day-change
    // handlers.
    server.onDayChange([](Session& s) { s.later(0, pushDailyData); });
    server.on<CheckNickCorrect>([](Session&, const CheckNickCorrect& request) { checkNick(request.name); });
    server.on<CreateRole>(createRole);
    server.after<GetUserInfo>(completeLogin);
    server.on<CheckCanDeposit>(checkDeposit);
    server.on<YueNanDeposit>(payFromWallet);
}

}  // namespace localserver

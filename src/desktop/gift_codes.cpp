/*
 * Redeems gift codes in the built-in server and answers through the game's own callbacks. The text
 * returned says only whether there was a service to ask; the gift or the error has already been
 * handed over by then.
 */
#include "desktop/gift_codes.h"

#include <fmt/format.h>

#include "app/host_notices.h"
#include "desktop/sockets.h"
#include "host/native_functions.h"
#include "localserver/activity_gift_codes.h"
#include "localserver/role.h"

namespace {

// The errors that the service reports: no such code, and a code this player has used.
constexpr int CODE_UNKNOWN = 1;
constexpr int CODE_ALREADY_USED = 2;

// "type_id_amount" joined by "|", as the service hands gifts over.
std::string giftText(const ItemTriples& items) {
    // Items (1, 5, 10) and (2, 7, 3) become "1_5_10|2_7_3"; no items give an empty text.
    std::string text;
    for (const ItemTriple& item : items) {
        text += fmt::format("{}{}_{}_{}", text.empty() ? "" : "|", item.type, item.id, item.amount);
    }
    return text;
}

std::string redeem(LocalSocket& server, const std::string& uin, const std::string& code) {
    localserver::GiftCodeOutcome outcome;
    server.connection().transact([&](localserver::Session& s) {
        // A request for a player other than the server's own redeems nothing and leaves the
        // outcome as it was constructed.
        if (std::to_string(s.role().uin) == uin) outcome = localserver::redeemGiftCode(s, code);
    });
    switch (outcome.kind) {
        case localserver::GiftCodeOutcome::Kind::Unknown: getRedeemErrorCode(CODE_UNKNOWN); break;
        case localserver::GiftCodeOutcome::Kind::AlreadyTaken: getRedeemErrorCode(CODE_ALREADY_USED); break;
        case localserver::GiftCodeOutcome::Kind::Granted:
            getRedeemGift(code, outcome.name, giftText(outcome.items));
            break;
    }
    return "200";
}

}  // namespace

void installGiftCodes(std::shared_ptr<LocalSocket> server) {
    // The function shares ownership of the server, so it can be called as long as it is installed.
    NativeFunctions().requestReddeem = [server](const std::string& uin, const std::string& code) {
        return server ? redeem(*server, uin, code) : std::string("0");
    };
}

/*
 * Redeems gift codes from a fixed list, and keeps the codes already taken in the session's data so
 * that none is granted twice.
 */
#include "localserver/activity_gift_codes.h"

#include <algorithm>

#include "localserver/role.h"

namespace localserver {

namespace {

struct GiftCode {
    const char* code;
    const char* name;
    ItemTriples items;
};

// Ten sweep tokens for every new player.
const std::vector<GiftCode> GIFT_CODES = {{"TANTHU2026", "Quà tân thủ", {{16, 1009, 10}}}};

struct RedeemedCodes {
    static constexpr const char* savedAs = "gift_codes";
    std::vector<std::string> codes;
    FIELDS(codes)
};

}  // namespace

GiftCodeOutcome redeemGiftCode(Session& s, const std::string& code) {
    const auto gift = std::ranges::find(GIFT_CODES, code, &GiftCode::code);
    // An unknown code and a role that does not exist yet both get the default outcome, Unknown,
    // and nothing is recorded.
    if (gift == GIFT_CODES.end() || !s.role().exists()) return {};
    std::vector<std::string>& taken = s.data<RedeemedCodes>().codes;
    // Checked before the grant, so a repeated code gives no items.
    if (std::ranges::find(taken, code) != taken.end()) return {.kind = GiftCodeOutcome::Kind::AlreadyTaken};
    taken.push_back(code);
    s.grant(gift->items);
    return {.kind = GiftCodeOutcome::Kind::Granted, .name = gift->name, .items = gift->items};
}

}  // namespace localserver

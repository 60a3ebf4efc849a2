#include "desktop/gift_codes.h"

#include <set>

#include "app/host_notices.h"
#include "base/state.h"
#include "host/native_functions.h"

namespace {

// Ten sweep tokens: what the sample code gives.
constexpr const char* SAMPLE_CODE = "TANTHU2026";
constexpr const char* SAMPLE_GIFT = "16_1009_10";

struct RedeemedCodes {
    static constexpr Scope scope = Scope::Process;
    std::set<std::string> codes;  // by player id and code
};

std::string redeem(const std::string& uin, const std::string& code) {
    if (code != SAMPLE_CODE) return "0";
    if (!state<RedeemedCodes>().codes.insert(uin + "/" + code).second) {
        getRedeemErrorCode(2);
        return "200";
    }
    getRedeemGift(code, "Quà tân thủ", SAMPLE_GIFT);
    return "200";
}

}  // namespace

void installGiftCodes() { NativeFunctions().requestReddeem = redeem; }

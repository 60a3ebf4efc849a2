/*
 * Passes the host's messages on to the player. A redeemed gift is split into entries, and each
 * readable one is added to the player's items and then shown as a gain; the other calls turn a
 * code or a text into a tip or a dialog of the UI routes.
 */
#include "app/host_notices.h"

#include "base/log.h"
#include "base/number.h"
#include "base/strings.h"
#include "base/text.h"
#include "player/game_item.h"
#include "player/item_lists.h"
#include "routes/ui.h"
#include "widgets/item_gain_texts.h"

namespace {

std::optional<ItemTriple> parseGift(const std::string& text) {
    const std::vector<std::string> fields = splitString(text, '_');
    // "5_101_20" gives type 5, id 101 and amount 20; a fourth field would be ignored.
    if (fields.size() < 3) return {};
    const auto type = parseInteger(fields[0]), id = parseInteger(fields[1]), amount = parseInteger(fields[2]);
    if (!type || !id || !amount) return {};
    return ItemTriple{static_cast<int>(*type), static_cast<int>(*id), *amount};
}

}  // namespace

void getRedeemGift(const std::string& code, const std::string& name, const std::string& items) {
    debug_log("getRedeemGift", code, name, items);
    for (const std::string& text : splitString(items, '|')) {
        const auto gift = parseGift(text);
        // An unreadable entry is passed over alone, so the entries after it are still given.
        if (!gift) continue;
        addPropNumber(*gift);
        showGainTip(*gift);
    }
}

void getRedeemErrorCode(int code) { showCommonTip(textByKey("redeem_tip_" + std::to_string(code))); }

void showCommonTip(const std::string& text) { routes::ui::showTip(text); }
void showErrorMsg(const std::string& text) { routes::ui::showSingleDialog(text); }
void show_register_success() { showCommonTip("Đăng ký thành công"); }
void show_register_faild() { showCommonTip("Tài khoản đã được dùng"); }

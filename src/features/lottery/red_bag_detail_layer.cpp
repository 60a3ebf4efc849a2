/*
 * Shows a single envelope through two panels, of which showCloseStatus and showOpenStatus each
 * show one and hide the other. Both keep the envelope in info_, and openRedBag takes the id to
 * send from there, so one of them has to run before a tap can mean anything. findOrOpen reuses the
 * open screen, so both methods must also undo what an earlier call left behind. Closing asks the
 * envelope list, if it is open, to load again.
 */
#include "features/lottery/red_bag_detail_layer.h"

#include <algorithm>
#include <numeric>

#include "features/lottery/red_bag_list_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "ui/game_effect.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"

namespace {

enum Status { CAN_OPEN = 0, ALL_TAKEN = 2 };

bool isOwn(const RedBagReceiver& share) {
    // Both numbers must match: the same uin in another group is a different receiver.
    return share.uin == qxdata::Base().getUin() && share.groupId == qxdata::Base().getGroupID();
}

// The player's own share first; the others keep the server's order.
std::vector<RedBagReceiver> ownShareFirst(std::vector<RedBagReceiver> shares) {
    std::ranges::stable_partition(shares, isOwn);
    return shares;
}

// Of equal top amounts the last row wins.
std::size_t luckiest(const std::vector<RedBagReceiver>& shares) {
    std::size_t best = 0;
    std::int64_t most = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        // Only a smaller amount is skipped, so amounts 5, 9, 9 give index 2. An empty list gives
        // 0, which matches no row.
        if (shares[i].diamonds < most) continue;
        most = shares[i].diamonds;
        best = i;
    }
    return best;
}

}  // namespace

RedBagDetailLayer::RedBagDetailLayer() : Screen(common::res::redbag_detail_layer, {.name = "redbag_detail_layer"}) {
    closeOnTap("mask");
    onTap("closed.btn_open", [this] { openRedBag(); });
    // Tapping the failure text sends the same request as the open button.
    textAt("closed.fail.fail1")->setCallback([this] { openRedBag(); }, feedback::none);
    imageAt("opened.head.yuanbao")->setImage("images/item/yuanbao.png");
    // Neither panel shows until the caller picks one with a show method.
    at("closed")->setVisible(false);
    at("opened")->setVisible(false);
}

RedBagDetailLayer* RedBagDetailLayer::findOrOpen() {
    auto* open = getDialog<RedBagDetailLayer>("redbag_detail_layer");
    return open ? open : openScreen<RedBagDetailLayer>();
}

void RedBagDetailLayer::showSender(const RedBagBrief& info, std::string_view spot) {
    showPlayerIcon(at(spot), info.senderIcon, info.senderBorder);
}

void RedBagDetailLayer::showCloseStatus(int status, const RedBagBrief& info) {
    info_ = info;
    at("closed")->setVisible(true);
    at("opened")->setVisible(false);
    textAt("closed.sender")->setString(info.senderName);
    showSender(info, "closed.avatar");
    Button* open = buttonAt("closed.btn_open");
    // The screen may be reused, so the effect of an earlier call goes first; otherwise a second
    // one would be laid over it, or it would stay on an envelope that can't be opened.
    GameEffect::RemoveEffect("effect_redbag1", open);
    open->setVisible(status == CAN_OPEN);
    at("closed.fail")->setVisible(status != CAN_OPEN);
    if (status == CAN_OPEN) return GameEffect::SetEffect("effect_redbag1", open);
    // Status 2 has its own reason; other nonzero statuses share redbag_text8.
    textAt("closed.fail.fail1")
        ->setString(textByKey("redbag_text6", textByKey(status == ALL_TAKEN ? "redbag_text7" : "redbag_text8")));
}

void RedBagDetailLayer::showOpenStatus(const RedBagBrief& info, const std::vector<RedBagReceiver>& list) {
    info_ = info;
    at("closed")->setVisible(false);
    at("opened")->setVisible(true);
    textAt("opened.head.total")->setString("Tổng" + std::to_string(info.diamonds));
    textAt("opened.head.open_sender")->setString(info.senderName);
    showSender(info, "opened.head.open_avatar");

    const std::vector<RedBagReceiver> shares = ownShareFirst(list);
    // The envelope counts as finished when there are as many receivers as shares. Until then a
    // later share could still be the largest, so no row is marked best.
    const bool isAllTaken = std::ssize(shares) == info.shares;
    // Worked out after the reordering, because the row index below counts in the reordered list.
    const std::size_t best = luckiest(shares);
    at<ListView>("opened.receivers")
        ->setItems(shares, [&](Widget& row, const RedBagReceiver& share, std::size_t index) {
            showPlayerIcon(row.at("icon"), share.icon, share.border);
            row.textAt("name")->setString(share.name);
            row.textAt("amount")->setString(share.diamonds);
            row.at("best")->setVisible(isAllTaken && index == best);
        });
    if (isAllTaken) return textAt("opened.info")->setString(textByKey("redbag_text5"));
    // What is left is the total less the sum taken: of 100 diamonds with 30 and 25 taken, 45
    // remain. The int64 start value keeps the sum in 64 bits.
    const std::int64_t taken =
        std::accumulate(shares.begin(), shares.end(), std::int64_t{0},
                        [](std::int64_t sum, const auto& share) { return sum + share.diamonds; });
    textAt("opened.info")->setString(textByKey("redbag_text4", std::ssize(shares), info.shares, info.diamonds - taken));
}

void RedBagDetailLayer::openRedBag() {
    sendMessage(ReceiveRedBag{info_.id}, [] {
        // The screen may have been closed by the time this runs, so it is looked up again rather
        // than captured.
        if (auto* open = getDialog<RedBagDetailLayer>("redbag_detail_layer"))
            GameEffect::SetEffect("effect_redbag2", open->at("opened"));
    });
}

void RedBagDetailLayer::close() {
    // The base closes first; nothing after it touches this screen's own members.
    Screen::close();
    if (auto* list = RedBagListLayer::find()) list->updateList();
}

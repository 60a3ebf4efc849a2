/*
 * Fills the rows and cards of the recharge screen from a table row, for texts and rewards, and a
 * stored row, for progress and state. The screen makes each one, sets its tag where needed, then
 * calls the setters once; the claim state picks the button's image and what a tap does. Claims and
 * limited buys go out as messages, while the gift pack goes through the store purchase. The reward
 * setters share placeRewardIcons, which centres icons in rows whose counts mostly come from
 * pyramid.
 */
#include "features/festival/theme_recharge/reuse_activity_rows.h"

#include <fmt/format.h>

#include "base/item_type.h"
#include "engine/node_timers.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/models/pay_model.h"
#include "protocol/jump_ids.h"
#include "protocol/theme_recharge.h"
#include "routes/city.h"
#include "tables/items.h"
#include "tables/pay.h"
#include "ui/layout_paths.h"
#include "ui/small_effects.h"
#include "widgets/head_icon.h"
#include "widgets/purchases.h"

namespace {

constexpr const char* CLAIM_IMAGE = "ui_main/common_btn/get-m.png";
constexpr const char* CLAIM_GREY = "ui_main/common_btn/getgray-m.png";
constexpr const char* TAKEN_IMAGE = "ui_main/common_btn/got-m.png";
constexpr const char* GO_IMAGE = "ui_main/common_btn/goto-m.png";
constexpr const char* BUY_IMAGE = "ui_main/common_btn/goumai.png";
constexpr const char* SOLD_IMAGE = "ui_main/common_btn/goumai_hui (2).png";
constexpr const char* CLAIM_EFFECT = "effect_359";
// In seconds; at this total the online clock stops and hides.
constexpr std::int64_t ONLINE_TASK_END = 3600;
constexpr int PAY_POSITION = 3;  // the login row whose unmet button leads to the pay screen
constexpr int DIAMOND_ID = 1004;
constexpr double ICON_SIZE = 110;

// One above two, two above three and so on: how a number of icons stands in rows.
std::vector<int> pyramid(std::size_t count, const std::vector<std::vector<int>>& shapes) {
    // Also keeps count - 1 below from wrapping round to a huge index.
    if (count == 0) return {};
    // Small counts take the caller's own shape, where entry k is for k + 1 icons.
    if (count <= shapes.size()) return shapes[count - 1];
    std::vector<int> rows(count / 3, 3);
    // The remainder goes on top: 7 icons stand as 1, 3, 3 and 8 as 2, 3, 3.
    if (count % 3 != 0) rows.insert(rows.begin(), static_cast<int>(count % 3));
    return rows;
}

void goToPay() { routes::city::jumpToUI(JUMP_TYPE_PAY_LAYER); }

// The activity id is read when the message is sent, not when the row was drawn.
void claim(int rowId) { sendMessage(ThemeActivityChargeGetReward{qxdata::Base().getReuseActivityID(), rowId}); }

void showClaimable(Button& button, double effectScale) {
    button.setImages(CLAIM_IMAGE, CLAIM_IMAGE, CLAIM_GREY);
    // Clears what an earlier call added, so the effect isn't doubled. The claim callbacks clear
    // the children again to take the effect off.
    button.removeAllChildren();
    addEffectToBtn(&button, CLAIM_EFFECT, effectScale);
}

}  // namespace

// Fills the rows in the order of the items and stops when either the places or the items run out.
// Icons already in the panel are removed first.
void placeRewardIcons(Node& panel, const ItemTriples& items, double scale, const std::vector<int>& rowCounts) {
    panel.removeAllChildren();
    // Distance between icon centres, the same across and down: at scale 0.5 it is 110 * 0.5 + 6 =
    // 61.
    const double step = ICON_SIZE * scale + 6;
    const Size size = panel.getContentSize();
    // Height of the first row's centre, chosen so that the block is centred: two rows at step 61
    // stand 30.5 above and below the middle. The count is made a double before the subtraction, so
    // no rows gives -1 and no unsigned wrap.
    const double top = size.height / 2 + step * (static_cast<double>(rowCounts.size()) - 1) / 2;
    std::size_t next = 0;
    for (std::size_t line = 0; line < rowCounts.size(); ++line) {
        const int count = rowCounts[line];
        for (int slot = 0; slot < count && next < items.size(); ++slot) {
            const ItemTriple& item = items[next++];
            auto* icon = panel.add<HeadIcon>(true);
            icon->init_custom2();
            icon->setCardId(item.type, item.id);
            icon->setNumber(item.amount);
            icon->setScale(scale);
            icon->setAnchorPoint({0.5, 0.5});
            // Three icons at step 61 stand at -61, 0 and 61 from the middle; two stand at -30.5
            // and 30.5.
            icon->setPosition(size.width / 2 + step * (slot - (count - 1) / 2.0),
                              top - step * static_cast<double>(line));
            icon->showPressTip();
        }
    }
}

ReuseActivityLoginItemLayer::ReuseActivityLoginItemLayer() : View(common::res::reuseActivity_loginItem_layer) {}

// Counts up from the seconds given, though it shows whole minutes. Rows of other tasks hide the
// clock and start no timer.
void ReuseActivityLoginItemLayer::setCountdown(std::int64_t seconds, const ThemeChargeRow& row) {
    Text* label = textAt("item_time");
    label->setVisible(row.countsOnlineMinutes());
    if (!row.countsOnlineMinutes()) return;
    seconds_ = seconds;
    safeTimer(label, 1, [this, label] {
        ++seconds_;
        if (seconds_ >= ONLINE_TASK_END) {
            // The timer runs on the label, so ending the label's actions ends the count.
            label->stopAllActions();
            return label->setVisible(false);
        }
        label->setString(fmt::format("Đã online: {} phút", seconds_ / 60));
    });
}

void ReuseActivityLoginItemLayer::setTitleName(const ThemeChargeRow& row) {
    // The number is the row's tag, so the tag must be set before this is called.
    textAt("item_des")->setString(fmt::format("  {}\nQuà Lớn", getTag()));
    textAt("item_title")->setString(row.desc);
}

void ReuseActivityLoginItemLayer::setRewardItem(const ThemeChargeRow& row) {
    const ItemTriples items = row.leadingRewards(ThemeChargeRow::LOGIN_GROUPS);
    // Five rewards, for example, stand as two above three.
    placeRewardIcons(*at("item_panel"), items, 0.5, pyramid(items.size(), {{1}, {2}, {1, 2}, {1, 3}, {2, 3}, {3, 3}}));
}

// Needs the tag, which tells the pay row from the others, and must run after setCountdown, whose
// clock a taken gift hides.
void ReuseActivityLoginItemLayer::setUiData4server(const ReuseActivityRow& row) {
    Button* button = buttonAt("btn_get");
    switch (row.state) {
        case ClaimState::Waiting:
            showClaimable(*button, 0.78);
            button->setCallback(
                [button, id = row.taskId] {
                    // Disabled before sending, so a second tap can't send the same claim again.
                    button->setEnabled(false);
                    button->removeAllChildren();
                    claim(id);
                },
                feedback::soundOnly);
            return;
        case ClaimState::Taken:
            button->setImages(TAKEN_IMAGE);
            button->setEnabled(false);
            at("item_time")->setVisible(false);
            return;
        case ClaimState::NotMet:
            // Only this row offers a way to the pay screen while unmet; the others show a grey
            // button that takes no taps.
            if (getTag() == PAY_POSITION) {
                button->setImages(GO_IMAGE, GO_IMAGE, GO_IMAGE);
                return button->setCallback(goToPay, feedback::soundOnly);
            }
            button->setImages(CLAIM_GREY, CLAIM_GREY, CLAIM_GREY);
            button->setEnabled(false);
    }
}

ReuseActivityRechLeftLayer::ReuseActivityRechLeftLayer() : View(common::res::reuseActivity_rechargeLeftItem_layer) {}

void ReuseActivityRechLeftLayer::setUiDatainfo(const ReuseActivityRow&, const ThemeChargeRow& row) {
    // A deposit missing from the pay table shows a price of 0 and no icons, rather than stopping
    // the page.
    const auto product = lookup(deposit_xml_data(false), row.deposit_id);
    textAt("title_des_1")->setString(fmt::format("Quà ưu đãi hôm nay {} KC", product ? product->price : 0));
    textAt("title_des_2")->setString(fmt::format("Giá {} KC", row.gift_price));
    textAt("limitBuyCount")->setString(fmt::format("Giới hạn mua {} lần", PayModel().getBuyLimit(row.deposit_id)));
    ItemTriples items;
    if (product) {
        // The diamonds bought come first, followed by the items of the pack.
        items.push_back({ITEM_DIAMOND, DIAMOND_ID, product->normal_amount});
        for (const ItemTriple& item : get_gift_item_list(product->buy_item_id)) items.push_back(item);
    }
    // Four icons make a square of two by two; five fall back to the general rule and stand as two
    // above three.
    placeRewardIcons(*at("item_panel"), items, 0.6, pyramid(items.size(), {{1}, {2}, {1, 2}, {2, 2}}));
    onTap(
        "btn_recharge", [id = row.deposit_id] { checkSdkBuy(id); }, feedback::click);
}

ReuseActivityRechRightLayer::ReuseActivityRechRightLayer()
    : View(common::res::reuseActivity_rechargeRightItem_layer, LayoutWidth::Stretches) {}

// Unlike the login rows, every unmet tier leads to the pay screen, whatever its position.
void ReuseActivityRechRightLayer::setUiDataInfo(const ThemeChargeRow& row, const ReuseActivityRow& stored) {
    textAt("title_des")->setString(fmt::format(" {}  ({}/{})", row.desc, stored.progress, stored.target));
    Button* button = buttonAt("btn_get");
    switch (stored.state) {
        case ClaimState::Waiting:
            showClaimable(*button, 0.8);
            return button->setCallback(
                [button, id = stored.taskId] {
                    button->removeAllChildren();
                    claim(id);
                },
                feedback::soundOnly);
        case ClaimState::Taken: button->setImages(TAKEN_IMAGE); return button->setEnabled(false);
        case ClaimState::NotMet:
            button->setImages(GO_IMAGE, GO_IMAGE, GO_IMAGE);
            button->setCallback(goToPay, feedback::soundOnly);
    }
}

void ReuseActivityRechRightLayer::setRewardItem(const ThemeChargeRow& row) {
    const ItemTriples items = row.leadingRewards(ThemeChargeRow::TIER_GROUPS);
    Node* panel = at("item_panel");
    placeRewardIcons(*panel, items, 0.6, {static_cast<int>(items.size())});
    // The icons were placed centred; this moves them to start at the panel's left edge and leaves
    // their height alone. At scale 0.6 their centres stand at x 33, 105, 177 and so on.
    for (std::size_t slot = 0; Node * icon : panel->getChildren()) {
        icon->setPositionX(ICON_SIZE * 0.6 / 2 + (ICON_SIZE * 0.6 + 6) * static_cast<double>(slot++));
    }
}

ReuseActivityLimitItemLayer::ReuseActivityLimitItemLayer() : View(common::res::reuseActivity_limitItem_layer) {}

void ReuseActivityLimitItemLayer::setUiDataInfo(const ThemeChargeRow& row, const ReuseActivityRow& stored) {
    textAt("item_title")->setString(row.desc);
    // What remains of the limit: a target of 3 with 1 bought leaves 2.
    const std::int64_t left = stored.target - stored.progress;
    textAt("item_tipBg.item_tipsText")
        ->setString(left == 0 ? std::string("Bán hết") : fmt::format("Giới hạn mua\n{} lần", left));
    textAt("item_oldPriceText")->setString(row.old_price);
    textAt("item_nowPriceText")->setString(row.new_price);
    for (const char* icon : {"item_oldPriceIcon", "item_nowPriceIcon"})
        imageAt(icon)->setImage("ui_main/common_item/zuanshi.png");
    Button* button = buttonAt("btn_get");
    // Sold out is judged by the numbers, not by the row's state as on the other pages.
    if (stored.progress >= stored.target) {
        button->setImages(SOLD_IMAGE);
        return button->setEnabled(false);
    }
    button->setImages(BUY_IMAGE, BUY_IMAGE, BUY_IMAGE);
    button->setCallback(
        [id = stored.taskId] {
            // The reply to this comes back to the same handler as a claim, which shows the rewards
            // and redraws the page.
            sendMessage(ThemeActivityChargeBuy{qxdata::Base().getReuseActivityID(), id});
        },
        feedback::click);
}

// A group that lacks a part is left out, and those after it still count.
void ReuseActivityLimitItemLayer::setRewardItem(const ThemeChargeRow& row) {
    const ItemTriples items = row.limitedRewards();
    placeRewardIcons(*at("item_panel"), items, 0.45, pyramid(items.size(), {{1}, {2}, {1, 2}, {2, 2}}));
}

/*
 * Shows the live silk bags as tabs and, for the chosen one, a task reward to claim beside a pack
 * to buy. The screen stores the chosen deposit id in deposit_, and the drawing methods look the
 * bag up again by that id through liveBagOf. _init builds the tabs and then draws the first bag.
 * Tab taps, claim replies, the end of the countdown and refreshSilkbag redraw from there, and they
 * also go through _UpdataSilk, which closes the screen or rebuilds it once the shown bag is no
 * longer open.
 */
#include "features/pay/silk_bag_layer.h"

#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "engine/sprite.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/item_lists.h"
#include "player/models/pay_model.h"
#include "protocol/silk_bag.h"
#include "routes/city.h"
#include "routes/pay.h"
#include "rules/badges/pay.h"
#include "rules/seen_marks.h"
#include "tables/pay.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "widgets/icon_spots.h"
#include "widgets/purchases.h"

namespace {

constexpr int TASK_UNDER_WAY = 0, TASK_CLAIMABLE = 1, TASK_TAKEN = 2;
constexpr int ONLINE_TIME_TYPE = 7, ONLINE_TIME_TARGET = 30;
constexpr int COUNTDOWN_TAG = 7101;
constexpr double TAB_CIRCLE_SCALE = 0.9;
constexpr const char* NEW_MARK = "new";

// One mark per deposit id: deposit 12 is kept under "Silkbag12".
std::string seenMarkOf(int depositId) { return "Silkbag" + std::to_string(depositId); }
bool isNeverSeen(int depositId) { return checkActivityNew(seenMarkOf(depositId)) == 0; }
void markSeen(int depositId) { setActivityNew(seenMarkOf(depositId), getServerTime()); }

// The lookup is dereferenced at once, so a bag's silk_id must have a row in the table.
const TipBag& tableOf(const SilkBagInfo& bag) { return *getOnesilkbagdata(bag.silk_id); }
int depositOf(const SilkBagInfo& bag) { return tableOf(bag).deposit_id; }
// Type and target must both match; progress amounts of such a task are handled as seconds.
bool isOnlineTimeTask(const TipBag& row) { return row.type == ONLINE_TIME_TYPE && row.target == ONLINE_TIME_TARGET; }

// Returns a copy, or nullopt when no bag in the list has this deposit id, which callers take as
// "ended". If two bags shared a deposit id, the first would win.
std::optional<SilkBagInfo> liveBagOf(int depositId) {
    for (const SilkBagInfo& bag : get_silk_bag_data()) {
        if (depositOf(bag) == depositId) return bag;
    }
    return std::nullopt;
}

std::string progressText(const SilkBagInfo& bag) {
    // Integer division drops the odd seconds: 754 of 1800 shows as (12/30).
    if (isOnlineTimeTask(tableOf(bag))) return formatText("(%d/%d)", bag.finish_amount / 60, bag.all_amount / 60);
    return formatText("(%d/%d)", bag.finish_amount, bag.all_amount);
}

// After a redraw of the task side the online time shows in minutes with their fraction.
std::string minutesText(int seconds) {
    const double minutes = seconds / 60.0;
    // Whole minutes print without a fraction: 120 gives "2 phút", while 90 gives "1.5 phút".
    const std::string number = seconds % 60 == 0 ? std::to_string(seconds / 60) : formatText("%.1f", minutes);
    return number + " phút";
}

std::string countdownText(std::int64_t rest) {
    // 3725 seconds give 01:02:05. Hours do not roll over into days, so 90000 seconds give
    // 25:00:00.
    return formatText("%02d:%02d:%02d", static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60),
                      static_cast<int>(rest % 60));
}

}  // namespace

SilkbagLayer::SilkbagLayer() : Screen(common::res::silk_bag_layer, {.name = "silk_bag_layer"}) {
    qxdata::Base().addSystemVisited("silk");
    _init();
    closeOnTap("center.mask");
    closeOnTap("btn_x");
    onTap(
        "left_side.btn_left",
        [this] {
            // Looked up at the tap, because the bag may have changed state or ended since the
            // button was drawn.
            const auto bag = liveBagOf(deposit_);
            if (bag && bag->receive_state == TASK_CLAIMABLE) claimTaskReward(bag->silk_id, deposit_);
        },
        feedback::effectOnly);
    onTap(
        "right_side.btn_right", [this] { checkSdkBuy(deposit_); }, feedback::effectOnly);
}

void SilkbagLayer::_init() {
    // The tabs come first: drawing the bag ends in _updataRedById, which walks the tab list.
    _initBtnList();
    _initOtherUI();
}

void SilkbagLayer::_initOtherUI() {
    const auto bags = get_silk_bag_data();
    // With no bags, deposit_ and the panel stay as they were.
    if (bags.empty()) return;
    deposit_ = depositOf(bags.front());
    _updataOtherUI(deposit_);
}

void SilkbagLayer::_initBtnList() {
    const auto bags = get_silk_bag_data();
    btnList_->setItems(bags, [this](Widget& tab, const SilkBagInfo& bag, int index) {
        const int depositId = depositOf(bag);
        tab.setName("tab" + std::to_string(depositId));
        // The tag carries the deposit id; _updataBtnStatus and _updataRedById read it back to
        // match a tab with its bag.
        tab.setTag(depositId);
        tab.textAt("item_name")->setString(tableOf(bag).bag_name);
        tab.at("choose")->setVisible(index == 0);
        tab.at("unchoose")->setVisible(index != 0);
        // The first bag is on display from the start, so it counts as seen. Other unseen tabs get
        // no circle here; _updataRedById gives them the "new" mark instead.
        if (index == 0) markSeen(depositId);
        if (bag.receive_state == TASK_CLAIMABLE && !isNeverSeen(depositId))
            GameEffect::ShowCircle(&tab, true, {}, TAB_CIRCLE_SCALE);
        tab.setCallbackScroll([this, depositId] { _updataBtnStatus(depositId); }, feedback::click);
    });
}

void SilkbagLayer::_updataBtnStatus(int depositId) {
    // Runs before the loop, because a rebuild replaces the tabs and resets deposit_, which the
    // lines below then set for the tapped bag.
    _UpdataSilk();
    for (Node* item : btnList_->getItems()) {
        auto* tab = static_cast<Widget*>(item);
        const bool chosen = tab->getTag() == depositId;
        tab->at("choose")->setVisible(chosen);
        tab->at("unchoose")->setVisible(!chosen);
    }
    if (!liveBagOf(depositId)) return;
    deposit_ = depositId;
    // Must precede the redraw, whose _updataRedById drops the "new" mark only from bags already
    // seen.
    markSeen(depositId);
    _updataOtherUI(depositId);
}

void SilkbagLayer::_updataOtherUI(int depositId) {
    const auto bag = liveBagOf(depositId);
    if (!bag) return;
    const TipBag& row = tableOf(*bag);
    left_task->setString(row.desc);
    left_res->setImage(formatText("ui_main/Silkbag/left_%d.png", row.left_bg_res));
    right_res->setImage(formatText("ui_main/Silkbag/right_%d.png", row.right_bg_res));
    const ItemRowOptions centred{.align = TextAlign::Center, .gap = 16};
    showItemRow(leftNode, row.rewards, centred);
    const TipBagOffer offer = getSilkbagRData(depositId);
    // Shows two goods at most; for a pack of one, min gives 1 and keeps the range inside the list.
    const auto shownGoods = std::min<std::ptrdiff_t>(2, std::ssize(offer.reward));
    showItemRow(rightNode, ItemTriples(offer.reward.begin(), offer.reward.begin() + shownGoods), centred);
    startCountdown(bag->end_time);
    btn_right->setString(formatText("Chi phí %d mua", offer.price));
    drawSides(*bag, progressText(*bag));
    _updataRedById();
}

void SilkbagLayer::startCountdown(std::int64_t endTime) {
    safeTimer(
        this, 1,
        [this, endTime] {
            // The last second is held back: with endTime 1000, the text reads 00:00:00 at 999, and
            // at 1000 rest is -1 and the countdown ends.
            const std::int64_t rest = endTime - getServerTime() - 1;
            if (rest >= 0) return end_time->setString(countdownText(rest));
            // Stopped before _UpdataSilk, since a rebuild there starts a new countdown under the
            // same tag, which a later stop would remove.
            stopActionByTag(COUNTDOWN_TAG);
            _UpdataSilk();
        },
        COUNTDOWN_TAG);
}

void SilkbagLayer::_updataRewardBtnState(int depositId) {
    // drawSides only turns the circle on, so a claim just made needs it cleared here.
    GameEffect::ShowCircle(btn_left, false);
    const auto bag = liveBagOf(depositId);
    if (!bag) return;
    const bool online = isOnlineTimeTask(tableOf(*bag));
    drawSides(*bag, online ? minutesText(bag->finish_amount) : progressText(*bag));
}

void SilkbagLayer::drawSides(const SilkBagInfo& bag, const std::string& progress) {
    const int depositId = depositOf(bag);
    btn_left->setVisible(bag.receive_state == TASK_CLAIMABLE);
    if (bag.receive_state == TASK_CLAIMABLE) {
        btn_left->setString("Nhận");
        GameEffect::ShowCircle(btn_left, true);
    }
    if (bag.receive_state == TASK_UNDER_WAY) left_progress->setString(progress);
    if (bag.receive_state == TASK_TAKEN) left_progress->setString("Đã nhận");
    // A limit of exactly 0 swaps the buy button for the Txt_yigou label; any other value keeps the
    // button.
    const bool soldOut = PayModel().getBuyLimit(depositId) == 0;
    Txt_yigou->setVisible(soldOut);
    btn_right->setVisible(!soldOut);
}

void SilkbagLayer::claimTaskReward(int silkId, int depositId) {
    // The reply may come after the screen has closed. The rewards and the notice do not depend on
    // the screen; the redraws do, hence the weak pointer. _UpdataSilk goes last because it may
    // close or rebuild what the other two draw.
    sendMessage(SilkGetReward{silkId, 0},
                [self = weak(this), depositId](const SilkGetReward::Reply& reply) {
                    AddPropData(reply.rewards);
                    GameNotice::ShowTextGet("Nhận thành công");
                    if (!self) return;
                    self->_updataRewardBtnState(depositId);
                    self->_updataRedById();
                    self->_UpdataSilk();
                },
                {.ownAnswer = true});
}

void SilkbagLayer::_updataRedById() {
    for (Node* item : btnList_->getItems()) {
        auto* tab = static_cast<Widget*>(item);
        const auto bag = liveBagOf(tab->getTag());
        if (!bag) continue;
        // Both marks are cleared first, so repeated calls do not stack sprites and a tab carries
        // one mark at most: "new" wins over the claimable circle.
        tab->removeChildByName(NEW_MARK);
        GameEffect::ShowCircle(tab, false);
        if (isNeverSeen(tab->getTag())) {
            auto* mark = make<Sprite>("ui_main/common_item/new_word.png");
            mark->setName(NEW_MARK);
            mark->setScale(0.6);
            mark->setPosition({tab->getContentSize().width - 24, tab->getContentSize().height - 8});
            tab->addChild(mark, 10);
        } else if (bag->receive_state == TASK_CLAIMABLE) {
            GameEffect::ShowCircle(tab, true, {}, TAB_CIRCLE_SCALE);
        }
    }
}

void SilkbagLayer::_UpdataSilk() {
    // Without changed data nothing happens. Otherwise the screen closes if no bag is open, and
    // rebuilds from the first bag if the shown one has ended.
    if (!isUpdataSilkData()) return;
    if (!isOpenSilk()) return close();
    if (!isOpenOneSilk(deposit_)) _init();
}

void SilkbagLayer::close() {
    Screen::close();
    routes::city::updateSilkbagBtn();
}

namespace routes::pay {

void openSilkbag() { openScreen<SilkbagLayer>(); }

void refreshSilkbag() {
    auto* screen = SilkbagLayer::find();
    // Does nothing unless the screen is open.
    if (!screen) return;
    screen->_updataRewardBtnState(screen->getMyDeposit());
    screen->_UpdataSilk();
}

}  // namespace routes::pay

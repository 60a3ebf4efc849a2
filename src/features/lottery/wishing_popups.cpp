/*
 * Three dialogs of the wishing celebration, drawn by pairing rows of the static tables with the
 * player's task records. A record is found by task type and by the row's place in its table,
 * counted from 1, so the order of the table rows matters. Claiming a box sends a request and
 * redraws the list from the records when the answer comes. The confirmation dialog only words the
 * question and runs the callback it was given.
 */
#include "features/lottery/wishing_popups.h"

#include <algorithm>

#include "base/text.h"
#include "features/lottery/wishing_layer.h"
#include "host/device_store.h"
#include "net/send_message.h"
#include "player/events/lotteries.h"
#include "protocol/wishing.h"
#include "tables/activity/festival_events.h"
#include "ui/game_effect.h"
#include "ui/navigation.h"
#include "widgets/icon_spots.h"

namespace {

constexpr Color INK{0x51, 0x2f, 0x1e};
constexpr const char* GREEN_RUN = "<color:#009f1a>";
constexpr int MOST_REWARDS = 5;
constexpr int MINUTES_SHOWN_AS_MINUTES = 60;

// A task without a record counts as no progress, so a row can be drawn before the server has sent
// anything for it.
std::int64_t progressOf(WishingTaskType type, int id) {
    const auto record = qxdata::WishingCelebration().getTargetTask(type, id);
    return record ? record->progress : 0;
}

}  // namespace

// Up to and including 60 the wait is written in minutes; above that it becomes hours. Dividing by
// 60.0 keeps the fraction and %.14g drops trailing zeros: 90 gives "1.5giờ" and 120 gives "2giờ".
std::string wishQuestion(const std::string& name, std::int64_t count, int minutes) {
    std::string question = "Ước nguyện " + std::string(GREEN_RUN) + name + "*" + std::to_string(count) + "</color>";
    if (minutes <= MINUTES_SHOWN_AS_MINUTES)
        return question + " Cần " + GREEN_RUN + std::to_string(minutes) + "phút</color>";
    return question + "Cần " + GREEN_RUN + formatText("%.14g", minutes / 60.0) + "giờ</color>";
}

GetCelebrationPointsLayer::GetCelebrationPointsLayer()
    : Screen("ui_main/WishingCelebration/GetCelebrationPointsLayer.csb", {.name = "GETCELEBRAtTIONPOINTS"}) {
    closeOnTap("btn_close", feedback::click);
    updateui();
    // Written here alone: a later updateui() redraws the rows but leaves this total as it was.
    textAt("txt_total")->setString(qxdata::WishingCelebration().getTotalScore());
}

void GetCelebrationPointsLayer::updateui() {
    const std::vector<CelebrationPointSource>& sources = get_xuyuanqingdian_task_score();
    at<ListView>("list")->setItems(sources, [](Widget& row, const CelebrationPointSource& source, int index) {
        row.textAt("desc")->setString(source.desc);
        row.textAt("score")->setString(source.score);
        // Records count from 1 and list rows from 0, so the first source reads record 1.
        row.textAt("gained")->setString(progressOf(WishingTaskType::Points, index + 1));
        Button& go = *row.buttonAt("btn_go");
        // A jump of 0 means the source leads nowhere, and its button is hidden.
        go.setVisible(source.jump != 0);
        go.setCallback(
            [jump = source.jump, params = source.params] {
                dealJump(jump, {.number = params});
                deviceStore().setInteger("xuyuannew", 1);
            },
            feedback::click);
    });
}

BoxCelebrationPointsLayer::BoxCelebrationPointsLayer()
    : Screen("ui_main/WishingCelebration/BoxCelebrationPointsLayer.csb", {.name = "BOXCELEBRATIONPOINTS"}) {
    onTap(
        "btn_close", [this] { close(); }, feedback::effectOnly);
    updateInfo();
    showAwardList();
}

BoxCelebrationPointsLayer* BoxCelebrationPointsLayer::find() { return getDialog<BoxCelebrationPointsLayer>(); }

void BoxCelebrationPointsLayer::close() {
    // Closed first, so that a screen beneath that fails to redraw cannot hold it open.
    Screen::close();
    // The celebration may not be open under this popup, in which case there is no mark to refresh.
    if (auto* celebration = WishingCelebrationLayer::find()) celebration->refreshBoxRed();
}

void BoxCelebrationPointsLayer::updateInfo() {
    const std::vector<CelebrationBox>& boxes = get_xuyuanqingdian_scorebox();
    std::vector<int> order;
    // Box numbers are sorted rather than the boxes themselves, because the number is also the
    // record id and the value sent in a claim.
    for (int box = 1; box <= std::ssize(boxes); ++box) order.push_back(box);
    // Sort key: claimable boxes (state 1) first, then those not yet reached (0 or no record), then
    // the rest. Boxes 1, 2, 3 in states 2, 0, 1 get keys 2, 1, 0 and are listed as 3, 2, 1.
    const auto stateOf = [](int box) {
        const auto record = qxdata::WishingCelebration().getTargetTask(WishingTaskType::ScoreBox, box);
        const int state = record ? record->state : 0;
        return state == 1 ? 0 : state == 0 ? 1 : 2;
    };
    // Stable, so boxes with the same key keep their table order.
    std::ranges::stable_sort(order, {}, stateOf);
    at<ListView>("list")->setItems(order, [this, &boxes](Widget& row, int box) {
        const CelebrationBox& shown = boxes[box - 1];
        const auto record = qxdata::WishingCelebration().getTargetTask(WishingTaskType::ScoreBox, box);
        row.textAt("need")->setString("Điểm lễ đạt" + std::to_string(shown.score));
        row.textAt("progress")
            ->setString(formatText("(%d/%d)", record ? record->progress : std::int64_t{0}, shown.score));
        // Seven rewards show the first five, three show all three; the minimum also keeps the end
        // iterator inside the list.
        const auto count = std::min<std::ptrdiff_t>(MOST_REWARDS, std::ssize(shown.rewards));
        showItemRow(row.at("rewards"), ItemTriples(shown.rewards.begin(), shown.rewards.begin() + count));
        Button& claim = *row.buttonAt("btn_get");
        // A missing record becomes -1, which matches neither 1 nor 2, so the row gets the visible
        // grey button just like state 0.
        const int state = record ? record->state : -1;
        claim.setVisible(state != 2);
        row.at("got")->setVisible(state == 2);
        if (state == 1) {
            GameEffect::ShowCircle(&claim, true);
            // Returning here keeps a claimable row from falling through to the grey image and the
            // empty callback below.
            return claim.setCallback([this, box] { getReward(box); }, feedback::effectOnly);
        }
        claim.setImages("ui_main/common_btn/getgray-m.png");
        claim.setString("");
        claim.setCallback([] {}, feedback::effectOnly);
    });
}

void BoxCelebrationPointsLayer::getReward(int box) {
    // The popup is looked up again when the answer comes, since the player may have closed it
    // meanwhile.
    sendMessage(GetXyqdReward{WishingTaskType::ScoreBox, box}, [] {
        if (auto* popup = find()) popup->updateInfo();
    });
}

void BoxCelebrationPointsLayer::showAwardList() {
    at<ListView>("preview")->setItems(get_xuyuanqingdian_bigbox(), [](Widget& cell, const CelebrationBox& box) {
        // front() needs at least one reward; a box without any still shows its score.
        if (!box.rewards.empty()) showItemIcon(cell.at("icon"), box.rewards.front());
        cell.textAt("score")->setString(box.score);
    });
}

WishingSureLayer::WishingSureLayer()
    : Screen("ui_main/WishingCelebration/WishingSureLayer.csb", {.name = "WISHINGSURE"}) {
    closeOnTap("no", feedback::click);
    onTap("yes", [this] {
        helper::UIManager::registerLayer("WISHINGSURE", nullptr);
        // The callback is optional; without one, the tap just closes the dialog.
        if (confirm_) confirm_();
        close();
    });
}

void WishingSureLayer::setTipString(const std::string& name, std::int64_t count, int minutes) {
    auto* question = at<RichText>("question");
    question->setTextColor(INK);
    question->setString(wishQuestion(name, count, minutes));
    auto* after = at<RichText>("after");
    after->setTextColor(INK);
    after->setString("  Ước nguyện kết thúc nhận thưởng ");
}

/*
 * Draws the busy lord's main screen from the stored festival state and the event tables, and sends
 * its requests for new tasks. The constructor sets up the back step and the hint timer, then
 * _initMain fills in what depends on the state and can be called again after a change; updateRed
 * redraws the badges alone. Requests are guarded by isBusyLordRunning at the moment of the tap, as
 * the screen can still be open when the festival ends.
 */
#include "features/festival/busy_lord/leader_busy_layer.h"

#include <fmt/format.h>

#include "base/text.h"
#include "engine/action.h"
#include "engine/node_timers.h"
#include "features/festival/busy_lord/leader_rewards.h"
#include "features/festival/busy_lord/leader_shop_layer.h"
#include "features/festival/busy_lord/leader_task_layer.h"
#include "net/send_message.h"
#include "player/events/festivals.h"
#include "player/events/open_activities.h"
#include "protocol/busy_lord.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "rules/badges/festivals.h"
#include "tables/activity/festival_events.h"
#include "ui/dialog.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "widgets/card_info_tip.h"

namespace {

constexpr const char* REGISTRY_NAME = "leader_busy_layer";
constexpr const char* TITLE = "ui_main/common_btn/biaoti_chenghao.png";
constexpr int HINTS = 3;
constexpr double HINT_PERIOD = 5.5;
constexpr double BADGE_SCALE = 0.8;
constexpr int STAR_SIZE = 28;
constexpr int MOST_STARS = 7;  // that the strip holds
constexpr int TASK_CARDS = 4;  // as many as the server deals

// "2026-12-14 00:00:00" gives "12.14".
std::string monthAndDay(std::string_view date) {
    // Text too short to hold both fields is returned as it is. Going through a number drops
    // leading zeros, so "2026-03-05" gives "3.5"; the fields must start with digits, or stoi
    // throws.
    if (date.size() < 10) return std::string(date);
    auto number = [&](std::size_t at) { return std::to_string(std::stoi(std::string(date.substr(at, 2)))); };
    return number(5) + "." + number(8);
}

void addBadge(Button& button, bool shown) {
    // Removing first lets updateRed run again without stacking badges, and is all that a false
    // `shown` needs.
    safeRemoveRedPoint(&button);
    if (!shown) return;
    Node* badge = createRedPoint(BADGE_SCALE);
    badge->setPosition(button.getContentSize().width - 6, button.getContentSize().height - 6);
    button.addChild(badge);
}

}  // namespace

bool isBusyLordRunning() { return checkTopicActivity().type == TopicType::BusyLord; }

void fillStars(Node& strip, int count, const std::string& picture) {
    strip.removeAllChildren();
    count = std::clamp(count, 0, MOST_STARS);  // a damaged count must not draw stars without end
    // For three stars in a strip 200 wide, left is (200 - 84) / 2 = 58 and the centres fall at 72,
    // 100 and 128.
    const double left = (strip.getContentSize().width - STAR_SIZE * count) / 2;
    for (int star = 0; star < count; ++star) {
        auto* image = strip.add<ImageView>(picture);
        image->setContentSize({STAR_SIZE, STAR_SIZE});
        image->setAnchorPoint({0.5, 0.5});
        image->setPosition(left + STAR_SIZE * (star + 0.5), strip.getContentSize().height / 2);
    }
}

LeaderBusyLayer::LeaderBusyLayer()
    : Screen(common::res::leader_busy_layer, {.name = REGISTRY_NAME, .order = COMMON_LAYER_ORDER, .stretches = true}) {
    routes::city::showSmallTopMenu(TITLE);
    // The back step can outlive the screen, so it holds it weakly; the jump to the city happens
    // either way.
    routes::city::restartBackSteps([self = weak(this)] {
        if (self) self->close();
        routes::city::jumpToMainCity();
    });
    safeTimer(bubble_.get(), HINT_PERIOD, [this] { showHint(); });
    _initMain();
    bindButtons();
}

void LeaderBusyLayer::showHint() {
    // The counter passes HINTS after the third text and wraps on the next call, so the keys run 1,
    // 2, 3, 1.
    if (hint_ > HINTS) hint_ = 1;
    textAt("center.bubble.text_hint")->setString(textByKey(fmt::format("ibusy_text_{}", hint_++)));
    bubble_->setOpacity(0);
    bubble_->setScale(0.01);
    // The bubble's run takes 0.2 + 2.75 + 1 = 3.95 seconds, which ends before the next hint at
    // 5.5.
    bubble_->runAction(act::sequence({act::spawn({act::fadeIn(0.2), act::scaleTo(0.1, 1)}), act::delay(2.75),
                                      act::spawn({act::fadeOut(0.2), act::scaleTo(1, 0.01)})}));
}

void LeaderBusyLayer::_initMain() {
    updateRed();
    // A card beyond the list that the server dealt would show a task no longer held.
    const std::ptrdiff_t tasks = std::ssize(qxdata::IBusy().getTaskInfo());
    // With two tasks, cards 1 and 2 are drawn and 3 and 4 hidden. drawTask indexes the list by row
    // - 1, so it must not run for a row past the end.
    for (int row = 1; row <= TASK_CARDS; ++row) {
        at(fmt::format("center.taskbg_{}", row))->setVisible(row <= tasks);
        if (row <= tasks) drawTask(row);
    }
    const BusyLordStanding& base = qxdata::IBusy().getBaseInfo();
    textAt("center.text_huoyue")->setString(base.m_iHuoyue);
    textAt("center.text_today")
        ->setString(fmt::format("{}/{}", base.m_iTodayHuoyue, busyLordEvent().info.day_max_huoyue));
    textAt("center.text_level")->setString(base.m_iLevel);
    showExpBar();
    showChangeCost();
    showDates();
}

void LeaderBusyLayer::drawTask(int row) {
    auto* card = at<Widget>(fmt::format("center.taskbg_{}", row));
    const BusyLordTaskState& task = qxdata::IBusy().getTaskInfo()[row - 1];
    card->setTag(row);
    // The tap keeps its own copy of the task, so it does not depend on the stored list staying
    // unchanged.
    card->setCallback([task] { openScreen<LeaderTaskLayer>(task.m_iTaskID, task.m_newID, task.m_iStar); },
                      feedback::click);
    const auto event = lookup(busyLordEvent().event_pool, task.m_iTaskID);
    card->textAt("title")->setString(event ? event->title : "");
    card->imageAt("picture")->setImage(fmt::format("images/ibusy/task_event_{}.png", task.m_iTaskID));
    card->imageAt("frame")->setImage(fmt::format("ui_main/LeaderBusy/bg_level_{}.png", task.m_iStar));
    fillStars(*card->at("stars"), task.m_iStar, fmt::format("ui_main/LeaderBusy/star_{}.png", task.m_iStar));
    card->at("mask")->setVisible(task.m_bFinished);
    card->at("done")->setVisible(task.m_bFinished);
}

// Both numbers on the bar are sums from the first level on. With 100, 200 and 300 points for the
// first three of four levels, level 2 and 50 points gathered in it, total is 300 and gathered is
// 300 - 200 + 50 = 150, so the bar stands at 50 and reads 150/300.
void LeaderBusyLayer::showExpBar() {
    const std::vector<BusyLordEvent::Level>& levels = busyLordEvent().level_exp;
    const int level = qxdata::IBusy().getCurLevel();
    auto* bar = at<LoadingBar>("center.bar_exp");
    if (level == std::ssize(levels)) {
        bar->setPercent(100);
        return bar->setString("Đã đạt cấp tối đa");
    }
    // The sums index the table by level, so a level outside it leaves the bar as it was.
    if (level < 1 || level > std::ssize(levels)) return;
    std::int64_t total = 0;
    for (int passed = 0; passed < level; ++passed) total += levels[passed].exp;
    const std::int64_t gathered = total - levels[level - 1].exp + qxdata::IBusy().getCurExp();
    bar->setPercent(total == 0 ? 0 : 100.0 * static_cast<double>(gathered) / static_cast<double>(total));
    bar->setString(fmt::format("{}/{}", gathered, total));
}

void LeaderBusyLayer::showChangeCost() {
    // The price is that of the next change: after two changes it is looked up for the third. A
    // price of 0 hides the cost picture and shows the word for free.
    const int cost = eventCost(busyLordEvent().change_cost, qxdata::IBusy().getChangeTaskCount() + 1);
    at("center.img_cost")->setVisible(cost != 0);
    textAt("center.text_cost")->setString(cost == 0 ? std::string("Miễn phí") : std::to_string(cost));
}

void LeaderBusyLayer::showDates() {
    const BusyLordEvent::Info& info = busyLordEvent().info;
    textAt("center.text_date")
        ->setString("Thời gian" + monthAndDay(info.begin_time) + "-" + monthAndDay(info.end_time));
}

void LeaderBusyLayer::updateRed() {
    addBadge(*rewardButton_, checkIBusyRewardStatus());
    addBadge(*shopButton_, checkIBusyShopRefresh());
}

void LeaderBusyLayer::bindButtons() {
    onTap("center.btn_reward", [] { openScreen<LeaderOfficialReward>(); });
    onTap("center.btn_rank", [] { LeaderRankRewardLayer::open(); });
    onTap("center.btn_shop", [] { openScreen<LeaderShopLayer>(); });
    onTap("center.btn_change", [] {
        if (isBusyLordRunning()) sendMessage(IbusyChangeTask{});
    });
    onTap("center.btn_rule", [this] { CardInfoTip::showText(textByKey("rule_ibusy_1"), *at("center.btn_rule")); });
}

void LeaderBusyLayer::_levelupShowTip() {
    // The festival is checked when the player answers, not when the dialog opens.
    helper::Dialog::ShowDouble(textByKey("ibusy_level_up_tip"), [] {
        if (isBusyLordRunning()) sendMessage(IbusyChangeTaskFree{.free = true});
    });
}

void routes::festival::openLeaderBusy() { openScreen<LeaderBusyLayer>(); }

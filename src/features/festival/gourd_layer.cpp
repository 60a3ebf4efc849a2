/*
 * Runs the main gourd event screen: seven gourds with task chains, a task panel for the gourd in
 * focus, and a strip where the figures of finished chains run. HuluUpdate redraws it all from the
 * shared gourd data, and claims only send a message without changing that data here. The member
 * target is the focus shared by the panel, the claim button and the birth scene. A chain's last
 * reward and the final prize first play PlayBornAction, and their claim goes out only when the
 * player closes that scene through Aclose.
 */
#include "features/festival/gourd_layer.h"

#include <fmt/format.h>

#include "base/lists.h"
#include "base/server_time.h"
#include "engine/effect.h"
#include "engine/figure.h"
#include "engine/sprite.h"
#include "features/festival/gourd_fight_layer.h"
#include "net/send_message.h"
#include "player/events/festivals.h"
#include "protocol/festival_events.h"
#include "rules/badges/festivals.h"
#include "rules/seen_marks.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "ui/small_effects.h"
#include "ui/ui_manager.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"

namespace {

// The figure number after the seven gourds. It picks the last entry of FIGURES and, held in
// target, marks the final prize for Aclose.
constexpr int FINAL_PRIZE = 8;
// An open task answers a claim with a notice, a done one can be claimed, and a taken one disables
// the button.
constexpr int TASK_OPEN = 0, TASK_DONE = 1, TASK_TAKEN = 2;
constexpr double REWARD_ICON = 0.58 * 100;
constexpr double REWARD_GAP = 85;
constexpr double RUNNER_SCALE = 0.45;
constexpr double RUN_LEFT = 60, RUN_RIGHT = 450, RUN_Y = 25, RUN_SECONDS = 4, RUNNER_SPACING = 50;
constexpr double FALL_SECONDS = 3.1, BIRTH_SECONDS = 1.4;
constexpr const char* CAN_GET_GLOW = "effect_hulucanget";
constexpr const char* CLAIM_GLOW = "effect_359";
constexpr const char* CHALLENGE_GLOW = "effect_hulusaoguang";
constexpr const char* RUNNER_NAME = "runner";
// The order is the figure number, counted from 1: the seven gourds, then the final prize.
constexpr const char* FIGURES[] = {"dw", "ew", "sw", "swh", "ww", "lw", "qw", "hlxjg"};
constexpr double BIRTH_SCALE = 1.1;  // all the figures are drawn at one size

const char* figureOf(int figure) { return FIGURES[figure - 1]; }

Found<const GourdChainState> chainOf(int gourd) { return qxdata::GourdData().getTaskInfoById(gourd); }
// A gourd without a chain counts as finished too, so a gourd that is not finished surely has a
// chain to dereference.
bool isFinished(int gourd) { return !chainOf(gourd) || chainOf(gourd)->m_iCurrentTaskID == 0; }
bool allFinished() {
    for (int gourd = 1; gourd <= GOURD_CHAINS; ++gourd) {
        if (!isFinished(gourd)) return false;
    }
    return true;
}
// The current task's id doubles as its position in the chain's task list. Null when the gourd has
// no chain.
Found<const GourdTaskState> currentTask(int gourd) {
    const auto chain = chainOf(gourd);
    return chain ? atPosition(chain->m_iTaskInfo, chain->m_iCurrentTaskID) : nullptr;
}

std::string dateText(Timestamp time) {
    const DateTime date = timestampToServerDateTime(time);
    return fmt::format("Năm {}Tháng {}Ngày {}", date.year, date.month, date.day);
}

// Swings away ease out and returns ease in, smaller each time, after a rest.
Action sway() {
    constexpr std::pair<double, double> SWINGS[] = {{10, 0.8},   {0, 0.75}, {-7, 0.7},    {0, 0.65},
                                                    {4, 0.6},    {0, 0.5},  {-1, 0.4},    {0, 0.35},
                                                    {0.5, 0.35}, {0, 0.35}, {-0.2, 0.35}, {0, 0.35}};
    // The angles are absolute, so each return to 0 ends upright and the loop gathers no drift. One
    // round lasts 9.65 seconds, 3.5 of them at rest.
    std::vector<Action> steps{act::delay(3.5)};
    for (const auto& [degrees, seconds] : SWINGS) {
        const Action turn = act::rotateTo(seconds, degrees);
        steps.push_back(degrees == 0 ? act::easeSineIn(turn) : act::easeSineOut(turn));
    }
    return act::repeatForever(act::sequence(std::move(steps)));
}

// Runs right from where it stands, then back and forth for good.
void _heroRun(Figure& runner) {
    const double x = runner.getPosition().x;
    const auto face = [&runner](bool left) {
        // A negative horizontal scale mirrors the figure; the size has to be repeated here because
        // this replaces the scale set by aramAction.
        return act::call([&runner, left] { runner.setScaleX(left ? -RUNNER_SCALE : RUNNER_SCALE); });
    };
    // The loop starts with the turn to the left because the first run ends at the right edge.
    const Action loop = act::repeatForever(act::sequence({face(true), act::moveTo(RUN_SECONDS, {RUN_LEFT, RUN_Y}),
                                                          face(false), act::moveTo(RUN_SECONDS, {RUN_RIGHT, RUN_Y})}));
    // The first run is timed by distance so that it keeps the loop's pace: 390 over 4 seconds is
    // 97.5 a second, so a start at 360 needs about 0.92 seconds to reach 450.
    const double speed = (RUN_RIGHT - RUN_LEFT) / RUN_SECONDS;
    runner.runAction(act::sequence({act::moveTo((RUN_RIGHT - x) / speed, {RUN_RIGHT, RUN_Y}), loop}));
}

}  // namespace

GourdLinkageLayer::GourdLinkageLayer()
    : Screen(common::res::gourd_linkage_layer, {.name = "gourd_linkage_layer", .stretches = true}),
      event_(getGourdLinakgeInfo(qxdata::GourdData().getActivityID())) {
    setActivityNew("gourdlinkage", getServerTime());
    startSway();
    initActivityTime();
    HuluUpdate();
    for (int gourd = 1; gourd <= GOURD_CHAINS; ++gourd)
        onTap(fmt::format("center.btn_hulu_{}.hulu", gourd), [this, gourd] { chooseGourd(gourd); });
    // The birth scene's panel stays hidden until PlayBornAction shows it.
    ActionPanel->setVisible(false);
    closeOnTap("center.btn_close");
    onTap(
        "center.btn_rule", [this] { CardInfoTip::showText(textByKey("huluwa_rule_1"), *at("center.btn_rule")); },
        feedback::none);
    onTap("center.taskPanel.btn_get", [this] { getReward(); });
    onTap("center.btn_getHuluJG", [this] {
        // Aclose reads target to choose the request, so it is set before the scene plays. The
        // button shows only when all chains are finished, and UpdateChooseTaskShow then returns
        // before it would use target as a gourd.
        target = FINAL_PRIZE;
        PlayBornAction(FINAL_PRIZE);
    });
    onTap("center.btn_challenge", [] { make<GourdLinkageFightLayer>()->show(helper::UIManager::getScene()); });
}

void GourdLinkageLayer::startSway() {
    for (int gourd = 1; gourd <= GOURD_CHAINS; ++gourd) at(fmt::format("center.btn_hulu_{}", gourd))->runAction(sway());
}

// The event's first day, and under it its last: each date's words run on as written, and the two stand one over the
// other so that they read as from and until rather than as one long date.
void GourdLinkageLayer::initActivityTime() {
    const Timestamp start = qxdata::GourdData().getTimeInfo();
    textAt("center.activity_time")
        ->setString(dateText(start) + "\n" + dateText(start + event_->info.duration * SECONDS_PER_DAY));
}

// Safe to call again after any change of the gourd data, as each step works from the current
// state. UpdateChooseTaskShow may move target on to another gourd.
void GourdLinkageLayer::HuluUpdate() {
    UpdateHuluwaRun();
    updateGetHLReward();
    UpdateChooseTaskShow();
    for (int gourd = 1; gourd <= GOURD_CHAINS; ++gourd)
        at(fmt::format("center.btn_hulu_{}", gourd))->setVisible(!isFinished(gourd));
    at("center.bg")->setVisible(!allFinished());  // the shade sets off the gourds, and leaves with the last
    UpdatebtngetHuluJG();
    UpdateChallengeRed();
    UpdateGetHuluBtnRed();
    checkCanGetReward();
}

// All runners share one name, so they are removed by that name until none is left, then added
// anew. Once the final prize is taken its figure runs alone; before that, one runs for each
// finished gourd.
void GourdLinkageLayer::UpdateHuluwaRun() {
    while (Node* runner = Image_3->getChildByName(RUNNER_NAME)) runner->removeFromParent();
    std::vector<int> runners;
    if (qxdata::GourdData().getGettedInfo()) {
        runners.push_back(FINAL_PRIZE);
    } else {
        for (int gourd = 1; gourd <= GOURD_CHAINS; ++gourd) {
            if (isFinished(gourd)) runners.push_back(gourd);
        }
    }
    for (const int figure : runners) aramAction(figure);
}

void GourdLinkageLayer::aramAction(int figure) {
    auto* runner = Image_3->add<Figure>(figureOf(figure));
    runner->setName(RUNNER_NAME);
    runner->setStacked(true);
    runner->setScale(RUNNER_SCALE);
    // Must come before _heroRun, which reads the starting place from the runner. Figure 3 starts
    // at 160 and figure 8 at 410, still left of the turning point at 450.
    runner->setPosition(RUN_LEFT + (figure - 1) * RUNNER_SPACING, RUN_Y);
    runner->play("walk");
    _heroRun(*runner);
}

void GourdLinkageLayer::updateGetHLReward() {
    btn_getHuluJG->setVisible(allFinished());
    at("center.Text_1")->setVisible(!allFinished());
}

void GourdLinkageLayer::UpdatebtngetHuluJG() {
    const bool taken = qxdata::GourdData().getGettedInfo();
    // The button stays visible after the prize is taken, since all chains remain finished, but it
    // can no longer be pressed.
    btn_getHuluJG->setEnabled(!taken);
    btn_getHuluJG->textAt("Text_2")->setString(taken ? "Đã nhận" : "Nhận ngay");
}

void GourdLinkageLayer::UpdateGetHuluBtnRed() { GameEffect::ShowCircle(btn_getHuluJG, checkgetHuluRed(), {}, 0.8); }

void GourdLinkageLayer::UpdateChallengeRed() {
    // Two separate marks on one button: the glow follows the check for entering the fight, the
    // circle the check for box rewards.
    GameEffect::ShowEffect(CHALLENGE_GLOW, btn_challenge, checkEnterFightTodayRed(), 0.65);
    GameEffect::ShowCircle(btn_challenge, checkBoxRewardRed(), {}, 0.8);
}

void GourdLinkageLayer::UpdateChooseTaskShow() {
    // Returning here also ends the recursion: updataBtnGetStatus calls HuluUpdate when all chains
    // are finished, and this branch never leads back to it.
    if (allFinished()) {
        taskPanel->setVisible(false);
        openPanel->setVisible(false);
        overtaskPanel->setVisible(true);
        return;
    }
    overtaskPanel->setVisible(false);
    // Moves the focus to the next unfinished gourd and wraps round: from 6, with 6 and 7 finished,
    // it goes to 7 and then 1. An unfinished focus stays where it is.
    for (int moves = 0; moves < GOURD_CHAINS && isFinished(target); ++moves) target = target % GOURD_CHAINS + 1;
    for (int gourd = 1; gourd <= GOURD_CHAINS; ++gourd)
        at(fmt::format("center.btn_hulu_{}.select", gourd))->setVisible(gourd == target);
    showTaskInfo(target);
}

void GourdLinkageLayer::showTaskInfo(int gourd) {
    // The gourd must have a chain. UpdateChooseTaskShow passes over finished gourds, and
    // HuluUpdate hides them so that they cannot be tapped.
    const GourdChainState& chain = *chainOf(gourd);
    // The same task id finds the table row, with wording, goal and rewards, and the player's
    // state, with the progress. Text and icons are redrawn only when both are found.
    const auto row = atPosition(atPosition(event_->tasks_info, gourd)->tasks, chain.m_iCurrentTaskID);
    const auto task = currentTask(gourd);
    if (row && task) {
        taskPanel->textAt("taskdesc")
            ->setString(fmt::format("{}({}/{})", row->desc, task->m_iProgress, row->target_amount));
        Node& rewards = *taskPanel->at("rewardPanel");
        rewards.removeAllChildren();
        for (std::size_t i = 0; i < row->rewards.size(); ++i) {
            auto* spot = rewards.add<Widget>();
            spot->setContentSize({REWARD_ICON, REWARD_ICON});
            spot->setPosition(REWARD_GAP * static_cast<double>(i), 0);
            showItemIcon(spot, row->rewards[i]);
        }
    }
    updataBtnGetStatus(gourd);
    const int openday = atPosition(event_->tasks_info, gourd)->config.openday;
    // Opening days count from 1: day 1 opens with the event itself, day 3 two full days after the
    // start.
    const bool opened = getServerTime() >= qxdata::GourdData().getTimeInfo() + (openday - 1) * SECONDS_PER_DAY;
    // Exactly one of the two panels shows, the task or the notice of its opening day.
    taskPanel->setVisible(opened);
    openPanel->setVisible(!opened);
    openPanel->textAt("taskdesc")->setString(fmt::format("Sự kiện{}ngày mở", openday));
}

void GourdLinkageLayer::updataBtnGetStatus(int gourd) {
    target = gourd;
    // The old glow goes first, so repeated redraws do not stack glows and a task that is no longer
    // claimable loses its own.
    btn_get->removeChildByName(CLAIM_GLOW);
    if (!isFinished(gourd)) {
        // A task without a state is treated as open. Its button stays enabled, so that a tap
        // reaches getReward and gets the notice.
        const int state = currentTask(gourd) ? currentTask(gourd)->m_iState : TASK_OPEN;
        btn_get->setEnabled(state != TASK_TAKEN);
        btn_get->textAt("btn_name")->setString(state == TASK_TAKEN ? "Đã nhận" : "Nhận");
        if (state == TASK_DONE) addEffectToBtn(btn_get, CLAIM_GLOW, 0.85);
    }
    if (allFinished()) HuluUpdate();
}

// Looks at all seven gourds, not just the one in focus, so a waiting reward is marked wherever it
// is.
void GourdLinkageLayer::checkCanGetReward() {
    for (int gourd = 1; gourd <= GOURD_CHAINS; ++gourd) {
        const auto task = currentTask(gourd);
        const bool waiting = !isFinished(gourd) && task && task->m_iState == TASK_DONE;
        GameEffect::ShowEffect(CAN_GET_GLOW, at(fmt::format("center.btn_hulu_{}", gourd)), waiting, 0.5);
    }
}

void GourdLinkageLayer::chooseGourd(int gourd) {
    // The focus moves before the panel is drawn, so a claim made from the panel goes to the gourd
    // that was tapped.
    target = gourd;
    for (int other = 1; other <= GOURD_CHAINS; ++other)
        at(fmt::format("center.btn_hulu_{}.select", other))->setVisible(other == gourd);
    showTaskInfo(gourd);
}

void GourdLinkageLayer::getReward() {
    const GourdChainState& chain = *chainOf(target);
    const auto task = currentTask(target);
    // A missing state is tested first, so the lines below can read the task; it gets the same
    // answer as an unfinished one.
    if (!task || task->m_iState == TASK_OPEN) return GameNotice::ShowTextNotice("N.Vụ chưa xong");
    if (task->m_iState != TASK_DONE) return;
    // The current id equals the length of the list only on the last task: in a chain of five, task
    // 4 is claimed at once, while task 5 plays the birth and leaves the claim to Aclose.
    if (chain.m_iCurrentTaskID == std::ssize(chain.m_iTaskInfo)) return PlayBornAction(target);
    sendMessage(HuluwaGetTaskRewardReq{chain.m_iGourdID, chain.m_iCurrentTaskID});
}

// The gourd falls for 3.1 seconds, the figure takes its place, and 1.4 seconds later the panel
// accepts the tap that closes the scene and sends the claim.
void GourdLinkageLayer::PlayBornAction(int figure) {
    swallowPanel->setVisible(true);
    ActionPanel->setVisible(true);
    // Touch stays off until acceptTap, so the scene cannot be closed, nor the reward claimed,
    // before the figure is born.
    ActionPanel->setTouchEnabled(false);
    ActionPanel->at("hint")->setVisible(false);
    // Aclose only hides the panel, so the stage of an earlier birth may still be there and is
    // removed before a new one is added.
    ActionPanel->removeChildByName("stage");
    auto* stage = ActionPanel->add<Node>();
    stage->setName("stage");
    const Size size = ActionPanel->getContentSize();
    stage->add<Particles>("sparkles")->setPosition(size.width / 2, size.height / 2);
    const Vec2 middle{size.width / 2, size.height / 2 - 120};
    auto* gourd = stage->add<Sprite>(fmt::format("ui_main/GourdLinkage/hulu_{}.png", figure));
    gourd->setPosition(middle.x, size.height);
    gourd->setScale(figure == FINAL_PRIZE ? 1.2 : 0.9);
    // Falls from the panel's top edge to 60 above the middle point while turning once; in a panel
    // 640 high that is from 640 down to 260.
    gourd->runAction(act::spawn(
        {act::easeBounceOut(act::moveTo(FALL_SECONDS, middle + Vec2{0, 60})), act::rotateBy(FALL_SECONDS, 360)}));
    // Runs after a delay of FALL_SECONDS, when the fall is over, so removing the gourd does not
    // cut its movement short.
    const auto bear = [stage, gourd, figure, middle] {
        gourd->removeFromParent();
        auto* born = stage->add<Figure>(figureOf(figure));
        born->setPosition(middle + Vec2{0, figure == FINAL_PRIZE ? 100.0 : 0.0});
        born->setScale(BIRTH_SCALE);
        born->playThenIdle("win");
        GameEffect::SetEffect("effect_jinshen", born, 2.2);
    };
    const auto acceptTap = [this] {
        ActionPanel->at("hint")->setVisible(true);
        ActionPanel->setTouchEnabled(true);
        ActionPanel->setCallback([this] { Aclose(); }, feedback::none);
    };
    // The sequence runs on the stage that its steps use, so it belongs to the same node as the
    // gourd and the figure they change.
    stage->runAction(
        act::sequence({act::delay(FALL_SECONDS), act::call(bear), act::delay(BIRTH_SECONDS), act::call(acceptTap)}));
}

void GourdLinkageLayer::Aclose() {
    ActionPanel->setVisible(false);
    swallowPanel->setVisible(false);
    UpdateHuluwaRun();
    // The final prize belongs to no chain, so its request carries gourd 0 and task 1, and it must
    // return before the chain is looked up.
    if (target == FINAL_PRIZE) return sendMessage(HuluwaGetTaskRewardReq{0, 1});
    // Gourd and task are read now and not when the scene began, so target has to keep its value
    // while the birth plays.
    const GourdChainState& chain = *chainOf(target);
    sendMessage(HuluwaGetTaskRewardReq{chain.m_iGourdID, chain.m_iCurrentTaskID});
}

/*
 * Draws one task of the list and answers its buttons. showTask fills the texts, rewards and state
 * from a task record and its current step; the handlers it binds keep plain ids and numbers, and
 * claim looks the record up again when pressed.
 */
#include "features/tasks/task_row.h"

#include "base/game_constants.h"
#include "engine/sound.h"
#include "host/review_mode.h"
#include "net/send_message.h"
#include "player/pay_state.h"
#include "routes/pay.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "ui/navigation.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int MONTHLY_CARD_ORDER = 26;
constexpr int REWARD_PLACES = 2;

void claim(TaskType type, int id) {
    // The state is read at the press, since it may have changed after the row was drawn. The task
    // must still be in the model, because the result is dereferenced unchecked.
    const TaskRecord& task = *TaskModel().getData(type, id);
    if (task.isExecuteState()) return helper::Dialog::ShowQuick(textByKey("task_tips_1"));
    if (task.isEndState()) return helper::Dialog::ShowQuick(textByKey("task_tips_4"));
    if (type == TaskType::Daily) return sendMessage(GetDailyTaskGift{id});
    sendMessage(GetMultiStepTaskGift{id});
}

void GotoGainMethed(int jumpType) {
    if (dealJump(jumpType)) sound::playEffect(feedback::back.sound);
}

bool canUpgradeMonthlyCard() {
    const int card = getMonthlyCardLevel();
    // Level 0 and the gold level get no upgrade button.
    return !sdk::GetIOSDebug() && card != 0 && card != monthly_card_gold;
}

}  // namespace

void TaskRow::showTask(const TaskRecord& task) {
    const TaskStep step = task.getStepData();
    setName("task_" + std::to_string(task.id));
    textAt("title")->setString(step.title);
    at<RichText>("desc")->setRuns(descriptionRuns(step.desc));
    showRewards(step.rewards);
    showState(task, step);
    at("btn_upgrade")->setVisible(task.order == MONTHLY_CARD_ORDER && canUpgradeMonthlyCard());
    onTap("btn_upgrade", routes::pay::openMonthlyCard);
}

void TaskRow::showRewards(const ItemTriples& rewards) {
    if (!rewards.empty()) showItemIcon(at("picture"), {rewards.front().type, rewards.front().id});
    // One reward fills place 1 only, and of three rewards the third is not shown.
    for (int place = 1; place <= std::min<int>(REWARD_PLACES, rewards.size()); ++place) {
        const ItemTriple& reward = rewards[place - 1];
        showItemIcon(at(fmt::format("reward_{}", place)), {reward.type, reward.id});
        textAt(fmt::format("amount_{}", place))->setString(fmt::format("x{}", reward.amount));
    }
}

void TaskRow::showState(const TaskRecord& task, const TaskStep& step) {
    // At 3 of 5 the bar shows, with the go button if the step has a jump. At 5 of 5 both hide, and
    // the task's own state chooses between the claim button and the stamp.
    const bool isUnderWay = task.progress < step.target_amount;
    at("progress")->setVisible(isUnderWay);
    at<LoadingBar>("progress")->setProgress(task.progress, step.target_amount);
    at("btn_go")->setVisible(isUnderWay && step.task_jump_to != 0);
    at("btn_get")->setVisible(!isUnderWay && task.isFinishState());
    at("stamp")->setVisible(!isUnderWay && task.isEndState());
    GameEffect::ShowCircle(at("btn_get"), true, {}, 0.8);
    onTap(
        "btn_go", [jumpType = step.task_jump_to] { GotoGainMethed(jumpType); }, feedback::effectOnly);
    onTap("btn_get", [type = task.type, id = task.id] { claim(type, id); });
}

// "Win [a.png] now" becomes the words "Win ", the picture a.png and the words " now".
std::vector<TextRun> descriptionRuns(std::string_view description) {
    std::vector<TextRun> runs;
    while (!description.empty()) {
        const std::size_t open = description.find('['), close = description.find(']', open);
        // Also reached when there is no '[', as a search from npos finds nothing. An unclosed
        // bracket thus stays in the text as plain words.
        if (close == std::string_view::npos) break;
        if (open > 0) runs.push_back({std::string(description.substr(0, open))});
        // An empty "[]" adds no picture but is still cut out below.
        if (close > open + 1) runs.push_back({.picture = Picture(description.substr(open + 1, close - open - 1))});
        description.remove_prefix(close + 1);
    }
    if (!description.empty()) runs.push_back({std::string(description)});
    return runs;
}

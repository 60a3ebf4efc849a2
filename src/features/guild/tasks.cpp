/*
 * Shows the guild's task board: up to four tasks, the completion count with its award, and the
 * time left until the board is renewed. The constructor asks for the board and hides the slots;
 * updateGuildTaskInfo draws the stored board and starts the timer, and tick keeps the clocks going
 * from then on. When a renewal falls due, tick stops the timer and asks for the board again, so
 * the timer runs on only after the next updateGuildTaskInfo. Slot numbers count from 1, both in
 * the layout and in the messages sent.
 */
#include <cmath>

#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "engine/widgets/bars.h"
#include "features/guild/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/social/guild.h"
#include "protocol/login_follow_ups.h"
#include "protocol/refresh_token.h"
#include "tables/guild.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/refresh_dialog.h"

namespace {

constexpr const char* RULES_SEEN = "GuildTaskLayer";
constexpr const char* DONE_GLOW = "effect_433";
constexpr int TASK_TIMER = 501;
constexpr int SLOTS = 4;

// Hours are not folded into days: 90061 seconds read "25:01:01". The callers pass no negative
// value, since tick holds the renewal clock at 0 and shows a slot's clock only while time is left.
std::string clock(std::int64_t seconds) {
    const auto two = [](std::int64_t value) { return formatText("%02d", value); };
    return formatText("%s:%s:%s", two(seconds / 3600), two(seconds % 3600 / 60), two(seconds % 60));
}

std::string slotPath(int line) { return formatText("slot_%d", line); }

// Null while no board is stored, which the callers check. They fetch it anew each time instead of
// keeping the pointer.
const GuildTaskBoard* board() {
    const auto info = qxdata::Guild().getGuildTaskInfo();
    return info ? &*info : nullptr;
}

// Used both when a slot is drawn with its time already up and when the time runs out while the
// screen is open.
void showCollectLook(Button& button) {
    button.setImages("ui_main/common_btn/getreward-m.png");
    GameEffect::SetEffect(DONE_GLOW, &button);
}

}  // namespace

GuildTaskLayer::GuildTaskLayer()
    : GuildFullScreen(common::res::guild_task_layer,
                      {.name = "guild_task_layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    sendMessage(GetGuildTaskInfo{});
    textAt("tokens")->setString(getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID));
    ItemTriples awards;
    for (const auto& row : getguildtaskdata().member_award) awards.push_back(row.award);
    showItemRow(at("complete.awards"), awards);
    // The answer is still on its way, so the texts, the bar and the slots stay empty until
    // updateGuildTaskInfo fills them.
    for (const char* text : {"subject", "accepted", "refresh_time", "complete.count"}) textAt(text)->setString("");
    at<LoadingBar>("complete.bar")->setPercent(0);
    for (int line = 1; line <= SLOTS; ++line) {
        at(slotPath(line))->setVisible(false);
        // Bound once with the slot's number only; the task itself is looked up at the tap, so the
        // handler stays right when the board changes.
        onTap(slotPath(line) + ".btn_task", [this, line] { onTaskButton(line); });
    }
    qxdata::Base().addSystemVisited("guildtask");
    onTap("complete.btn_award", [] { sendMessage(AwardGuildCompleteTask{}); });
    onTap("btn_refresh",
          [] { showRefreshDialog(getguildtaskdata().refresh.at(0).cost, [] { sendMessage(RefreshGuildTask{}); }); });
    onTap("btn_rule", [this] {
        CardInfoTip::showText(textByKey("rule_text4"), *at("btn_rule"));
        GameEffect::MarkHelpSeen(at("btn_rule"), RULES_SEEN);
    });
    GameEffect::ShowUnseenHelp(at("btn_rule"), RULES_SEEN);
}

void GuildTaskLayer::updateGuildTaskInfo() {
    const GuildTaskBoard* tasks = board();
    if (!tasks) return;
    const GuildTaskRules& rules = getguildtaskdata();
    const auto subject = lookup(rules.subject, tasks->m_iGuildSubjectID);
    textAt("subject")->setString(subject ? subject->name : "");
    textAt("accepted")->setString(formatText("%d/%d", tasks->m_iAcceptTaskCount, rules.desc.accept_task_count));
    const int target = rules.desc.member_award_complete_count;
    // A target of 0 would divide by zero, and a count past the target is held at full: 15 of 12
    // gives 125, shown as 100.
    at<LoadingBar>("complete.bar")
        ->setPercent(target == 0 ? 0 : std::min(100.0, 100.0 * tasks->m_iCompleteCount / target));
    textAt("complete.count")->setString(formatText("%d/%d", tasks->m_iCompleteCount, target));
    Button* award = buttonAt("complete.btn_award");
    // Taken off first and put back below only if it is still due, so the glow does not outlast the
    // taking of the award.
    GameEffect::RemoveEffect(DONE_GLOW, award);
    const bool untaken = tasks->m_iCompleteTaskAwardStatus == 0;
    award->setImages(untaken ? "ui_main/common_btn/get-l.png" : "ui_main/common_btn/got-l.png");
    // The button stays enabled until the award is taken, even below the target; the glow alone
    // tells that the count has been reached.
    award->setEnabled(untaken);
    if (untaken && tasks->m_iCompleteCount >= target) GameEffect::SetEffect(DONE_GLOW, award, 1.2);
    textAt("tokens")->setString(getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID));
    for (int line = 1; line <= SLOTS; ++line) {
        const auto task = atPosition(tasks->m_astGuildTaskInfo, line);
        // A board with fewer than four tasks leaves the remaining slots hidden.
        at(slotPath(line))->setVisible(static_cast<bool>(task));
        if (task) drawSlot(line, *task, tasks->m_iGuildSubjectID);
    }
    // Started with each drawn board because tick stops it while waiting for a renewed one. The tag
    // is what tick stops it by.
    safeTimer(
        this, 0.2, [this] { tick(); }, TASK_TIMER);
}

void GuildTaskLayer::drawSlot(int line, const GuildTaskRow& task, int subject) {
    Widget* slot = at<Widget>(slotPath(line));
    const GuildTaskRules& rules = getguildtaskdata();
    const auto grade = lookup(rules.color, task.m_iTaskColor);
    const auto name = lookup(rules.subject, task.m_iTaskID);
    // A task that matches the board's subject is only marked as doubled: 30 coins read "30 x2",
    // not 60.
    const std::string twice = task.m_iTaskID == subject ? " x2" : "";
    slot->imageAt("background")->setImage(formatText("ui_main/Guild/taskitembg%d.png", task.m_iTaskColor));
    slot->textAt("name")->setString(name ? name->name : "");
    // The table holds seconds and the slot shows whole minutes, so 5400 reads "90phút". A colour
    // without a row shows 0.
    slot->textAt("duration")->setString(std::to_string(grade ? grade->complete_time / 60 : 0) + "phút");
    slot->textAt("coin")->setString(std::to_string(grade ? grade->guild_coin : 0) + twice);
    slot->textAt("contribution")->setString(std::to_string(grade ? grade->guild_exp : 0) + twice);
    slot->textAt("guild_exp")->setString(std::to_string(grade ? grade->guild_exp : 0) + twice);
    // Hidden for all tasks at first; the next tick, 0.2 seconds later, brings it back for one that
    // is still running.
    slot->at("countdown")->setVisible(false);
    Button* button = slot->buttonAt("btn_task");
    GameEffect::RemoveEffect(DONE_GLOW, button);
    button->setEnabled(task.m_iTaskStatus != GuildTaskStatus::Rewarded);
    switch (task.m_iTaskStatus) {
        case GuildTaskStatus::Offered: return button->setImages("ui_main/common_btn/accept-m.png");
        case GuildTaskStatus::Rewarded: return button->setImages("ui_main/common_btn/got-m.png");
        case GuildTaskStatus::Accepted:
            // Accepted covers both running and finished tasks, and only the completion time tells
            // them apart. A time equal to now counts as finished here, in tick and in onTaskButton
            // alike.
            if (task.m_iCompleteTime <= getServerTime()) return showCollectLook(*button);
            return button->setImages("ui_main/common_btn/quickcomplete-m.png");
    }
}

void GuildTaskLayer::tick() {
    const GuildTaskBoard* tasks = board();
    if (!tasks) return;
    const std::int64_t now = getServerTime();
    const std::int64_t renewal = tasks->m_iLastRefreshTime + getguildtaskdata().desc.refresh_interval;
    // A board that comes back unrenewed, from a server whose clock lags, is not asked for again and again.
    if (renewal <= now && askedForRenewal_ != renewal) {
        // With a last refresh at 1000 and an interval of 600, the board is asked for once at 1600.
        // If it comes back with the same times, this value matches and the ticks go on without a
        // new request.
        askedForRenewal_ = renewal;
        stopActionByTag(TASK_TIMER);
        sendMessage(GetGuildTaskInfo{});
        return;
    }
    // While the board stays unrenewed the difference falls below 0, and the clock rests at
    // 00:00:00.
    textAt("refresh_time")->setString(clock(std::max<std::int64_t>(renewal - now, 0)));
    for (int line = 1; line <= SLOTS; ++line) {
        const auto task = atPosition(tasks->m_astGuildTaskInfo, line);
        if (!task || task->m_iTaskStatus != GuildTaskStatus::Accepted) continue;
        Widget* slot = at<Widget>(slotPath(line));
        const bool running = task->m_iCompleteTime > now;
        slot->at("countdown")->setVisible(running);
        if (running) {
            slot->textAt("countdown")->setString(clock(task->m_iCompleteTime - now));
        } else {
            showCollectLook(*slot->buttonAt("btn_task"));
        }
    }
}

void GuildTaskLayer::onTaskButton(int line) {
    const GuildTaskBoard* tasks = board();
    // A missing board and an empty slot both end up as an empty result, so one check below covers
    // the two.
    const auto task = tasks ? atPosition(tasks->m_astGuildTaskInfo, line) : Found<const GuildTaskRow>();
    if (!task) return;
    if (task->m_iTaskStatus == GuildTaskStatus::Offered) return sendMessage(AcceptGuildTask{line});
    if (task->m_iTaskStatus != GuildTaskStatus::Accepted) return;
    const std::int64_t left = task->m_iCompleteTime - getServerTime();
    if (left <= 0) return sendMessage(AwardGuildTask{line, false});
    // Rounded up, so that the dialog never names 0 minutes: 1 and 60 seconds give 1, 61 seconds
    // give 2.
    const std::int64_t minutes = (left + 59) / 60;
    // The true sent from here marks a task that is ended before its time; a finished one is
    // collected above with false and no dialog.
    helper::Dialog::ShowDouble(textByKey("guild_text12", minutes), [line] { sendMessage(AwardGuildTask{line, true}); });
}

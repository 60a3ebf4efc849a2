/*
 * Draws one system line as a chat row and follows its jump code when the row is touched. The row's
 * callback keeps the line and hands it to followJump, which either jumps directly or first checks
 * that the target is open. A refused jump shows a message and leaves the chat as it is; a jump
 * that goes ahead also hides the chat.
 */
#include <cmath>

#include "base/server_time.h"
#include "features/chat/chat_item.h"
#include "features/chat/chat_panel.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/open_activities.h"
#include "player/function_open.h"
#include "player/social/chat.h"
#include "protocol/chat.h"
#include "tables/guidance.h"
#include "ui/color_text.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "ui/navigation.h"

// The system's lines, and where a touch on one leads.
namespace {

constexpr int ACTIVITY_JUMP_A = 200, ACTIVITY_JUMP_B = 201;
constexpr int ACTIVITY_TYPE_A = 59, ACTIVITY_TYPE_B = 56;
constexpr const char* EVENT_CLOSED = "Sự kiện chưa mở!";
constexpr double LINE_INSET = 14, JUMP_MARK_ROOM = 36;  // the words keep off the frame and the jump mark

void hideChat() {
    if (ChatUI* panel = ChatUI::find()) panel->hideChatUI();
}

void jumpAndHide(int jumpType, JumpParams parameters = {}) {
    jumpToUI(jumpType, parameters);
    hideChat();
}

// Hides the chat only when it jumped.
void jumpToActivity(int type) {
    const int activity = getActivityOpenByType(type);
    if (activity == 0) return GameNotice::ShowTextNotice(EVENT_CLOSED);
    jumpAndHide(JUMP_TYPE_ACTIVITY, {.number = activity});
}

// The jump itself carries no parameters, so the guild's id and data are put in the store before
// it.
void openRecruitment(std::int64_t guildId, const GuildRecruitInfo& info) {
    qxdata::Chat().setGuildJumpId(guildId);
    qxdata::Chat().setZhaoMuData(info);
    jumpToUI(JUMP_TYPE_GUILDZHAOMU);
}

void followRecruitLink(const std::vector<std::int64_t>& parameters) {
    if (!isFunctionOpen(FUNCTION_GUILD)) return showLockMsg(FUNCTION_GUILD);
    const Timestamp now = getServerTime(), joinTime = qxdata::Base().getGuildJoinTime();
    if (now < joinTime) {
        // The wait is split into whole hours and minutes, the seconds dropped: 7500 s left reads
        // as 2 hours and 5 minutes.
        const std::int64_t left = joinTime - now, hours = left / 3600, minutes = (left - hours * 3600) / 60;
        return helper::Dialog::ShowSingle(textByKey("guild_text22"), {}, textByKey("guild_text23", hours, minutes));
    }
    // Guards front() below, which needs at least one parameter: the guild's id.
    if (parameters.empty()) return GameNotice::ShowTextNotice(textByKey("chat_recruit_gone"));
    const std::int64_t guildId = parameters.front();
    // The callback holds its own copy of the id, since `parameters` may be gone by the time the
    // reply comes. The chat is hidden without waiting for that reply.
    sendMessage(GuildGetOtherZhaomuInfo{guildId},
                [guildId](const GuildRecruitInfo& info) { openRecruitment(guildId, info); });
    hideChat();
}

void followJump(const SystemChatLine& line) {
    switch (line.jumpCode) {
        case JUMP_TYPE_VIP_LAYER: return jumpAndHide(JUMP_TYPE_VIP_LAYER, {.number = qxdata::Base().getVipLevel()});
        case JUMP_TYPE_EGG:
            if (getEggActivityOpen() == 0) return GameNotice::ShowTextNotice(EVENT_CLOSED);
            return jumpAndHide(JUMP_TYPE_EGG);
        case JUMP_TYPE_CALL:
        case JUMP_TYPE_VIPCARD:
        case JUMP_TYPE_MONOPOLY:
        case JUMP_TYPE_ENTIREWAR:
        case JUMP_FORTUNECAT:
        case JUMP_TIMELIMITSHENJIANG:
        case JUMP_BAOXIAN:
        case JUMP_TYPE_FAIRVP: return jumpAndHide(line.jumpCode);
        case JUMP_TYPE_GUILDZHAOMU: return followRecruitLink(line.jumpParameters);
        case ACTIVITY_JUMP_A: return jumpToActivity(ACTIVITY_TYPE_A);
        case ACTIVITY_JUMP_B: return jumpToActivity(ACTIVITY_TYPE_B);
        // Codes without a case of their own go to dealJump, and the chat is hidden whatever comes
        // of it.
        default: dealJump(line.jumpCode); hideChat();
    }
}

}  // namespace

void ChatItem::initSystemData(const SystemChatLine& line) {
    setContentSize(540, 50);
    auto* frame =
        add<ImageView>(line.priority == 1 ? "ui_main/common_item/systemBg2.png" : "ui_main/common_item/systemBg1.png");
    frame->setContentSize(getContentSize());
    frame->setAnchorPoint(0, 0);
    const bool jumps = line.jumpCode != 0;
    // With a jump mark the words get 540 - 28 - 36 = 476, without one 512.
    const double width = getContentSize().width - 2 * LINE_INSET - (jumps ? JUMP_MARK_ROOM : 0);
    auto* text = createColorText(line.text, 18, {width, 24}, colors::white, colors::black, 1);
    frame->addChild(text);
    // Half the width past the left inset: x is 252 with a jump mark and 270, the row's middle,
    // without.
    text->setPosition(LINE_INSET + width / 2, 25);
    // A line with jump code 0 gets neither mark nor callback, so followJump isn't reached with 0
    // from here.
    if (!jumps) return;
    auto* mark = frame->add<ImageView>("ui_main/common_item/goto.png");
    mark->setPosition(540 - 24, 25);
    // Captures the line by value, because the touch comes long after the reference passed in may
    // have ended.
    frame->setCallback([line] { followJump(line); }, feedback::none);
}

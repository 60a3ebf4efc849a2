/*
 * Connects the chat and red envelope replies to the player's data and to whatever chat views
 * exist. A handler that receives lines puts them in the store first and only then calls the panel,
 * the box or a route, since several of those steps depend on the store's answer. Panel and box are
 * looked up anew for each reply and may be absent; the store is filled all the same.
 */
#include "features/chat/chat_panel.h"
#include "features/chat/mini_chat.h"
#include "host/review_mode.h"
#include "net/reply_handlers.h"
#include "player/base.h"
#include "protocol/chat.h"
#include "protocol/red_bag.h"
#include "routes/chat.h"
#include "routes/city.h"
#include "routes/lottery.h"
#include "ui/game_notice.h"

namespace {

// Passes on the channel and not the line itself, so callers add the line to the store beforehand.
void refreshAfterChannelLine(const ChatMessage& line) {
    if (ChatUI* panel = ChatUI::find()) {
        panel->UpdateChatList(line.m_chatChannel);
        panel->UpdateMiniMsg();
    }
}

void onWorldLine(const ChatMessage& line) {
    if (line.kind() == CHAT_RED_BAG) {
        // The flag is the same one that onRedBagOpened sets to true once the player has opened the
        // envelope.
        qxdata::Base().setRedBagList(line.extra(1), line.extra(2) == 1);
        routes::city::updateRedBag();
    }
    qxdata::Chat().AddMsg(line);
    // The channel test comes first, so lines of other channels don't reach the unread guild store.
    // The store is told whether the guild tab is selected, and its answer decides whether a mark
    // is shown.
    if (line.m_chatChannel == ChatChannel::Guild &&
        qxdata::Chat().addUnreadGuildMsg(line, routes::chat::selectedTab() == ChatTab::Guild)) {
        routes::chat::showUnreadGuildLine(qxdata::Chat().getFirstLoginTwo().has_value());
    }
    refreshAfterChannelLine(line);
}

// The panel passes the line on to the box; only without a panel does the box hear of it directly.
void onTeamLine(const ChatMessage& line) {
    qxdata::Chat().AddMsg(line);
    if (line.m_chatChannel == ChatChannel::Team &&
        qxdata::Chat().addUnreadTeamMsg(line, routes::chat::selectedTab() == ChatTab::Team)) {
        routes::chat::showUnreadTeamLine();
    }
    refreshAfterChannelLine(line);
    if (ChatUI::find()) return;
    if (ChatMiniUI* mini = ChatMiniUI::find()) mini->refreshChatList({line});
}

void onBroadcast(const std::vector<SystemChatLine>& lines) {
    // The empty check also protects the call to front() below.
    if (sdk::GetIOSDebug() || lines.empty()) return;
    qxdata::Chat().AddSystemMsg(lines);
    if (ChatUI* panel = ChatUI::find()) {
        // The first line's priority decides for the whole batch: -1 goes to the world list only, 0
        // or 1 to the system list only, and 2 or more to both. The box below gets the batch
        // whatever the priority.
        const int priority = lines.front().priority;
        if (priority != -1) panel->UpdateSystemList(lines);
        if (priority > 1 || priority == -1) panel->addSystemInfoToWorld(lines);
    }
    if (ChatMiniUI* mini = ChatMiniUI::find()) mini->dealSystemInfo(lines);
}

// Every card of that envelope in the world and guild lists reads that it was taken.
void markRedBagTaken(std::int64_t id) {
    const ChatUI* panel = ChatUI::find();
    if (!panel) return;
    for (const char* name : {"m_WorldChatList", "m_GuildChatList"}) {
        for (Node* row : panel->getChatList(name)->getItems()) {
            Node* card = row->getChildByName("redbag");
            // The card's tag carries the envelope's id; rows without a card are passed over.
            if (!card || card->getTag() != id) continue;
            if (auto* status = dynamic_cast<Text*>(card->getChildByName("gettext"))) status->setKey("redbag_text3");
        }
    }
}

void onRedBagOpened(const ReceiveRedBag::Reply& reply) {
    qxdata::Base().setRedBagList(reply.record.id, true);
    routes::lottery::showRedBagOpened(reply);
    markRedBagTaken(reply.record.id);
    routes::city::updateRedBag();
}

void onConversations(const PushPrivateTalk::Reply& push) {
    qxdata::Chat().AddPrivateMsg(push.content.content);
    if (qxdata::Chat().checkBoolExitUnRead()) routes::chat::showUnreadConversations();
}

void onPrivateLine(const ChatMessage& line) {
    const bool own = line.boolSelf();
    // The store returns the line to show and, where there is one, the conversation it opened; the
    // route gets these and not the raw arguments.
    const PrivateLineAdded added =
        qxdata::Chat().AddOnePrivateMsg(line, own, routes::chat::isTalkingWith(line.m_szRoleName));
    routes::chat::showPrivateLine(added.line, own, added.opened);
}

}  // namespace

// The open chat panel lets go of the lines that the store drops.
void registerChatReplies(ReplyHandlers& handlers) {
    helper::EventDispatcher().addEventListener<TeamChatCleared>(nullptr, routes::chat::clearTeamChat);
    helper::EventDispatcher().addEventListener<ChatHistoryCleared>(nullptr, routes::chat::removeAllData);
    handlers.on<ReceiveRedBag>(onRedBagOpened);
    handlers.on<CheckRedBagValid>(routes::lottery::showRedBagClosed);
    handlers.on<PushWorldTalk>(onWorldLine);
    handlers.on<PushTeamTalk>(onTeamLine);
    handlers.on<PushPrivateTalk>(onConversations);
    handlers.on<NotifyPrivateTalk>(onPrivateLine);
    // These lines are only stored, while those of NotifyBroadCastTalk are also shown in the panel
    // and the box.
    handlers.on<PushBroadCast>([](const PushBroadCast::Reply& push) {
        if (!sdk::GetIOSDebug()) qxdata::Chat().AddSystemMsg(push.content);
    });
    handlers.on<NotifyBroadCastTalk>([](const NotifyBroadCastTalk::Reply& push) { onBroadcast(push.content); });
    handlers.on<SetTalkQipao>([](const SetTalkQipao::Reply& reply) {
        qxdata::Base().setQiPaoId(reply.bubbleId);
        GameNotice::ShowTextNotice("Dùng bóng chat thành công");
    });
}

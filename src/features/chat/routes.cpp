/*
 * Lets the rest of the program reach the chat panel and the small box without holding a pointer to
 * either. A route looks its target up at the time of the call and does nothing if there is none,
 * so callers need no check of their own; queries then answer false, None or an empty optional.
 * Only addMiniChat and addClosedChatPanel create the views.
 */
#include "features/chat/chat_panel.h"
#include "features/chat/mini_chat.h"
#include "routes/chat.h"
#include "routes/team_war.h"
#include "ui/screen.h"

namespace {

constexpr Vec2 MINI_CHAT_PLACE{23, 330};  // in the city's upper left panel, over the walkers' heads

}  // namespace

namespace routes::chat {

void showChatUI() {
    if (ChatUI* panel = ChatUI::find()) panel->showChatUI();
}

void gotoChannel(ChatChannel channel, std::optional<PlayerKey> partner) {
    if (ChatUI* panel = ChatUI::find()) panel->gotoChannel(channel, partner);
}

void hideChatUI() {
    if (ChatUI* panel = ChatUI::find()) panel->hideChatUI();
}

bool isChatShown() {
    const ChatUI* panel = ChatUI::find();
    return panel && panel->IsShow();
}

// An empty result also covers the case that no panel exists.
std::optional<Rect> shownChatPanel() {
    const ChatUI* panel = ChatUI::find();
    return panel ? panel->shownBody() : std::nullopt;
}

void delTargetSiLiao(const PlayerKey& partner) {
    if (ChatUI* panel = ChatUI::find()) panel->delTargetSiLiao(partner);
}

ChatTab selectedTab() {
    const ChatUI* panel = ChatUI::find();
    return panel ? panel->currentTab() : ChatTab::None;
}

// A hidden panel counts as not talking. In a shown one either condition is enough: the current
// partner has this nick, or getBoolIsTalking is true, whatever the nick.
bool isTalkingWith(const std::string& nick) {
    const ChatUI* panel = ChatUI::find();
    return panel && panel->IsShow() && (panel->getCurTalk() == nick || panel->getBoolIsTalking());
}

void showUnreadConversations() {
    if (ChatMiniUI* mini = ChatMiniUI::find()) mini->setRedPoint(true);
}

// The player's own line is simply added. Another's line first raises the private mark; then a
// non-null `opened` hands over the whole conversation in place of the single line. The box gets
// the line in every case, even without a panel.
void showPrivateLine(const ChatMessage& line, bool own, const PrivateConversation* opened) {
    if (ChatUI* panel = ChatUI::find()) {
        if (own) {
            panel->addOnePrivateChat(line, true);
        } else {
            panel->privateRedPoint(line);
            opened ? panel->checkNewPrivteList(*opened) : panel->addOnePrivateChat(line, false);
        }
    }
    if (ChatMiniUI* mini = ChatMiniUI::find()) mini->refreshChatList({line});
}

// `historyShown` holds back only the box's notice; the panel's mark is set regardless.
void showUnreadGuildLine(bool historyShown) {
    if (ChatMiniUI* mini = ChatMiniUI::find(); mini && historyShown) mini->checkShowGuildNotice();
    if (ChatUI* panel = ChatUI::find()) panel->setGuildRedPoint();
}

// Asks the panel and not the store, so without a panel the answer is false even if private lines
// wait unread.
bool hasPrivateBadge() {
    const ChatUI* panel = ChatUI::find();
    return panel && panel->getsiLiaoRed();
}

// The team war buttons are badged only when a panel exists, and after its own team mark is set.
void showUnreadTeamLine() {
    if (ChatMiniUI* mini = ChatMiniUI::find()) mini->checkShowTeamNotice();
    if (ChatUI* panel = ChatUI::find()) {
        panel->setTeamRedPoint();
        routes::team_war::badgeChatButtons();
    }
}

void clearTeamChat() {
    if (ChatUI* panel = ChatUI::find()) panel->clearTeamChat();
}

void removeAllData() {
    if (ChatUI* panel = ChatUI::find()) panel->removeAllData();
}

void onVolumeChange(const std::string& volume) {
    if (ChatUI* panel = ChatUI::find()) panel->onVolumeChange(volume);
}

void onSpeechFinished(const std::string& fileKey, const std::string& words, double seconds) {
    if (ChatUI* panel = ChatUI::find()) panel->onSpeechFinished(fileKey, words, seconds);
}

void onSpeechError() {
    if (ChatUI* panel = ChatUI::find()) panel->onSpeechError();
}

void PlaySpeechItem() {
    if (ChatUI* panel = ChatUI::find()) panel->PlaySpeechItem();
}

void addMiniChat(Node& panel) {
    auto* mini = make<ChatMiniUI>();
    panel.addChild(mini);
    // The place is relative to `panel`, the parent, and not to the screen.
    mini->setPosition(MINI_CHAT_PLACE);
}

void addClosedChatPanel() { make<ChatUI>()->show(helper::UIManager::getScene()); }

void updateBubbleMarks() {
    if (ChatMiniUI* mini = ChatMiniUI::find()) mini->checkShowNewQipao();
    if (ChatUI* panel = ChatUI::find()) panel->UpdateQiPaoRed();
}

}  // namespace routes::chat

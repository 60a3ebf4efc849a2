/*
 * Builds the private tab from the chat store: one head per conversation in headList, and the lines
 * of the chosen one in m_SiLiaoChatList. A tap on a head goes through clickHead to selectHead,
 * which moves the mark, sets chooseMsg and redraws the lines. Incoming lines are appended by
 * addOnePrivateChat, while privateRedPoint decides whether they count as read or raise a badge.
 * Unread state sits both in the store and as circles on the heads, so the handlers here update
 * both. Deleting waits for the reply before store and heads change.
 */
#include "features/chat/chat_item.h"
#include "features/chat/chat_panel.h"
#include "features/chat/mini_chat.h"
#include "net/send_message.h"
#include "player/base.h"
#include "protocol/chat.h"
#include "routes/guild.h"
#include "routes/homestead.h"
#include "ui/game_effect.h"
#include "widgets/player_icon.h"

// The private tab: the partners down one side, the chosen conversation beside them.
namespace {

// Measured from the head's lower left corner: in its 92 by 112 box this is 8 short of the right
// edge and 12 below the top.
constexpr Vec2 HEAD_BADGE{84, 100};

// A partner of the private tab: the avatar in its frame, the nick under it.
class ConversationHead : public Widget {
public:
    explicit ConversationHead(const PrivateConversation& conversation) : partner(conversation.partner) {
        nick = conversation.nick;
        // The frame that marks the chosen partner rings his portrait; his name stands under it.
        setContentSize(92, 112);
        auto* icon = add<PlayerIcon>();
        icon->update_icon(conversation.avatarIcon);
        icon->update_border(conversation.avatarBorder);
        icon->hide_level();
        // Scales the icon to a drawn width of 76 whatever its own size: one 152 wide gets 0.5.
        // That leaves 8 on either side within the head's 92.
        icon->setScale(76 / icon->getContentSize().width);
        icon->setAnchorPoint(0.5, 0.5);
        icon->setPosition(46, 68);
        icon->setTouchEnabled(false);
        select_ = add<ImageView>("ui_main/common_item/chatSelect.png");
        select_->setName("select");
        select_->setContentSize(92, 88);
        select_->setAnchorPoint(0.5, 0.5);
        select_->setPosition(46, 68);
        auto* name = add<Text>(conversation.nick, "caption");
        name->setFontSize(14);
        name->setMaxWidth(getContentSize().width);
        name->setPosition(46, 12);
        mask_ = add<ImageView>("ui_main/common_item/chatheadmengban.png");
        mask_->setContentSize(80, 80);
        mask_->setPosition(46, 68);
        remove_ = add<Button>();
        remove_->setImages("ui_main/common_item/closetab.png");
        remove_->setName("remove");
        remove_->setContentSize(30, 30);
        remove_->setPosition(80, 96);  // on the portrait's corner, whole inside the list at its top
        select_->setVisible(false);
        setDeleteMark(false);
        setTouchEnabled(true);
    }

    void setSelected(bool selected) { select_->setVisible(selected); }
    bool isSelected() const { return select_->isVisible(); }
    // While the mark is on, the head itself takes no touch, so a tap beside the remove button
    // cannot choose the conversation.
    void setDeleteMark(bool on) {
        mask_->setVisible(on);
        remove_->setVisible(on);
        setTouchEnabled(!on);
    }
    Button& removeButton() { return *remove_; }

    std::string_view kind() const override { return "ConversationHead"; }

    PlayerKey partner;
    // Matched against a line's m_szRoleName when messages arrive; lookups and requests go by
    // partner instead.
    std::string nick;

private:
    Weak<ImageView> select_, mask_;
    Weak<Button> remove_;
};

// Gives null for a node of another class. Callers that dereference the result at once rely on
// headList holding nothing but heads.
ConversationHead* asHead(Node* node) { return dynamic_cast<ConversationHead*>(node); }

bool isOwn(const ChatMessage& line) {
    return line.sender() == PlayerKey{qxdata::Base().getGroupID(), qxdata::Base().getUin()};
}

// Takes the partner from the request, since the reply is empty, and needs no panel, so it can run
// after the panel is gone.
void markRead(const EmptyReply&, const ReadPrivateTalkReq& request) {
    qxdata::Chat().setTargetPriRead(request.partner());
    routes::homestead::checkChatRedPoint();
    routes::guild::checkChatRedPoint();
}

}  // namespace

Widget* ChatUI::headOf(const PlayerKey& partner) const {
    for (Node* item : headList->getItems()) {
        if (auto* head = asHead(item); head && head->partner == partner) return head;
    }
    return nullptr;
}

Widget* ChatUI::selectedHead() const {
    for (Node* item : headList->getItems()) {
        if (auto* head = asHead(item); head && head->isSelected()) return head;
    }
    return nullptr;
}

std::optional<PlayerKey> ChatUI::chosenPartner() const {
    return chooseMsg ? std::optional(chooseMsg->partner) : std::nullopt;
}

// True only while talkName is empty and there are no heads; a single head, chosen or not, makes it
// false.
bool ChatUI::getBoolIsTalking() const { return talkName.empty() && headList->getItemCount() == 0; }

// The refresh must come before clickSiLiaoCheck, which clears the unread state of whichever head
// the refresh selected.
void ChatUI::clickPrivateTab() {
    showTab(static_cast<int>(ChatTab::Private));
    refreshPriviteChat();
    clickSiLiaoCheck();
    m_Input->setText("");
}

void ChatUI::refreshPriviteChat(std::optional<PlayerKey> partner) {
    headList->removeAllItems();
    m_SiLiaoChatList->removeAllItems();
    chooseMsg.reset();
    setDeleteMode(false);
    std::vector<PrivateConversation> conversations = qxdata::Chat().getPrivateMsg();
    // Unread conversations move to the front and both groups keep their order: read A, unread B,
    // read C, unread D becomes B, D, A, C.
    std::ranges::stable_partition(conversations, [](const PrivateConversation& c) { return !c.read; });
    for (const PrivateConversation& conversation : conversations) initSiLiaoChatItem(conversation);
    // A partner who has no head leaves nothing chosen; the first head is the default only when no
    // partner was asked for.
    Widget* chosen = partner ? headOf(*partner) : headList->getItem(0) ? asHead(headList->getItem(0)) : nullptr;
    if (!chosen) return;
    selectHead(*chosen, true);
    const int place = headList->getIndex(chosen) + 1;
    // The third of four heads has index 2, so place is 3 and the list jumps to 75 percent. The
    // count cannot be zero here, as chosen is in the list.
    headList->jumpToPercentVertical(100.0 * place / headList->getItemCount());
}

Widget* ChatUI::initSiLiaoChatItem(const PrivateConversation& conversation) {
    auto* head = headList->addItem<ConversationHead>(conversation);
    head->setCallback([this, head] { clickHead(*head); }, feedback::click);
    // The key is copied into the callback, so the request doesn't depend on the conversation
    // passed in, which may be gone by the time of the tap.
    head->removeButton().setCallback([this, partner = conversation.partner] { deleteConversation(partner); });
    if (qxdata::Chat().getTargetUnReadInfo(conversation.partner))
        GameEffect::SetCircle(head, HEAD_BADGE.x, HEAD_BADGE.y);
    return head;
}

// Makes it the conversation that is shown and sent to.
void ChatUI::selectHead(Widget& widget, bool sendRead) {
    auto& head = static_cast<ConversationHead&>(widget);
    for (Node* item : headList->getItems()) asHead(item)->setSelected(item == &head);
    // Looked up afresh in the store, because the head keeps just the key and nick. If the store no
    // longer has it, chooseMsg ends up empty.
    const auto conversation = findFirst(qxdata::Chat().getPrivateMsg(),
                                        [&](const PrivateConversation& c) { return c.partner == head.partner; });
    chooseMsg = conversation ? std::optional(*conversation) : std::nullopt;
    // dropHead and checkNewPrivteList pass false: they select a head without a tap, and no read
    // request goes out.
    if (sendRead) {
        talkName = head.nick;
        sendMessage(ReadPrivateTalkReq{head.partner.uin, head.partner.groupId}, markRead);
    }
    showConversation(head.partner);
}

void ChatUI::showConversation(const PlayerKey& partner) {
    m_SiLiaoChatList->removeAllItems();
    const ChatLines lines = qxdata::Chat().getTargetPrivateMsg(partner);
    const double before = scrolledPercent(*m_SiLiaoChatList);
    for (const ChatMessage& line : lines) appendMessage(*m_SiLiaoChatList, line, ChatChannel::Private);
    // If the last line is the player's own, the view goes straight to it; otherwise the follow
    // rule decides. The empty check must come first, as back() needs a line.
    if (!lines.empty() && isOwn(lines.back())) return scrollToNewest(*m_SiLiaoChatList);
    refrehNewChatNotice(*m_SiLiaoChatList, before);
}

void ChatUI::clickHead(Widget& widget) {
    auto& head = static_cast<ConversationHead&>(widget);
    if (head.isSelected()) return;
    selectHead(head, true);
    // The circle has to go before afterPrivateBadgesChanged, which counts the circles still on the
    // heads.
    GameEffect::RemoveCircle(&head);
    afterPrivateBadgesChanged();
    qxdata::Chat().removeTargetUnReadList(head.partner);
    scrollToNewest(*m_SiLiaoChatList);
    m_Input->setText("");
}

void ChatUI::afterPrivateBadgesChanged() {
    if (checkAllPrivatePoint()) return;
    GameEffect::RemoveCircle(tabButton(ChatTab::Private));
    if (ChatMiniUI* mini = ChatMiniUI::find()) mini->setRedPoint(qxdata::Chat().getBoolExitRedPoint());
}

// Asks the head widgets, not the store, so an unread partner without a head doesn't count. An
// empty list gives false.
bool ChatUI::checkAllPrivatePoint() const {
    return std::ranges::any_of(headList->getItems(), [](Node* head) { return GameEffect::HaveCircle(head); });
}

void ChatUI::clickSiLiaoCheck() {
    if (Widget* head = selectedHead()) {
        GameEffect::RemoveCircle(head);
        qxdata::Chat().removeTargetUnReadList(asHead(head)->partner);
    }
    if (!checkAllPrivatePoint()) return GameEffect::RemoveCircle(tabButton(ChatTab::Private));
    badgeTab(ChatTab::Private);
    setTeamMode(fromTeam);
}

void ChatUI::setDeleteMode(bool on) {
    // Only switching on is refused for an empty list; switching off must still work, since
    // refreshPriviteChat does it just after emptying the heads.
    if (on && headList->getItemCount() == 0) return;
    deleteMode_ = on;
    delect->setVisible(!on);
    cancel->setVisible(on);
    for (Node* head : headList->getItems()) asHead(head)->setDeleteMark(on);
}

void ChatUI::deleteConversation(const PlayerKey& partner) {
    sendMessage(DeletePrivateTalkReq{partner.uin, partner.groupId}, [self = weak(this), partner] {
        qxdata::Chat().removeTargetPrivateChat(partner);
        qxdata::Chat().removeTargetUnReadList(partner);
        // The panel may be gone when the reply comes. The store is already updated by then, and
        // only the widgets are skipped.
        if (!self) return;
        self->dropHead(partner);
        self->afterPrivateBadgesChanged();
    });
}

// The partner's head goes, and the first that remains is chosen.
void ChatUI::dropHead(const PlayerKey& partner) {
    // The key may have no head; the selection is still rebuilt below. With heads A, B and C,
    // removing B selects A even if C was chosen.
    if (Widget* head = headOf(partner)) headList->removeItem(headList->getIndex(head));
    m_SiLiaoChatList->removeAllItems();
    chooseMsg.reset();
    if (Node* first = headList->getItem(0)) selectHead(*asHead(first), false);
}

void ChatUI::delTargetSiLiao(const PlayerKey& partner) {
    // Nothing to do otherwise, because clickPrivateTab rebuilds the heads from the store when the
    // tab is next opened.
    if (IsShow() && currentTab() == ChatTab::Private) dropHead(partner);
}

void ChatUI::privateRedPoint(const ChatMessage& line) {
    ChatMiniUI* mini = ChatMiniUI::find();
    if (!mini) return;
    mini->setRedPoint(qxdata::Chat().getBoolExitRedPoint());
    // A line from the partner named in talkName is marked read at once and raises no badge, as is
    // one arriving on the open private tab before any name is set.
    if (line.m_szRoleName == talkName || (talkName.empty() && IsShow() && currentTab() == ChatTab::Private)) {
        return qxdata::Chat().setTargetPriRead(line.sender());
    }
    badgeTab(ChatTab::Private);
    if (!IsShow()) badgeTeamWarChat();
    for (Node* item : headList->getItems()) {
        if (asHead(item)->nick == line.m_szRoleName) GameEffect::SetCircle(item, HEAD_BADGE.x, HEAD_BADGE.y);
    }
}

void ChatUI::addOnePrivateChat(const ChatMessage& line, bool own) {
    if (!own) {
        const Widget* shown = selectedHead();
        // A line from someone other than the selected partner stays out of the visible list. With
        // no head selected, it is appended.
        if (shown && static_cast<const ConversationHead*>(shown)->nick != line.m_szRoleName) return;
    }
    // Measured before the append, because the new row changes the list's length and the follow
    // rule needs the earlier position.
    const double before = scrolledPercent(*m_SiLiaoChatList);
    appendMessage(*m_SiLiaoChatList, line, ChatChannel::Private);
    if (own) return scrollToNewest(*m_SiLiaoChatList);
    refrehNewChatNotice(*m_SiLiaoChatList, before);
}

void ChatUI::checkNewPrivteList(const PrivateConversation& conversation) {
    if (!IsShow() || currentTab() != ChatTab::Private) return;
    Widget* head = initSiLiaoChatItem(conversation);
    // A count of 1 means the new head is the first, so it is selected at once; later heads leave
    // the current selection alone.
    if (headList->getItemCount() == 1) selectHead(*head, false);
}

/*
 * Stores the chat lines received and answers what to show and what is unread. A public line goes
 * into a short mixed list and, for the world, guild and team channels, into a longer list of its
 * own. Private lines are grouped into conversations by partner, and they become displayable
 * messages only when asked for. Unread state is held apart from the lines, so reading or clearing
 * one does not by itself change the other.
 */
#include "player/social/chat.h"

#include "base/lists.h"
#include "player/base.h"

namespace {

constexpr std::size_t MIXED_LINES = 20, CHANNEL_LINES = 100, SYSTEM_LINES = 30, PREVIEW_LINES = 4;

// Each call adds one line and drops at most one, so a list that starts within the cap stays within
// it. The cap must be above zero, because an empty list has no first line to erase.
template <class Line>
void appendCapped(std::vector<Line>& lines, const Line& line, std::size_t cap) {
    if (lines.size() >= cap) lines.erase(lines.begin());
    lines.push_back(line);
}

// The sort is stable, so lines with equal times keep the order in which the caller joined them:
// world before guild before team in getFourWorldChat.
ChatLines newestFour(ChatLines lines) {
    std::ranges::stable_sort(lines, std::greater(), &ChatMessage::m_iSendTime);
    lines.resize(std::min(lines.size(), PREVIEW_LINES));
    return lines;
}

auto isWith(PlayerKey partner) {
    return [partner](const PrivateConversation& conversation) { return conversation.partner == partner; };
}

PlayerKey ownKey() { return {qxdata::Base().getGroupID(), qxdata::Base().getUin()}; }

PrivateConversation ownSide() {
    const BaseData& base = qxdata::Base();
    return {ownKey(),        base.getVipLevel(),        base.getLeadCardId(),  base.getNick(),
            base.getLevel(), base.getShownAvatarIcon(), base.getAvatarBorder()};
}

// An item records only whether it is the player's own, so the sender's details come from the
// current profile or from the conversation. Older own lines therefore show today's nick and level.
// The values are given by position and must follow the order of ChatMessage's fields.
ChatMessage displayLine(const PrivateConversation& conversation, const PrivateTalkItem& item) {
    const PrivateConversation own = ownSide();
    const PrivateConversation& sender = item.own ? own : conversation;
    return {sender.partner.groupId,
            sender.partner.uin,
            sender.vipLevel,
            sender.leadId,
            sender.nick,
            sender.level,
            item.sendTime,
            item.type,
            item.voiceTime,
            item.voiceFile,
            item.text,
            sender.avatarIcon,
            sender.avatarBorder,
            ChatChannel::Private,
            false,
            item.bubbleId,
            std::nullopt,
            item.extras,
            item.honorId};
}

void appendDisplayLines(const PrivateConversation& conversation, ChatLines& lines) {
    for (const PrivateTalkItem& item : conversation.items) lines.push_back(displayLine(conversation, item));
}

}  // namespace

ChatMessage greeting() {
    return {.m_szRoleName = std::string(CHAT_SYSTEM_SENDER), .m_szMessage = "Chúc mừng! Chúng ta vừa chạy vừa nói."};
}

ChatData& qxdata::Chat() { return state<ChatData>(); }

ChatData::ChatData() : mixed_{greeting()} {}

// A line of another channel is kept in the mixed list only.
void ChatData::AddMsg(const ChatMessage& line) {
    appendCapped(mixed_, line, MIXED_LINES);
    if (line.m_chatChannel == ChatChannel::World) appendCapped(world_, line, CHANNEL_LINES);
    if (line.m_chatChannel == ChatChannel::Guild) appendCapped(guild_, line, CHANNEL_LINES);
    if (line.m_chatChannel == ChatChannel::Team) appendCapped(team_, line, CHANNEL_LINES);
}

// This filters the mixed list, so it sees at most the last 20 lines of all channels together,
// however many the channel's own list holds.
ChatLines ChatData::GetChatList(ChatChannel channel) const {
    ChatLines lines;
    std::ranges::copy_if(mixed_, std::back_inserter(lines), [channel](const ChatMessage& line) {
        return line.m_chatChannel == channel && !line.isSystemSender();
    });
    return lines;
}

ChatLines ChatData::GetMiniChatList(std::size_t count) const {
    // The smaller of the two numbers keeps the start inside the list: asking for 5 of 3 lines
    // gives all 3.
    return {mixed_.end() - std::min(count, mixed_.size()), mixed_.end()};
}

ChatLines ChatData::getFourWorldChat() const {
    ChatLines lines = world_;
    lines.insert(lines.end(), guild_.begin(), guild_.end());
    lines.insert(lines.end(), team_.begin(), team_.end());
    return newestFour(std::move(lines));
}

void ChatData::AddPrivateMsg(std::vector<PrivateConversation> conversations) {
    conversations_ = std::move(conversations);
}

PrivateLineAdded ChatData::AddOnePrivateMsg(const ChatMessage& line, bool own, bool senderShown) {
    auto conversation = findFirst(conversations_, isWith(line.sender()));
    const bool isNew = !conversation;
    if (isNew) {
        // The pointer is taken after the insertion, which may move the whole vector.
        conversation = &conversations_.emplace_back(line.sender(), line.m_Vip, line.m_iLeadID, line.m_szRoleName,
                                                    line.m_iTeamLevel, line.m_Icon, line.m_Kuang);
    }
    conversation->read = own;
    conversation->items.push_back({line.m_iSendTime, line.m_iMsgType, line.m_iVoiceTime, line.m_szVoiceFile,
                                   line.m_szMessage, own, line.qiPaoId, line.ExParam, line.m_iEquipHonorID});
    if (own) {
        // The line carries the partner's ids, so it is rebuilt with the player as the sender
        // before it is shown.
        ChatMessage shown = displayLine(*conversation, conversation->items.back());
        shown.ExParam.clear();
        return {shown};
    }
    addUnReadList(line, senderShown);
    // The opened pointer leads into conversations_ and holds only until that list next changes.
    return {line, isNew ? conversation.orNull() : nullptr};
}

ChatLines ChatData::getTargetPrivateMsg(PlayerKey partner) const {
    ChatLines lines;
    if (const auto conversation = findFirst(conversations_, isWith(partner))) appendDisplayLines(*conversation, lines);
    return lines;
}

ChatLines ChatData::getFourPrivateMsg() const {
    ChatLines lines;
    for (const PrivateConversation& conversation : conversations_) appendDisplayLines(conversation, lines);
    // The previews go out without extras or honour id; the stored items keep both, since these
    // lines are copies.
    for (ChatMessage& line : lines) {
        line.ExParam.clear();
        line.m_iEquipHonorID = 0;
    }
    return newestFour(std::move(lines));
}

void ChatData::addTargetPrivateChat(const PlayerCardRow& player) {
    const PlayerKey partner{player.groupId, player.uin};
    // Keeps one conversation for each partner, and an existing one keeps its lines.
    if (findFirst(conversations_, isWith(partner))) return;
    conversations_.push_back(
        {partner, player.vipLevel, 0, player.nick, player.level, player.avatarIcon, player.avatarBorder});
}

void ChatData::removeTargetPrivateChat(PlayerKey partner) { std::erase_if(conversations_, isWith(partner)); }

void ChatData::setTargetPriRead(PlayerKey partner) {
    // The |= leaves the other conversations' flags as they are; a plain assignment would mark them
    // unread.
    for (PrivateConversation& conversation : conversations_) conversation.read |= conversation.partner == partner;
}

// With no conversations all_of is true, so nothing counts as unread.
bool ChatData::checkBoolExitUnRead() const { return !std::ranges::all_of(conversations_, &PrivateConversation::read); }

void ChatData::addUnReadList(const ChatMessage& line, bool senderShown) {
    if (!senderShown) unreadPrivate_.push_back(line.sender());
}

// Two separate marks count here. setTargetPriRead settles the conversation's flag and
// removeTargetUnReadList the list entry, so both are needed before this turns false.
bool ChatData::getTargetUnReadInfo(PlayerKey partner) const {
    const auto conversation = findFirst(conversations_, isWith(partner));
    return contains(unreadPrivate_, partner) || (conversation && !conversation->read);
}

bool ChatData::addUnreadGuildMsg(const ChatMessage& line, bool guildTabShown) {
    if (guildTabShown) return false;
    // A line whose boolRead is not false is left out of the list, yet the result is still true.
    if (line.boolRead == false) unreadGuild_.push_back(line);
    return true;
}

bool ChatData::addUnreadTeamMsg(const ChatMessage& line, bool teamTabShown) {
    // The player's own lines, compared by group and uin, and those marked boolLast are never
    // unread.
    if (teamTabShown || line.sender() == ownKey() || line.boolLast) return false;
    if (line.boolRead == false) unreadTeam_.push_back(line);
    return true;
}

void ChatData::clearTeamData() {
    unreadTeam_.clear();
    helper::EventDispatcher().dispatchEvent<TeamChatCleared>();
}

void ChatData::AddSystemMsg(const std::vector<SystemChatLine>& lines) {
    for (const SystemChatLine& line : lines) appendCapped(system_, line, SYSTEM_LINES);
}

std::vector<SystemChatLine> ChatData::getFourSysMsg() const {
    return {system_.begin(), system_.begin() + std::min(PREVIEW_LINES, system_.size())};
}

bool ChatData::getBoolExitPinBi(PlayerKey player) const { return contains(blocked_, player); }
bool ChatData::getQiPaoExist(int id) const { return contains(allBubbles_, id); }

// Unread lists, hidden players and bubbles stay. The event comes last, so its listeners find the
// lists already emptied.
void ChatData::removeAllData() {
    mixed_ = {greeting()};
    world_ = guild_ = team_ = {};
    conversations_.clear();
    system_.clear();
    helper::EventDispatcher().dispatchEvent<ChatHistoryCleared>();
}

void ChatData::clearChatInfo() {
    *this = {};
    // The reset runs the constructor, which puts the greeting back; clearing afterwards leaves the
    // mixed list empty. No event is raised here.
    mixed_.clear();
}

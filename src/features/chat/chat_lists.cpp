/*
 * Fills the chat panel's lists and decides, as lines come in, whether a list jumps to its end or
 * stays where the player left it. The caches in qxdata::Chat() are the source: rebuildFromCaches
 * goes through them whole, while UpdateChatList adds just the newest line of a channel, except for
 * the private one. Messages become rows through appendMessage, system lines through
 * appendSystemRow. A list's scroll position has to be read before rows are added, because
 * refrehNewChatNotice judges by the old place.
 */
#include <fmt/format.h>

#include "base/server_time.h"
#include "features/chat/chat_item.h"
#include "features/chat/chat_panel.h"
#include "player/base.h"
#include "ui/color_text.h"
#include "ui/game_effect.h"

// What the world, guild, team and system lists hold, and how they follow new lines.
namespace {

constexpr int CHANNEL_ROWS = 100, SYSTEM_ROWS = 30;
constexpr double FOLLOW_PERCENT = 95;

bool isOwn(const ChatMessage& line) {
    return line.sender() == PlayerKey{qxdata::Base().getGroupID(), qxdata::Base().getUin()};
}

// Where a system line stands among the world's messages: after those sent before it.
int placeAmongWorld(const SystemChatLine& line, const ChatLines& world) {
    if (world.size() <= 1) return 1;
    // A message sent at the same time does not count as later: with times 10, 20 and 30, a line of
    // time 20 stops at the third message and gives 2. Without a later message the result is the
    // number of messages.
    const auto later = std::ranges::find_if(world, [&](const ChatMessage& m) { return m.m_iSendTime > line.sendTime; });
    return static_cast<int>(later - world.begin());
}

}  // namespace

ListView& ChatUI::listOf(ChatChannel channel) const {
    switch (channel) {
        case ChatChannel::Guild: return *m_GuildChatList;
        case ChatChannel::Private: return *m_SiLiaoChatList;
        case ChatChannel::Team: return *m_TeamChatList;
        case ChatChannel::System: return *m_SystemChatList;
        default: return *m_WorldChatList;
    }
}

void ChatUI::appendMessage(ListView& list, const ChatMessage& line, ChatChannel channel) {
    auto* row = make<ChatItem>();
    // The row has no size until it is initialised, and the width test below needs one.
    row->initChat(line, channel);
    const double listWidth = list.getContentSize().width;
    if (row->getContentSize().width <= listWidth) return list.pushBackCustomItem(row);
    // A row of the narrower private list starts at its left edge, and its empty end runs out of view.
    auto* holder = list.addItem<Widget>();
    holder->setContentSize(listWidth, row->getContentSize().height);
    holder->addChild(row);
}

void ChatUI::appendSystemRow(ListView& list, const SystemChatLine& line, int index) {
    auto* row = make<ChatItem>();
    row->initSystemData(line);
    // An index below zero or past the last row puts the line at the end.
    list.insertCustomItem(row, index < 0 || index > list.getItemCount() ? list.getItemCount() : index);
}

// The first row, the greeting in the world list, stays: the second goes.
void ChatUI::trim(ListView& list, int limit) {
    // Takes away one row at most, so a loop that adds rows has to call it after each of them.
    if (list.getItemCount() > limit && list.getItemCount() > 1) list.removeItem(1);
}

void ChatUI::scrollToNewest(ListView& list) { list.jumpToBottom(); }

// How far down the list stands, in percent: 100 at its newest rows, or where it holds too few to scroll.
double ChatUI::scrolledPercent(const ListView& list) {
    const double viewHeight = list.getContentSize().height, contentHeight = list.getInnerContainerSize().height;
    return contentHeight <= viewHeight ? 100 : list.getScrolledPercent().y;
}

// A player who scrolled up keeps the place; one at the newest rows sees the next one. The place is where the list stood
// before the new rows came: a tall row added to a short list would take it past the follow mark on its own.
void ChatUI::refrehNewChatNotice(ListView& list, double percentBefore) {
    // A closed panel is left where it stands; its lists are scrolled when a tab is shown.
    if (!IsShow()) return;
    if (percentBefore > FOLLOW_PERCENT) return scrollToNewest(list);
    list.jumpToPercentVertical(percentBefore);
}

void ChatUI::rebuildFromCaches() {
    const ChatData& chat = qxdata::Chat();
    for (const ChatMessage& line : chat.getGuildChat()) appendMessage(*m_GuildChatList, line, ChatChannel::Guild);
    scrollToNewest(*m_GuildChatList);
    for (const ChatMessage& line : chat.getWorldChat()) {
        appendMessage(*m_WorldChatList, line, ChatChannel::World);
        trim(*m_WorldChatList, CHANNEL_ROWS);
    }
    // Needs the world's messages in the list already, since the system lines are inserted between
    // them.
    insertSysChatInWorld();
    scrollToNewest(*m_WorldChatList);
    for (const ChatMessage& line : chat.getTeamChat()) {
        appendMessage(*m_TeamChatList, line, ChatChannel::Team);
        trim(*m_TeamChatList, CHANNEL_ROWS);
    }
    scrollToNewest(*m_TeamChatList);
}

void ChatUI::UpdateChatList(ChatChannel channel) {
    ChatData& chat = qxdata::Chat();
    const ChatLines lines = chat.GetChatList(channel);
    // The system list is filled by its own methods, and the code below needs at least one line to
    // take the newest from.
    if (lines.empty() || channel == ChatChannel::System) return;
    if (channel == ChatChannel::Private) {
        // The private list takes the whole conversation under a spacer 50 high. Rows already in it
        // are not removed here.
        m_SiLiaoChatList->addItem<Widget>()->setContentSize(540, 50);
        for (const ChatMessage& line : lines) appendMessage(*m_SiLiaoChatList, line, ChatChannel::Private);
        return;
    }
    const ChatMessage& newest = lines.back();
    ListView& list = listOf(channel);
    const double before = scrolledPercent(list);
    appendMessage(list, newest, channel);
    if (newest.boolLast) {
        insertSysChatInWorld();
        chat.removeUnreadGuildMsg();
        chat.setFirstLoginTwo(false);
        if (channel != ChatChannel::Team) trim(list, CHANNEL_ROWS);
        GameEffect::RemoveCircle(tabButton(ChatTab::Guild));
    } else {
        const bool shown = IsShow();
        // A tab that the player is looking at gets no badge.
        if (channel == ChatChannel::Guild && chat.getFirstLogin() && !(shown && currentTab() == ChatTab::Guild)) {
            setGuildRedPoint();
        }
        if (channel == ChatChannel::Team && chat.getFirstLogin() && !(shown && currentTab() == ChatTab::Team)) {
            setTeamRedPoint();
        }
        trim(list, CHANNEL_ROWS);
    }
    // A player's own line is shown at once, even to one who had scrolled up.
    if (isOwn(newest)) {
        scrollToNewest(list);
    } else {
        refrehNewChatNotice(list, before);
    }
    if (newest.boolLast && channel != ChatChannel::Team) setLoginTime();
}

void ChatUI::insertSysChatInWorld() {
    const ChatData& chat = qxdata::Chat();
    int inserted = 0;
    for (const SystemChatLine& line : chat.getSysMsg()) {
        // Lines of priority 1 stay out of the world list, and initSystemList takes those above 0.
        // So 0 appears in the world list alone, 1 in the system list alone, and 2 in both.
        if (line.priority == 1) continue;
        // Lines inserted earlier have pushed the later rows down, so each place is shifted by
        // their count: two lines that both belong at 2 go to 2 and 3 and keep their order.
        appendSystemRow(*m_WorldChatList, line, placeAmongWorld(line, chat.getWorldChat()) + inserted++);
    }
    while (m_WorldChatList->getItemCount() > CHANNEL_ROWS) m_WorldChatList->removeItem(1);
}

void ChatUI::initSystemList() {
    // The list is built anew at every click on its tab, so old rows must go or they would appear
    // twice.
    m_SystemChatList->removeAllItems();
    for (const SystemChatLine& line : qxdata::Chat().getSysMsg()) {
        if (line.priority > 0) appendSystemRow(*m_SystemChatList, line);
    }
    scrollToNewest(*m_SystemChatList);
}

void ChatUI::UpdateSystemList(const std::vector<SystemChatLine>& lines) {
    for (const SystemChatLine& line : lines) {
        appendSystemRow(*m_SystemChatList, line);
        trim(*m_SystemChatList, SYSTEM_ROWS);
    }
    scrollToNewest(*m_SystemChatList);
}

void ChatUI::addSystemInfoToWorld(const std::vector<SystemChatLine>& lines) {
    // Read once for the whole batch, before its first row changes the list's height.
    const double before = scrolledPercent(*m_WorldChatList);
    for (const SystemChatLine& line : lines) appendSystemRow(*m_WorldChatList, line);
    refrehNewChatNotice(*m_WorldChatList, before);
}

void ChatUI::setLoginTime() {
    if (m_WorldChatList->getItemCount() == 0) return;
    // The time noted by removeAllData goes before the player's login time. It is written with two
    // digits each, as 09:05:07.
    const DateTime time = timestampToServerDateTime(LoginTime.value_or(qxdata::Base().getLoginTime()));
    auto* row = m_WorldChatList->addItem<Widget>();
    row->setContentSize(540, 90);
    auto* text =
        createColorText(fmt::format("{:02d}:{:02d}:{:02d}", time.hour, time.min, time.sec), 22, {0, 0}, colors::white);
    row->addChild(text);
    text->setPosition(row->getContentSize().center());
    scrollToNewest(*m_WorldChatList);
}

void ChatUI::removeAllData() {
    // The private list is not among these and keeps its rows.
    for (ListView* list :
         {m_WorldChatList.get(), m_GuildChatList.get(), m_SystemChatList.get(), m_TeamChatList.get()}) {
        list->removeAllItems();
    }
    LoginTime = getServerTime();
    // Unset is a state apart from the false that the panel's constructor stores.
    qxdata::Chat().setFirstLogin(std::nullopt);
    qxdata::Chat().setFirstLoginTwo(std::nullopt);
}

void ChatUI::clearTeamChat() {
    m_TeamChatList->removeAllItems();
    GameEffect::RemoveCircle(tabButton(ChatTab::Team));
}

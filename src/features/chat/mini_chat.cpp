#include "features/chat/mini_chat.h"

#include <algorithm>

#include "engine/action.h"
#include "features/chat/chat_markup.h"
#include "features/chat/chat_panel.h"
#include "features/chat/speech_item.h"
#include "host/review_mode.h"
#include "rules/friendship.h"
#include "ui/color_text.h"
#include "ui/common_tip.h"

namespace {

constexpr std::size_t MINI_LIST_NUM = 4;
constexpr int MOST_LINES = 6, MOST_INSERTED_LINES = 4;
constexpr double LINE_WIDTH = 300, TEXT_WIDTH = 268, TEXT_SIZE = 18, BADGE_SCALE = 0.6, NOTICE_SCALE = 0.9,
                 NEW_BUBBLE_SCALE = 0.6;
constexpr double PULSE_SECONDS = 1.2, MINI_SPEECH_BAR = 120;
constexpr double NOTICE_GAP = 8;  // between the notice and the lines above it, where the rule stands
constexpr double LINES_GAP = 2;   // between the lines, as the box's layout sets them apart

struct ChannelLook {
    const char* title;
    const char* badge;
};

ChannelLook lookOf(ChatChannel channel) {
    switch (channel) {
        case ChatChannel::Guild: return {"[Bang]", "ui_main/common_item/guildtitlebg.png"};
        case ChatChannel::Private: return {"[Chat riêng]", "ui_main/common_item/siliaotitlebg.png"};
        case ChatChannel::Team: return {"[Tổ đội]", "ui_main/common_item/teamtitlebg.png"};
        default: return {"[Thế Giới]", "ui_main/common_item/worldtitlebg.png"};
    }
}

// One line of the box: a channel's badge, the sender and the text, or a system notice.
class ChatListItem : public Widget {
public:
    void UpdateItem(const ChatMessage& message) {
        auto* badge = add<ImageView>(lookOf(message.m_chatChannel).badge);
        badge->setScale(BADGE_SCALE);
        badge->setAnchorPoint(0, 0.5);
        const double titleWidth = textWidth(lookOf(message.m_chatChannel).title, {.size = TEXT_SIZE});
        auto* name = add<Text>(message.isSystemSender() ? "" : message.m_szRoleName + ":", "caption");
        name->setFontSize(TEXT_SIZE);
        name->setAnchorPoint(0, 0.5);
        const double nameWidth = name->getTextSize().width, nameHeight = name->getTextSize().height;
        Widget* body = nullptr;
        if (!message.m_szVoiceFile.empty()) {
            auto* speech = add<ChatSpeechItem>();
            speech->init(message.m_iVoiceTime, message.m_szMessage, MINI_SPEECH_BAR,
                         LINE_WIDTH - titleWidth - nameWidth - 6 - 45);
            speech->setTouchEnabled(false);
            speech->setPosition(titleWidth + nameWidth + 6, 0);
            body = speech;
        } else {
            auto* text = add<RichText>();
            text->setStyle("caption");
            text->setFontSize(TEXT_SIZE);
            std::vector<TextRun> runs{
                {.picture = Picture("theme/clear"), .pictureSize = {titleWidth + nameWidth + 6, 1}}};
            std::ranges::move(chatRuns(message.m_szMessage), std::back_inserter(runs));
            text->setRuns(std::move(runs));
            text->setTextAreaSize({TEXT_WIDTH, 0});
            text->setAnchorPoint(0, 0);
            keepRows(*text);
            body = text;
        }
        badge->setStacked(true);  // over the room that the text leaves at its start
        name->setStacked(true);
        const double height = body->getContentSize().height;
        setContentSize(LINE_WIDTH, height + 3);
        const double firstLine = height + 3 - nameHeight / 2 - 1;
        badge->setPosition(0, firstLine);
        name->setPosition(titleWidth + 2, firstLine);
    }

    void initSysItem(const SystemChatLine& line) {
        auto* text =
            createColorText(std::string(10, ' ') + line.text, TEXT_SIZE, {280, 0}, colors::white, colors::black, 1);
        addChild(text);
        const double height = text->getContentSize().height;
        setContentSize(LINE_WIDTH, std::max(height - 23, height));
        text->setAnchorPoint(0, 0);
        keepRows(*text);
        auto* badge = add<ImageView>("ui_main/common_item/gonggaotitlebg.png");
        badge->setScale(BADGE_SCALE);
        badge->setAnchorPoint(0, 0.5);
        badge->setPosition(0, getContentSize().height - 11);
        badge->setStacked(true);
    }

    std::string_view kind() const override { return "ChatListItem"; }

    // Where the words of each of its rows end, from its left edge, the last row first: a voice line fills its row.
    const std::vector<double>& rowEnds() const { return rowEnds_; }
    double rowHeight() const { return rowHeight_ > 0 ? rowHeight_ : getContentSize().height; }

private:
    void keepRows(const Text& text) {
        rowEnds_ = text.caption().lineWidths();
        std::ranges::reverse(rowEnds_);
        rowHeight_ = text.getContentSize().height / static_cast<double>(rowEnds_.size());
    }

    std::vector<double> rowEnds_{LINE_WIDTH};
    double rowHeight_ = 0;
};

}  // namespace

ChatMiniUI::ChatMiniUI()
    : View("ui_main/NewChat/speak_mini"),
      linesPlace_(miniList->getPosition()),
      linesHeight_(miniList->getContentSize().height) {
    helper::UIManager::registerLayer(screen_names::miniChat, this);
    m_PlBg->setCallback([this] { ShowChatUI(); }, feedback::soundOnly);
    if (sdk::GetIOSDebug()) at<Panel>("m_Bg")->setBackGroundImage("ui_main/iosonly/bgchat.png");
    noticeBg->setScale(NOTICE_SCALE);
    noticeRule->setAnchorPoint(0.5, 0.5);
    helper::CommonTip::keepRoomFor(*m_Bg, true);  // a floating notice does not lie across the box while it shows
    setAnciton();
    checkShowPrivateNotice();
    checkShowNewQipao();
}

void ChatMiniUI::checkShowPrivateNotice() { setRedPoint(qxdata::Chat().getBoolExitRedPoint()); }

ChatMiniUI* ChatMiniUI::find() { return getDialog<ChatMiniUI>(); }

void ChatMiniUI::ShowChatUI() {
    Close();
    if (ChatUI* panel = ChatUI::find()) panel->gotoChannel(ChatChannel::World);
}

// Notices.

// Every notice stands inside the box's lower right corner, where the layout sets it, so it reads as the box's own;
// the new mark is the shared tag, whose light rim sets it off the dark box and from the words of the lines.
void ChatMiniUI::showNotice(Notice notice) {
    constexpr std::array images{"", "ui_main/common_item/siliaoNotice.png", "ui_main/common_item/guildNotice.png",
                                "ui_main/common_item/teamNotice.png", "ui_main/common_item/new_word.png"};
    curShowType = notice;
    noticeBg->setImage(images.at(notice));
    noticeBg->setScale(notice == NEW_BUBBLE ? NEW_BUBBLE_SCALE : NOTICE_SCALE);
    noticeBg->setVisible(true);
    showNewestLines();
}

void ChatMiniUI::hideNotice() {
    curShowType = NONE;
    noticeBg->setVisible(false);
    showNewestLines();
}

// A notice stands in the box's lower right corner, beside the newest line's last row where its words leave room, as a
// short line's do; otherwise the lines end above it, and a rule sets this foot apart from them. The new mark is a word,
// which beside a row would read as the row's last: the lines always end above it. The ground keeps its
// place, over the heads of the city's walkers.
void ChatMiniUI::placeLines() {
    const bool shown = noticeBg->isVisible();
    const Rect notice = noticeBg->getBoundingBox();
    const bool above = shown && (curShowType == NEW_BUBBLE || !roomBesideRows(notice));
    const double noticeTop = notice.top();
    const double foot = above ? noticeTop + NOTICE_GAP - linesPlace_.y : 0;
    miniList->setPositionY(linesPlace_.y + foot);
    miniList->setContentSize(miniList->getContentSize().width, linesHeight_ - foot);
    noticeRule->setVisible(above);
    noticeRule->setPositionY(noticeTop + NOTICE_GAP / 2);  // midway between the notice and the lines
}

// Whether the rows of the newest lines that lie level with the notice, from the foot of the box up, end short of it:
// those that start below its top.
bool ChatMiniUI::roomBesideRows(const Rect& notice) const {
    const double reach = notice.top() - linesPlace_.y;
    const auto& lines = miniList->getItems();
    double foot = 0;
    for (auto line = lines.rbegin(); line != lines.rend() && foot < reach; ++line) {
        const auto* row = dynamic_cast<const ChatListItem*>(*line);
        if (!row) return false;
        for (std::size_t at = 0; at < row->rowEnds().size() && foot + row->rowHeight() * at < reach; ++at) {
            if (linesPlace_.x + row->rowEnds()[at] + NOTICE_GAP > notice.x) return false;
        }
        foot += (*line)->getContentSize().height + LINES_GAP;
    }
    return true;
}

void ChatMiniUI::setRedPoint(bool show) { show ? showNotice(PRIVATE) : hideNotice(); }

void ChatMiniUI::checkShowGuildNotice() {
    if (curShowType != PRIVATE && curShowType != TEAM) showNotice(GUILD);
}

void ChatMiniUI::checkShowTeamNotice() {
    if (curShowType != PRIVATE) showNotice(TEAM);
}

void ChatMiniUI::checkShowNewQipao() {
    const bool unseen = checkisHaveNewTip();
    if (unseen && curShowType == NONE) return showNotice(NEW_BUBBLE);
    if (!unseen && curShowType == NEW_BUBBLE) hideNotice();
}

void ChatMiniUI::setAnciton() {
    noticeBg->stopAllActions();
    noticeBg->setOpacity(0);
    noticeBg->runAction(act::repeatForever(act::sequence({act::fadeIn(PULSE_SECONDS), act::fadeOut(PULSE_SECONDS)})));
}

// Lines.

// The newest lines at the bottom of the box; a line that the box's top edge would cut is left out.
void ChatMiniUI::showNewestLines() {
    placeLines();
    miniList->jumpToBottom();
    const double top = miniList->shownArea().top();
    for (Node* line : miniList->getItems()) line->setVisible(line->getBoundingBox().top() <= top + 0.5);
}

void ChatMiniUI::appendLine(const ChatMessage& line) { miniList->addItem<ChatListItem>()->UpdateItem(line); }

void ChatMiniUI::trimOnce() {
    if (miniList->getItemCount() > MOST_LINES) miniList->removeItem(1);
}

void ChatMiniUI::refreshChatList(const ChatLines& lines) {
    if (lines.empty()) return;
    const ChatMessage& newest = lines.back();
    appendLine(newest);
    if (newest.isSystemSender()) return;
    if (newest.boolLast) insertSysChatInWorld();
    trimOnce();
    showNewestLines();
}

void ChatMiniUI::UpdateMiniMsg() { refreshChatList(qxdata::Chat().GetMiniChatList(MINI_LIST_NUM)); }

void ChatMiniUI::refreshAfterFight() {
    const ChatData& chat = qxdata::Chat();
    if (chat.checkBoolExitUnRead()) {
        showNotice(PRIVATE);
    } else if (curShowType != NEW_BUBBLE) {
        hideNotice();
    }
    ChatLines newest = chat.getFourWorldChat();
    const ChatLines privateLines = chat.getFourPrivateMsg();
    newest.insert(newest.end(), privateLines.begin(), privateLines.end());
    std::ranges::stable_sort(newest, std::greater(), &ChatMessage::m_iSendTime);
    newest.resize(std::min(newest.size(), MINI_LIST_NUM));
    appendLine(greeting());
    for (const ChatMessage& line : newest) appendLine(line);
    insertSysChatInWorld();
    showNewestLines();
}

void ChatMiniUI::insertSysChatInWorld() {
    const std::vector<SystemChatLine> lines = qxdata::Chat().getFourSysMsg();
    if (lines.empty()) return;
    const int worldLines = static_cast<int>(std::min(qxdata::Chat().getWorldChat().size(), MINI_LIST_NUM));
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        auto* row = make<ChatListItem>();
        row->initSysItem(lines[k]);
        miniList->insertCustomItem(row, std::min(worldLines + 1 + k, miniList->getItemCount()));
    }
    bool removed = false;
    while (miniList->getItemCount() > MOST_INSERTED_LINES) {
        miniList->removeItem(1);
        removed = true;
    }
    if (removed) showNewestLines();
}

void ChatMiniUI::dealSystemInfo(const std::vector<SystemChatLine>& lines) {
    for (const SystemChatLine& line : lines) {
        miniList->addItem<ChatListItem>()->initSysItem(line);
    }
    showNewestLines();
}

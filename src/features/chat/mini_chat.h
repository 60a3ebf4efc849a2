#pragma once

#include "player/social/chat.h"
#include "ui/screen.h"

// The city's small chat box: the newest line of every channel, and a notice of what waits unread.
class ChatMiniUI : public View {
public:
    enum Notice { NONE, PRIVATE, GUILD, TEAM, NEW_BUBBLE };

    ChatMiniUI();
    static ChatMiniUI* find();
    void Show() { setVisible(true); }
    void Close() { setVisible(false); }
    bool IsShow() const { return isVisible(); }

    void UpdateMiniMsg();
    void refreshChatList(const ChatLines& lines);
    void refreshAfterFight();
    void dealSystemInfo(const std::vector<SystemChatLine>& lines);
    void setRedPoint(bool show);
    void checkShowGuildNotice();
    void checkShowTeamNotice();
    void checkShowNewQipao();
    void setAnciton();
    Notice shownNotice() const { return curShowType; }

private:
    void ShowChatUI();
    void checkShowPrivateNotice();
    void showNotice(Notice notice);
    void hideNotice();
    void placeLines();
    bool roomBesideRows(const Rect& notice) const;
    void showNewestLines();
    void appendLine(const ChatMessage& line);
    void insertSysChatInWorld();
    void trimOnce();

    Weak<Widget> m_PlBg = widget("m_PlBg"), m_Bg = widget("m_Bg");
    Weak<ListView> miniList = widget("m_Bg.miniList");
    Weak<ImageView> noticeBg = widget("noticeBg");
    Weak<Widget> noticeRule = widget("m_Bg.notice_rule");
    Notice curShowType = NONE;
    Vec2 linesPlace_;  // where the lines stand and how high they reach without a notice
    double linesHeight_;
};

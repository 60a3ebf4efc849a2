#pragma once

#include "base/server_time.h"
#include "player/social/chat.h"
#include "routes/chat.h"
#include "ui/kept_whole.h"
#include "ui/screen.h"

class ChatItem;
class ChatVolume;
class ChatEmojiList;

// The full chat: five tabs over their lists, and the input bar. It slides in from the left over any screen and
// stays in the scene, hidden, for as long as the city does.
class ChatUI : public ZEKDialogBase {
public:
    ChatUI();
    static ChatUI* find();

    void showChatUI();
    void gotoChannel(ChatChannel channel, std::optional<PlayerKey> partner = {});
    void hideChatUI();
    bool handleKey(Key key) override;  // the device's back key slides it away, as its arrow does
    // In world coordinates, the panel's body while it is shown, wherever its slide has brought it.
    std::optional<Rect> shownBody() const;

    int curCilckTabBtn = 1;  // world, private, guild, team, system
    ChatTab currentTab() const { return static_cast<ChatTab>(curCilckTabBtn); }
    bool getsiLiaoRed() const;
    Button* tabButton(ChatTab tab) const { return tabTable[static_cast<int>(tab) - 1].get(); }
    // Puts the red point on a tab, on its top edge at its right end, clear of its words.
    void badgeTab(ChatTab tab);

    // The lists.
    void UpdateChatList(ChatChannel channel);
    void UpdateSystemList(const std::vector<SystemChatLine>& lines);
    void addSystemInfoToWorld(const std::vector<SystemChatLine>& lines);
    void removeAllData();
    void clearTeamChat();
    void UpdateMiniMsg();
    void setGuildRedPoint();
    void setTeamRedPoint();
    ListView* getChatList(std::string_view name) const;

    // The input bar.
    void OnItemEmojiActivate(int emoji);
    void UpdateQiPaoRed();
    void onSpeechFinished(const std::string& fileKey, const std::string& words, double length);
    void onSpeechError();
    void onVolumeChange(const std::string& volume);
    void onPlaySpeech(ChatItem& row);
    void onStopSpeech();
    void PlaySpeechItem();

    // The private tab.
    void addOnePrivateChat(const ChatMessage& line, bool own);
    void privateRedPoint(const ChatMessage& line);
    void checkNewPrivteList(const PrivateConversation& conversation);
    const std::string& getCurTalk() const { return talkName; }
    bool getBoolIsTalking() const;
    void delTargetSiLiao(const PlayerKey& partner);
    std::optional<PlayerKey> chosenPartner() const;

private:
    class HiddenPlaces;
    void bindControls();
    void reachWindowEdge(double inset);
    Vec2 restPlace() const;
    void comeToRest();
    void keepWholeBeside();
    void keepWholeEachFrame();
    void leaveRest();
    void slideAway();
    void slideAwayOnTouchBeside();
    void setStartingState();
    void clickTab(int tab);
    bool refuseTab(int tab) const;
    void showTab(int tab);
    void setTeamMode(bool on);
    void reportBadgesToMini();
    void badgeTeamWarChat();

    ListView& listOf(ChatChannel channel) const;
    void appendMessage(ListView& list, const ChatMessage& line, ChatChannel channel);
    void appendSystemRow(ListView& list, const SystemChatLine& line, int index = -1);
    void trim(ListView& list, int limit);
    static double scrolledPercent(const ListView& list);
    void refrehNewChatNotice(ListView& list, double percentBefore);  // the follow rule
    void scrollToNewest(ListView& list);
    void rebuildFromCaches();
    void insertSysChatInWorld();
    void initSystemList();
    void setLoginTime();

    void sendTalk();
    void bindHoldToTalk();
    void selectChatType(std::string_view type);
    void clickBubbleButton();
    void toggleEmoji();
    void closeEmoji();
    void onTalkReply(const WorldTalkInfo& reply);

    void clickPrivateTab();
    void refreshPriviteChat(std::optional<PlayerKey> partner = {});
    Widget* initSiLiaoChatItem(const PrivateConversation& conversation);
    void selectHead(Widget& head, bool sendRead);
    void clickHead(Widget& head);
    void showConversation(const PlayerKey& partner);
    void setDeleteMode(bool on);
    void deleteConversation(const PlayerKey& partner);
    void dropHead(const PlayerKey& partner);
    void clickSiLiaoCheck();
    bool checkAllPrivatePoint() const;
    void afterPrivateBadgesChanged();
    Widget* headOf(const PlayerKey& partner) const;
    Widget* selectedHead() const;

    Weak<Widget> left = widget("left");
    Weak<Button> m_ExpendBtn = widget("m_ExpendBtn");
    std::array<Weak<Button>, 5> tabTable{widget("m_cWorld"), widget("m_cSiliao"), widget("m_cGuild"), widget("m_cTeam"),
                                         widget("m_cSystem")};
    Weak<ListView> m_WorldChatList = widget("bgOther.m_WorldChatList"),
                   m_SiLiaoChatList = widget("bgWorld.m_SiLiaoChatList"),
                   m_GuildChatList = widget("bgOther.m_GuildChatList"),
                   m_TeamChatList = widget("bgOther.m_TeamChatList"),
                   m_SystemChatList = widget("bgOther.m_SystemChatList"), headList = widget("bgWorld.headList");
    Weak<Widget> bgOther = widget("bgOther"), bgWorld = widget("bgWorld"), showtalkpanel = widget("showtalkpanel"),
                 systemNotice = widget("systemNotice"), emojoybg = widget("emojoybg"),
                 emjoymengban = widget("emjoymengban"), chatNotice = widget("chatNotice"),
                 m_TextBG = widget("showtalkpanel.m_TextBG");
    Weak<Button> delect = widget("bgWorld.delect"), cancel = widget("bgWorld.cancel"),
                 qipaoBtn = widget("showtalkpanel.qipaoBtn"), m_VoiceBtn = widget("showtalkpanel.m_VoiceBtn"),
                 m_KeyboardBtn = widget("showtalkpanel.m_KeyboardBtn");
    Weak<Widget> m_voiceBg = widget("showtalkpanel.m_voiceBg"),
                 m_imageSpeak = widget("showtalkpanel.m_voiceBg.m_imageSpeak");
    Weak<EditBox> m_Input;
    Weak<ChatEmojiList> emoji_;
    Weak<ChatVolume> volume_;
    Weak<ChatItem> m_ChatItem;

    ChatChannel m_chatChannel = ChatChannel::World;
    bool fromTeam = false, m_bSend = false, deleteMode_ = false;
    std::string talkName, m_szType = "word", m_szSpeechWord, m_szSpeechKey;
    int m_iSpeechTime = 0;
    std::optional<PrivateConversation> chooseMsg;
    std::optional<Timestamp> LoginTime;
    double restX_ = 0;
    std::optional<Size> restsIn_;      // the window's size where the body came to rest, while it rests
    KeptWholeBeside cutBeside_;        // of the screens beside it but the city's
    Weak<HiddenPlaces> hiddenPlaces_;  // where it hid what it would cut
};

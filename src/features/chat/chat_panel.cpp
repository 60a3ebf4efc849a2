/*
 * Runs the chat panel: its sliding in and out, its tabs, its input bar and the hand-over between
 * voice rows. The panel is built closed, and showChatUI and slideAway then move the same body in
 * and out. The current tab, the channel that sendTalk writes to and team mode are shared state:
 * showTab sets the first two, and team mode makes clickTab refuse the world, guild and system
 * tabs. While the panel is shown, a hook at the end of each frame works out again what the body's
 * edge cuts on the screens beside it.
 */
#include "features/chat/chat_panel.h"

#include "base/number.h"
#include "engine/action.h"
#include "engine/layout/edge_panels.h"
#include "engine/text.h"
#include "features/chat/bubble_chooser.h"
#include "features/chat/chat_item.h"
#include "features/chat/chat_markup.h"
#include "features/chat/emoji_list.h"
#include "features/chat/mini_chat.h"
#include "features/chat/speech_item.h"
#include "host/audio_mgr.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/modes/team_war.h"
#include "protocol/chat.h"
#include "routes/city.h"
#include "routes/team_war.h"
#include "rules/friendship.h"
#include "tables/settings.h"
#include "ui/color_text.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/game_sound.h"
#include "ui/markers.h"
#include "ui/platform_sdk_mgr.h"
#include "widgets/player_icon.h"

namespace {

// Tabs count from 1, so the arrays of tabs and lists are read at tab - 1.
constexpr int WORLD_TAB = 1, PRIVATE_TAB = 2, GUILD_TAB = 3, TEAM_TAB = 4, SYSTEM_TAB = 5;
constexpr double SLIDE_SECONDS = 0.1, SEND_WIDTH_LIMIT = 930, INPUT_SIZE = 22;
constexpr int INPUT_LENGTH = 500, SPEECH_UNLOCK_TAG = 7303;
constexpr double SPEECH_UNLOCK_SECONDS = 2;
constexpr double BODY_WIDTH = 620;

ChatChannel channelOfTab(int tab) {
    // The system tab has no channel here: at(4) would throw, so callers must keep it out, as
    // showTab does.
    constexpr std::array channels{ChatChannel::World, ChatChannel::Private, ChatChannel::Guild, ChatChannel::Team};
    return channels.at(tab - 1);
}

int talkLevelLimit() { return tables::_defaultconfig().talk.talk_level_limit; }

bool isInTeam() { return qxdata::TeamWar().getTeamData().m_iCurrentTeamID != 0; }

}  // namespace

// Beside the body, where the panel hid an entry that its edge would cut: a touch there finds nothing, as nothing shows
// there, and so neither opens what lies under it nor sends the panel away.
class ChatUI::HiddenPlaces : public Node {
public:
    explicit HiddenPlaces(const Node& body) : body_(&body) { setTouchEnabled(true); }

    void hide(std::vector<Rect> places) { places_ = std::move(places); }
    bool hitTest(Vec2 world) const override {
        // The body comes first: where a hidden place reaches under it, the body still gets its
        // touches.
        return !body_->worldBox().contains(world) &&
               std::ranges::any_of(places_, [world](const Rect& place) { return place.contains(world); });
    }
    bool handleTouch(const Touch& /*touch*/) override { return true; }

private:
    Weak<const Node> body_;
    std::vector<Rect> places_;
};

ChatUI::ChatUI()
    : ZEKDialogBase("ui_main/NewChat/speak", {.name = screen_names::chat,
                                              .order = SPECIAL_LAYER_ORDER,
                                              .tag = CHAT_LAYER_TAG,
                                              .insetOnWideWindows = true}) {
    // Read before any slide has moved the body; restPlace and showChatUI both reckon from it.
    restX_ = left->getPositionX();
    hiddenPlaces_ = add<HiddenPlaces>(*left->at("bodyBg"));
    volume_ = left->add<ChatVolume>();
    volume_->setPosition(300 - volume_->getContentSize().width / 2, 320);
    volume_->setVisible(false);
    m_Input = showtalkpanel->add<EditBox>(m_TextBG->getContentSize());
    m_Input->setAnchorPoint(m_TextBG->getAnchorPoint());
    m_Input->setPosition(m_TextBG->getPosition());
    m_Input->setMaxLength(INPUT_LENGTH);
    m_Input->setFontSize(INPUT_SIZE);
    m_Input->setPlaceHolder("Hãy nhập nội dung tại đây...");
    m_Input->setName("m_Input");
    selectChatType("word");
    m_VoiceBtn->setVisible(false);
    // Closed before the lists are filled, so that nothing below counts as seen by the player.
    Close();

    PlatformSdkMgr::SetKey(std::to_string(qxdata::Base().getGroupID()) + "_" + std::to_string(qxdata::Base().getUin()));
    // The greeting must be the first row in the world list, because trimming spares the row at
    // index 0.
    m_WorldChatList->addItem<ChatItem>()->initChat(greeting(), ChatChannel::World);
    ChatData& chat = qxdata::Chat();
    if (chat.getFirstLogin()) {
        rebuildFromCaches();
        if (!chat.getUnreadGuild().empty()) setGuildRedPoint();
        if (!chat.getUnreadTeam().empty()) setTeamRedPoint();
    } else {
        UpdateChatList(ChatChannel::World);
        chat.setFirstLogin(false);
    }
    if (ChatMiniUI* mini = ChatMiniUI::find()) {
        mini->refreshAfterFight();
        if (!chat.getUnreadGuild().empty()) {
            mini->checkShowGuildNotice();
            mini->setAnciton();
        }
    }
    // The reply only refreshes the chat data and does not touch this panel, which may be gone by
    // then.
    sendMessage(GetWorldTalkInfo{}, [](const WorldTalkInfo& info) { qxdata::Chat().refreshData(info); });
    UpdateQiPaoRed();
    bindControls();
    setStartingState();
    keepWholeEachFrame();
}

ChatUI* ChatUI::find() { return getDialog<ChatUI>(); }

void ChatUI::bindControls() {
    for (int tab = 1; tab <= SYSTEM_TAB; ++tab) {
        tabTable[tab - 1]->setCallback([this, tab] { tab == PRIVATE_TAB ? clickPrivateTab() : clickTab(tab); });
    }
    m_ExpendBtn->setCallback([this] { slideAway(); });
    onTap(
        "showtalkpanel.m_SendTalkBtn",
        [this] {
            // The picker is closed even when sendTalk then refuses the text.
            closeEmoji();
            sendTalk();
        },
        feedback::effectOnly);
    onTap("showtalkpanel.inputclear", [this] {
        closeEmoji();
        m_Input->setText("");
    });
    onTap("showtalkpanel.m_EmjoyBtn", [this] { toggleEmoji(); });
    emjoymengban->setCallback(
        [this] {
            closeEmoji();
            emjoymengban->setVisible(false);
        },
        feedback::none);
    qipaoBtn->setCallback([this] { clickBubbleButton(); });
    bindHoldToTalk();
    delect->setCallback([this] { setDeleteMode(true); });
    cancel->setCallback([this] { setDeleteMode(false); });
    slideAwayOnTouchBeside();
}

// A touch beside the panel sends it away and goes on to what it touched, so that what the touch opens, as a screen of
// the city's bottom menu, does not open under the panel.
void ChatUI::slideAwayOnTouchBeside() {
    // Both this and the listener's false result let the touch go on to what lies under it.
    setSwallowTouches(false);
    setTouchListener([this](const Touch& touch) {
        const bool beside = !left->at("bodyBg")->worldBox().contains(touch.location);
        // The button's touch state doubles as the sign that the panel is not already sliding away,
        // so a second touch does not start a second slide.
        if (touch.phase == TouchPhase::Began && beside && m_ExpendBtn->isTouchEnabled()) slideAway();
        return false;
    });
}

void ChatUI::slideAway() {
    m_ExpendBtn->setTouchEnabled(false);
    // No longer at rest: otherwise a change of window size during the slide would put the body
    // back in its resting place.
    restsIn_.reset();
    // The panel counts as shown until the slide ends, and hideChatUI does the actual closing.
    left->runAction(act::sequence({act::moveBy(SLIDE_SECONDS, {-BODY_WIDTH, 0}), act::call([this] { hideChatUI(); })}));
}

// While it slides away, the key is spent on it all the same.
bool ChatUI::handleKey(Key key) {
    if (key != Key::Escape) return false;
    if (m_ExpendBtn->isTouchEnabled()) slideAway();
    return true;
}

void ChatUI::setStartingState() {
    showTab(WORLD_TAB);
    m_chatChannel = ChatChannel::World;
    chatNotice->setVisible(false);
    emjoymengban->setVisible(false);
    fromTeam = false;
}

// Opening and closing.

void ChatUI::showChatUI() {
    Show();
    // Stops a slide out that is still running, whose last step would hide the panel just shown.
    left->stopAllActions();
    restsIn_.reset();
    reachWindowEdge(notchInset(director::visibleSize()));
    // The slide starts one body width to the left of the designed place, wherever the body stood
    // before.
    left->setPositionX(restX_ - BODY_WIDTH);
    left->runAction(act::sequence({act::moveTo(SLIDE_SECONDS, restPlace()), act::call([this] { comeToRest(); })}));
    if (ChatMiniUI* mini = ChatMiniUI::find()) mini->Close();
    // slideAway turned this off; until it is on again neither a touch beside the panel nor Escape
    // would send it away.
    m_ExpendBtn->setTouchEnabled(true);
    selectChatType("word");
    const ChatData& chat = qxdata::Chat();
    if (chat.getBoolExitRedPoint() || chat.getBoolUnReadPoint()) {
        badgeTab(ChatTab::Private);
    }
}

// Where the body rests clear of a phone's notch, its ground reaches on to the window's edge, so that nothing of the
// city shows in the strip beside it.
void ChatUI::reachWindowEdge(double inset) {
    Node* ground = left->at("bodyBg");
    // With an inset of 40 the ground starts at -40 and is 660 wide, so it still ends at 620.
    ground->setPositionX(-inset);
    ground->setContentSize({BODY_WIDTH + inset, ground->getContentSize().height});
}

// The body rests 3 % of the window's width in from its left edge on a window at least twice as wide as it is high,
// clear of a phone's notch, and against it on any other.
Vec2 ChatUI::restPlace() const {
    const double inset = notchInset(director::visibleSize());
    // With the option on, as the constructor sets it, restX_ cancels out and the body rests at the
    // inset itself. Without it, the inset is added to restX_.
    return {restX_ + inset - (options_.insetOnWideWindows ? restX_ : 0), left->getPositionY()};
}

void ChatUI::comeToRest() {
    reachWindowEdge(notchInset(director::visibleSize()));
    left->setPosition(restPlace());
    // Holds the window size the body rests in. Empty means that it is sliding or closed, and the
    // frame hook then leaves its position alone.
    restsIn_ = director::visibleSize();
    keepWholeBeside();
}

// While shown, as it slides in and out as at rest, the body keeps what its edge would cut of the screens beside it
// whole, wherever it has moved or shown: the city's entries and purses, and the buttons and icons of any other screen
// under it.
void ChatUI::keepWholeBeside() {
    const double edge = left->at("bodyBg")->worldBox().right();
    // What the last call kept is let go before the screens are searched, so that each call judges
    // them afresh.
    cutBeside_.keep({}, std::nullopt);
    std::vector<Rect> hidden = routes::city::keepWholeBeside(edge);
    std::vector<Node*> cut;
    for (Node* screen : director::runningScene()->children()) {
        if (screen == this) break;  // those drawn over the panel it does not cut
        std::ranges::copy(KeptWholeBeside::wordsCutBy(*screen, edge), std::back_inserter(cut));
    }
    std::ranges::copy(cutBeside_.keep(cut, edge), std::back_inserter(hidden));
    // The city's places and those of the other screens replace the last set together, so a place
    // that is free again takes touches again.
    hiddenPlaces_->hide(std::move(hidden));
}

// At the end of each frame, once the city's screens have followed what changed and before any of it is drawn: the
// body rests again where a new window has it rest, and judges anew what its edge cuts, of what has just shown too.
void ChatUI::keepWholeEachFrame() {
    director::onFrameEnd(this, [this] {
        if (!IsShow()) return;
        // A new window size matters only at rest. comeToRest calls keepWholeBeside itself, so this
        // frame is not judged twice.
        if (restsIn_ && *restsIn_ != director::visibleSize()) return comeToRest();
        keepWholeBeside();
    });
}

void ChatUI::leaveRest() {
    restsIn_.reset();
    // The frame hook does nothing for a closed panel, so what it kept beside the body has to be
    // given back here.
    routes::city::keepWholeBeside(std::nullopt);
    cutBeside_.keep({}, std::nullopt);
    hiddenPlaces_->hide({});
}

void ChatUI::gotoChannel(ChatChannel channel, std::optional<PlayerKey> partner) {
    // Goes through showTab and not clickTab, so no tab is refused here. For the system channel the
    // panel opens and its tab stays as it was.
    if (!IsShow()) showChatUI();
    switch (channel) {
        case ChatChannel::World: return showTab(WORLD_TAB);
        case ChatChannel::Guild: return showTab(GUILD_TAB);
        case ChatChannel::Private: showTab(PRIVATE_TAB); return refreshPriviteChat(partner);
        case ChatChannel::Team:
            showTab(TEAM_TAB);
            qxdata::Chat().removeUnreadTeamMsg();
            GameEffect::RemoveCircle(tabTable[TEAM_TAB - 1]);
            // Comes after showTab and holds until the panel is hidden: from now on the world,
            // guild and system tabs refuse a click.
            return setTeamMode(true);
        default: return;
    }
}

std::optional<Rect> ChatUI::shownBody() const {
    if (!IsShow()) return std::nullopt;
    return left->at("bodyBg")->worldBox();
}

void ChatUI::hideChatUI() {
    // A second call finds the panel closed and must not report badges or clear the input again.
    if (!IsShow()) return;
    // Badges that team mode had made invisible show again before they are reported to the small
    // chat.
    setTeamMode(false);
    Close();
    leaveRest();
    ChatMiniUI* mini = ChatMiniUI::find();
    if (mini) mini->Show();
    reportBadgesToMini();
    if (mini && !qxdata::Chat().getUnreadGuild().empty()) mini->checkShowGuildNotice();
    talkName.clear();
    m_Input->setText("");
    curCilckTabBtn = WORLD_TAB;
    fromTeam = false;
    const bool privateBadge = GameEffect::HaveCircle(tabTable[PRIVATE_TAB - 1]);
    if (privateBadge || GameEffect::HaveCircle(tabTable[TEAM_TAB - 1])) badgeTeamWarChat();
}

void ChatUI::reportBadgesToMini() {
    ChatMiniUI* mini = ChatMiniUI::find();
    if (!mini) return;
    // A private badge goes before everything else: with it set, neither the team notice nor the
    // new bubble is looked at.
    if (GameEffect::HaveCircle(tabTable[PRIVATE_TAB - 1])) return mini->setRedPoint(true);
    mini->setRedPoint(false);
    if (GameEffect::HaveCircle(tabTable[TEAM_TAB - 1])) mini->checkShowTeamNotice();
    mini->checkShowNewQipao();
}

void ChatUI::badgeTeamWarChat() { routes::team_war::badgeChatButtons(); }

// The tabs are as wide as their words leave room for the point at that corner, half over the tab's top edge.
void ChatUI::badgeTab(ChatTab tab) {
    constexpr Vec2 fromCorner{8, 3};
    Button* button = tabButton(tab);
    const Size size = button->getContentSize();
    // On a tab 100 wide and 40 high the badge goes to 92, 37.
    GameEffect::SetCircle(button, size.width - fromCorner.x, size.height - fromCorner.y);
}

// Tabs.

bool ChatUI::refuseTab(int tab) const {
    // Returns true so that a case can be written as a condition and a notice: the notice appears
    // only if the condition holds, and the result is then a refusal.
    const auto refuse = [](const char* notice) {
        GameNotice::ShowTextNotice(notice);
        return true;
    };
    switch (tab) {
        case WORLD_TAB: return fromTeam && refuse("Đang chat tổ đội không thể chuyển sang kênh thế giới");
        case GUILD_TAB:
            if (fromTeam) return refuse("Đang chat tổ đội không thể đổi sang kênh bang");
            return qxdata::Base().getGuildID() == 0 && refuse("Được chat sau khi vào bang");
        case TEAM_TAB: return !isInTeam() && refuse("Hiện chưa vào đội");
        case SYSTEM_TAB: return fromTeam && refuse("Đang chat tổ đội không thể đổi sang kênh hệ thống");
        // The private tab is never refused, not even in team mode.
        default: return false;
    }
}

void ChatUI::clickTab(int tab) {
    if (refuseTab(tab)) return;
    showTab(tab);
    m_Input->setText("");
    if (tab == GUILD_TAB) {
        GameEffect::RemoveCircle(tabTable[GUILD_TAB - 1]);
        qxdata::Chat().removeUnreadGuildMsg();
    } else if (tab == TEAM_TAB) {
        GameEffect::RemoveCircle(tabTable[TEAM_TAB - 1]);
        qxdata::Chat().removeUnreadTeamMsg();
    } else if (tab == SYSTEM_TAB) {
        // Comes after showTab, which scrolls the old rows; initSystemList fills the list anew and
        // scrolls it again.
        initSystemList();
        GameEffect::RemoveCircle(tabTable[SYSTEM_TAB - 1]);
    }
}

// Shows a tab as a click does, without its refusals and side effects.
void ChatUI::showTab(int tab) {
    // Set before selectChatType runs below, which reads it to decide whether the input box shows.
    curCilckTabBtn = tab;
    // On the system tab the channel stays that of the tab before.
    if (tab != SYSTEM_TAB) m_chatChannel = channelOfTab(tab);
    for (int other = 1; other <= SYSTEM_TAB; ++other) {
        tabTable[other - 1]->setHighlighted(other == tab);
        // The open tab takes no touch, so a second tap on it cannot clear the input box.
        tabTable[other - 1]->setTouchEnabled(other != tab);
    }
    const bool isPrivate = tab == PRIVATE_TAB, isSystem = tab == SYSTEM_TAB;
    bgOther->setVisible(!isPrivate);
    bgWorld->setVisible(isPrivate);
    // In the order of the tab numbers; a list in another place would show under the wrong tab.
    const std::array lists{m_WorldChatList, m_SiLiaoChatList, m_GuildChatList, m_TeamChatList, m_SystemChatList};
    for (int other = 1; other <= SYSTEM_TAB; ++other) lists[other - 1]->setVisible(other == tab);
    if (!isPrivate) setDeleteMode(false);
    showtalkpanel->setVisible(!isSystem);
    m_Input->setVisible(!isSystem);
    systemNotice->setVisible(isSystem);
    if (!isPrivate) talkName.clear();
    if (!isSystem) selectChatType("word");
    scrollToNewest(*lists[tab - 1]);
}

void ChatUI::setTeamMode(bool on) {
    fromTeam = on;
    // The private tab is left out, so its badge stays visible in team mode.
    for (int tab : {WORLD_TAB, GUILD_TAB, TEAM_TAB, SYSTEM_TAB}) {
        // The badge is made invisible and not removed, so it comes back when team mode ends.
        if (Node* badge = tabTable[tab - 1]->getChildByName(RED_POINT_NAME)) badge->setVisible(!on);
    }
}

bool ChatUI::getsiLiaoRed() const {
    const Node* badge = tabTable[PRIVATE_TAB - 1]->getChildByName(RED_POINT_NAME);
    return badge && badge->isVisible();
}

void ChatUI::setGuildRedPoint() {
    badgeTab(ChatTab::Guild);
    // The new badge would be visible even in team mode; applying the current mode again hides it
    // if need be.
    setTeamMode(fromTeam);
}

void ChatUI::setTeamRedPoint() {
    badgeTab(ChatTab::Team);
    setTeamMode(fromTeam);
}

// Null both when no node has the name and when the node is not a list.
ListView* ChatUI::getChatList(std::string_view name) const { return dynamic_cast<ListView*>(findDescendant(name)); }

void ChatUI::UpdateMiniMsg() {
    if (ChatMiniUI* mini = ChatMiniUI::find()) mini->UpdateMiniMsg();
}

// The input bar.

void ChatUI::selectChatType(std::string_view type) {
    // Any type other than "speech" counts as "word".
    m_szType = type == "speech" ? "speech" : "word";
    m_Input->setVisible(curCilckTabBtn != SYSTEM_TAB);
    for (const Weak<Widget>& control :
         {Weak<Widget>(m_KeyboardBtn), m_TextBG, Weak<Widget>(m_VoiceBtn), m_voiceBg, m_imageSpeak}) {
        // Both modes hide all five controls, so the type changes what sendTalk sends and not what
        // is seen.
        control->setVisible(false);
    }
}

// The picker is made when it first opens: the panel is built, closed, with every city.
void ChatUI::toggleEmoji() {
    if (!emoji_) {
        emoji_ = emojoybg->add<ChatEmojiList>([this](int emoji) { OnItemEmojiActivate(emoji); });
        emoji_->setPosition(emojoybg->getContentSize().center() - emoji_->getContentSize().center());
    }
    selectChatType("word");
    const bool open = !emojoybg->isVisible();
    emojoybg->setVisible(open);
    emjoymengban->setVisible(true);
}

void ChatUI::closeEmoji() { emojoybg->setVisible(false); }

void ChatUI::OnItemEmojiActivate(int emoji) {
    // An emoji is text, and in speech mode the words come from the recording and not from the box.
    if (m_szType != "word") return;
    m_Input->setText(withEmoji(m_Input->getText(), emoji));
}

// Text mode sends the box's words; voice mode the last recording with its recognised words.
void ChatUI::sendTalk() {
    m_bSend = true;
    const bool isVoice = m_szType == "speech";
    const std::string text = isVoice ? m_szSpeechWord : m_Input->getText();
    if (!isVoice && text.empty()) return;
    // Measured in drawn width at the input's font size and not in characters: wide letters reach
    // the limit of 930 sooner than narrow ones.
    if (textWidth(text, {.size = INPUT_SIZE}) > SEND_WIDTH_LIMIT) {
        GameNotice::ShowTextNotice(textByKey("chat_layer_text_4"));
        return m_Input->setText("");
    }
    GameSound::PlaySound("sound_ui_button01");
    // An empty text box has already returned without a word, so this notice is for a recording
    // without recognised words.
    if (text.empty()) return GameNotice::ShowTextNotice(textByKey("chat_layer_text_2"));
    if (qxdata::Base().getLevel() < talkLevelLimit()) {
        return GameNotice::ShowTextNotice(textByKey("chat_layer_text_3", talkLevelLimit()));
    }
    const int type = isVoice ? 1 : 0, voiceTime = isVoice ? m_iSpeechTime : 0;
    const std::string voiceFile = isVoice ? m_szSpeechKey : "";
    // The reply may come after the panel is gone: its data is stored in any case, and the weak
    // pointer guards only the panel's part.
    const auto onReply = [self = weak(this)](const WorldTalkInfo& reply) {
        qxdata::Chat().refreshData(reply);
        if (self) self->onTalkReply(reply);
    };
    if (m_chatChannel == ChatChannel::Private) {
        // Without a chosen partner there is no one to send to, and the words are dropped with the
        // notice.
        if (!chooseMsg) {
            m_Input->setText("");
            return GameNotice::ShowTextNotice("Hãy chọn đối tượng chat riêng");
        }
        talkName = chooseMsg->nick;
        const PlayerKey& partner = chooseMsg->partner;
        return sendMessage(PrivateTalkReq{partner.groupId, partner.uin, type, voiceTime, voiceFile, text}, onReply);
    }
    // World and guild lines share one command and are told apart by the channel sent with them.
    const Command command = m_chatChannel == ChatChannel::Team ? TEAM_TALK : WORLD_TALK;
    sendMessage(WorldTalk{command, type, voiceTime, voiceFile, text, m_chatChannel}, onReply);
}

void ChatUI::onTalkReply(const WorldTalkInfo&) {
    // The box is emptied by the reply and not by the tap, so the words stay in it until one comes.
    if (m_bSend) m_Input->setText("");
}

void ChatUI::clickBubbleButton() {
    if (qxdata::Base().getLevel() < talkLevelLimit()) {
        return GameNotice::ShowTextNotice("Tính năng chat Cấp " + std::to_string(talkLevelLimit()) + " mở");
    }
    openScreen<ChatQiPaoLayer>();
}

void ChatUI::UpdateQiPaoRed() {
    // The old badge goes first, so the method can be called at any time and leaves one badge or
    // none.
    GameEffect::RemoveCircle(qipaoBtn);
    if (checkisHaveNewTip()) GameEffect::SetCircle(qipaoBtn, 46, 46, 0.8);
}

// The voice side. Its controls stay hidden, so nothing records; the voice service's calls are still answered.
void ChatUI::bindHoldToTalk() {
    // Shared by release and cancel. It also drops a waiting unlock, so an old timer cannot end the
    // lock that a new release sets.
    const auto stopMeter = [this] {
        volume_->setVisible(false);
        stopActionByTag(SPEECH_UNLOCK_TAG);
        AudioMgr::resumeMusic();
    };
    m_voiceBg->setTouchEnabled(true);
    m_voiceBg->setCallbackTotal(
        [this] {
            if (m_szType != "speech") return;
            volume_->setVisible(true);
            PlatformSdkMgr::startSpeech();
            AudioMgr::pauseMusic();
        },
        {},
        [this, stopMeter] {
            if (m_szType != "speech") return;
            // After a release the control stays locked until onSpeechFinished or onSpeechError
            // unlocks it, or for 2 seconds if neither comes.
            m_voiceBg->setTouchEnabled(false);
            stopMeter();
            PlatformSdkMgr::stopSpeech();
            runAction(act::sequence(
                          {act::delay(SPEECH_UNLOCK_SECONDS), act::call([this] { m_voiceBg->setTouchEnabled(true); })})
                          .withTag(SPEECH_UNLOCK_TAG));
        },
        [stopMeter] {
            stopMeter();
            PlatformSdkMgr::cancelSpeech();
        });
}

void ChatUI::onSpeechFinished(const std::string& fileKey, const std::string& words, double length) {
    m_voiceBg->setTouchEnabled(true);
    stopActionByTag(SPEECH_UNLOCK_TAG);
    m_szSpeechKey = fileKey;
    m_szSpeechWord = words;
    // The fraction is cut off: 3.9 becomes 3. All three fields must be set before sendTalk, which
    // reads them in speech mode.
    m_iSpeechTime = static_cast<int>(length);
    sendTalk();
}

void ChatUI::onSpeechError() {
    m_voiceBg->setTouchEnabled(true);
    GameNotice::ShowTextWarn("Hình như bạn không nói gì");
}

// A volume that is not a number counts as 0.
void ChatUI::onVolumeChange(const std::string& volume) { volume_->onVolumeChange(parseNumber(volume).value_or(0)); }

void ChatUI::onPlaySpeech(ChatItem& row) {
    // A different row that was playing is stopped before it is forgotten; the same row tapped
    // again is not.
    if (m_ChatItem && m_ChatItem.get() != &row) m_ChatItem->itemStopSpeech();
    m_ChatItem = &row;
}

void ChatUI::onStopSpeech() { m_ChatItem = nullptr; }

void ChatUI::PlaySpeechItem() {
    // Passes the start on to the row remembered by onPlaySpeech; if it was stopped meanwhile,
    // nothing happens.
    if (m_ChatItem) m_ChatItem->PlaySpeechItem();
}

/*
 * Builds one row of a chat list from one message and answers the taps on it. initChat keeps a copy
 * of the message and sends it one of three ways: a system line, a voice bar, or a text bubble,
 * from which a red envelope branches off. A text is laid out once on trial to measure it, then
 * again inside a bubble sized from that measure. All but the system line set the row's size before
 * addHeader, which hangs the avatar from the row's top. Playing a voice is shared with ChatUI,
 * which remembers the row that plays.
 */
#include "features/chat/chat_item.h"

#include "features/chat/chat_markup.h"
#include "features/chat/chat_panel.h"
#include "features/chat/speech_item.h"
#include "host/audio_mgr.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/heros.h"
#include "player/items.h"
#include "player/modes/team_war.h"
#include "player/social/friends.h"
#include "protocol/red_bag.h"
#include "protocol/team_war.h"
#include "routes/chat.h"
#include "routes/friends.h"
#include "routes/player_card.h"
#include "tables/avatars.h"
#include "tables/small_features.h"
#include "ui/color_text.h"
#include "ui/game_notice.h"
#include "ui/platform_sdk_mgr.h"
#include "widgets/chat_bubble.h"
#include "widgets/player_icon.h"

namespace {

// WRAP_WIDTH is where the words are broken, LINE_WIDTH the divisor of the table's own line count:
// a text 283 wide fits one line and still counts as having an extra one.
constexpr double ROW_WIDTH = 540, ROW_HEIGHT = 90, WRAP_WIDTH = 285, LINE_WIDTH = 282;
constexpr double AVATAR_SIZE = 68, AVATAR_X = 8, BUBBLE_X = 85, OWN_BUBBLE_RIGHT = 430, OWN_PRIVATE_BUBBLE_RIGHT = 325;
constexpr double TEXT_SIZE = 20, NAME_SIZE = 24, HEADER_HEIGHT = 30, BOTTOM = 2;
// An own row's avatar stands this far right of its bubble's right edge.
constexpr double OWN_AVATAR_FROM_BUBBLE = ROW_WIDTH - AVATAR_X - AVATAR_SIZE / 2 - OWN_BUBBLE_RIGHT;
constexpr int LOADING_MILLISECONDS = 15'000;
constexpr double SPEECH_BAR = 275;
constexpr Size RED_BAG_CARD{296, 64};

// An invitation's bubble has room for its button.
Size invitationBubble(ChatChannel channel, int extraLines, bool customBubble, Size bubble) {
    // The fixed sizes win over any height the caller has added. The size passed in comes back only
    // for a plain bubble with extra lines outside the private list.
    if (customBubble && extraLines > 0) return {325, 95};
    if (channel == ChatChannel::Private) return {325, 100};
    return extraLines == 0 ? Size{325, 77} : bubble;
}

// The private list is narrower than the others: its own rows end further left.
double ownBubbleRight(ChatChannel channel) {
    return channel == ChatChannel::Private ? OWN_PRIVATE_BUBBLE_RIGHT : OWN_BUBBLE_RIGHT;
}

bool checkBoolSelf(const PlayerKey& key) {
    return key == PlayerKey{qxdata::Base().getGroupID(), qxdata::Base().getUin()};
}

// The extra lines of a text, and its bubble, by the table of chat rows.
struct TextSizing {
    int extraLines = 0;
    Size bubble;
    double rowHeight = ROW_HEIGHT;
};

// The table counts the lines that a text's width would fill broken anywhere; broken between words, as ours are, it can
// take one more, which gets that line's room.
TextSizing sizeText(double width, int lines, bool customBubble) {
    // Either count can be the larger: 566 wide on 2 lines gives max(2, 1) = 2, and 300 wide on 3
    // lines gives max(1, 2) = 2.
    const int k = std::max(static_cast<int>(width / LINE_WIDTH), lines - 1);
    // For k = 1 the base is 68, which makes a plain bubble 72 high and a custom one 75, in a row
    // of 110. For k = 0 they are 43 and 36 high, in a row of 90.
    const double base = k == 0 ? 40 : 43 + 25 * k;
    const double height = customBubble ? (k == 0 ? base - 4 : base + 6 + k) : (k == 0 ? base + 3 : base + 3 + k);
    return {k, {k == 0 ? width + 42 : 327, height}, k == 0 ? ROW_HEIGHT : ROW_HEIGHT + 10 * (k + 1)};
}

// Where a bubble's words go, bottom and top in its points: inside its outline, over its tail and its button.
struct TextField {
    double bottom, top;
};

TextField textField(Size bubble, bool customBubble, bool hasButton) {
    constexpr double BUTTON_TOP = 36;
    const Rect field = bubbleField(bubble, customBubble, false);
    return {hasButton ? BUTTON_TOP : field.y, field.top()};
}

// The words stand in the middle of their field, or from its top when they are taller than it.
void placeWords(RichText& text, TextField field, bool own) {
    const double height = text.getContentSize().height;
    // In a field from 10 to 50, words 20 high start at (10 + 50 + 20) / 2 = 40 and fill 20 to 40.
    // Words 60 high would start at 60, so the minimum holds them at 50 and the surplus runs out
    // below.
    const double top = std::min(field.top, (field.bottom + field.top + height) / 2);
    text.setAnchorPoint(0, 1);
    text.setPosition(own ? 16 : 26, top);
}

// Makes both the trial text and the shown one, so that the measure and the result agree on font
// size, emoji and line breaking.
RichText* chatText(Node& parent, const std::string& message) {
    auto* text = parent.add<RichText>();
    text->setFontSize(TEXT_SIZE);
    text->setKeepsLastWordsTogether(true);  // "tranh thủ / nhận nhé.", not "tranh thủ nhận / nhé."
    text->setRuns(chatRuns(message));
    return text;
}

void openCard(const ChatMessage& message) { routes::player_card::show(message.sender(), "chat"); }

void joinTeam(const ChatMessage& message) {
    sendMessage(JoinTeam{message.extra(1), static_cast<int>(message.extra(2)), "", getMaxPowerHero(TEAM_SIZE), 1},
                [] { routes::chat::hideChatUI(); });
}

void openRedBag(std::int64_t id, bool takenByRecord) {
    // The record's flag dates from when the row was built, while the player's data is asked at the
    // tap. If either says the envelope was taken, the validity request is skipped.
    if (!takenByRecord && !qxdata::Base().getRedBagHasGet(id)) return sendMessage(CheckRedBagValid{id});
    sendMessage(ReceiveRedBag{id});
}

void giveBack(const PlayerKey& sender) {
    if (!qxdata::Friend().checkBoolMyFriend(sender)) return GameNotice::ShowTextNotice("Hãy thêm bạn bè đối phương");
    if (qxdata::Items().getCanGiveItems().empty()) return GameNotice::ShowTextNotice("Tạm chưa có vật phẩm tặng được");
    routes::friends::openGiveByItem(sender);
}

}  // namespace

void ChatItem::initChat(const ChatMessage& message, ChatChannel channel) {
    // Kept because the voice methods run long after this call and read the file and its length
    // from here.
    itemData = message;
    // The order decides: a system sender is never looked at as own or as voice, and a message with
    // a voice file becomes a voice row whatever its kind.
    if (message.isSystemSender()) return initSystemSender(message);
    const bool own = checkBoolSelf(message.sender());
    if (!message.m_szVoiceFile.empty()) return initVoice(message, channel, own);
    initText(message, channel, own);
}

void ChatItem::initSystemSender(const ChatMessage& message) {
    setContentSize(ROW_WIDTH, 80);
    auto* background = add<ImageView>("ui_main/common_item/systemBg2.png");
    background->setContentSize(ROW_WIDTH, 50);
    background->setPosition(getContentSize().center());
    auto* text = createColorText(message.m_szMessage, 18, {536, 24}, colors::white, colors::black, 1);
    background->addChild(text);
    text->setPosition(background->getContentSize().center());
}

void ChatItem::initText(const ChatMessage& message, ChatChannel channel, bool own) {
    const ChatBubbleLook look = bubbleLook(message.qiPaoId, own);
    b_haveQiPao = look.isCustom;
    // The trial text. Its width is read unbroken, and only then is the wrap width set to count the
    // lines; the other way round, the width would be that of the broken text.
    RichText* probe = chatText(*this, message.m_szMessage);
    const double width = probe->getTextSize().width;
    probe->setTextAreaSize({WRAP_WIDTH, 0});
    const auto lines = static_cast<int>(probe->caption().lineTexts().size());
    probe->removeFromParent();
    TextSizing sizing = sizeText(width, lines, b_haveQiPao);
    if (message.kind() == CHAT_RED_BAG) return initRedBag(message, channel, own);
    // An own line and any line in the team channel get no button, so a gift or an invitation there
    // is words alone.
    const bool offersAction = !own && channel != ChatChannel::Team;
    const bool giftBack = offersAction && (message.kind() == CHAT_FLOWERS || message.kind() == CHAT_FASHION);
    const bool invitation = offersAction && message.kind() == CHAT_TEAM_INVITATION;
    // Another player's line of any special kind gets 30 more in the private list once it has extra
    // lines, bubble and row alike.
    const bool privateRoom =
        channel == ChatChannel::Private && !own && message.kind() != CHAT_PLAIN && sizing.extraLines > 0;
    if (privateRoom) {
        sizing.bubble.height += 30;
        sizing.rowHeight += 30;
    }
    // In the private list this 30 and the one above are lost to invitationBubble's fixed size;
    // only the row keeps its own 30.
    if (invitation) sizing.bubble.height += 30;
    // A gift's button needs the room under its words that a private row's rule did not give it.
    if (giftBack && !privateRoom) sizing.bubble.height += 30;
    if (invitation) sizing.bubble = invitationBubble(channel, sizing.extraLines, b_haveQiPao, sizing.bubble);
    // The table's height, unless the bubble and its header need more: rows must not lie over each other.
    setContentSize(ROW_WIDTH, std::max(sizing.rowHeight, BOTTOM + sizing.bubble.height + HEADER_HEIGHT));

    m_TalkBg = add<ImageView>(look.image);
    m_TalkBg->setName("bubble");
    m_TalkBg->setFlippedX(own);
    m_TalkBg->setAnchorPoint(0, 0);
    m_TalkBg->setContentSize(sizing.bubble);
    m_TalkBg->setBackdrop(Backdrop::Light);  // every bubble is pale: its words need no outline
    m_TalkBg->setPosition(own ? ownBubbleRight(channel) - sizing.bubble.width : BUBBLE_X, BOTTOM);

    RichText* text = chatText(*m_TalkBg, message.m_szMessage);
    text->setName("words");
    text->setTextAreaSize({WRAP_WIDTH, 0});
    placeWords(*text, textField(sizing.bubble, b_haveQiPao, giftBack || invitation), own);
    if (giftBack) {
        // The sender is copied into the action, which runs at a later tap, when the message passed
        // in may be gone.
        addActionButton(*m_TalkBg, "ui_main/common_item/resend.png", [sender = message.sender()] { giveBack(sender); });
    }
    if (invitation) addActionButton(*m_TalkBg, "ui_main/common_item/jointeam.png", [message] { joinTeam(message); });
    addHeader(message, channel, own, BOTTOM + sizing.bubble.height);
}

// Under the words of a gift or an invitation: the whole bubble answers.
void ChatItem::addActionButton(Widget& bubble, std::string_view image, std::function<void()> action) {
    auto* button = bubble.add<ImageView>(image);
    button->setName("action");
    // Reads the bubble's width, so the bubble must have its size before the button is added.
    button->setPosition(bubble.getContentSize().width / 2, 20);
    bubble.setCallback(std::move(action), feedback::none);
}

// A red envelope stands in the bubble's place, on anyone's row and in every channel.
void ChatItem::initRedBag(const ChatMessage& message, ChatChannel channel, bool own) {
    setContentSize(ROW_WIDTH, std::max(ROW_HEIGHT, BOTTOM + RED_BAG_CARD.height + HEADER_HEIGHT));
    auto* card = add<ImageView>("ui_main/RedBag/redbagchatitembg.png");
    card->setName("redbag");
    card->setTag(static_cast<int>(message.extra(1)));
    card->setContentSize(RED_BAG_CARD);
    card->setAnchorPoint(0, 0);
    card->setPosition(own ? ownBubbleRight(channel) - RED_BAG_CARD.width : BUBBLE_X, BOTTOM);
    if (const auto kind = lookup(getAwardRedBagInfo(), static_cast<int>(message.extra(3)))) {
        auto* picture = card->add<ImageView>("images/item/" + kind->image + ".png");
        picture->setScale(0.5);
        picture->setPosition(34, RED_BAG_CARD.height / 2);
    }
    auto* title = card->add<Text>(textByKey("redbag_text1"), "body");
    title->setTextColor(colors::white);
    title->setAnchorPoint(0, 0.5);
    title->setPosition(72, 44);
    auto* status = card->add<Text>(textByKey(message.extra(2) == 1 ? "redbag_text3" : "redbag_text2"), "body");
    status->setName("gettext");
    status->setTextColor(Color::parse("#512f1e"));
    status->setAnchorPoint(0, 0.5);
    status->setPosition(72, 18);
    card->setCallback([id = message.extra(1), taken = message.extra(2) == 1] { openRedBag(id, taken); },
                      feedback::soundOnly);
    addHeader(message, channel, own, BOTTOM + RED_BAG_CARD.height);
}

// The row must have its height by now: the avatar hangs 4 below the row's top, while badge, name
// and title are placed from the bubble's upper edge, passed in as top.
void ChatItem::addHeader(const ChatMessage& message, ChatChannel channel, bool own, double top) {
    auto* avatar = add<PlayerIcon>();
    avatar->setName("avatar");
    avatar->update_icon(message.m_Icon);
    avatar->update_border(message.m_Kuang);
    if (message.m_iTeamLevel != 0) {
        avatar->setLevel(message.m_iTeamLevel);
    } else {
        avatar->hide_level();
    }
    avatar->setScale(AVATAR_SIZE / avatar->getContentSize().width);
    avatar->setAnchorPoint(0.5, 1);
    avatar->setPosition(own ? ownBubbleRight(channel) + OWN_AVATAR_FROM_BUBBLE : AVATAR_X + AVATAR_SIZE / 2,
                        getContentSize().height - 4);
    if (channel != ChatChannel::Team) avatar->setClickFunc([message] { openCard(message); });

    std::vector<Node*> parts;
    auto* vip = add<ImageView>("ui_main/common_item/smallvip.png");
    // The digits are a child of the badge and do not count in its content size, which is why the
    // loop below adds their scaled width and a gap of 4.
    auto* digits =
        vip->add<DigitLabel>(std::to_string(message.m_Vip), "ui_main/common_txt/0123456789.png", Size(30, 32));
    digits->setScale(0.6);
    digits->setAnchorPoint(0, 0.5);
    digits->setPosition(vip->getContentSize().width, vip->getContentSize().height / 2);
    auto* name = add<Text>(message.m_szRoleName, "name");
    name->setFontSize(NAME_SIZE);
    name->setMaxWidth(220);
    parts = {vip, name};
    if (message.m_iEquipHonorID != 0) {
        auto* title = add<ImageView>("images/honorRes/" + std::to_string(message.m_iEquipHonorID) + ".png");
        title->setScale(0.6);
        parts.push_back(title);
    }
    // Another's header reads from the avatar: badge, name, title; one's own is mirrored.
    double x = own ? ownBubbleRight(channel) : BUBBLE_X;
    // An own header runs leftwards from the bubble's right edge as name, badge, title.
    if (own) std::swap(parts.front(), parts[1]);
    for (Node* part : parts) {
        const double width = part->getContentSize().width * part->getScale() +
                             (part == vip ? digits->getContentSize().width * 0.6 + 4 : 0);
        part->setAnchorPoint(own ? 1 : 0, 0.5);
        // The own badge is anchored at its right, so its digits would stick out past x. With
        // digits 30 wide it moves left by 30 * 0.6 + 4 = 22 to make room for them.
        if (part == vip && own)
            part->setPositionX(x - digits->getContentSize().width * 0.6 - 4);
        else
            part->setPositionX(x);
        part->setPositionY(top + HEADER_HEIGHT / 2);
        x += (own ? -1 : 1) * (width + 8);
    }
}

void ChatItem::initVoice(const ChatMessage& message, ChatChannel channel, bool own) {
    setContentSize(ROW_WIDTH, ROW_HEIGHT);
    speech_ = add<ChatSpeechItem>();
    speech_->init(message.m_iVoiceTime, message.m_szMessage, SPEECH_BAR);
    speech_->SetParent([this] { onItemPlaySpeech(); });
    speech_->setCallback([this] { speechTouchEvent(); }, feedback::none);
    speech_->setAnchorPoint(own ? 1 : 0, 0);
    speech_->setPosition(own ? ownBubbleRight(channel) : BUBBLE_X, BOTTOM);
    const double top = BOTTOM + speech_->getContentSize().height;
    if (top + HEADER_HEIGHT > ROW_HEIGHT) setContentSize(ROW_WIDTH, top + HEADER_HEIGHT);
    addHeader(message, channel, own, top);
}

void ChatItem::speechTouchEvent() {
    ChatUI* panel = ChatUI::find();
    // A tap on a playing row stops the bar, the host's player and the panel's record of it, and
    // then brings the music back.
    if (m_bPlaying) {
        m_bPlaying = false;
        speech_->stopSpeech();
        PlatformSdkMgr::stopPcmFile();
        if (panel) panel->onStopSpeech();
        return AudioMgr::resumeMusic();
    }
    // The panel stops the row that played before, so it is told before this row marks itself as
    // playing.
    if (panel) panel->onPlaySpeech(*this);
    m_bPlaying = true;
    PlatformSdkMgr::playPcmFile(itemData.m_szVoiceFile);
    // The bar starts with the loading time in place of the voice's length. PlaySpeechItem starts
    // it again with the real length, and only then is the music paused.
    speech_->playSpeech(LOADING_MILLISECONDS);
}

void ChatItem::PlaySpeechItem() {
    if (!speech_) return;
    speech_->playSpeech(itemData.m_iVoiceTime);
    AudioMgr::pauseMusic();
}

void ChatItem::itemStopSpeech() {
    // The panel calls this as another row takes over, so the host's player and the music are left
    // alone here.
    m_bPlaying = false;
    if (speech_) speech_->stopSpeech();
}

void ChatItem::onItemPlaySpeech() {
    AudioMgr::resumeMusic();
    m_bPlaying = false;
    if (ChatUI* panel = ChatUI::find()) panel->onStopSpeech();
}

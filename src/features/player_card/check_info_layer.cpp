/*
 * Shows a player's card, in a taller frame with intimacy for friends and a shorter one for
 * everybody else, and runs the actions behind its buttons. The constructor picks the frame, asks
 * the server for the player's detail and sets the button states; the texts stay hidden until
 * Initplayinfo fills them. setInfoData keeps the detail, which the chat, gift and report actions
 * use and which Updatafriendlayer needs to redraw the card. Replies can arrive after the card has
 * gone, so their callbacks hold copies or look the card up again.
 */
#include "features/player_card/check_info_layer.h"

#include "engine/layout/layout_loader.h"
#include "features/player_card/jubao_layer.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/function_open.h"
#include "player/items.h"
#include "player/social/chat.h"
#include "player/social/friends.h"
#include "routes/chat.h"
#include "routes/city.h"
#include "routes/friends.h"
#include "routes/homestead.h"
#include "rules/friendship.h"
#include "tables/guidance.h"
#include "tables/settings.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"
#include "ui/layout_paths.h"
#include "widgets/card_info_tip.h"
#include "widgets/head_icon.h"
#include "widgets/icon_spots.h"

namespace {

// The line-up numbers are in the row's own units: the first hero of a full team is centred at 88
// and the next one 108 further on, at 196.
constexpr double FRIEND_HEIGHT = 540, OTHER_HEIGHT = 470, TOP_ROOM = 56;
constexpr Vec2 EMBEDDED_FRIEND_PLACE{480, 276};
constexpr double LINEUP_SLOT = 108, LINEUP_FIRST = 88, LINEUP_STEP = 55, HERO_SIZE = 96;

// Grey, and deaf to touches.
void greyOut(const Weak<Button>& button) {
    helper::GrayManager::setGray(button.get(), true);
    button->setEnabled(false);
}

}  // namespace

CheckInfoLayer::CheckInfoLayer(const PlayerKey& player, std::string mode)
    : Screen(common::res::check_info_layer, {.name = "check_info_layer"}), player_(player), mode_(std::move(mode)) {
    part<Button>("btn_close")->setCallback([this] { close(); }, feedback::back);
    // Hidden so that the layout's sample texts are not seen before the detail arrives.
    for (const char* text : {"vip_bg", "nick", "power", "guild", "partner", "charm"})
        part<Widget>(text)->setVisible(false);
    // One's own card takes the shorter frame whatever the friend list holds.
    checkIsFriend() && !isOwn() ? Initfriendlayer() : InitNofriendlayer();
    // This message takes the uin first and the group second, while PlayerKey is built with the
    // group first.
    sendMessage(GetOtherPlayerDetail{{player_.uin, player_.groupId}});
    part<Button>("btn_pm")->setCallback([this] { Pm(); }, feedback::click);
    part<Button>("btn_add")->setCallback([this] { addfriendCallback(); }, feedback::click);
    part<Button>("btn_give")->setCallback([this] { give(); }, feedback::click);
    part<Button>("btn_visit")->setCallback([this] { visit(); }, feedback::click);
    part<Button>("btn_hide")->setCallback([this] { clickPinBi(); }, feedback::click);
    part<Button>("btn_report")->setCallback([this] { clickJuBao(); }, feedback::click);
    Button* rule = part<Button>("btn_rule");
    rule->setCallback([rule] { CardInfoTip::showText(textByKey("rule_intimacy"), *rule); }, feedback::click);
    // Has to follow the choice of frame, since it reads friendLayout_.
    applyButtonStates();
}

CheckInfoLayer* CheckInfoLayer::find() { return getDialog<CheckInfoLayer>("check_info_layer"); }

bool CheckInfoLayer::isOwn() const {
    return player_ == PlayerKey{qxdata::Base().getGroupID(), qxdata::Base().getUin()};
}

bool CheckInfoLayer::checkIsFriend() const {
    return std::ranges::any_of(qxdata::Friend().GetFriendList(), [this](const FriendRow& record) {
        // Both parts must match: a uin alone does not identify a player across groups.
        return record.m_iUin == player_.uin && record.m_iGroupID == player_.groupId;
    });
}

void CheckInfoLayer::InitNofriendlayer() {
    friendLayout_ = false;
    part<Widget>("intimacy")->setVisible(false);
    fitFrame(OTHER_HEIGHT);
}

void CheckInfoLayer::Initfriendlayer() {
    friendLayout_ = true;
    part<Widget>("intimacy")->setVisible(true);
    fitFrame(FRIEND_HEIGHT);
}

// The frame takes the height of its kind, and its top parts move with its top.
void CheckInfoLayer::fitFrame(double height) {
    frame_->setContentSize(frame_->getContentSize().width, height);
    const Size room = frame_->getParent()->getContentSize();
    frame_->setAnchorPoint(0.5, 0.5);
    // The frame is anchored at its centre, so half its height is added to the bottom edge that
    // dialogBottom gives.
    frame_->setPosition(room.width / 2, dialogBottom(height, 0, room.height) + height / 2);
    // The offset counts from the frame's top: with an upper part 100 high, it stands at 384 in the
    // friend frame and at 314 in the other.
    upper_->setPositionY(height - TOP_ROOM - upper_->getContentSize().height);
    Widget* title = part<Widget>("title");
    // The anchor term puts the title's top edge 4 below the frame's top wherever its anchor is. A
    // title 40 high and anchored at its middle goes to 516 in a frame of 540, so its top is at
    // 536.
    title->setPositionY(height - 4 - title->getContentSize().height * (1 - title->getAnchorPoint().y));
    Widget* closer = part<Widget>("btn_close");
    closer->setPositionY(height - 6 - closer->getContentSize().height * (1 - closer->getAnchorPoint().y));
}

// Friend, other player, own card and robot, as the card's table of states has them.
void CheckInfoLayer::applyButtonStates() {
    // Apart from the visit button, states are only taken away here, never given back. That suits a
    // card that turns from another player's into a friend's, as this then runs a second time on
    // the same buttons.
    const Weak<Button> pm = part<Button>("btn_pm"), add = part<Button>("btn_add"), give = part<Button>("btn_give"),
                       visit = part<Button>("btn_visit"), hide = part<Button>("btn_hide"),
                       report = part<Button>("btn_report");
    const bool homeOpen = isFunctionOpen(FUNCTION_HOMESTEAD);
    if (friendLayout_) {
        add->setEnabled(false);
        add->setBright(false);
    }
    // For another player with the homestead open, the button keeps the state the layout gave it.
    if (friendLayout_ || isOwn() || !homeOpen) {
        visit->setEnabled(homeOpen);
        visit->setBright(homeOpen);
    }
    if (isOwn() || isRobot()) {
        for (const auto& button : {pm, hide, report}) greyOut(button);
    }
    if (isOwn()) greyOut(add);
    if (isRobot()) {
        add->setVisible(false);
        part<Widget>("btn_robot")->setVisible(true);
    }
    // A player who is hidden already cannot be hidden again.
    if (qxdata::Chat().getBoolExitPinBi(player_)) greyOut(hide);
}

void CheckInfoLayer::Initplayinfo(const PlayerDetail& detail) {
    const OtherPlayerRow& row = detail.player;
    showPlayerIcon(part<Widget>("avatar"), row.avatarIcon, row.avatarBorder, row.level);
    part<Text>("vip")->setString("VIP " + std::to_string(row.vipLevel));
    part<Text>("nick")->setString(row.nick);
    part<Text>("power")->setString(std::to_string(detail.fightPower));
    part<Text>("guild")->setString(detail.guildName.empty() ? "Không" : detail.guildName);
    part<Text>("partner")->setString("Không");
    part<Text>("charm")->setString(std::to_string(detail.charm.charm));
    const IntimacyInfo intimacy = GetIntimacyInfo(row.intimacy);
    part<Text>("intimacy_grade")->setString(std::to_string(intimacy.grade) + "Cấp");
    // The bar stops at full, while the text beside it shows the value as GetIntimacyInfo words it.
    part<LoadingBar>("intimacy_bar")->setPercent(std::min(100.0, intimacy.percent));
    part<Text>("intimacy_value")->setString(intimacy.text);
    part<Widget>("vip_bg")->setVisible(!isRobot());
    part<Widget>("robot")->setVisible(isRobot());
    // The two arena modes show the arena team; any other mode shows the general one.
    showLineUp(mode_ == "pvp_now" || mode_ == "pvp_day" ? detail.arenaTeam : detail.team);
    for (const char* text : {"nick", "power", "guild", "partner", "charm"}) part<Widget>(text)->setVisible(true);
}

// The last entry stands leftmost, and a row of any length stays centred.
void CheckInfoLayer::showLineUp(const std::vector<HeroSummary>& heroes) {
    Widget* row = part<Widget>("lineup");
    row->removeAllChildren();
    // Entries past the first TEAM_SIZE are left out. An empty list just leaves the row empty.
    const int count = static_cast<int>(std::min<std::size_t>(heroes.size(), TEAM_SIZE));
    for (int slot = 1; slot <= count; ++slot) {
        const HeroSummary& hero = heroes[count - slot];
        auto* spot = row->add<Panel>();
        spot->setContentSize(HERO_SIZE, HERO_SIZE);
        // Each hero short of a full team moves the start right by 55, about half a slot, which
        // keeps the row centred. Half the hero's size comes off because the numbers give centres
        // and the panel is placed by its corner. With three heroes, slot 1 takes heroes[2].
        spot->setPosition(LINEUP_FIRST + LINEUP_STEP * (TEAM_SIZE - count) + LINEUP_SLOT * (slot - 1) - HERO_SIZE / 2,
                          (row->getContentSize().height - HERO_SIZE) / 2);
        showHeroIcon(spot, HeroIconData{hero.cardId, hero.star, hero.level, hero.color});
    }
}

void CheckInfoLayer::UpdataLayerState() {
    // Works in one direction: a card already laid out for a friend stays so, even if the
    // friendship has ended.
    if (!friendLayout_ && checkIsFriend()) Updatafriendlayer();
}

// A card built for another player becomes a friend's, with its avatar and line-up where that kind has them.
void CheckInfoLayer::Updatafriendlayer() {
    // The frame comes first, as it sets the flag that the button states depend on. Without a
    // detail yet, the texts wait for Initplayinfo.
    Initfriendlayer();
    applyButtonStates();
    if (detail_) Initplayinfo(*detail_);
}

// For a screen that shows the card inside itself: no dimming, and the host's own controls stay usable.
CheckInfoLayer* CheckInfoLayer::getClonePlayerInfo() {
    // The result is this same card, not a copy, so the caller must add it to a scene of its own.
    detach();
    if (Node* cover = getChildByName("cover")) cover->setVisible(false);
    if (auto* center = dynamic_cast<Widget*>(getChildByName("center"))) center->setTouchEnabled(false);
    if (friendLayout_) frame_->setPosition(EMBEDDED_FRIEND_PLACE);
    return this;
}

void CheckInfoLayer::close() {
    Screen::close();
    helper::UIManager::closeLayer("guild_member_detail_layer");
}

void CheckInfoLayer::Pm() {
    const int limit = tables::_defaultconfig().talk.private_talk_level_limit;
    if (qxdata::Base().getLevel() < limit) {
        return GameNotice::ShowTextNotice("Tính năng chat riêng Cấp " + std::to_string(limit) + " mở");
    }
    // The callback holds its own copy of the detail and not the card, so it works after the card
    // closes. If the detail had not arrived when the button was tapped, the reply opens no chat.
    sendMessage(AddPrivateTalkReq{player_.uin, player_.groupId}, [detail = detail_] {
        if (!detail) return;
        const OtherPlayerRow& row = detail->player;
        qxdata::Chat().addTargetPrivateChat(row);
        routes::city::jumpToUI(JUMP_TYPE_MAIN);
        routes::chat::gotoChannel(ChatChannel::Private, row.key());
    });
}

void CheckInfoLayer::addfriendCallback() {
    sendMessage(AddFriend{{{player_.uin, player_.groupId}}}, [] {
        // The card closes right after sending, so the reply looks for one that is open by then;
        // UpdataLayerState checks the friend list for that card's own player.
        if (CheckInfoLayer* card = find()) card->UpdataLayerState();
    });
    close();
}

void CheckInfoLayer::give() {
    if (qxdata::Items().getCanGiveItems().empty()) return GameNotice::ShowTextNotice("Tạm chưa có vật phẩm tặng được");
    // The nick is empty while the detail has not arrived.
    routes::friends::openGiveByItem(player_, detail_ ? detail_->player.nick : std::string());
}

void CheckInfoLayer::visit() {
    // Copied before the jump, which may take the card and its player_ away.
    const PlayerKey owner = player_;
    routes::city::jumpToUI(JUMP_TYPE_MAIN);
    routes::homestead::visitHomestead(owner);
    if (routes::chat::isChatShown()) routes::chat::hideChatUI();
}

void CheckInfoLayer::clickPinBi() {
    GameNotice::ShowDialogSure("Ẩn người chơi hiện tại?", ifOpen([this] {
                                   sendMessage(HideUserTalkReq{player_.uin, player_.groupId}, [player = player_] {
                                       GameNotice::ShowTextNotice("Ẩn thành công!");
                                       qxdata::Chat().removeTargetPrivateChat(player);
                                       routes::chat::delTargetSiLiao(player);
                                       // By now the card may be closed or show somebody else, so
                                       // the button is greyed only if the same player is still on
                                       // it.
                                       if (CheckInfoLayer* card = find(); card && card->player() == player)
                                           greyOut(card->part<Button>("btn_hide"));
                                       qxdata::Chat().refreshPinBiList(player);
                                   });
                               }));
}

void CheckInfoLayer::clickJuBao() {
    openScreen<JuBaoLayer>(player_, detail_ ? detail_->player.nick : std::string(), mode_);
}

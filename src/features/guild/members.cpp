/*
 * Shows the guild roster and the detail of one member, and holds the leave dialog both share. The
 * roster fills when guild info arrives; tapping a row remembers the scroll place and opens the
 * detail with that row's data. The detail asks the server for the full player record, and
 * updateMemberDetail then fills the page and decides which actions the viewer gets. Actions only
 * send messages; their replies bring fresh data back to whichever screens are still open. The
 * shared behaviour of full-size guild screens, entering and the Escape key, is here too.
 */
#include "base/duration.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/director.h"
#include "engine/node_timers.h"
#include "engine/sound.h"
#include "engine/widgets/bars.h"
#include "features/guild/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/social/friends.h"
#include "player/social/guild.h"
#include "protocol/player_card.h"
#include "routes/city.h"
#include "routes/player_card.h"
#include "rules/seen_marks.h"
#include "tables/guild.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"

namespace {

// One key for both showing and clearing the help mark; the two calls must agree on it.
constexpr const char* RULES_SEEN = "GuildMemberLayer";
// Tag of the countdown's timer, by which the tick stops itself.
constexpr int ZHAOMU_TIMER = 301;

bool isSelf(std::int64_t uid, int groupId) {
    // A uid alone does not identify a player; the group must match as well.
    return uid == qxdata::Base().getUin() && groupId == qxdata::Base().getGroupID();
}

bool isOfficer(int post) { return post == post_chief || post == post_admin; }

void leaveGuild() {
    const std::string& name = qxdata::Base().getGuildName();
    // Three cases: anyone but the chief may leave after confirming, a chief who is the last member
    // may too but reads a different text, and a chief with others in the guild only gets a message
    // and nothing is sent.
    if (qxdata::Base().getGuildPost() != post_chief)
        return helper::Dialog::ShowDouble(textByKey("guild_text6", name), [] { sendMessage(LeaveGuild{}); });
    if (qxdata::Guild().getGuildMemberList().size() == 1)
        return helper::Dialog::ShowDouble(textByKey("guild_text19", name), [] { sendMessage(LeaveGuild{}); });
    helper::Dialog::ShowSingle(textByKey("guild_text5"));
}

// The buttons of the detail for the viewer's post and the member shown.
std::vector<const char*> detailButtons(int viewerPost, bool self, int memberPost) {
    // Comes first, so a chief looking at their own entry sees the leave button and none of the
    // chief's tools.
    if (self) return {"guild_page.btn_leave"};
    if (viewerPost == post_chief)
        return {memberPost == post_admin ? "guild_page.btn_demote" : "guild_page.btn_promote", "guild_page.btn_expel",
                "guild_page.btn_transfer", "guild_page.btn_friend"};
    // An admin can expel ordinary members only; for the chief or another admin the friend button
    // is all that remains.
    if (viewerPost == post_admin && memberPost == post_member) return {"guild_page.btn_expel", "guild_page.btn_friend"};
    return {"guild_page.btn_friend"};
}

// Must hold every button detailButtons can return, because the page hides this whole list before
// showing the chosen ones.
constexpr std::array ACTION_BUTTONS{"guild_page.btn_leave", "guild_page.btn_promote",  "guild_page.btn_demote",
                                    "guild_page.btn_expel", "guild_page.btn_transfer", "guild_page.btn_friend"};

}  // namespace

std::string guildPostName(int post) {
    if (post == post_chief) return "Bang Chủ";
    // Any value other than chief or admin reads as an ordinary member.
    return post == post_admin ? "Hội Phó" : "Thành viên";
}

std::string presenceText(bool online, std::int64_t lastOnline) {
    if (online) return "Online";
    // Only the largest unit that is not zero is shown: 90 minutes ago reads as 1 hour. Seconds are
    // held at 0 or above, in case the last online time lies ahead of the server time.
    const Duration ago = convert_timestamp_diff_to_tbl(getServerTime() - lastOnline);
    if (ago.days > 0) return std::to_string(ago.days) + "ngày trước";
    if (ago.hours > 0) return std::to_string(ago.hours) + "giờ trước";
    if (ago.minutes > 0) return std::to_string(ago.minutes) + "phút trước";
    return std::to_string(std::max(ago.seconds, 0)) + "giây trước";
}

void askMemberDetail(std::int64_t uid, int groupId) {
    // The layer is looked up when the reply comes, not captured, because the player may have
    // closed it by then; the reply is then dropped.
    sendMessage(GetOtherPlayerDetail{{uid, groupId}}, [](const PlayerDetail& detail) {
        if (auto* shown = getDialog<GuildMemberDetailLayer>()) shown->updateMemberDetail(detail);
    });
}

void enterGuildFullScreen(Screen&) {
    routes::city::enterFullScreen("ui_main/common_btn/biaoti_gonghui.png", helper::UIManager::cleanToGuild);
    // The hub stays in place underneath but hidden. It may be absent, so the pointer is checked.
    if (Node* hub = helper::UIManager::getLayer(screen_names::guildHub)) hub->setVisible(false);
}

bool GuildFullScreen::handleKey(Key key) {
    // Escape acts like the back button and is consumed; other keys are reported as not handled.
    if (key != Key::Escape) return false;
    routes::city::popBackStep();
    return true;
}

GuildMemberLayer::GuildMemberLayer()
    : GuildFullScreen(common::res::guild_member_layer,
                      {.name = "guild_member_layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    sendMessage(GetGuildInfo{});
    // Blanks whatever the layout holds until the reply to GetGuildInfo calls updateGuildInfo and
    // updateMemberList.
    for (const char* text : {"members", "level", "exp"}) textAt(text)->setString("");
    at<LoadingBar>("exp_bar")->setPercent(0);
    bindOfficerTools();
    onTap("btn_exit", [] { leaveGuild(); });
    onTap("btn_rule", [this] {
        CardInfoTip::showText(textByKey("rule_text1"), *at("btn_rule"));
        GameEffect::MarkHelpSeen(at("btn_rule"), RULES_SEEN);
    });
    GameEffect::ShowUnseenHelp(at("btn_rule"), RULES_SEEN);
    showZhaoMuTimes();
}

void GuildMemberLayer::bindOfficerTools() {
    // The post is read once, while the screen is built. Others than officers have no tool row, so
    // they get the taller list, and list_ must point to it before the first updateMemberList.
    const bool officer = isOfficer(qxdata::Base().getGuildPost());
    at("officer_tools")->setVisible(officer);
    at("list")->setVisible(officer);
    at("tall_list")->setVisible(!officer);
    if (!officer) list_ = at<ListView>("tall_list");
    onTap("officer_tools.btn_rule_set", [] { openScreen<GuildApplyRuleLayer>(); });
    onTap("officer_tools.btn_requests", [] { openScreen<GuildApplyListLayer>(); });
    onTap("officer_tools.recruit.btn_recruit", [] {
        sendMessage(GuildZhaomuReq{}, [](const GuildZhaomuReq::Reply&) {
            GameNotice::ShowTextNotice("Gửi chiêu mộ thành công, có thể xem tại kênh chat TG");
        });
    });
}

void GuildMemberLayer::updateGuildInfo(const GuildInfoRow& info) {
    const auto row = lookup(getguilddata().level, info.m_iGuildLevel);
    // A level without a table row, or with nextexp 0, has nothing left to gain: the bar is shown
    // full, which also avoids dividing by zero. Otherwise 300 of 1200 gives 25, and surplus
    // experience is held at 100.
    const int nextExp = row ? row->nextexp : 0;
    textAt("members")->setString(formatText("%d/%d", info.m_iMemberCount, row ? row->member : 0));
    textAt("level")->setString(info.m_iGuildLevel);
    textAt("exp")->setString(formatText("%d/%d", info.m_iGuildExp, nextExp));
    const double percent = nextExp == 0 ? 100 : 100.0 * static_cast<double>(info.m_iGuildExp) / nextExp;
    at<LoadingBar>("exp_bar")->setPercent(std::clamp(percent, 0.0, 100.0));
}

void GuildMemberLayer::updateMemberList() {
    // Sorting precedes filling because rows remember only their index, and openDetail looks the
    // member up by position in that same order.
    qxdata::Guild().sortMemberList(qxdata::Base().getUin(), qxdata::Base().getGroupID());
    list_->setItems(qxdata::Guild().getGuildMemberList(), [this](Widget& row, const GuildMemberRow& member, int index) {
        const GuildPlayer& player = member.player;
        row.setName("member_" + std::to_string(player.m_iUid));
        showPlayerIcon(row.at("icon"), player.m_iAvatarID, player.m_iAvatarBorder, player.m_iLevel);
        row.textAt("nick")->setString(player.m_strNick);
        row.textAt("post")->setString(guildPostName(member.m_iPost));
        row.textAt("presence")->setString(presenceText(member.m_bIsOnline, member.m_iLastOnlineTime));
        row.textAt("total")->setString(member.m_iContributionTotal);
        row.textAt("today")->setString(member.m_iContributionToday);
        row.textAt("vip")->setString(formatText("VIP %d", player.m_iVipLevel));
        row.setCallbackScroll([this, index] { openDetail(index + 1); }, feedback::click);
        row.onTap("btn_detail", [this, index] { openDetail(index + 1); });
    });
    // Jumps once the rows exist, and exchange empties the stored value, so only the first refresh
    // after a detail was opened moves the list.
    if (scrollPercent_) list_->jumpToPercentVertical(*std::exchange(scrollPercent_, std::nullopt));
}

void GuildMemberLayer::openDetail(int position) {
    const auto member = qxdata::Guild().getGuildMember(position);
    // The roster may have become shorter since the row was made; a position without a member does
    // nothing.
    if (!member) return;
    scrollPercent_ = list_->getScrolledPercent().y;
    openScreen<GuildMemberDetailLayer>(*member);
}

void GuildMemberLayer::showZhaoMuTimes() {
    // The remaining seconds are shared, so each tick counts down the same number. A start of 90
    // shows 01:29 after the first tick.
    auto left = std::make_shared<std::int64_t>(qxdata::Guild().getGuildZhaoMuTime() - getServerTime());
    // Exactly 0 leaves the button as it is. For a time already past, the first tick goes straight
    // to the branch that enables the button.
    if (*left == 0) return;
    Button* button = buttonAt("officer_tools.recruit.btn_recruit");
    Text* countdown = textAt("officer_tools.recruit.recruit_countdown");
    button->setEnabled(false);
    button->setString("");
    safeTimer(
        countdown, 1,
        [button, countdown, left] {
            --*left;
            countdown->setVisible(*left > 0);
            if (*left > 0) return countdown->setString(formatText("%02d:%02d", *left % 3600 / 60, *left % 60));
            // At 0 or below the timer ends itself and the button gets its caption back, so a later
            // call starts with no timer running.
            countdown->stopActionByTag(ZHAOMU_TIMER);
            button->setString("Chiêu mộ");
            button->setEnabled(true);
        },
        ZHAOMU_TIMER);
}

GuildMemberDetailLayer::GuildMemberDetailLayer(const GuildMemberRow& member)
    : Screen(common::res::guild_member_detail_layer, {.name = "guild_member_detail_layer"}), member_(member) {
    const GuildPlayer& player = member.player;
    askMemberDetail(player.m_iUid, player.m_iGroupID);
    // No action is offered until updateMemberDetail knows the member's current post.
    for (const char* name : ACTION_BUTTONS) at(name)->setVisible(false);
    for (const char* text : {"guild_page.post", "guild_page.contribution", "guild_page.presence", "guild_page.vip",
                             "guild_page.nick", "guild_page.power"})
        textAt(text)->setString("");
    card_ = routes::player_card::embed({player.m_iGroupID, player.m_iUid}, "guild");
    at("player_page")->addChild(card_.get());
    // The card has to be a child of the page first, since placeCard compares their world boxes.
    placeCard();
    director::onVisibleSizeChanged(this, [this] { placeCard(); });
    onTap(
        "btn_close", [this] { close(); }, feedback::back);
    onTap("tab_guild", [this] { showTab(true); });
    onTap("tab_player", [this] { showTab(false); });
    const std::string nick = player.m_strNick;
    const GuildMemberKey key{player.m_iUid, player.m_iGroupID};
    onTap("guild_page.btn_promote", [this, key] {
        // Promotion and demotion pass false and leave the page open, so the reply can refresh the
        // post and the buttons; expelling and transferring pass true and close it.
        confirm(
            "guild_text1",
            [key] {
                sendMessage(UpdateGuildPost{key.uid, key.groupId, post_admin});
            },
            false);
    });
    onTap("guild_page.btn_demote", [this, key] {
        confirm(
            "guild_text2",
            [key] {
                sendMessage(UpdateGuildPost{key.uid, key.groupId, post_member});
            },
            false);
    });
    onTap("guild_page.btn_expel", [this, key] {
        confirm(
            "guild_text4",
            [key] {
                sendMessage(ExpelGuild{key.uid, key.groupId});
            },
            true);
    });
    onTap("guild_page.btn_transfer", [this, key] {
        confirm(
            "guild_text7",
            [key] {
                sendMessage(TransferGuild{key.uid, key.groupId});
            },
            true);
    });
    onTap("guild_page.btn_friend", [this, key] {
        // The friend request goes out without a question, unlike the actions above.
        sendMessage(AddFriend{{{key.uid, key.groupId}}});
        close();
    });
    onTap("guild_page.btn_leave", [] { leaveGuild(); });
    showTab(true);
}

// The card stands in the middle of the player page, under the tabs, made smaller where it would not fit.
void GuildMemberDetailLayer::placeCard() {
    Node* page = at("player_page");
    const Node* center = card_->getChildByName("center");
    const Node* frame = center ? center->getChildByName("frame") : nullptr;
    if (!frame) return;  // a card laid out otherwise stays where it was put
    const Size room = page->getContentSize(), size = frame->getContentSize();
    // The tighter side decides, and the card never grows: a room of 600 by 800 and a frame of 750
    // by 900 give 0.8.
    card_->setScale(std::min({1.0, room.width / size.width, room.height / size.height}));
    // Measured from 0, after scaling, the distance between the two centers is the whole shift
    // needed.
    card_->setPosition(0, 0);
    // World distance turned into page units: if the page appears at half size, a gap of 40 in the
    // world is a shift of 80 here.
    const double pageScale = page->worldBox().width / room.width;
    card_->setPosition((page->worldBox().center() - frame->worldBox().center()) / pageScale);
}

void GuildMemberDetailLayer::showTab(bool guildPage) {
    // Exactly one page is visible, and the yellow tab marks it.
    at("guild_page")->setVisible(guildPage);
    at("player_page")->setVisible(!guildPage);
    buttonAt("tab_guild")->setImages(guildPage ? "ui_main/Guild/btn_yellow.png" : "ui_main/Guild/btn_white.png");
    buttonAt("tab_player")->setImages(guildPage ? "ui_main/Guild/btn_white.png" : "ui_main/Guild/btn_yellow.png");
}

void GuildMemberDetailLayer::confirm(const char* key, std::function<void()> send, bool closes) {
    // The callback uses this layer after the player has answered, hence ifOpen around it. The
    // message is sent before the layer closes.
    helper::Dialog::ShowDouble(textByKey(key, member_.player.m_strNick), ifOpen([this, send, closes] {
                                   send();
                                   if (closes) close();
                               }));
}

void GuildMemberDetailLayer::updateMemberDetail(const PlayerDetail& detail) {
    const OtherPlayerRow& row = detail.player;
    showPlayerIcon(at("guild_page.icon"), row.avatarIcon, row.avatarBorder, row.level);
    textAt("guild_page.post")->setString(guildPostName(row.guildPost));
    textAt("guild_page.contribution")->setString(row.contribution);
    textAt("guild_page.presence")->setString(presenceText(row.isOnline, row.lastOnline));
    textAt("guild_page.vip")->setString(formatText("VIP %d", row.vipLevel));
    textAt("guild_page.nick")->setString(row.nick);
    textAt("guild_page.power")->setString(detail.fightPower);
    // At most five heroes fit. With three, slots 1 to 3 show team entries 2, 1 and 0, and slots 4
    // and 5 are hidden; skipping them also keeps the index from going below zero.
    const int heroes = std::min<int>(std::ssize(detail.team), 5);
    for (int slot = 1; slot <= 5; ++slot) {
        Node* spot = at("guild_page.heroes.hero_" + std::to_string(slot));
        spot->setVisible(slot <= heroes);
        if (slot > heroes) continue;
        const HeroSummary& hero = detail.team[heroes - slot];  // the first hero stands at the right end
        showHeroIcon(spot, HeroIconData{hero.cardId, hero.star, hero.level, hero.color});
    }
    // Hidden again before choosing, since this runs once more after a promotion or demotion and
    // the set of buttons may differ.
    for (const char* name : ACTION_BUTTONS) at(name)->setVisible(false);
    for (const char* name : detailButtons(qxdata::Base().getGuildPost(), isSelf(row.uin, row.groupId), row.guildPost))
        at(name)->setVisible(true);
    const auto known = qxdata::Friend().GetFriend(row.uin);
    // GetFriend is asked by uin alone, so the group is compared too; a friend from another group
    // with the same uin leaves the button enabled.
    buttonAt("guild_page.btn_friend")->setEnabled(!(known && known->m_iGroupID == row.groupId));
}

void GuildMemberDetailLayer::close() {
    // What follows uses no member of this layer, so it does not depend on the layer outliving its
    // own close.
    Screen::close();
    sound::playEffect("sound_ui_return");
    helper::UIManager::closeLayer("check_info_layer");
}

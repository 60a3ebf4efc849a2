/*
 * Shows the team's room before a run: five member panels, the ready buttons, the password, the
 * chapter's rewards and the start. The panels are drawn from the shared team record behind room(),
 * so showMyTeamInfo can be called again after a change to redraw them. The first member in that
 * record is treated as the leader, whose own ready flag othersReady and showMember leave out. A
 * run starts either from the leader's button through start, or from the countdown that
 * AutomaticStart begins and tick carries to its end once five are ready.
 */
#include "features/team_war/room.h"

#include <array>

#include "base/random.h"
#include "base/server_time.h"
#include "base/text.h"
#include "engine/node_timers.h"
#include "features/team_war/hero_pick.h"
#include "features/team_war/invitations.h"
#include "features/team_war/member_heads.h"
#include "features/team_war/screens.h"
#include "features/team_war/team_chat.h"
#include "net/send_message.h"
#include "player/modes/team_war.h"
#include "routes/city.h"
#include "routes/team_war.h"
#include "tables/items.h"
#include "tables/team_war.h"
#include "ui/dialog.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/small_effects.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int SLOTS = 5;
constexpr int COUNTDOWN_SECONDS = 10;
constexpr int CLOUD_TAG = 10086;
constexpr const char* NOT_READY_MARK = "ui_main/TeamWar/yuanjiaojuxingred322.png";
constexpr const char* READY_MARK = "ui_main/TeamWar/yuanjiaojuxinglv322.png";
constexpr const char* NO_PASSWORD = "Chưa cài đặt. type";
constexpr const char* UNKNOWN_PASSWORD = "****";
constexpr double REWARD_GAP = 75;
constexpr double REWARD_SIDE = 50;
// The first reward's x for one to five rewards, which centres the strip on x 215.
constexpr std::array<double, 5> FIRST_REWARD_X{215, 177, 140, 102, 65};

const TeamWarTeamRecord& room() { return qxdata::TeamWar().room(); }
int memberCount() { return static_cast<int>(room().m_stPlayerVec.size()); }

// Skips the leader, who is first in the list. With one member or none the result is true, so
// callers check the number of members first.
bool othersReady() {
    return std::ranges::all_of(room().m_stPlayerVec | std::views::drop(1),
                               [](const TeamWarMember& m) { return m.ready; });
}

// Five ready members start the run by themselves, but a run under way starts nothing again.
bool startsByItself() { return qxdata::TeamWar().isFullAndReady() && !room().m_bFighting; }

// Builds text, not a number, so that leading zeros stay: 0, 4, 0, 7 give "0407".
std::string fourDigits() {
    std::string digits;
    for (int i = 0; i < 4; ++i) digits += static_cast<char>('0' + gameRandom().between(0, 9));
    return digits;
}

}  // namespace

TeamWarReadyLayer::TeamWarReadyLayer()
    : Screen(common::res::team_war_ready_layer,
             {.name = "team_war_ready_layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    onTap("start_btn", [this] { start(); });
    onTap("ready_btn", [] { sendMessage(TeamReady{true}); });
    onTap("noready_btn", [] { sendMessage(TeamReady{false}); });
    onTap("normalbg", [this] { changePassword(fourDigits()); });
    onTap("img_normal", [this] { changePassword(""); });
    onTap("request_btn", [this] { openScreen<TeamWarRequestLayer>(chapterName_); });
    onTap("chat_btn", [this] { openTeamChat(*chatButton()); });
    for (int slot = 1; slot <= SLOTS; ++slot) {
        Widget* panel = at("PlayerInfo_" + std::to_string(slot));
        panel->setCallback([this, slot] { changeHero(slot); }, feedback::click);
        panel->onTap("deleteBtn", [slot] {
            const auto& members = room().m_stPlayerVec;
            // The list may have shrunk since the panel was drawn, and the index below must stay
            // within it.
            if (slot > static_cast<int>(members.size())) return;
            const TeamWarPlayer& player = members[slot - 1].player;
            sendMessage(KickTeam{player.uin, player.groupId});
        });
    }
}

TeamWarReadyLayer* TeamWarReadyLayer::find() { return getDialog<TeamWarReadyLayer>(); }

// Meant to run once for each new screen: showRewards and makeClouds add nodes without taking
// earlier ones away.
void TeamWarReadyLayer::show() {
    // In the game's scene, which waits behind a battle when a late answer opens it.
    Screen::show(helper::UIManager::getScene());
    routes::city::showSmallTopMenu(TEAM_WAR_TITLE);
    showMyTeamInfo();
    showPasswordArea();
    writeChapter();
    showRewards();
    for (int slot = 1; slot <= SLOTS; ++slot) {
        GameEffect::SetEffect("effect_wenhao", at("PlayerInfo_" + std::to_string(slot) + ".Button_9"), 0.3);
    }
    badgeWhenUnread(*chatButton());
    makeClouds();
    routes::city::pushBackStep(routes::team_war::quitTeamWar);
}

void TeamWarReadyLayer::showMyTeamInfo() {
    at("countdown")->setVisible(false);
    // A full team that is ready gets a fresh ten seconds at each call. If someone is no longer
    // ready, neither branch runs and the next tick ends the countdown.
    if (startsByItself()) {
        AutomaticStart();
    } else if (room().m_bFighting) {
        stopCountdown();
    }
    const bool leader = qxdata::TeamWar().IsMelader();
    showButtons(leader);
    for (int slot = 1; slot <= SLOTS; ++slot) slot <= memberCount() ? showMember(slot, leader) : showEmptySlot(slot);
    textAt("myPower")->setString(std::to_string(qxdata::TeamWar().getMyTeamTotalPower()));
}

void TeamWarReadyLayer::showButtons(bool leader) {
    const bool ready = qxdata::TeamWar().isMeReady();
    at("start_btn")->setVisible(leader);
    at("ready_btn")->setVisible(!leader && !ready);
    at("noready_btn")->setVisible(!leader && ready);
    at("imglock")->setVisible(!leader);
    at("normalbg")->setEnabled(leader);
    at("img_normal")->setEnabled(leader);
    // For a leader the button is left alone, since showPasswordArea decides that by whether a
    // password is set.
    if (!leader) at("img_normal")->setVisible(false);
    for (const char* name : {"passwordbg", "Passwordtip", "PasswordstatusTXT"}) at(name)->setVisible(leader);
}

void TeamWarReadyLayer::showMember(int slot, bool leader) {
    const TeamWarMember& member = room().m_stPlayerVec[slot - 1];
    Widget* panel = at("PlayerInfo_" + std::to_string(slot));
    panel->at("txtWait")->setVisible(false);
    panel->at("txt")->setVisible(true);
    panel->textAt("group_info")->setString(member.player.serverName + "S" + std::to_string(member.player.serverNumber));
    panel->textAt("name")->setString(member.player.name);
    panel->textAt("power")->setString(std::to_string(member.card.power));
    panel->at("img_lader")->setVisible(slot == 1);
    panel->at("deleteBtn")->setVisible(leader && slot >= 2);
    // Compares addresses, so member must stay a reference into the stored list; a copy would never
    // match, and the player could not change hero.
    const bool own = &member == qxdata::TeamWar().ownMember();
    panel->at("Button_9")->setVisible(own);
    panel->setTouchEnabled(own);
    showMemberHead(panel->at("player_icon"), member.card, member.card.portraitGrade);
    // The leader's panel gets a mark only when someone else is there and all others are ready.
    // With three members, of whom slot 3 is not ready, slot 1 has no mark, slot 2 the ready one
    // and slot 3 the other.
    const bool marked = slot >= 2 || (memberCount() >= 2 && othersReady());
    panel->at("status")->setVisible(marked);
    if (!marked) return;
    const bool ready = slot >= 2 ? member.ready : false;
    panel->imageAt("status")->setImage(ready ? READY_MARK : NOT_READY_MARK);
    panel->textAt("status.status_text")->setString(slot == 1 ? "Chờ mở" : ready ? "Đã chuẩn bị" : "Chưa chuẩn bị");
}

// Undoes what showMember set, since the same panel may have held a member who left; the old head
// would otherwise stay.
void TeamWarReadyLayer::showEmptySlot(int slot) {
    Widget* panel = at("PlayerInfo_" + std::to_string(slot));
    for (const char* name : {"group_info", "name", "power"}) panel->textAt(name)->setString("");
    panel->at("txtWait")->setVisible(true);
    for (const char* name : {"status", "img_lader", "Button_9", "deleteBtn", "txt"}) panel->at(name)->setVisible(false);
    panel->setTouchEnabled(false);
    panel->at("player_icon")->removeAllChildren();
}

// The room learns only whether a password is set: one set before this opening shows as stars.
void TeamWarReadyLayer::showPasswordArea() {
    const bool leader = qxdata::TeamWar().IsMelader();
    const bool unknown = password_.empty() && room().m_bPassword;
    const bool set = !password_.empty() || unknown;
    // A password held in password_ is shown in full and goes before the room's flag, which alone
    // gives only the stars.
    textAt("PasswordstatusTXT")->setString(!password_.empty() ? password_ : unknown ? UNKNOWN_PASSWORD : NO_PASSWORD);
    at("img_normal")->setVisible(set && leader);
}

// The field changes at once, but the text waits for the answer. The callback uses find() because
// the screen may have closed by then.
void TeamWarReadyLayer::changePassword(std::string password) {
    password_ = std::move(password);
    sendMessage(ChangeTeamPassword{password_}, [] {
        if (TeamWarReadyLayer* room = find()) room->showPasswordArea();
    });
}

// The fight counts are written even for an unknown chapter; the name, the power and chapterName_
// then keep what they had.
void TeamWarReadyLayer::writeChapter() {
    const TeamWarSettings& settings = getTeamWarBaseInfo();
    textAt("fightNum")->setString(std::to_string(mainFightsLeft()) + "/" + std::to_string(settings.fight_count));
    textAt("helpNum")->setString(std::to_string(helpFightsLeft()) + "/" + std::to_string(settings.help_count));
    const auto chapter = getTeamWarLevelInfo(qxdata::TeamWar().getTeamData().m_iCurrentChapter);
    if (!chapter) return;
    chapterName_ = chapter->chapter_info.name;
    textAt("levelName")->setString(chapterName_);
    textAt("recommendPower")->setString(std::to_string(chapter->chapter_info.recommend_power));
}

void TeamWarReadyLayer::showRewards() {
    const FightStanding standing = teamWarStanding();
    const auto chapter = getTeamWarLevelInfo(qxdata::TeamWar().getTeamData().m_iCurrentChapter);
    at("rewardTip")->setVisible(standing != FightStanding::NoReward);
    if (standing == FightStanding::NoReward || !chapter) {
        Widget* strip = at("rewardShow");
        auto* line = strip->add<RichText>("<color:#512f1e>Lần khiêu chiến này không thể nhận thưởng</color>");
        line->setName("no_reward");
        line->setFontSize(20);
        line->setAnchorPoint({0.5, 0.5});
        line->setPosition(strip->getContentSize().width / 2, strip->getContentSize().height / 2);
        return;
    }
    const TeamWarChapterInfo& info = chapter->chapter_info;
    const auto bag = tables::_cardbag(standing == FightStanding::Main ? info.show_bag_major : info.show_bag_minor);
    if (!bag) return;
    Widget* strip = at("rewardShow");
    // Five at most, to stay within FIRST_REWARD_X. An empty bag gives 0, and the loop with its
    // index count - 1 does not run.
    const int count = std::min(static_cast<int>(bag->size()), static_cast<int>(FIRST_REWARD_X.size()));
    for (int k = 0; k < count; ++k) {
        auto* cell = strip->add<Panel>(Size(REWARD_SIDE, REWARD_SIDE));
        cell->setName("item_" + std::to_string(k + 1));
        cell->setAnchorPoint(0.5, 0.5);
        // Three rewards stand at x 140, 215 and 290.
        cell->setPosition(FIRST_REWARD_X[count - 1] + REWARD_GAP * k, strip->getContentSize().height / 2);
        showItemIcon(cell, (*bag)[k].item());
    }
}

void TeamWarReadyLayer::makeClouds() {
    clouds_ = createWidgetFromFile(helper::UIManager::getScene(), "ui_main/GameStage/GameStageScene", CLOUD_TAG,
                                   HIGHER_THAN_BACK_LAYER_ORDER);
    clouds_->at("up")->setVisible(false);
    for (const char* side : {"left.im_cloud", "right.im_cloud"}) clouds_->at(side)->setOpacity(0);
}

// The clouds were made on the scene, not on this screen, so they would outlive it. The weak
// pointer may be empty already.
void TeamWarReadyLayer::onExit() {
    if (clouds_) clouds_->removeFromParent();
}

void TeamWarReadyLayer::showCloud() {
    if (!clouds_) return;
    partCloud(*clouds_->at("left.im_cloud"), {334, 256}, {-1286, 0});
    partCloud(*clouds_->at("right.im_cloud"), {615, 327}, {1280, 0});
}

// The number is checked first, because othersReady is true for a lone member. Five ready members
// start at once, two to four only after the confirm dialog.
void TeamWarReadyLayer::start() {
    if (memberCount() < 2) return GameNotice::ShowTextNotice("Đội tối thiểu 2 người mới được đấu");
    if (!othersReady()) return GameNotice::ShowTextNotice("Trong đội có người chưa chuẩn bị");
    if (memberCount() == SLOTS) return sendMessage(StartFightTeam{});
    helper::Dialog::ShowDouble(textByKey("team_war_confirm_tip"), [] { sendMessage(StartFightTeam{}); });
}

void TeamWarReadyLayer::AutomaticStart() {
    GameNotice::ShowTextNotice("Toàn bộ thành viên đã chuẩn bị");
    GameNotice::ShowTextNotice("10 giây sau tự động mở");
    // The end is kept in server time, not as a count of ticks, so a late tick does not lengthen
    // the wait.
    refreshtime = getServerTime() + COUNTDOWN_SECONDS;
    safeTimer(this, 1, [this] { tick(); });
}

// Ends every action on this node, so nothing that must go on may run on the screen itself.
void TeamWarReadyLayer::stopCountdown() { stopAllActions(); }

void TeamWarReadyLayer::tick() {
    // Checked again at each tick, as a member may leave or withdraw while the countdown runs.
    if (!startsByItself()) return stopCountdown();
    // With the end at 1010, second 1005 gives the notice, 1007 to 1009 show 3, 2 and 1, and 1010
    // sends the start. A skipped second cannot skip the start, since any value of 0 or less sends
    // it.
    const std::int64_t left = refreshtime - getServerTime();
    if (left == 5) GameNotice::ShowTextNotice("5 giây sau tự động mở");
    if (left >= 1 && left <= 3) {
        at("countdown")->setVisible(true);
        imageAt("countdown")->setImage("ui_fight/pause_play_0" + std::to_string(left) + ".png");
    }
    if (left > 0) return;
    at("countdown")->setVisible(true);
    // Refused, the room stays as it was, without the last number of the countdown over it.
    sendMessage(StartFightTeam{}, {.onError = ifOpen([this] { at("countdown")->setVisible(false); })});
    // Without this the next ticks would send the start again.
    stopCountdown();
}

// Only the player's own panel is made touchable by showMember; the size check below still guards
// the index if the list has shrunk.
void TeamWarReadyLayer::changeHero(int slot) {
    if (qxdata::TeamWar().isMeReady()) {
        return GameNotice::ShowTextNotice("Trạng thái chuẩn bị không thể đổi Tướng, nếu cần đổi hãy hủy");
    }
    if (slot <= memberCount()) openScreen<TeamSelectHeroLayer>(room().m_stPlayerVec[slot - 1].card.cardId);
}

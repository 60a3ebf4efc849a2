/*
 * Shows the chapters and the open rooms of the chosen one, and leads into a room by creating,
 * joining or random entry. Lists are requested here but arrive through the reply handlers, which
 * store the page and then call initTeamList and updatePageNum. The lowest and highest room ids of
 * the shown page travel with the next request, and the page number changes only once its answer is
 * there.
 */
#include "features/team_war/lobby.h"

#include "features/team_war/member_heads.h"

#include "base/text.h"
#include "features/team_war/password_entry.h"
#include "features/team_war/rewards.h"
#include "features/team_war/screens.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/modes/team_war.h"
#include "routes/challenge.h"
#include "routes/city.h"
#include "rules/team_war.h"
#include "tables/team_war.h"
#include "ui/dialog.h"
#include "ui/game_notice.h"
#include "ui/layout_paths.h"
#include "ui/markers.h"
#include "widgets/card_info_tip.h"
#include "widgets/icon_spots.h"
#include "widgets/treasure_preview.h"

namespace {

// Serves both as the number of head slots in a row and as the number of heroes asked for when
// joining.
constexpr int ROOM_SIZE = 5;

void previewBag(const std::string& bag) {
    // A bag that the table does not have opens nothing.
    if (const auto rows = tables::_cardbag(bag)) openScreen<TreasurePreview>(*rows);
}

// The room's heads, left to right.
void showMemberHeads(Widget& row, const TeamWarTeamRecord& room) {
    for (int slot = 1; slot <= ROOM_SIZE; ++slot) {
        Widget* spot = row.at("head_" + std::to_string(slot));
        if (slot > static_cast<int>(room.m_stPlayerVec.size())) {
            // Clears a slot beyond the last member, so that no head from an earlier filling of the
            // row remains: with 3 members, slots 4 and 5 are emptied.
            spot->removeAllChildren();
            continue;
        }
        showMemberHead(spot, room.m_stPlayerVec[slot - 1].card, room.m_stPlayerVec[slot - 1].card.color);
    }
}

// Asks first when the join earns less, unless a ticked box stopped that question for this run of the app.
void confirmJoin(bool& helpFlag, bool& noneFlag, std::function<void()> join) {
    const FightStanding standing = teamWarStanding();
    if (standing == FightStanding::Main) return join();
    // Help and no-reward joins have a flag each. True means the question is still asked; false
    // joins at once.
    bool& flag = standing == FightStanding::Help ? helpFlag : noneFlag;
    if (!flag) return join();
    const char* key = standing == FightStanding::Help ? "team_war_enter_tip1" : "team_war_enter_tip2";
    // The callbacks hold the flag by reference, so it has to outlive the dialog; join passes flags
    // from the stored player data, not locals.
    helper::Dialog::ShowDoubleCheck(
        textByKey(key), std::move(join), [&flag] { flag = true; }, [&flag] { flag = !flag; });
    helper::Dialog::setNoticeForver();
}

}  // namespace

TeamWarLayer::TeamWarLayer()
    : Screen(common::res::team_war_layer, {.name = "team_war_layer", .order = COMMON_LAYER_ORDER, .stretches = true}) {
    onTap("btn_left", [this] {
        if (page_ == 1) return;
        // Only marks that the coming page was asked for by a button. The counter itself waits for
        // the reply, and a refusal for want of a list takes the mark back.
        need_update_page_num = true;
        askForPage(curMinTeamId, curMaxTeamId, false);
    });
    onTap("btn_right", [this] {
        need_update_page_num = true;
        askForPage(curMinTeamId, curMaxTeamId, true);
    });
    onTap("btn_createTeam", [this] { createTeam(); });
    onTap("btn_randomEnter", [this] { join(0); });
    onTap("btn_set", [this] { askAutoReady(); });
    onTap("btn_rule", [](Widget* button) { CardInfoTip::showText(textByKey("team_war_rule"), *button); });
    onTap("rewardBtn", [] { openScreen<FriendshipPreciousLayer>(); });
}

TeamWarLayer* TeamWarLayer::find() { return getDialog<TeamWarLayer>(); }

void TeamWarLayer::show() {
    // In the game's scene, which waits behind a battle when a late answer opens it.
    Screen::show(helper::UIManager::getScene());
    routes::city::showSmallTopMenu(TEAM_WAR_TITLE);
    const auto& chapters = getTeamWarLevelList();
    for (int i = 1; i <= static_cast<int>(chapters.size()); ++i) {
        // The last chapter within the player's level wins: with needed levels 10, 20 and 30, level
        // 25 gives chapter 2. If none fits, chapter_ keeps its value. This has to come before
        // askForPage and initLevelList, which both read it.
        if (chapters[i - 1].chapter_info.need_level <= qxdata::Base().getLevel()) chapter_ = i;
    }
    askForPage(0, 0, false);
    initLevelList();
    writeCounters();
    _UpdateRewardBtnRed();
    page_num_->setString("1");
    at("btn_set.setTXT")->setVisible(getSetTxt());
    // The first step back closes the lobby and opens the challenge hub, and sets the main city as
    // the step after that.
    routes::city::restartBackSteps([] {
        closeScreen<TeamWarLayer>();
        routes::challenge::openChallengeHub(2);
        routes::city::restartBackSteps(routes::city::jumpToMainCity);
    });
}

void TeamWarLayer::askForPage(std::int64_t lowest, std::int64_t highest, bool forward) {
    sendMessage(GetTeamList{chapter_, lowest, highest, forward});
}

void TeamWarLayer::initLevelList() {
    const auto& chapters = getTeamWarLevelList();
    levelList_->setItems(chapters, [this](Widget& item, const TeamWarChapter& chapter, int index) {
        const int i = index + 1;
        const TeamWarChapterInfo& info = chapter.chapter_info;
        item.setName("chapter_" + std::to_string(i));
        // selectChapter compares this tag, counted from 1, to move the selection mark.
        item.setTag(i);
        const bool unlocked = qxdata::Base().getLevel() >= info.need_level;
        item.at("mask")->setVisible(!unlocked);
        item.at("select")->setVisible(unlocked && i == chapter_);
        item.textAt("mask.Text_3")->setString("Cấp đạt" + std::to_string(info.need_level) + "Mở");
        item.textAt("level_name")->setString(info.name);
        item.imageAt("picture")->setImage("images/TeamWar/" + info.page_img + ".png");
        item.textAt("power")->setString(std::to_string(info.recommend_power));
        item.setCallback([this, i] { selectChapter(i); });
        // The bag name is copied so that the callback does not depend on the chapter record.
        item.onTap("rewardbox", [bag = info.show_bag_major] { previewBag(bag); });
    });
    const int count = static_cast<int>(chapters.size());
    // Scrolls to the chosen chapter: the third of five gives 100 * 2 / 4 = 50 percent. A single
    // chapter would divide by zero, hence the check of count.
    levelList_->jumpToPercentVertical(count > 1 ? std::max(100.0 * (chapter_ - 1) / (count - 1), 0.0) : 0);
}

void TeamWarLayer::selectChapter(int chapter) {
    for (Node* item : levelList_->getItems()) item->getChildByName("select")->setVisible(item->getTag() == chapter);
    chapter_ = chapter;
    // Another chapter starts its rooms from page 1, so the request carries no ids of the old page.
    page_ = 1;
    page_num_->setString("1");
    askForPage(0, 0, false);
}

void TeamWarLayer::writeCounters() {
    const TeamWarSettings& settings = getTeamWarBaseInfo();
    textAt("fight_num")->setString(std::to_string(mainFightsLeft()) + "/" + std::to_string(settings.fight_count));
    textAt("help_num")->setString(std::to_string(helpFightsLeft()) + "/" + std::to_string(settings.help_count));
}

void TeamWarLayer::initTeamList() {
    const TeamListPage& page = qxdata::TeamWar().getCurTeamList();
    // These bounds are what the page buttons send next, so they have to follow each new page.
    curMinTeamId = page.lowestTeamId;
    curMaxTeamId = page.highestTeamId;
    teamList_->setItems(page.rooms, [this](Widget& row, const TeamWarTeamRecord& room) {
        row.setName("team_" + std::to_string(room.m_iTeamID));
        // The first member's name stands for the room; a room without members gets an empty name.
        const std::string leader = room.m_stPlayerVec.empty() ? "" : room.m_stPlayerVec.front().player.name;
        row.textAt("team_name")->setString(leader);
        row.textAt("team_ratio")->setString("(" + std::to_string(room.m_stPlayerVec.size()) + "/5)");
        row.at("password")->setVisible(room.m_bPassword);
        showMemberHeads(row, room);
        // The id is copied because the row's callback can run after the room list has been
        // replaced.
        row.onTap("btn_enter", [this, id = room.m_iTeamID] { join(id); });
    });
}

void TeamWarLayer::updatePageNum(bool forward) {
    // Lists also arrive after a refresh or a chapter change, and those must not move the counter.
    // With page_ = 2 and the mark set, forward gives 3 and back gives 1; the exchange uses the
    // mark up, so it counts once.
    if (std::exchange(need_update_page_num, false)) {
        page_ += forward ? 1 : -1;
        page_num_->setString(std::to_string(page_));
    }
}

void TeamWarLayer::refreshTeamList() {
    page_ = 1;
    page_num_->setString("1");
    curMinTeamId = curMaxTeamId = 0;
    askForPage(0, 0, false);
}

// Needs a standing of Main, while join also lets the other standings through after a question.
// Without any hero to offer it ends silently.
void TeamWarLayer::createTeam() {
    if (teamWarStanding() != FightStanding::Main) {
        return GameNotice::ShowTextNotice(textByKey("team_war_no_fight_count"));
    }
    const HeroOffer strongest = getMaxPowerHero(1);
    if (strongest.empty()) return;
    const auto& [cardId, power] = *strongest.begin();
    sendMessage(CreateTeam{chapter_, cardId, power, ""});
}

// An id of 0 means random entry, which keeps its own pair of question flags.
void TeamWarLayer::join(std::int64_t teamId) {
    TeamWarAskFlags& asks = qxdata::TeamWarAsks();
    bool& help = teamId == 0 ? asks.random_check_1 : asks.all_check_1;
    bool& none = teamId == 0 ? asks.random_check_2 : asks.all_check_2;
    confirmJoin(help, none, ifOpen([this, teamId] {
                    const HeroOffer offer = getMaxPowerHero(ROOM_SIZE);
                    const auto& rooms = qxdata::TeamWar().getCurTeamList().rooms;
                    const auto room =
                        findFirst(rooms, [teamId](const TeamWarTeamRecord& r) { return r.m_iTeamID == teamId; });
                    // The room is looked up only once the question is settled, in the list held at
                    // that moment. A locked room goes to the password screen with the same offer;
                    // one no longer listed is requested directly and left to the server.
                    if (teamId != 0 && room && room->m_bPassword) {
                        openScreen<EnterPassWordLayer>(JoinData{teamId, chapter_, offer});
                        return;
                    }
                    sendMessage(JoinTeam{teamId, chapter_, "", offer});
                }));
}

bool TeamWarLayer::getSetTxt() const { return qxdata::TeamWar().getTeamAutoReady(); }

void TeamWarLayer::askAutoReady() {
    const bool on = qxdata::TeamWar().getTeamAutoReady();
    // The value read before the question is kept, so confirming sends the opposite of what the
    // dialog spoke of.
    helper::Dialog::ShowDouble(textByKey(on ? "team_war_set_ready_no" : "team_war_set_ready_yes"), [on] {
        sendMessage(SetAutoReadySetting{!on}, [] {
            // Reads the stored setting, which the handler of this reply in replies.cpp writes, so
            // that handler has to run before this.
            if (TeamWarLayer* lobby = find()) lobby->at("btn_set.setTXT")->setVisible(lobby->getSetTxt());
        });
    });
}

void TeamWarLayer::_UpdateRewardBtnRed() {
    Widget* button = at("rewardBtn");
    // Removing the old badge first keeps repeated calls from stacking badges, and clears it when
    // there is nothing left to collect.
    safeRemoveRedPoint(button);
    if (!checkTeamWarFriendshipPrecious()) return;
    Node* badge = createRedPoint(0.8);
    badge->setPosition(60, 63);
    button->addChild(badge, 1, RED_POINT_NAME);
}

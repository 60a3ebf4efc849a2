/*
 * Plays the team war as a player meets it, from the lobby through a room and its countdown to the
 * stage map, the fights, the chests and the way back. The other members act by themselves as time
 * passes, so the waits are part of each script: a shorter one may look before someone has joined
 * or the run has begun. State is changed either by playing or by pushing a changed record as the
 * server would. The checks read the open layers, the shown texts and the requests, and compare the
 * player's holdings with the server's.
 */
#include "player/modes/team_war.h"
#include "base/game_constants.h"
#include "base/item_type.h"
#include "base/json.h"
#include "base/server_time.h"
#include "base/text.h"
#include "desktop/battle/desktop_battle.h"
#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "features/team_war/fight_order.h"
#include "localserver/session.h"
#include "player/base.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/social/chat.h"
#include "protocol/jump_ids.h"
#include "protocol/team_war.h"
#include "routes/chat.h"
#include "routes/city.h"
#include "rules/schedules.h"
#include "support/game_test.h"
#include "support/holdings.h"
#include "tables/challenges.h"
#include "tables/guidance.h"
#include "tables/items.h"
#include "tables/team_war.h"
#include "ui/ui_manager.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr double JOINED = 3.5;      // a player of the sample world joins a new room, then gets ready
// The room announces ten seconds; the rest is room for the start's request and for the stage map
// to open.
constexpr double COUNTDOWN = 11.5;  // five ready start the run
// One wait that has to cover a whole stage fight. The checks behind it expect the result to be
// sent already.
constexpr int LONGEST_TEAM_BATTLE = 26;
// The friendship points, which won stages pay and the treasure takes. Tests use the type and id
// only and give the amount separately.
const ItemTriple TOKEN{32, 8080, 0};

// Tells whether the layer exists, not whether it is on top: the room stays open beneath the stage
// map once a run starts.
bool isOpen(std::string_view name) { return helper::UIManager::getLayer(name) != nullptr; }

// The veteran opens the lobby on the second chapter, where the sample world's three rooms wait: 1001's leader is
// Phong Vân (with Liễu Như Yên), 1002 is locked with "0427" and four ready members, 1003's leader puts out the slow.
class TeamWar : public GameTest {
protected:
    // Each test begins in the lobby, so the helpers below can tap its rooms without going there
    // first.
    TeamWar() {
        game.login();
        game.jump(JUMP_TYPE_TEAMWAR);
    }

    // What the lobby and the room read of the player's record, without asking the server.
    void setFightsDone(int done) {
        // The whole record is copied and one field changed, so the push leaves the rest as it was.
        // The server's own count is not touched, and a later message from it can undo this one.
        TeamWarOwnRecord record = qxdata::TeamWar().getTeamData();
        record.m_iHadFightCount = done;
        server.push<NotifyTeamData>(record);
        game.wait(0.5);
    }

    // Changes what the server holds for the player. Tests that look at a mark depending on it jump
    // to the team war again, so the screen is drawn with the new amount.
    void setTokens(std::int64_t tokens) { own(server, TOKEN, tokens); }

    // Needs the lobby's first page, where room 1002 is listed. Enter ends the typing before the
    // confirm button is pressed.
    void enterLockedRoom() {
        game.tap("team_1002.btn_enter");
        game.tap("center.edit");
        game.type("0427");
        game.key(Key::Enter);
        game.tap("btn_confirm");
    }

    // The centres of the room's reward icons, in order.
    std::vector<double> rewardXs() {
        std::vector<double> xs;
        // The icons are numbered from 1 without gaps, so the first missing one ends the row. A
        // room without icons gives an empty list.
        for (int k = 1; game.sees("rewardShow.item_" + std::to_string(k)); ++k) {
            xs.push_back(game.find<Node>("rewardShow.item_" + std::to_string(k))->getPosition().x);
        }
        return xs;
    }

    // Four members of the locked room are ready already, so the player's press makes the fifth and
    // sets off the countdown. Afterwards the stage map is open.
    void startTheRun() {
        enterLockedRoom();
        game.tap("ready_btn");
        game.wait(COUNTDOWN);
    }
};

TEST_F(TeamWar, TheLobbyPagesByTeamIdAndKeepsItsPageWhenNoneIsLeft) {
    game.look("team_war_lobby");
    EXPECT_TRUE(game.sees("team_1001"));
    EXPECT_EQ(game.textOf("chapter_3.mask.Text_3"), "Cấp đạt70Mở");
    EXPECT_TRUE(game.sees("team_1002.password"));
    EXPECT_FALSE(game.sees("team_1001.password"));
    // The request for the page already shown is dropped, so that the counts below cover the paging
    // buttons alone.
    server.forgetRequests();
    game.tap("btn_left");
    // To the left of the first page there is nothing, and the button does not even ask the server.
    EXPECT_THAT(server.sent<GetTeamList>(), IsEmpty());

    game.tap("btn_right");
    EXPECT_EQ(game.textOf("page_num"), "2");
    EXPECT_TRUE(game.sees("team_1003"));
    game.tap("btn_right");
    // Whether a further page exists is known to the server only, so this press is sent and
    // refused. The page number must not have moved on meanwhile.
    EXPECT_TRUE(game.shows(ErrorMsg(NOT_TEAM_LIST)));
    game.tap("Button_3");
    EXPECT_EQ(game.textOf("page_num"), "2");
    EXPECT_TRUE(game.sees("team_1003"));

    game.tap("btn_left");
    EXPECT_EQ(game.textOf("page_num"), "1");
    const auto pages = server.sent<GetTeamList>();
    // The three requests are right, the refused right, and left; the press on the first page is
    // not among them.
    ASSERT_THAT(pages, SizeIs(3));
    // Pages are asked for relative to the rooms on show and not by number: going back from the
    // page with room 1003 sends that id and the backward direction.
    EXPECT_EQ(pages[2].lowestTeamId, 1003);
    EXPECT_FALSE(pages[2].forward);

    // Another chapter starts again at page 1, with rooms of its own.
    game.tap("chapter_1");
    EXPECT_EQ(game.textOf("page_num"), "1");
    EXPECT_FALSE(game.sees("team_1001"));
    EXPECT_TRUE(game.sees("team_1101"));
}

TEST_F(TeamWar, ARandomJoinInAnotherChapterTakesARoomWaitingThere) {
    // The lobby opened on the second chapter, so this shows that the random join follows the
    // chapter chosen by the player.
    game.tap("chapter_1");
    game.tap("btn_randomEnter");
    EXPECT_EQ(qxdata::TeamWar().getTeamData().m_iCurrentChapter, 1);
    // Someone else stands in the first row, so the player was put into a waiting room and not into
    // a new one.
    EXPECT_EQ(game.textOf("PlayerInfo_1.name"), "Tuyết Liên");
    EXPECT_EQ(game.textOf("levelName"), getTeamWarLevelInfo(1)->chapter_info.name);
}

TEST_F(TeamWar, ARoomOfOnesOwnIsJoinedKickedAndLeft) {
    game.tap("btn_createTeam");
    const auto created = server.sent<CreateTeam>();
    ASSERT_THAT(created, SizeIs(1));
    // The single strongest hero goes into the room as it is created. The offer is keyed by card
    // id, so its first key is that hero.
    const HeroOffer strongest = getMaxPowerHero(1);
    EXPECT_EQ(created[0].cardId, strongest.begin()->first);
    EXPECT_EQ(created[0].password, "");
    EXPECT_EQ(game.textOf("PasswordstatusTXT"), "Chưa cài đặt. type");
    EXPECT_FALSE(game.sees("img_normal"));

    // A tap while no password is set makes one up. It cannot be known beforehand, so its form is
    // checked, and then that the room shows the digits that were sent.
    game.tap("normalbg");
    const std::string password = server.sent<ChangeTeamPassword>().back().password;
    EXPECT_THAT(password, testing::MatchesRegex("[0-9][0-9][0-9][0-9]"));
    EXPECT_EQ(game.textOf("PasswordstatusTXT"), password);
    EXPECT_TRUE(qxdata::TeamWar().room().m_bPassword);

    game.wait(JOINED);
    EXPECT_EQ(game.textOf("PlayerInfo_2.name"), "Lãng Khách");
    // The visitor has joined by now but is not ready yet, which is the short time in which this
    // refusal can be seen.
    game.tap("start_btn");
    EXPECT_TRUE(game.shows("Trong đội có người chưa chuẩn bị"));
    game.wait(2);
    game.look("team_war_room");
    // In a wide window the five cards stay together, as one row in the middle.
    game.resize({2400, 1080});
    const Rect first = game.find<Widget>("PlayerInfo_1")->worldBox(),
               next = game.find<Widget>("PlayerInfo_2")->worldBox();
    const Rect last = game.find<Widget>("PlayerInfo_5")->worldBox();
    // The gap must stay below a quarter of a card's width and the row's middle within 1 of the
    // screen's, so the cards neither spread with the window nor stick to one side.
    EXPECT_LT(next.x - first.right(), first.width / 4);
    EXPECT_NEAR((first.x + last.right()) / 2, director::visibleRect().center().x, 1);
    game.resize({960, 640});
    // The visitor is ready by now, but with fewer than five in the room the start asks first. The
    // answer given is no, as the test goes on in the room.
    game.tap("start_btn");
    EXPECT_TRUE(game.shows(textByKey("team_war_confirm_tip")));
    game.tap("Button_2");

    server.forgetRequests();
    game.tap("PlayerInfo_2.deleteBtn");
    EXPECT_EQ(server.sent(KICK_TEAM).at(0), parseJson("[200109, 1]", "test"));
    EXPECT_TRUE(game.sees("PlayerInfo_2.txtWait"));
    // With the visitor put out the leader is alone, so the start is refused for another reason
    // than before.
    game.tap("start_btn");
    EXPECT_TRUE(game.shows("Đội tối thiểu 2 người mới được đấu"));

    // Back does not leave at once. The request goes out only after the question is confirmed, and
    // then the lobby takes the room's place.
    game.back();
    EXPECT_TRUE(game.shows(textByKey("team_war_quit_tip1")));
    game.tap("Button_3");
    EXPECT_THAT(server.sent<LeaveTeam>(), SizeIs(1));
    EXPECT_TRUE(isOpen("team_war_layer"));
    EXPECT_FALSE(isOpen("team_war_ready_layer"));
}

// One jump leads wherever the team stands; a leave that the server refuses keeps the room, and back asks again.
// The rewards stand 75 apart, the first where their strip is centred: the chapter's four, or the one of a helper.
TEST_F(TeamWar, TheRoomsRewardsStandSeventyFiveApart) {
    game.tap("btn_createTeam");
    EXPECT_THAT(rewardXs(), ElementsAre(102, 177, 252, 327));
}

TEST_F(TeamWar, AHelpersRoomShowsItsOneRewardInTheMiddle) {
    game.tap("team_1001.btn_enter");
    // With both main fights used up the player counts as a helper. The record changes after
    // joining, so the jump is needed to draw the room anew.
    setFightsDone(2);
    game.jump(JUMP_TYPE_TEAMWAR);
    EXPECT_TRUE(isOpen("team_war_ready_layer"));
    // The lone icon stands where the middle of the row of four would be: 102 and 327 average
    // 214.5.
    EXPECT_THAT(rewardXs(), ElementsAre(215));
    EXPECT_TRUE(game.sees("rewardTip"));
}

TEST_F(TeamWar, TheJumpFollowsTheTeamAndARefusedLeaveAsksAgainAtBack) {
    // Going by way of the main screen closes the team war's layers, so the second jump has to
    // decide anew which one to open.
    const auto jumpBack = [this] {
        game.jump(JUMP_TYPE_MAIN);
        game.jump(JUMP_TYPE_TEAMWAR);
    };
    EXPECT_TRUE(isOpen("team_war_layer"));
    game.tap("btn_createTeam");
    jumpBack();
    EXPECT_TRUE(isOpen("team_war_ready_layer"));
    EXPECT_FALSE(isOpen("team_war_layer"));

    // Only the next leave is refused. The first Button_3 confirms the question and the second
    // closes the error message.
    server.refuseNext(LEAVE_TEAM, INTERN_ERROR);
    game.back();
    game.tap("Button_3");
    EXPECT_TRUE(game.shows(ErrorMsg(INTERN_ERROR)));
    game.tap("Button_3");
    EXPECT_TRUE(isOpen("team_war_ready_layer"));
    // The client must not forget its team before the server has let it go, or the next jump would
    // lead to the lobby.
    EXPECT_NE(qxdata::TeamWar().getTeamData().m_iCurrentTeamID, 0);
    game.back();
    EXPECT_TRUE(game.shows(textByKey("team_war_quit_tip1")));
    game.tap("Button_3");
    // The refused leave and the accepted one are both in the log, so the second press really asked
    // again.
    EXPECT_THAT(server.sent<LeaveTeam>(), SizeIs(2));
    EXPECT_TRUE(isOpen("team_war_layer"));

    startTheRun();
    jumpBack();
    // Once the run has begun, the same jump goes past the room and straight to the stage map.
    EXPECT_TRUE(isOpen("team_war_select_level_layer"));
    EXPECT_FALSE(isOpen("team_war_ready_layer"));
}

// The room learns only that a password is set, so a room opened again shows stars, and the leader can still clear it.
TEST_F(TeamWar, AReopenedRoomShowsThatItsPasswordIsSet) {
    game.tap("btn_createTeam");
    game.tap("normalbg");
    // The team still stands in its room, so the jump opens that room anew, without the digits that
    // were shown when the password was made.
    game.jump(JUMP_TYPE_TEAMWAR);
    EXPECT_EQ(game.textOf("PasswordstatusTXT"), "****");
    EXPECT_TRUE(game.sees("img_normal"));
    game.tap("img_normal");
    EXPECT_EQ(server.sent<ChangeTeamPassword>().back().password, "");
    EXPECT_EQ(game.textOf("PasswordstatusTXT"), "Chưa cài đặt. type");
    EXPECT_FALSE(game.sees("img_normal"));
}

TEST_F(TeamWar, AWrongPasswordShowsTheFirstPageAgainAndTheRightOneJoins) {
    // Paging forth and back makes the last list request one that was relative to room ids. The
    // reload after the wrong password can then be told from a repeat of it.
    game.tap("btn_right");
    game.tap("btn_left");
    game.tap("team_1002.btn_enter");
    game.look("team_war_password");
    game.tap("center.edit");
    game.type("12345");
    game.key(Key::Enter);
    // The field keeps four digits, so the fifth is dropped and 1234 is what gets sent.
    EXPECT_EQ(game.textOf("center.password"), "1234");
    server.forgetRequests();
    game.tap("btn_confirm");
    EXPECT_TRUE(game.shows(ErrorMsg(WRONG_PASSWORD)));
    EXPECT_FALSE(isOpen("enter_password_layer"));
    ASSERT_THAT(server.sent<GetTeamList>(), SizeIs(1));
    // A highest id of 0 asks from the beginning, which is the first page and not the one last
    // seen.
    EXPECT_EQ(server.sent<GetTeamList>()[0].highestTeamId, 0);

    enterLockedRoom();
    const JoinTeam join = server.sent<JoinTeam>().back();
    EXPECT_EQ(join.password, "0427");
    // A join offers the five strongest heroes, whereas creating a room names a single one.
    EXPECT_EQ(join.heroOffer, getMaxPowerHero(5));
    EXPECT_FALSE(join.fromInvitation);
    EXPECT_TRUE(isOpen("team_war_ready_layer"));
    // Starting the run and putting members out belong to the leader, so a player who joined must
    // see neither button.
    EXPECT_FALSE(game.sees("start_btn"));
    EXPECT_TRUE(game.sees("imglock"));
    EXPECT_FALSE(game.sees("PlayerInfo_2.deleteBtn"));
}

TEST_F(TeamWar, TheHeroIsChangedOnlyWhileNotReady) {
    enterLockedRoom();
    // Which of the offered heroes is in use is settled by the join, so it is read from the room
    // and not assumed.
    const int own = qxdata::TeamWar().ownMember()->card.cardId;
    game.tap("PlayerInfo_5");
    game.look("team_war_hero_pick");
    EXPECT_TRUE(game.sees("hero_" + std::to_string(own) + ".right"));
    // Picks one of the two strongest heroes that is not in use. With 12 and 30 offered and 30 in
    // use it takes 12; in any other case it takes 30.
    const int other = std::prev(getMaxPowerHero(2).end())->first == own ? getMaxPowerHero(2).begin()->first
                                                                        : std::prev(getMaxPowerHero(2).end())->first;
    // The tap only moves the selection box. The change is sent with the confirm button.
    game.tap("hero_" + std::to_string(other));
    EXPECT_TRUE(game.sees("hero_" + std::to_string(other) + ".select_box"));
    EXPECT_FALSE(game.sees("hero_" + std::to_string(own) + ".select_box"));
    game.tap("btn_sure");
    EXPECT_EQ(server.sent<ChangeTeamCard>().back().cardId, other);
    EXPECT_EQ(qxdata::TeamWar().ownMember()->card.cardId, other);

    // Once ready, the same tap on the player's own row gives a message and opens no picker.
    game.tap("ready_btn");
    game.tap("PlayerInfo_5");
    EXPECT_TRUE(game.shows("Trạng thái chuẩn bị không thể đổi Tướng, nếu cần đổi hãy hủy"));
    EXPECT_FALSE(isOpen("team_select_hero_layer"));
}

// Five ready members count down on every member's screen; pushes of the run under way start nothing again.
TEST_F(TeamWar, FiveReadyStartTheRunOnceAndTheStageMapOpens) {
    enterLockedRoom();
    game.tap("ready_btn");
    EXPECT_TRUE(game.shows("10 giây sau tự động mở"));
    // About five seconds into the count the message has to come once more with the smaller number.
    game.wait(5.2);
    EXPECT_TRUE(game.shows("5 giây sau tự động mở"));
    game.wait(COUNTDOWN - 5.2);
    EXPECT_THAT(server.sent<StartFightTeam>(), SizeIs(1));
    EXPECT_TRUE(isOpen("team_war_select_level_layer"));
    // The stage map opens on top of the room and does not replace it.
    EXPECT_TRUE(isOpen("team_war_ready_layer"));

    // The same team is pushed once more and a whole countdown is waited through. If the push began
    // another count, a second start would be in the log.
    server.push<NotifyTeamInfo>(qxdata::TeamWar().getTeamInfo());
    game.wait(COUNTDOWN);
    EXPECT_THAT(server.sent<StartFightTeam>(), SizeIs(1));
    game.look("team_war_stage_map");
    EXPECT_TRUE(game.sees("boxpanel"));
    // No stage has been won yet, so the chest is on the map but stays shut and says why.
    game.tap("reward_1");
    EXPECT_TRUE(game.shows("Ải tương ứng chưa vượt qua để mở rương"));
}

TEST_F(TeamWar, ARefusedStartLeavesTheRoomWithoutTheCountdownsLastNumber) {
    enterLockedRoom();
    // The countdown sends the start by itself, so the refusal has to be in place before the player
    // gets ready.
    server.refuseNext(START_FIGHT_TEAM, INTERN_ERROR);
    game.tap("ready_btn");
    game.wait(COUNTDOWN);
    EXPECT_THAT(server.sent<StartFightTeam>(), SizeIs(1));
    game.tap("Button_3");
    EXPECT_FALSE(game.sees("countdown"));
    // The player is still ready after the refusal and can take it back, so the room is not stuck.
    EXPECT_TRUE(game.canTap("noready_btn"));
}

TEST_F(TeamWar, CancellingReadyStopsTheCountdown) {
    enterLockedRoom();
    game.tap("ready_btn");
    // Four seconds leave the count well under way. After the cancel a full countdown is waited
    // through, so a timer still running would have sent the start.
    game.wait(4);
    game.tap("noready_btn");
    game.wait(COUNTDOWN);
    EXPECT_THAT(server.sent<StartFightTeam>(), IsEmpty());
    EXPECT_FALSE(game.sees("countdown"));
    EXPECT_TRUE(game.sees("ready_btn"));
}

TEST_F(TeamWar, OnlyMainFightersSeeChests) {
    startTheRun();
    // Type 2 fights as a helper and type 0 gets nothing at all. Both lose the chests, and each has
    // its own title.
    for (const auto& [type, title] :
         {std::pair(2, "Trợ chiến chỉ được nhận thưởng điểm tình bạn"), {0, "Hiện không thể nhận thưởng nào"}}) {
        TeamWarOwnRecord record = qxdata::TeamWar().getTeamData();
        record.m_iTeamFightType = type;
        server.push<NotifyTeamData>(record);
        game.wait(0.5);
        // The map takes the type when it is opened, so the jump is needed to show the pushed one.
        game.jump(JUMP_TYPE_TEAMWAR);
        game.look(type == 2 ? "team_war_stage_map_helper" : "team_war_stage_map_no_reward");
        EXPECT_FALSE(game.sees("boxpanel")) << type;
        EXPECT_EQ(game.textOf("title"), title);
        // The title appears only in these cases, so it is checked here that its plaque leaves the
        // map's other parts uncovered.
        const Rect plaque = game.find<Node>("Image_2")->worldBox();
        for (const char* other : {"level_name", "tuijianfight", "chatBtn", "btn_quitTeam", "city_1", "fangdajing"}) {
            EXPECT_FALSE(plaque.intersects(game.find<Node>(other)->worldBox())) << "the title covers " << other;
        }
    }
    // A type the game does not know takes the main fight's texts, but the chests belong to main fighters alone.
    TeamWarOwnRecord record = qxdata::TeamWar().getTeamData();
    record.m_iTeamFightType = 3;
    server.push<NotifyTeamData>(record);
    game.wait(0.5);
    game.jump(JUMP_TYPE_TEAMWAR);
    EXPECT_FALSE(game.sees("boxpanel"));
    EXPECT_FALSE(game.sees("title"));
}

TEST_F(TeamWar, ASlowMemberIsPutOutAndBackInTheLobby) {
    game.tap("btn_right");
    game.tap("team_1003.btn_enter");
    EXPECT_TRUE(isOpen("team_war_ready_layer"));
    // The player stays unready on purpose, long enough for this leader to lose patience.
    game.wait(8);
    EXPECT_TRUE(game.shows("Bạn bị đội trưởng mời rời khỏi, hãy chọn lại đội"));
    EXPECT_TRUE(isOpen("team_war_layer"));
    EXPECT_EQ(qxdata::TeamWar().getTeamData().m_iCurrentTeamID, 0);
}

TEST_F(TeamWar, AJoinThatEarnsLessAsksUntilItsBoxIsTicked) {
    // With this many fights done a join earns less, so the lobby asks before it sends anything.
    setFightsDone(3);
    game.tap("team_1001.btn_enter");
    EXPECT_TRUE(game.shows(textByKey("team_war_enter_tip1")));
    // The box is ticked before the question is confirmed, so that the choice holds for later
    // joins.
    game.tap("CheckBox_1");
    game.tap("Button_3");
    EXPECT_THAT(server.sent<JoinTeam>(), SizeIs(1));
    game.tap("PlayerInfo_1");  // nothing: not the player's own row
    game.back();
    game.tap("Button_3");

    // With the box ticked the same press joins without a question, which makes the second request.
    game.tap("team_1001.btn_enter");
    EXPECT_THAT(server.sent<JoinTeam>(), SizeIs(2));
    game.back();
    game.tap("Button_3");
    setFightsDone(3);  // as the server counts it, leaving told otherwise
    game.tap("btn_randomEnter");
    EXPECT_TRUE(game.shows(textByKey("team_war_enter_tip1")));
    // The random join asked in spite of the tick given for a chosen room. Declining it must send
    // nothing, so the count stays at two.
    game.tap("Button_2");
    EXPECT_THAT(server.sent<JoinTeam>(), SizeIs(2));

    setFightsDone(2);
    // Creating a room is stricter than joining: after two fights it is refused on the client, and
    // no request goes out.
    game.tap("btn_createTeam");
    EXPECT_TRUE(game.shows(textByKey("team_war_no_fight_count")));
    EXPECT_THAT(server.sent<CreateTeam>(), IsEmpty());
}

TEST_F(TeamWar, InvitationsGoToChosenFriendsOrToAChannel) {
    game.tap("btn_createTeam");
    game.tap("request_btn");
    game.look("team_war_invite_friends");
    // Confirming with nobody chosen only gives a message; the window stays open for the taps that
    // follow.
    game.tap("confirmBtn");
    EXPECT_TRUE(game.shows("Hãy chọn mời bạn bè"));
    // Each tap turns a friend on or off. Friend 200104 is tapped three times and ends up chosen,
    // together with 200101.
    game.tap("friend_200104");
    game.tap("friend_200101");
    game.tap("friend_200104");
    game.tap("friend_200104");
    game.tap("confirmBtn");
    const auto invited = server.sent(TEAM_INVITE_FRIEND);
    ASSERT_THAT(invited, SizeIs(1));
    EXPECT_EQ(invited[0], parseJson("[[[1, 200101], [1, 200104]]]", "test"));
    EXPECT_FALSE(isOpen("team_war_request_layer"));

    game.tap("request_btn");
    game.tap("btn_public");
    game.look("team_war_invite_public");
    game.tap("worldInvite");
    const TeamInvitePublic posted = server.sent<TeamInvitePublic>().back();
    EXPECT_EQ(posted.channel, InviteChannel::World);
    EXPECT_EQ(posted.message, "Tôi tham dự tấn công Đại Chiến Quan Độ ,mau tới tham dự cùng chúng tôi!");
    EXPECT_TRUE(game.shows("Đã mời thành công"));
    // Others answer the call in the world channel over time; after eight seconds the room is full.
    game.wait(8);
    EXPECT_EQ(qxdata::TeamWar().room().m_stPlayerVec.size(), 5U);  // with the player who joins every new room

    game.tap("request_btn");
    game.tap("btn_public");
    game.tap("guildInvite");
    EXPECT_EQ(server.sent<TeamInvitePublic>().back().channel, InviteChannel::Guild);
    // The guild's invitation has to turn up in the player's own guild chat as well, marked as one
    // that can be joined.
    ASSERT_FALSE(qxdata::Chat().getGuildChat().empty());
    EXPECT_EQ(qxdata::Chat().getGuildChat().back().kind(), CHAT_TEAM_INVITATION);
}

// The prize and its price count when the reply comes, even when a jump closed the treasure before it came.
TEST_F(TeamWar, TheFriendshipTreasurePaysAtTheReplyAndItsWalkOnlyShows) {
    // The two amounts lie on both sides of the limit: 251 lights the mark and exactly 250 does
    // not, although 250 is enough to pay.
    setTokens(251);
    game.jump(JUMP_TYPE_TEAMWAR);
    EXPECT_TRUE(game.sees("rewardBtn.circle"));
    setTokens(250);
    game.jump(JUMP_TYPE_TEAMWAR);
    EXPECT_FALSE(game.sees("rewardBtn.circle"));  // lit only above the price
    game.tap("rewardBtn");
    game.look("team_war_treasure");
    EXPECT_EQ(game.textOf("progress"), "0/20");
    // The answer is held until the jump has closed the window, so the prize has to be booked
    // without any treasure screen to receive it.
    server.holdReplies();
    game.tap("btn_confirm");
    routes::city::jumpToUI(JUMP_TYPE_MAIN);
    server.release();
    game.wait(1);
    EXPECT_THAT(server.sent<TeamLottery>(), SizeIs(1));
    EXPECT_EQ(getPropNumber(TOKEN.type, TOKEN.id), server.count(TOKEN.type, TOKEN.id));
    // The draw cannot be known beforehand, so the client's count of every item in the bag is
    // compared with the server's.
    for (const BagRow& prize : *tables::_cardbag(getTeamWarBaseInfo().lottery_default_bag)) {
        EXPECT_EQ(getPropNumber(prize.item_type, prize.card_id), server.count(prize.item_type, prize.card_id));
    }

    // Enough for one draw and not for two: the price of 250 leaves 10, so the last press is turned
    // down on the client and the log stays at two draws.
    setTokens(260);
    game.jump(JUMP_TYPE_TEAMWAR);
    game.tap("rewardBtn");
    game.tap("btn_confirm");
    // The mask covers the window while the walk runs and must be gone when it ends, or the buttons
    // below could not be pressed.
    EXPECT_TRUE(game.sees("mask111"));
    game.wait(8);
    EXPECT_FALSE(game.sees("mask111"));
    // The draw whose window was closed counts too, so the second one brings the progress to 2.
    EXPECT_EQ(game.textOf("progress"), "2/20");
    game.look("team_war_treasure_prize");
    game.tap("m_BtnSure");  // the prize's popup
    EXPECT_FALSE(game.sees("rewardBtn.circle"));
    game.tap("btn_confirm");
    EXPECT_TRUE(game.shows("Không đủ đạo cụ"));
    EXPECT_THAT(server.sent<TeamLottery>(), SizeIs(2));
}

TEST_F(TeamWar, AFinishedRunTellsThePlayerToLeaveAndLeavingEndsIt) {
    startTheRun();
    TeamWarOwnRecord record = qxdata::TeamWar().getTeamData();
    // The index counts the cities already won, so 5 stands for a finished run without fighting it.
    record.m_iCurrentMapIndex = 5;
    server.push<NotifyTeamData>(record);
    game.wait(0.5);
    game.jump(JUMP_TYPE_TEAMWAR);
    game.look("team_war_stage_map_finished");
    EXPECT_EQ(game.textOf("btn_quitTeam"), "Trở vềSảnh");
    EXPECT_EQ(game.textOf("tip"), "Hoàn thành khiêu chiến, nhận hết thưởng về sảnh mới được khiêu chiến lại");
    for (const char* city : {"city_1.stamp", "city_5.stamp"}) EXPECT_TRUE(game.sees(city));
    // A city that is already won must not open the fight order again.
    game.tap("city_1");
    EXPECT_FALSE(isOpen("team_war_adjust_layer"));

    // Leaving a finished run has a question of its own, and confirming it also clears the team
    // from the player's record.
    game.tap("btn_quitTeam");
    EXPECT_TRUE(game.shows(textByKey("team_war_quit_tip5")));
    game.tap("Button_3");
    EXPECT_TRUE(isOpen("team_war_layer"));
    EXPECT_EQ(qxdata::TeamWar().getTeamData().m_iCurrentTeamID, 0);
}

TEST_F(TeamWar, AnInvitationInTheWorldChannelLeadsIntoItsRoom) {
    // The invitation comes from another player of the sample world after some time, and it has to
    // be there before the channel is opened.
    game.wait(21);
    routes::chat::gotoChannel(ChatChannel::World);
    game.wait(1);
    // The newest message is the last in the list, and its button is found by name inside it.
    Node* invitation = game.find<ListView>("m_WorldChatList")->getItems().back()->findDescendant("action");
    ASSERT_NE(invitation, nullptr);
    game.tap(invitation);
    const auto joins = server.sent<JoinTeam>();
    ASSERT_THAT(joins, SizeIs(1));
    EXPECT_EQ(joins[0].teamId, 1001);
    // The join has to be marked as coming from an invitation; one made from the lobby leaves the
    // mark off.
    EXPECT_EQ(joins[0].fromInvitation, 1);
    EXPECT_TRUE(isOpen("team_war_ready_layer"));
    EXPECT_FALSE(routes::chat::isChatShown());
}

TEST_F(TeamWar, TheTeamChannelReachesTheRoom) {
    game.tap("team_1001.btn_enter");
    // The leader's greeting comes a little after the join. The chat is still closed then, so it
    // has to light the unread mark.
    game.wait(3);
    EXPECT_TRUE(game.sees("chat_btn.circle")) << "the welcome waits unread";
    game.look("team_war/room_chat_unread");
    game.tap("chat_btn");
    EXPECT_TRUE(game.shows("Chào mừng bạn vào đội, chuẩn bị xong là xuất phát nhé!"));  // the leader's welcome
    game.tap("m_Input");
    game.type("Sẵn sàng chưa?");
    game.key(Key::Enter);
    game.tap("m_SendTalkBtn");
    EXPECT_THAT(server.sent(TEAM_TALK), SizeIs(1));
    // A member answers what the player wrote, so the channel is seen to work in both directions.
    game.wait(3);
    EXPECT_TRUE(game.shows("Đã rõ, cả đội cùng cố gắng nhé!"));
}

TEST_F(TeamWar, OutsideItsHoursTheEntryOnlySaysWhen) {
    // The lobby is left before the clock is moved on hour by hour into the closed time, so the
    // jump below has to pass the entry's check.
    game.jump(JUMP_TYPE_MAIN);
    while (!getIsTimeEventInLimit(TEAM_WAR_LEVEL_ID)) setServerTime(getServerTime() + SECONDS_PER_HOUR);
    game.jump(JUMP_TYPE_TEAMWAR);
    EXPECT_TRUE(game.shows(new_level_mode_xml_data(TEAM_WAR_LEVEL_ID)->day_can_enter_hint));
    EXPECT_FALSE(isOpen("team_war_layer"));
}

TEST(FightOrder, PlacesHoldTheStoredOrderFromTheRight) {
    // Places count from the right and the last stored hero gets place 1. Three heroes thus fill
    // places 1 to 3 as 13, 12, 11 and leave 4 and 5 empty.
    const FightOrderRow row = FightOrderRow::fromStored({11, 12, 13});
    EXPECT_THAT((std::vector{row.at(1), row.at(2), row.at(3), row.at(4), row.at(5)}), ElementsAre(13, 12, 11, 0, 0));
    EXPECT_THAT(row.toStored(), ElementsAre(11, 12, 13));

    FightOrderRow dragged = row;  // 13 dragged along the row to place 5, past each edge
    // Four exchanges carry 13 from place 1 to place 5, turning 13, 12, 11, 0, 0 into 12, 11, 0, 0,
    // 13. Read back from place 5 without the empty places, that is 13, 11, 12.
    for (int place = 1; place < 5; ++place) dragged.exchange(place, place + 1);
    EXPECT_THAT(dragged.toStored(), ElementsAre(13, 11, 12));
    EXPECT_THAT(FightOrderRow::fromStored({}).toStored(), IsEmpty());
    // Zeros in a stored order are not kept as places, so the one hero comes back alone.
    EXPECT_THAT(FightOrderRow::fromStored({0, 14, 0}).toStored(), ElementsAre(14));
}

// Members who left the run leave places without a hero.
TEST_F(TeamWar, ATouchOnAnOrderWithEmptyPlacesPutsTheTilesBack) {
    startTheRun();
    const std::vector<int> order = qxdata::TeamWar().gerTeamOrder();
    ASSERT_THAT(order, SizeIs(5));
    // Keeps three of the five heroes, so places 1 to 3 are taken and 4 and 5 are empty when the
    // order opens.
    qxdata::TeamWar().serTeamOrder({order[0], order[1], order[2]});
    game.tap("city_1");
    // First a touch that moves nothing, then a drag by one place. After both, the tiles must be
    // back in their places, and none may show at the empty fourth.
    game.tap("tile_1");
    game.drag("tile_1", 147, 0);
    EXPECT_TRUE(game.sees("tile_1"));
    EXPECT_FALSE(game.sees("tile_4"));
}

// A whole run's stage: the order, the fight, the stamp and the chest.
TEST_F(TeamWar, AWonStageIsStampedAndItsChestTurnsFreeThenPaid) {
    startTheRun();
    game.tap("city_1");
    game.look("team_war_fight_order");
    EXPECT_TRUE(game.sees("tile_1"));
    std::vector<int> order = qxdata::TeamWar().gerTeamOrder();
    ASSERT_THAT(order, SizeIs(5));
    game.drag("tile_1", 147, 0);  // the last stored hero goes one place right
    // Place 1 holds order[4] and place 2 holds order[3], so dragging one place along swaps the
    // last two stored heroes.
    std::swap(order[3], order[4]);
    // Saving the order also starts the fight, so the outcome has to be fixed before the press.
    desktopBattle().forcedWin = true;
    game.tap("btn_save");
    ASSERT_THAT(server.sent<SetFightTeamCard>(), SizeIs(1));
    EXPECT_EQ(server.sent<SetFightTeamCard>()[0].order, order);
    ASSERT_THAT(server.sent<FightTeamWarStart>(), SizeIs(1));
    game.wait(LONGEST_TEAM_BATTLE);
    const std::int64_t tokens = getPropNumber(TOKEN.type, TOKEN.id);
    ASSERT_THAT(server.sent(FIGHT_TEAM_WAR_REAULT), SizeIs(1));
    EXPECT_GT(tokens, 0);
    game.look("team_war_victory");
    game.tap("button_exit");
    EXPECT_TRUE(isOpen("team_war_select_level_layer"));
    EXPECT_TRUE(game.sees("city_1.stamp"));
    EXPECT_TRUE(game.sees("reward_1.circle"));

    game.tap("reward_1");
    game.wait(3);
    game.look("team_war_chest");
    const Rect frame = game.find<Widget>("center.frame")->worldBox();
    EXPECT_TRUE(frame.contains(game.find<Widget>("openall_btn")->worldBox()));  // the chest's buttons stand in it
    // The first card costs nothing, whichever it is: once the second has been turned, the first
    // costs 40.
    EXPECT_EQ(game.textOf("open_btn1.consume"), "Miễn phí");
    EXPECT_EQ(game.textOf("openall_btn.consume"), "120");
    game.tap("open_btn2");
    EXPECT_EQ(game.textOf("open_btn1.consume"), "40");
    game.wait(2);
    game.look("team_war_chest_turned");
    // As with the treasure, the answer comes only after the jump has closed the window, and it has
    // to be booked all the same.
    server.holdReplies();
    game.tap("openall_btn");
    routes::city::jumpToUI(JUMP_TYPE_TEAMWAR);
    server.release();
    game.wait(1);
    EXPECT_FALSE(isOpen("open_reward_card_layer"));
    // A card still unknown has type 0, so this shows that the late answer filled in all of them.
    EXPECT_THAT(qxdata::TeamWar().chestCards(1), testing::Each(testing::Field(&ItemTriple::type, testing::Ne(0))));
    EXPECT_EQ(getPropNumber(ITEM_DIAMOND, 0), server.count(ITEM_DIAMOND));
    for (const ItemTriple& card : qxdata::TeamWar().chestCards(1)) {
        EXPECT_EQ(getPropNumber(card.type, card.id), server.count(card.type, card.id));
    }
}

}  // namespace

namespace {

// A whole run: every city is fought in turn, each win stamps it and pays its friendship points, and leaving the
// finished map counts the main fight in the lobby.
TEST_F(TeamWar, ARunIsPlayedThroughItsFiveCitiesAndCountedInTheLobby) {
    startTheRun();
    desktopBattle().forcedWin = true;
    // The amount is taken anew after each win, so every city has to pay and not just the first.
    std::int64_t tokens = getPropNumber(TOKEN.type, TOKEN.id);
    for (int city = 1; city <= 5; ++city) {
        SCOPED_TRACE(city);
        const std::string name = "city_" + std::to_string(city);
        // A city can be fought only after the one before it, so this also checks that the last win
        // opened the next.
        ASSERT_TRUE(game.canTap(name));
        game.tap(name);
        game.tap("btn_save");
        game.wait(LONGEST_TEAM_BATTLE);
        // The log is not emptied between fights, so after city 3 it has to hold three results.
        ASSERT_THAT(server.sent(FIGHT_TEAM_WAR_REAULT), SizeIs(city));
        EXPECT_GT(getPropNumber(TOKEN.type, TOKEN.id), tokens);
        tokens = getPropNumber(TOKEN.type, TOKEN.id);
        // The victory screen is left by its button, and the map beneath has to show the new stamp
        // without being opened again.
        game.tap("button_exit");
        ASSERT_TRUE(isOpen("team_war_select_level_layer"));
        EXPECT_TRUE(game.sees(name + ".stamp"));
        EXPECT_TRUE(game.sees("reward_" + std::to_string(city) + ".circle"));
    }
    EXPECT_EQ(qxdata::TeamWar().getTeamData().m_iCurrentMapIndex, 5);
    EXPECT_EQ(game.textOf("btn_quitTeam"), "Trở vềSảnh");
    EXPECT_EQ(getPropNumber(TOKEN.type, TOKEN.id), server.count(TOKEN.type, TOKEN.id));

    game.tap("btn_quitTeam");
    game.tap("Button_3");
    ASSERT_TRUE(isOpen("team_war_layer"));
    // The main fight is counted when the finished run is left, here the first of two.
    EXPECT_EQ(game.textOf("fight_num"), "1/2");
}

}  // namespace

namespace {

// A lost stage is fought again: the failure screen of a boss stage leads back to the map, a lost robot fight
// returns at once, and neither sends a result nor clears the city.
TEST_F(TeamWar, ALostCityStaysTheOneToFight) {
    startTheRun();
    // The outcome is set before the save button, which starts the fight. The helper stops after
    // the battle, as what comes next differs from case to case.
    const auto fight = [this](const char* city, bool win) {
        desktopBattle().forcedWin = win;
        game.tap(city);
        game.tap("btn_save");
        game.wait(LONGEST_TEAM_BATTLE);
    };
    // City 1 shows a failure screen, which has to be left by its button before the map can be
    // checked.
    fight("city_1", false);
    EXPECT_THAT(server.sent(FIGHT_TEAM_WAR_REAULT), IsEmpty());
    game.tap("button_exit");
    ASSERT_TRUE(isOpen("team_war_select_level_layer"));
    EXPECT_FALSE(game.sees("city_1.stamp"));

    fight("city_1", true);
    game.tap("button_exit");
    // City 2 returns by itself when lost, so no button is pressed here.
    fight("city_2", false);
    ASSERT_TRUE(isOpen("team_war_select_level_layer"));
    // The only result in the log is the one won at city 1. The index stays at 1, and city 2 can be
    // tried again.
    EXPECT_THAT(server.sent(FIGHT_TEAM_WAR_REAULT), SizeIs(1));
    EXPECT_FALSE(game.sees("city_2.stamp"));
    EXPECT_EQ(qxdata::TeamWar().getTeamData().m_iCurrentMapIndex, 1);
    EXPECT_TRUE(game.canTap("city_2"));
}

}  // namespace

namespace {

// The lobby's setting makes the player ready on joining; its mark follows what the server keeps.
TEST_F(TeamWar, AutoReadyIsSwitchedInTheLobbyAndJoinsReady) {
    EXPECT_FALSE(game.sees("btn_set.setTXT"));
    // The tap only asks; the setting is sent after the confirmation.
    game.tap("btn_set");
    EXPECT_TRUE(game.shows(textByKey("team_war_set_ready_yes")));
    game.tap("Button_3");
    EXPECT_THAT(server.sent<SetAutoReadySetting>(), SizeIs(1));
    EXPECT_TRUE(qxdata::TeamWar().getTeamAutoReady());
    EXPECT_TRUE(game.sees("btn_set.setTXT"));
    game.look("team_war_lobby_auto_ready");

    // The player joins and presses nothing else, so the button to take readiness back shows that
    // the join itself made him ready.
    game.tap("team_1001.btn_enter");
    ASSERT_TRUE(isOpen("team_war_ready_layer"));
    EXPECT_TRUE(game.sees("noready_btn"));
    EXPECT_FALSE(game.sees("ready_btn"));
}

}  // namespace

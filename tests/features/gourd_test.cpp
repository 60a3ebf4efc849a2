/*
 * Covers the gourd event in two parts: the boss challenge with its score boxes, and the chains of
 * tasks that end in a birth each and a final prize. One fixture jumps straight to the challenge,
 * the other enters by the event's button, and both clear the request log so that later counts hold
 * only the test's own claims. State is changed by pushing notices or by setting the client's data,
 * after which the screen is read again. A chain's last claim and the final prize are sent only
 * once their birth animation is tapped away.
 */
#include "base/item_type.h"
#include "base/server_time.h"
#include "desktop/battle/desktop_battle.h"
#include "features/festival/gourd_fight_layer.h"
#include "player/currency.h"
#include "player/events/festivals.h"
#include "player/game_item.h"
#include "protocol/festival_events.h"
#include "protocol/fight.h"
#include "protocol/jump_ids.h"
#include "support/game_test.h"
#include "support/notices.h"
#include "support/rules_tip.h"
#include "tables/activity/festival_events.h"
#include "tables/stages.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

// Looks the layer up by its registered name; null means that it is not open.
bool isOpen(const char* name) { return helper::UIManager::getLayer(name) != nullptr; }

TEST(GourdScoreBar, FillsAThirdPerBoxTakenAndTheWayToTheNextBoxInTheRest) {
    struct Case {
        std::int64_t score;
        int taken;
        std::array<std::int64_t, 3> thresholds;
        double percent;
    };
    const std::array<std::int64_t, 3> even{200, 400, 600}, uneven{100, 300, 600};
    // The expected values are thirds: one for each box taken, plus the score's way from the last
    // taken threshold to the next. With 100, 300 and 600, a score of 200 and one box taken give
    // 1/3 + (200 - 100) / (300 - 100) / 3, or 50 percent. With none taken the way is 200 / 100,
    // two thirds. A score of 900 is capped at 100, and three boxes taken fill the bar whatever the
    // score.
    for (const Case& row :
         {Case{300, 0, even, 50}, Case{300, 1, even, 50}, Case{200, 0, uneven, 200.0 / 3}, Case{200, 1, uneven, 50},
          Case{0, 0, even, 0}, Case{200, 1, even, 100.0 / 3}, Case{900, 0, even, 100}, Case{50, 3, even, 100}}) {
        EXPECT_DOUBLE_EQ(gourdScoreBarPercent({row.score, row.taken}, row.thresholds), row.percent)
            << row.score << " with " << row.taken << " taken";
    }
}

// The sample veteran has score enough for the first box.
class GourdFight : public GameTest {
protected:
    GourdFight() {
        game.login();
        game.jump(JUMP_TYPE_HULUWA);
        // Drops the requests made by login and opening, so the sizes checked in the tests start
        // from zero.
        server.forgetRequests();
    }
};

TEST_F(GourdFight, BoxesOpenInTurnAndOneBelowItsScoreShowsItsRewards) {
    game.look("gourd/fight");
    EXPECT_EQ(game.textOf("text_num"), fmt::format("{}/20", qxdata::Currency().getVitality()));
    // The circle marks a box ready to be claimed; it must be gone once the reward is taken.
    EXPECT_TRUE(game.sees("btn_reward1.circle"));
    game.tap("btn_reward2");
    EXPECT_TRUE(game.sees("ScrollView_1")) << "the second box is above the score";
    game.look("gourd/box_preview");
    game.tap("button");
    // Looking at a box that is still out of reach must not claim it.
    EXPECT_THAT(server.sent<HuluwaGetBoxRewardReq>(), SizeIs(0));

    game.tap("btn_reward1");
    ASSERT_THAT(server.sent<HuluwaGetBoxRewardReq>(), SizeIs(1));
    // Boxes count from 0 in the request but from 1 in the buttons' names.
    EXPECT_EQ(server.sent<HuluwaGetBoxRewardReq>()[0].box, 0);
    game.tap("m_BtnSure");
    EXPECT_EQ(qxdata::GourdData().getScoreBoxInfo().getRewardNum, 1);
    EXPECT_FALSE(game.sees("btn_reward1.circle"));
    EXPECT_FALSE(game.find<Button>("btn_reward1")->isEnabled());

    // Sets a score of 900 with one box taken, so that the order, not the score, is what holds the
    // third box back.
    qxdata::GourdData().setScoreBoxInfo({900, 1});
    game.tap("btn_reward3");
    EXPECT_TRUE(game.shows("Hãy nhận thưởng 2 trước"));
    // Still the one request from the first box: the refused tap sent none.
    EXPECT_THAT(server.sent<HuluwaGetBoxRewardReq>(), SizeIs(1));
}

TEST_F(GourdFight, AWonBossFightEarnsScoreAndComesBackToTheChallenge) {
    ASSERT_TRUE(game.canTap("boss1.btn_challenge"));
    game.tap("boss1.btn_challenge");
    ASSERT_TRUE(isOpen("gourd_fight_edit"));
    game.look("gourd/editor");
    // The challenge's item panel hides while the editor is open and must come back with the
    // return.
    EXPECT_FALSE(game.sees("panel_itemInfo"));
    game.back();
    EXPECT_TRUE(isOpen("gourd_linkage_fight_layer"));
    EXPECT_TRUE(game.sees("panel_itemInfo"));

    game.tap("boss1.btn_challenge");
    // Taken before the fight, as the baseline for the gain checked at the end.
    const std::int64_t score = qxdata::GourdData().getScoreBoxInfo().scoreNum;
    // Has to be set before the fight starts; otherwise the outcome would depend on the line-up and
    // the test could lose.
    desktopBattle().forcedWin = true;
    game.tap("button_fight");
    ASSERT_THAT(server.sent<HuluwaFightStart>(), SizeIs(1));
    EXPECT_EQ(server.sent<HuluwaFightStart>()[0].levelId, 9001);
    game.wait(2);
    // The guard run plays on endless levels, but is the gourd's, not the endless levels' own.
    EXPECT_EQ(game.textOf("up.heading.title"), get_huluwa_level_data(9001)->level_name);
    EXPECT_NE(game.textOf("up.heading.title"), "Vô tận");
    // Waits longer than the longest battle, so the result has been sent however the fight went.
    game.wait(LONGEST_BATTLE + 2);
    EXPECT_THAT(server.sent<GourdFightResult>(), SizeIs(1));
    game.look("gourd/victory");
    game.tap("button_exit");
    game.wait(1);
    EXPECT_TRUE(isOpen("gourd_linkage_fight_layer"));
    EXPECT_GT(qxdata::GourdData().getScoreBoxInfo().scoreNum, score);
    // The client must end with the server's own figure for vitality, whatever the fight cost.
    EXPECT_EQ(qxdata::Currency().getVitality(), server.count(ITEM_VITALITY));
}

// The refusal rises clear of the bosses' pictures, as of the words of their cards: across none of their faces.
TEST_F(GourdFight, TooLittleVitalityOpensNoEditor) {
    // Only the client's figure is lowered, so the refusal tested here is the client's own.
    qxdata::Currency().setVitality(0);
    game.tap("boss1.btn_challenge");
    EXPECT_TRUE(game.shows("Không đủ hoạt lực"));
    EXPECT_FALSE(isOpen("gourd_fight_edit"));
    for (const Size size : game.lookedSizes) {
        game.resize(size);
        // Long enough for the new layout, yet short enough that the notice is still up when the
        // last size is measured.
        game.wait(0.05);
        // Measured again at each size, since both the notice and the pictures move with the
        // window.
        const Rect ground = firstNoticeGround();
        for (const std::string boss : {"boss1", "boss2", "boss3"}) {
            EXPECT_FALSE(ground.intersects(game.find(boss + ".sp_boss")->worldBox())) << boss << " at " << size.width;
        }
    }
    game.look("gourd/vitality_shortfall");
}

}  // namespace

namespace {

// The sample veteran is two days into the event: the first chain is done, the second has a reward waiting, the
// fourth and later have not opened.
class GourdChains : public GameTest {
protected:
    GourdChains() {
        game.login();
        game.tap("btn_huluwa");
        server.forgetRequests();
    }

    int runners() const {
        int count = 0;
        // Adds 1 for each child named runner; a figure runs for each brother already born, so this
        // counts the births.
        for (const Node* child : game.find("Image_3")->getChildren()) count += child->getName() == "runner";
        return count;
    }

    // Every chain at its last task, the `waiting` ones with the reward done.
    static GourdEventState nearTheEnd(int waiting) {
        GourdEventState event = qxdata::GourdData().getEvent();
        for (GourdChainState& chain : event.m_stTaskInfo.content) {
            // The current task is the last one, numbered from 1, for chains up to `waiting`, and 0
            // for the rest, which are finished. With 2, chains 1 and 2 wait at their last task and
            // the others are done; with 0, all are done.
            chain.m_iCurrentTaskID = chain.m_iGourdID <= waiting ? std::ssize(chain.m_iTaskInfo) : 0;
            for (GourdTaskState& task : chain.m_iTaskInfo) task.m_iState = 2;
            // Every task was just marked 2, taken; the last of a waiting chain goes back to 1,
            // done but unclaimed. A chain without tasks has the number 0 here, so back() is never
            // called on an empty list.
            if (chain.m_iCurrentTaskID != 0) chain.m_iTaskInfo.back().m_iState = 1;
        }
        return event;
    }
};

TEST_F(GourdChains, AClaimAdvancesTheChainAndAnUndoneTaskSendsNothing) {
    game.look("gourd/event");
    EXPECT_FALSE(game.sees("btn_hulu_1")) << "its brother is born";
    EXPECT_TRUE(game.sees("btn_hulu_2.select"));
    EXPECT_EQ(runners(), 1);
    EXPECT_TRUE(game.sees("btn_get.effect_359"));
    game.tap("btn_get");
    ASSERT_THAT(server.sent<HuluwaGetTaskRewardReq>(), SizeIs(1));
    EXPECT_EQ(server.sent<HuluwaGetTaskRewardReq>()[0].gourdId, 2);
    // Tasks are numbered from 1 in requests and in the chain's state, but from 0 in the lists.
    EXPECT_EQ(server.sent<HuluwaGetTaskRewardReq>()[0].taskNumber, 1);
    game.tap("m_BtnSure");
    EXPECT_EQ(qxdata::GourdData().getTaskInfoById(2)->m_iCurrentTaskID, 2);
    EXPECT_EQ(game.textOf("btn_name"), "Nhận");
    // Index 1 twice: the second chain and its second task, which became current with the claim.
    const GourdTask& second = getGourdLinakgeInfo(qxdata::GourdData().getActivityID())->tasks_info.at(1).tasks.at(1);
    EXPECT_EQ(game.textOf("taskPanel.taskdesc"),
              fmt::format("{}({}/{})", second.desc,
                          qxdata::GourdData().getTaskInfoById(2)->m_iTaskInfo.at(1).m_iProgress, second.target_amount));

    game.tap("btn_hulu_3.hulu");
    game.tap("btn_get");
    EXPECT_TRUE(game.shows("N.Vụ chưa xong"));
    game.tap("btn_hulu_5.hulu");
    game.look("gourd/not_open_yet");
    EXPECT_TRUE(game.shows("Sự kiện5ngày mở"));
    EXPECT_FALSE(game.sees("taskPanel"));
    // The count is still that of the first claim: neither the unfinished task nor the unopened
    // chain sent anything.
    EXPECT_THAT(server.sent<HuluwaGetTaskRewardReq>(), SizeIs(1));
}

// The event's rules hang from their button. The challenge's rules, which would hide the names on the bosses' plates
// under their button, lie across the middle over the bosses' pictures, with every plate, score and button in view.
TEST_F(GourdChains, TheRulesOpenUnderTheirButtonOrOverTheBossesPictures) {
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        EXPECT_TRUE(rulesOpenBesideTheirButton(game, "center.btn_rule", "gourd/rules")) << size.width;
        game.tap("btn_challenge");
        game.tap("up.btn_tip");
        game.look("gourd/fight_rules");
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        for (const char* boss : {"boss1", "boss2", "boss3"}) {
            for (const char* part : {"sp_boss_name", "text_get_num", "item_panel", "btn_challenge"}) {
                const std::string path = std::string(boss) + "." + part;
                // Checks the parts a player must read or press at each size; the path in the
                // message tells which one was covered.
                EXPECT_FALSE(tip.intersects(game.find<Node>(path)->worldBox())) << path << " at " << size.width;
            }
            // The opposite check: the tip does lie over the pictures, so it has not simply opened
            // somewhere off the bosses.
            EXPECT_TRUE(tip.intersects(game.find<Node>(std::string(boss) + ".sp_boss")->worldBox())) << size.width;
        }
        // The tip must be closed first, then the challenge, so that the next size starts from the
        // event's own screen.
        game.tap("info_tip.cover");
        game.wait(0.5);
        game.tap("up.btn_close");
    }
}

TEST_F(GourdChains, AJumpAfterTheEventEndedTellsItOnceAndOpensNothing) {
    // The event's screen is closed first; left open, it would make the checks for closed layers
    // below meaningless.
    game.tap("center.btn_close");
    // A default state holds no event, which is how the client learns that it has ended.
    server.push<HuluwaInfoNotice>(GourdEventState{});
    game.wait(0.5);
    game.jump(JUMP_TYPE_HULUWA);
    int told = 0;
    // Counts the message among all texts on the screen, so that a second copy fails as well as a
    // missing one.
    for (const Text* text : game.findAll<Text>()) told += text->getString() == "Sự kiện đã kết thúc";
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(isOpen("gourd_linkage_layer"));
    EXPECT_FALSE(isOpen("gourd_linkage_fight_layer"));
}

// The first day stands over the last, each date's words running on, the last the event's days after the first.
TEST_F(GourdChains, TheDatesReadFromTheFirstDayOverTheLast) {
    GourdEventState event = qxdata::GourdData().getEvent();
    event.m_timeInfo = timeStampFromStdTime("2019-2-21 10:00:00");
    server.push<HuluwaInfoNotice>(event);
    game.wait(0.5);
    // Closing and opening again builds the screen anew from the pushed start time.
    game.tap("center.btn_close");
    game.tap("btn_huluwa");
    ASSERT_EQ(getGourdLinakgeInfo(qxdata::GourdData().getActivityID())->info.duration, 10);
    // Ten days after 21 February is 31, less the 28 days of February 2019: 3 March.
    EXPECT_EQ(game.textOf("activity_time"), "Năm 2019Tháng 2Ngày 21\nNăm 2019Tháng 3Ngày 3");
    game.look("gourd/dates");
}

// A damaged start time must not overflow the days counted from it.
TEST_F(GourdChains, AStartAtTheEndOfTimeLeavesTheChainsClosed) {
    GourdEventState event = qxdata::GourdData().getEvent();
    // Adding even one day to the largest 64-bit value overflows, which is undefined for signed
    // integers.
    event.m_timeInfo = std::numeric_limits<std::int64_t>::max();
    server.push<HuluwaInfoNotice>(event);
    game.wait(0.5);
    game.tap("center.btn_close");
    game.tap("btn_huluwa");
    game.tap("btn_hulu_3.hulu");
    // The third chain is open for the sample veteran in the first test, so its closed panel here
    // comes from the start time alone.
    EXPECT_FALSE(game.sees("taskPanel"));
    EXPECT_TRUE(game.sees("openPanel"));
}

TEST_F(GourdChains, TheLastTaskOfAChainIsClaimedOnlyAfterItsBrotherIsBorn) {
    server.push<HuluwaInfoNotice>(nearTheEnd(2));
    game.wait(0.5);
    game.tap("btn_hulu_2.hulu");
    game.tap("btn_get");
    EXPECT_TRUE(game.sees("ActionPanel"));
    game.wait(3);
    // The animation is running, and the claim must not go out before it has been tapped away.
    EXPECT_THAT(server.sent<HuluwaGetTaskRewardReq>(), SizeIs(0));
    game.wait(2);
    game.look("gourd/birth");
    // Queued before the tap, because the tap is what sends the claim that uses this reply.
    server.replyNext<HuluwaGetTaskRewardReq>({{{ITEM_GOLD, 0, 100}}});
    game.tap("ActionPanel");
    ASSERT_THAT(server.sent<HuluwaGetTaskRewardReq>(), SizeIs(1));
    EXPECT_EQ(server.sent<HuluwaGetTaskRewardReq>()[0].gourdId, 2);
    EXPECT_FALSE(game.sees("ActionPanel"));
}

TEST_F(GourdChains, WithAllSevenBornTheFinalPrizeLeavesItsFigureRunningAlone) {
    // With nothing waiting, all seven chains are finished and only the final prize is left.
    server.push<HuluwaInfoNotice>(nearTheEnd(0));
    game.wait(0.5);
    server.push<HuluwaTaskChangeNotice>({qxdata::GourdData().getEvent().m_stTaskInfo});
    game.wait(0.5);
    EXPECT_TRUE(game.sees("overtaskPanel"));
    EXPECT_EQ(game.textOf("Text_2"), "Nhận ngay");
    EXPECT_TRUE(game.sees("btn_getHuluJG.circle"));
    EXPECT_EQ(runners(), 7);
    EXPECT_FALSE(game.sees("center.bg")) << "no empty shade is left where the gourds hung";
    game.look("gourd/all_born");
    game.tap("btn_getHuluJG");
    game.wait(5);
    game.look("gourd/final_prize_birth");
    server.replyNext<HuluwaGetTaskRewardReq>({{{ITEM_GOLD, 0, 100}}});
    game.tap("ActionPanel");
    ASSERT_THAT(server.sent<HuluwaGetTaskRewardReq>(), SizeIs(1));
    // The gourd number 0 stands for the final prize; a chain's claim carries the chain's own
    // number, such as 2 above.
    EXPECT_EQ(server.sent<HuluwaGetTaskRewardReq>()[0].gourdId, 0);
    GourdEventState taken = qxdata::GourdData().getEvent();
    taken.m_bHuluwaGetted = true;
    // The same notice arrives twice on purpose: a repeat must not add a second figure.
    for (int push = 0; push < 2; ++push) server.push<HuluwaInfoNotice>(taken);
    game.wait(1);
    // The seven brothers have given way to the one figure of the final prize.
    EXPECT_EQ(runners(), 1);
    game.look("gourd/final_prize_taken");
    EXPECT_EQ(game.textOf("Text_2"), "Đã nhận");
    EXPECT_FALSE(game.find<Button>("btn_getHuluJG")->isEnabled());
}

}  // namespace

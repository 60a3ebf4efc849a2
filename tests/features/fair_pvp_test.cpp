/*
 * Plays the fair PvP mode through its screens against the local server: drafting five heroes under
 * a quality budget, ordering and fighting them, the end of a run, midnight's new run and the
 * reward boxes. FairDraft starts with a role that has still to pick its team, FairReady with the
 * veteran's drafted run. The tests tap widgets by name and then compare the text on screen, the
 * client's state in qxdata::FairPVP() and the requests the server received. The match search and
 * the battle take game time, so checks on their results come after a wait for the longest
 * duration.
 */
#include "protocol/fair_pvp.h"
#include "desktop/battle/desktop_battle.h"
#include "engine/input.h"
#include "engine/widgets/button.h"
#include "features/fair_pvp/fair_boxes.h"
#include "localserver/mail.h"
#include "net/send_message.h"
#include "player/game_item.h"
#include "player/modes/pvp.h"
#include "protocol/fight_reports.h"
#include "protocol/jump_ids.h"
#include "protocol/response_codes.h"
#include "routes/fair_pvp.h"
#include "support/game_test.h"
#include "tables/heroes.h"
#include "tables/matches.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

// Waited after btn_start: the fight request is expected to have gone out by then, and after a
// cancel the same wait shows that none follows.
constexpr double LONGEST_MATCH = 6.5;

// Cheapest first. The sort is stable, so heroes of equal quality keep the order in which they were
// dealt and the same pool gives the same picks. The vector is taken by value, so the caller's own
// is not reordered.
std::vector<int> byQuality(std::vector<int> cards) {
    std::ranges::stable_sort(cards, {}, get_tarethero_quality);
    return cards;
}

// A new role has a dealt pool and no team yet.
class FairDraft : public GameTest {
protected:
    FairDraft() : GameTest("new") {
        game.login();
        routes::fair_pvp::openFairChallenger();
        game.wait(0.5);
    }

    // Toggles the hero: a first tap picks it, a second takes it out again. The check is scrolled
    // to first, because a card further down the pool may lie outside the view.
    void pick(int card) {
        const std::string check = "hero_" + std::to_string(card) + ".check";
        game.scrollTo(check);
        game.tap(check);
    }
};

// Picks the five cheapest heroes, the team likeliest to fit, and keeps a running total of its own
// to hold against the label. With a total of 65 and qualities 10, 11, 12, 12 and 13, for instance,
// 58 would be spent and the label would read 7/65.
TEST_F(FairDraft, PicksStayWithinTheBudgetAndFiveConfirmedOpenTheReadyScreen) {
    game.look("fair_draft");
    const std::vector<int> pool = byQuality(qxdata::FairPVP().getAllCard());
    ASSERT_THAT(pool, SizeIs(get_fair_info().option_card_count));
    int budget = get_fair_info().total_quality;
    for (int i = 0; i < 5; ++i) {
        pick(pool[i]);
        budget -= get_tarethero_quality(pool[i]);
    }
    EXPECT_EQ(game.textOf("text_budget"), std::to_string(budget) + "/65");
    EXPECT_EQ(game.textOf("text_count"), "5/5");
    // The sixth hero is turned away by the head count, and the budget read further down shows that
    // it cost nothing.
    pick(pool[5]);
    EXPECT_TRUE(game.shows("Số người ra trận đã đạt giới hạn"));
    pick(pool[0]);  // out and back in: the same budget
    pick(pool[0]);
    EXPECT_EQ(game.textOf("text_budget"), std::to_string(budget) + "/65");

    game.tap("btn_confirm");
    // Confirming with budget left over raises a question first, answered by ticking the box and
    // accepting. A team that spends the budget exactly is not asked, so whether these taps are
    // made depends on the dealt pool.
    if (budget > 0) {
        game.tap("CheckBox_1");
        game.tap("Button_3");
    }
    EXPECT_TRUE(game.shows("Mời xác nhận vị trí đặt tướng mới bắt đầu khiêu chiến!"));
    game.tap("Button_3");
    game.look("fair_ready_first");
    EXPECT_THAT(server.sent<RefreshFairPvpTeam>(), SizeIs(1));
    // Ticking the box must have cleared getFirstForver(). With nothing left over the box was not
    // ticked, and the flag may have either value.
    EXPECT_FALSE(qxdata::FairPVP().getFirstForver() && budget > 0);
}

// Picks from the dearest hero down until one no longer fits. The budget has to run out before the
// fifth pick, or the confirm would have no short team to complain about.
TEST_F(FairDraft, TheCostliestHeroesOverrunTheBudgetAndARefreshClearsThePicks) {
    const std::vector<int> pool = byQuality(qxdata::FairPVP().getAllCard());
    int budget = get_fair_info().total_quality;
    bool refused = false;
    for (auto card = pool.rbegin(); card != pool.rend() && !refused; ++card) {
        // Decided before the tap, so the card that breaks the budget is still tapped and draws the
        // refusal, after which the loop ends. With 20 left, a hero of 21 gives -1 and is refused;
        // one of 20 gives 0 and is taken.
        refused = budget - get_tarethero_quality(*card) < 0;
        if (!refused) budget -= get_tarethero_quality(*card);
        pick(*card);
    }
    if (refused) {
        EXPECT_TRUE(game.shows("Tổng tư chất tướng ra trận đã vượt giới hạn"));
    }
    game.tap("btn_confirm");
    EXPECT_TRUE(game.shows("Đội ra trận phải đủ 5 người"));

    // The refresh is paid for with this item. Server and client keep separate counts, so it is
    // added to both; a grant on the server alone would leave the client's count as it was.
    server.edit([](localserver::Session& s) { s.grant(ItemTriple{32, 8006, 5}); });
    addPropNumber(32, 8006, 5);
    game.tap("btn_refresh");
    game.tap("Button_3");
    EXPECT_THAT(server.sent<RefreshFairPvpCard>(), SizeIs(1));
    EXPECT_EQ(game.textOf("text_count"), "0/5");
    EXPECT_FALSE(qxdata::FairPVP().getBoolRefresh());
}

// The veteran's run is drafted, at 4 wins and 2 losses.
class FairReady : public GameTest {
protected:
    FairReady() {
        game.login();
        game.jump(JUMP_TYPE_FAIRVP);
        // Drops the requests of the login and of opening the screen, so that the tests count only
        // what they caused themselves.
        server.forgetRequests();
    }

    // Slowly, so that the finger passes every slot's edge.
    void dragSlot(int from, int to) {
        // The target is reckoned in slot widths from the start, which holds while the slots stand
        // edge to edge. From slot 1 to slot 5 is four widths, so each of the 60 moves covers a
        // fifteenth of one.
        const Rect start = game.find<Widget>("slot_" + std::to_string(from))->worldBox();
        const Vec2 begin{start.x + start.width / 2, start.y + start.height / 2};
        const Vec2 end{begin.x + (to - from) * start.width, begin.y};
        input::touchBegan(begin);
        for (int step = 1; step <= 60; ++step) {
            game.frame();
            input::touchMoved(begin + (end - begin) * (step / 60.0));
        }
        input::touchEnded(end);
        game.wait(0.5);
    }

    // The client's pool and team, with these wins and losses.
    static FairPvpRun storedRunWith(int wins, int losses) {
        // Pool and team are repeated from the client, so that a pushed run changes the score and
        // not the cards.
        const std::vector<int> pool = qxdata::FairPVP().getAllCard();
        const std::vector<int> team = qxdata::FairPVP().getTeam();
        return {.m_iWinCount = wins,
                .m_iLoseCount = losses,
                .allCard = {pool.begin(), pool.end()},
                .team = {team.begin(), team.end()}};
    }
};

// The screen shows the team back to front, and a drag shifts the heroes between instead of
// swapping two. Numbering the stored heroes 0 to 4, the slots read 4 3 2 1 0; moving the first to
// the end gives 3 2 1 0 4, which is stored as 4 0 1 2 3, the order expected in the request.
TEST_F(FairReady, ADraggedOrderIsTheOneThatFightsAndAWinCounts) {
    game.look("fair_ready");
    LineUp stored{};
    std::ranges::copy(qxdata::FairPVP().getTeam(), stored.begin());
    dragSlot(1, 5);  // the last stored hero, shown first, goes last
    desktopBattle().forcedWin = true;
    game.tap("btn_start");
    game.look("fair_matching");
    game.wait(LONGEST_MATCH);
    ASSERT_THAT(server.sent<FightFairPvp>(), SizeIs(1));
    const LineUp expected{stored[4], stored[0], stored[1], stored[2], stored[3]};
    EXPECT_EQ(server.sent<FightFairPvp>()[0].team, expected);
    game.wait(LONGEST_BATTLE);
    EXPECT_EQ(qxdata::FairPVP().getWinCount(), 5);
    game.tap("button_exit");
    game.wait(1);
    EXPECT_EQ(game.textOf("center.wins"), "5");
}

TEST_F(FairReady, TheHeaderMarksStandApartInsideTheirPanels) {
    // World boxes are compared throughout, so that nodes under different parents can be measured
    // against each other.
    const Rect mark = game.find<Node>("double_mark")->worldBox();
    for (const char* button : {"btn_record", "btn_rule"}) {
        EXPECT_FALSE(game.find<Widget>(button)->worldBox().intersects(mark)) << button << " lies on the double mark";
    }
    const Rect box = game.find<Node>("center.box")->worldBox();
    EXPECT_LE(game.find<Node>("\"Rương thắng đã đạt\"")->worldBox().right(), box.x) << "the label runs under the box";
    EXPECT_LE(box.right(), game.find<Node>("center")->worldBox().right() - 20) << "the box leaves its panel";
}

TEST_F(FairReady, TheRecordsCloseOnTheBackKeyAndTheRulesLeaveTheHeaderButtonsInView) {
    game.tap("btn_record");
    ASSERT_TRUE(helper::UIManager::getLayer("battle_record_layer"));
    game.key(Key::Escape);
    EXPECT_FALSE(helper::UIManager::getLayer("battle_record_layer"));
    EXPECT_TRUE(helper::UIManager::getLayer("FairChallengeReady")) << "the back key closes only the list";
    // The refused report raises a dialog over the list. The back key then goes to the dialog, so
    // the list stays until Button_3 has dismissed it.
    server.refuseNext(GET_FIGHT_REPORT, PARAMETER_ERROR);
    game.tap("btn_record");
    game.key(Key::Escape);
    EXPECT_TRUE(helper::UIManager::getLayer("battle_record_layer")) << "the refusal's dialog over it holds the key";
    game.tap("Button_3");
    game.key(Key::Escape);
    EXPECT_FALSE(helper::UIManager::getLayer("battle_record_layer"));

    for (const Size size : {Size{960, 640}, Size{2400, 1080}}) {
        game.resize(size);
        game.tap("btn_rule");
        game.look("fair_rule");
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        for (const char* button : {"btn_record", "btn_rule"}) {
            const auto* shown = game.find<Button>(button);
            // The caption may reach past the button, and its box is in the button's own
            // coordinates, so it is brought into world space and joined with the button's box
            // before the test.
            const Rect caption = shown->toWorld().apply(shown->captionBox());
            EXPECT_FALSE(tip.intersects(shown->worldBox().united(caption))) << button << " at " << size.width;
        }
        game.tap("info_tip.cover");
        game.wait(0.5);
    }
}

// Hung from their button, the rules stand clear of the two panels beside it, which reach lower than the button, and
// fit their words: they lapped the panels' feet, and stood a third taller than their lines, their wrap's height kept
// when the words spread across.
TEST_F(FairReady, TheRulesClearThePanelsBesideTheirButtonAndFitTheirWords) {
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        std::vector<Rect> panels;  // the frames of the wins and of the box, beside the button
        for (const char* inside : {"wins", "\"Rương thắng đã đạt\""}) {
            const Node* shown = game.find<Node>(inside);
            for (const Node* sibling : shown->getParent()->children()) {
                const Rect box = sibling->worldBox();
                // Finds the frame around each label: a sibling panel that holds the label whole.
                // The width limit leaves out wider backgrounds, which could hold it too.
                if (sibling != shown && dynamic_cast<const Panel*>(sibling) && box.contains(shown->worldBox()) &&
                    box.width < 400)
                    panels.push_back(box);
            }
        }
        // Without the frames the loop over them would have nothing to compare and would pass.
        ASSERT_EQ(panels.size(), 2u);
        game.tap("btn_rule");
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        for (const Rect& panel : panels) EXPECT_FALSE(tip.intersects(panel)) << panel.x << " at " << size.width;
        const Rect words = game.find<Node>("info_tip.Label_5")->worldBox();
        // World boxes grow with the screen's scale, so the blank allowed is scaled alike: at a
        // scale of 1.5 the 80 units become 120.
        const double scale = game.find<Node>("info_tip.Panel_3")->toWorld().largestScale();
        EXPECT_LT(tip.height - words.height, 80 * scale) << "blank over and under the words at " << size.width;
        game.tap("info_tip.cover");
        game.wait(0.5);
    }
}

TEST_F(FairReady, ATapLeavesTheOrderAndACancelSendsNothing) {
    const std::vector<int> before = qxdata::FairPVP().getTeam();
    // From slot 2 to itself the finger does not move, so the gesture amounts to a tap.
    dragSlot(2, 2);
    game.tap("btn_start");
    game.tap("btn_cancel");
    game.wait(LONGEST_MATCH);
    EXPECT_THAT(server.sent<FightFairPvp>(), SizeIs(0));
    EXPECT_EQ(qxdata::FairPVP().getTeam(), before);
}

TEST_F(FairReady, ARefusedFightClosesTheMatchingAndLeavesTheReadyScreen) {
    server.refuseNext(FIGHT_FAIR_PVP, CONDITION_NOT_MET);
    game.tap("btn_start");
    // The fight is sent, and so refused, only when the search is over.
    game.wait(LONGEST_MATCH);
    game.tap("Button_3");
    EXPECT_FALSE(game.sees("FairMatchLayer"));
    EXPECT_FALSE(game.sees("btn_cancel"));
    EXPECT_TRUE(game.canTap("btn_start"));
}

TEST_F(FairReady, TheRunThatEndsIsAnnouncedOnceWithItsWins) {
    // Eleven wins are pushed before twelve, so that the client meets the twelfth as a change to a
    // run it already shows.
    FairPvpRun run = storedRunWith(11, 2);
    server.push<NotifyFairPvpInfo>({run});
    game.wait(0.5);
    run.m_iWinCount = 12;
    server.push<NotifyFairPvpInfo>({run});
    // Queued before the send, because it answers the next FairResult request.
    server.replyNext<FairResult>({true});
    sendMessage(FairResult{true});
    game.wait(1);
    game.tap("button_exit");
    game.wait(1.5);
    game.look("fair_run_over");
    EXPECT_TRUE(game.sees("text_over"));
    EXPECT_FALSE(game.sees("btn_start"));
    EXPECT_EQ(game.textOf("center.panel.wins"), "12");
    EXPECT_FALSE(game.find<Widget>("btn_sure")->worldBox().intersects(game.find<Widget>("text_over")->worldBox()))
        << "the notice's button lies on the ready screen's closing words";
    game.tap("btn_sure");
    // Entering again shows the closing words without the notice, which comes once for a run.
    game.jump(JUMP_TYPE_FAIRVP);
    EXPECT_TRUE(game.sees("text_over"));
    EXPECT_FALSE(game.sees("btn_sure"));
}

TEST_F(FairReady, ARunWithoutAWinIsAnnouncedPlainly) {
    server.push<NotifyFairPvpInfo>({storedRunWith(0, 3)});
    game.wait(0.5);
    // Ends the run on the client directly, with no fight result between, so the notice has to come
    // from opening the screen.
    qxdata::FairPVP().setBoolFightEnd(true);
    game.jump(JUMP_TYPE_FAIRVP);
    game.look("fair_run_over_without_wins");
    EXPECT_EQ(game.textOf("text_line"), "Hôm nay nhận");
    EXPECT_EQ(game.textOf("center.panel.wins"), "0");
    EXPECT_FALSE(game.sees("victory"));
    EXPECT_FALSE(game.sees("btn_start"));
}

// The server deals the day's run at midnight: without being told, the client kept the old run and its team, and every
// fight of the new day was refused.
TEST_F(FairReady, ANewDayStartsAFreshRunThatTheClientIsTold) {
    // A copy, so the old pool outlives the new deal and can be compared with it.
    const std::vector<int> pool = qxdata::FairPVP().getAllCard();
    skipToNextDay();
    EXPECT_EQ(qxdata::FairPVP().getWinCount(), 0);
    EXPECT_EQ(qxdata::FairPVP().getLoseCount(), 0);
    // An empty team and a team of zeroes both count as none.
    EXPECT_TRUE(std::ranges::none_of(qxdata::FairPVP().getTeam(), [](int hero) { return hero > 0; }));
    EXPECT_THAT(qxdata::FairPVP().getAllCard(), SizeIs(get_fair_info().option_card_count));
    EXPECT_NE(qxdata::FairPVP().getAllCard(), pool);
}

// The ready screen says the wins' reward comes by mail at midnight: it came at the run's end instead, and a run that
// the day ended before its end never brought one.
TEST_F(FairReady, TheDaysWinsAreMailedAtMidnightWhetherTheRunEndedOrNot) {
    // Reads the server's mailbox anew at each call and returns a copy, so a size taken earlier is
    // not changed by midnight.
    const auto mails = [this] { return server.data<localserver::MailBox>().mails; };
    const std::size_t before = mails().size();
    desktopBattle().forcedWin = false;
    game.tap("btn_start");
    game.wait(LONGEST_MATCH + LONGEST_BATTLE);
    game.tap("button_exit");
    game.wait(1);
    // The run stood at 4 wins and 2 losses. The forced defeat is the third loss and leaves the
    // wins at 4, the row looked up for the mail.
    ASSERT_EQ(qxdata::FairPVP().getLoseCount(), 3);
    EXPECT_EQ(mails().size(), before) << "not before midnight";
    skipToNextDay();
    ASSERT_EQ(mails().size(), before + 1);
    EXPECT_EQ(mails().back().m_stAttachment, get_win_data(false).at(4).rewards) << "the row of the run's four wins";

    skipToNextDay();
    EXPECT_EQ(mails().size(), before + 1) << "a day that fought nothing brings nothing";
    routes::fair_pvp::openFairChallengeReady();
    game.wait(0.5);
    EXPECT_NE(helper::UIManager::getLayer("FairChallengerLayer"), nullptr) << "the new day's run starts from its draft";
}

TEST_F(FairReady, TheBoxListMarksTheRowThatTheWinsReached) {
    // Wins that fall between two rows count for the lower one: 7 goes back to row 6, and 40 to row
    // 12.
    for (const auto& [wins, marked] : {std::pair{0, 0}, {7, 6}, {40, 12}}) {
        const auto reached = reachedWinRow(wins);
        ASSERT_TRUE(reached) << wins;
        EXPECT_EQ(reached->first, marked) << wins;
    }
    game.tap("box");
    game.look("fair_boxes");
    // The run's 4 wins go back to row 3. Row 0 was passed on the way but carries no mark.
    EXPECT_TRUE(game.sees("wins_3.reached"));
    EXPECT_FALSE(game.sees("wins_0.reached"));
    EXPECT_EQ(game.textOf("wins_3.label"), "Thắng lợi3Trận");
    // Scrolled to the reached box, the list shows whole rows, none cut at either end.
    const auto* list = game.find<ListView>("center.list");
    const Rect view = list->worldBox();
    // Rows wholly outside the view are skipped. One that is cut overlaps the view without being
    // contained in it, and fails.
    for (const Node* row : list->getItems()) {
        const Rect box = row->worldBox();
        if (box.intersects(view)) {
            EXPECT_TRUE(view.contains(box)) << row->getName() << " shows cut";
        }
    }
    EXPECT_TRUE(view.contains(game.find<Node>("wins_3")->worldBox())) << "the reached row is out of view";
}

}  // namespace

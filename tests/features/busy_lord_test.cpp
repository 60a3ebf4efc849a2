/*
 * Plays the busy lord festival against a local server: its tasks, dispatches, store, residence
 * rewards and ranking. The fixture sets the server's clock back to the festival's week before it
 * logs in, then opens the festival's screen, so each body starts there. Bodies tap as a player
 * would, or edit the server's account and push a notice, since an edit alone does not reach the
 * client. Results are read from the screen, from the requests sent and from the client's copy of
 * the state in qxdata::IBusy. The last two tests check the rest text and the refresh hours as
 * plain functions, without a game.
 */
#include "localserver/busy_lord.h"
#include "base/server_time.h"
#include "engine/audit/survey.h"
#include "engine/widgets/button.h"
#include "engine/widgets/list_view.h"
#include "features/festival/busy_lord/leader_rewards.h"
#include "features/festival/busy_lord/leader_shop_layer.h"
#include "features/festival/busy_lord/leader_task_layer.h"
#include "player/events/festivals.h"
#include "player/game_item.h"
#include "player/heroes/hero_info.h"
#include "player/heros.h"
#include "protocol/busy_lord.h"
#include "protocol/refresh_token.h"
#include "rules/badges/festivals.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "support/rules_tip.h"
#include "tables/activity/festival_events.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr int OFFICIAL_SILVER = 8091;
// The week of the sample world in which the busy lord is the festival.
constexpr std::int64_t BUSY_WEEK = TEST_START_TIME - 14 * SECONDS_PER_DAY;

// The client's own count; server.count gives the server's, and some tests compare the two.
std::int64_t silver() { return getPropNumber(ITEM_EXCHANGE, OFFICIAL_SILVER); }

// A text of a row of the open popup's list.
template <class Popup>
std::string itemText(int row, std::string_view name) {
    // Rows count from 0. A missing row gives an empty text, so the comparison fails instead of the
    // test crashing, but the popup itself must be open.
    auto* item = static_cast<Widget*>(getDialog<Popup>()->template at<ListView>("center.list")->getItem(row));
    return item ? item->textAt(name)->getString() : "";
}

// The veteran in the busy lord's week: residence level 12, the first of four tasks done, level 10's reward taken.
class BusyLord : public GameTest {
protected:
    explicit BusyLord(const std::string& account = "stocked") : GameTest(account) {
        // Must come before login, so that the client loads its data with the festival already on.
        // The offset is minus 14 days.
        server.local().clockOffset = BUSY_WEEK - TEST_START_TIME;
        game.login();
        game.tap("holiday");
    }

    // Rows count from 1, like the taskbg_ names, while the list counts from 0. Each call reads the
    // client's present list, so calling it again after a dispatch shows the new state.
    const BusyLordTaskState& task(int row) const { return qxdata::IBusy().getTaskInfo().at(row - 1); }
    // The task's id picks its event and its stars pick its grade, so two cards of the same task
    // may differ in cost and reward.
    const BusyTask& event(int row) const { return busyLordEvent().event_pool.at(task(row).m_iTaskID); }
    const BusyTaskGrade& grade(int row) const { return busyLordEvent().pinzhi_pool.at(task(row).m_iStar); }

    // Opens the task and puts the first hero that it takes into its first slot.
    int manTask(int row, std::string_view pictureOfTheChoice = {}) {
        // Stops short of the dispatch, so that the caller can first look at the task, note the
        // holdings or hold the replies. It returns the hero's id for comparison with the team
        // sent.
        game.tap("taskbg_" + std::to_string(row));
        game.tap("select_hero_1");
        if (!pictureOfTheChoice.empty()) game.look(pictureOfTheChoice);
        // Needs at least one hero of the kind, as front() of an empty list is undefined.
        const int hero = getObjHeros(event(row).need_1).front()->getID();
        // The hero's card may lie outside the visible part of the list, where a tap would miss it.
        game.scrollTo("hero_" + std::to_string(hero));
        game.tap("hero_" + std::to_string(hero));
        return hero;
    }

    // Changes the server's account alone. A test that wants the screen to follow pushes
    // IbusyBaseInfoNotice afterwards.
    void setResidence(int level, std::int64_t exp) {
        server.edit([&](localserver::Session& s) {
            auto& base = s.data<localserver::BusyLordAccount>().base;
            base.m_iLevel = level;
            base.m_iExp = exp;
        });
    }
};

TEST_F(BusyLord, TheScreenShowsTheResidenceTasksAndChangePrice) {
    game.look("festival/busy_lord");
    EXPECT_EQ(game.textOf("bar_exp"), "2240/2520");  // 80 + 100 + ... + 320, less 320, plus 40
    EXPECT_EQ(game.textOf("text_level"), "12");
    EXPECT_EQ(game.textOf("text_today"), "100/200");
    EXPECT_EQ(game.textOf("text_cost"), "Miễn phí");
    EXPECT_TRUE(game.sees("taskbg_1.done"));
    EXPECT_FALSE(game.sees("taskbg_2.done"));
    EXPECT_FALSE(game.sees("btn_reward.circle"))
        << "level 5's reward waits, but level 10's, the highest reached, is taken";
    EXPECT_THAT(game.textOf("text_date"), testing::MatchesRegex("Thời gian[0-9]+\\.[0-9]+-[0-9]+\\.[0-9]+"));

    game.tap("btn_change");
    // The request carries no arguments. The free change is now used up, so the next one shows a
    // price of 10, and the new tasks bring no done mark.
    EXPECT_THAT(server.sent(IBUSY_CHANGE_TASK_REQ), ElementsAre(Value::Array()));
    EXPECT_EQ(game.textOf("text_cost"), "10");
    EXPECT_FALSE(game.sees("taskbg_1.done"));
}

TEST_F(BusyLord, AShorterListOfTasksLeavesNoCardOfATaskNoLongerHeld) {
    const std::vector<BusyLordTaskState>& held = qxdata::IBusy().getTaskInfo();
    // The inner braces build a new list from the first two tasks. That matters because held refers
    // to the client's own list, which the notice replaces.
    server.push<IbusyTaskNotice>({{{held.begin(), held.begin() + 2}}});
    game.wait(1);
    game.look("festival/busy_lord_two_tasks");
    EXPECT_TRUE(game.sees("taskbg_2"));
    EXPECT_FALSE(game.sees("taskbg_3"));
    EXPECT_FALSE(game.sees("taskbg_4"));
    // An empty list must clear the last cards too.
    server.push<IbusyTaskNotice>({});
    game.wait(1);
    EXPECT_FALSE(game.sees("taskbg_1"));
}

// The tasks of the day before would be refused when dispatched.
TEST_F(BusyLord, ANewDayShowsTheNewTasksAndPointsOnTheOpenScreen) {
    skipToNextDay();
    game.wait(1);
    const localserver::BusyLordAccount& lord = server.data<localserver::BusyLordAccount>();
    // Compares the ids and done flags in their order, which is enough to tell the new day's tasks
    // from the old.
    auto idsOf = [](const std::vector<BusyLordTaskState>& tasks) {
        std::vector<std::pair<int, bool>> ids;
        for (const BusyLordTaskState& task : tasks) ids.emplace_back(task.m_iTaskID, task.m_bFinished);
        return ids;
    };
    EXPECT_EQ(idsOf(qxdata::IBusy().getTaskInfo()), idsOf(lord.tasks));
    EXPECT_EQ(game.textOf("text_huoyue"), std::to_string(lord.base.m_iHuoyue));
    EXPECT_FALSE(game.sees("taskbg_1.done"));
    // Dispatching proves that the client sends a task the server now holds, beyond the two lists
    // looking alike.
    manTask(1);
    game.tap("btn_dispatch");
    EXPECT_TRUE(task(1).m_bFinished) << "the first task of the new day is dispatched";
}

// The store's badge lights at a refresh hour; the goods it then shows are the renewed ones.
TEST_F(BusyLord, TheGoodsAreRenewedAtTheNextRefreshHourWhileThePlayerIsInTheGame) {
    // A copy, since the client's list is replaced when the goods are renewed.
    const std::vector<BusyLordGoods> before = qxdata::IBusy().getMarketInfo();
    // The visit puts out the badge, so a badge seen at the end can come only from the renewal.
    game.tap("btn_shop");
    game.tap("btn_close");
    EXPECT_FALSE(game.sees("btn_shop.circle"));
    const DateTime now = timestampToServerDateTime(getServerTime());
    const int hour = nextRefreshHour(now.hour, busyLordEvent().data.desc.refreshHours);
    // Hours to go, from 1 to 24. From 11 to 12 it is (1 + 23) % 24 + 1 = 1; from 21 to 9 it is
    // (-12 + 23) % 24 + 1 = 12. Adding 23 keeps the remainder from going negative, and an equal
    // hour would give a full day, not 0.
    const int hours = (hour - now.hour + 23) % 24 + 1;
    // Lands 30 seconds past the hour. At 11:20:15 with one hour to go: 3600 - 1200 - 15 + 30 =
    // 2415 seconds, which is 12:00:30.
    passTime(hours * SECONDS_PER_HOUR - now.min * 60 - now.sec + 30);
    const std::vector<BusyLordGoods>& market = server.data<localserver::BusyLordAccount>().market;
    // Leaves out whether a goods can still be bought, so a mere purchase would not count as a
    // renewal.
    auto goodsOf = [](const std::vector<BusyLordGoods>& rows) {
        std::vector<std::tuple<int, int, std::int64_t, std::int64_t>> goods;
        for (const BusyLordGoods& row : rows)
            goods.emplace_back(row.m_stCommodity.type, row.m_stCommodity.id, row.m_stCommodity.amount,
                               row.m_stConsume.amount);
        return goods;
    };
    // First the server's goods must have changed; then the client must hold the same ones. Without
    // this line, two stale lists would pass as equal.
    EXPECT_NE(goodsOf(market), goodsOf(before));
    EXPECT_EQ(goodsOf(qxdata::IBusy().getMarketInfo()), goodsOf(market));
    EXPECT_TRUE(game.sees("btn_shop.circle"));
}

// A damaged count of stars must not draw stars without end.
TEST_F(BusyLord, ATaskOfCountlessStarsDrawsAStripFull) {
    std::vector<BusyLordTaskState> tasks = qxdata::IBusy().getTaskInfo();
    // Index 1 is the card taskbg_2. The list is a copy, so the client sees the number only through
    // the notice.
    tasks.at(1).m_iStar = std::numeric_limits<int>::max();
    server.push<IbusyTaskNotice>({{tasks}});
    game.wait(1);
    EXPECT_LE(game.find("taskbg_2.stars")->getChildren().size(), 7U);
}

TEST_F(BusyLord, TheTopResidenceLevelFillsTheBar) {
    // The level equals the number of rows in the experience table, so no further level is left to
    // fill towards and a text replaces the numbers.
    setResidence(static_cast<int>(busyLordEvent().level_exp.size()), 5);
    server.push<IbusyBaseInfoNotice>({server.data<localserver::BusyLordAccount>().base});
    game.wait(1);
    EXPECT_EQ(game.textOf("bar_exp"), "Đã đạt cấp tối đa");
}

TEST_F(BusyLord, ADispatchPaysAtOnceAndFinishesTheTask) {
    const int hero = manTask(2, "festival/busy_lord_heroes");
    game.look("festival/busy_lord_task");
    // Points and silver are noted before the dispatch, as its reply changes both.
    const std::int64_t points = qxdata::IBusy().getBaseHuoyue();
    const std::int64_t owned = silver();
    game.tap("btn_dispatch");
    const auto sent = server.sent<IbusyPaiqian>();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].newID, 2);
    // One hero stands in the first slot; the four empty slots are sent as 0.
    EXPECT_THAT(sent[0].team, ElementsAre(hero, 0, 0, 0, 0));
    game.wait(1.4);  // the reward popup holds two gain lines at once: the third rises as the first has gone
    EXPECT_TRUE(game.shows("EXP Phủ Quan +" + std::to_string(grade(2).exp)));
    EXPECT_FALSE(getDialog<LeaderTaskLayer>());
    // The cost in points and the experience gained both come from the grade, that is, from the
    // task's stars.
    EXPECT_EQ(qxdata::IBusy().getBaseHuoyue(), points - grade(2).huoyue);
    EXPECT_GT(silver(), owned);
    EXPECT_TRUE(task(2).m_bFinished);
    EXPECT_TRUE(game.sees("taskbg_2.done"));
}

// The popup may close before the reply: the silver is the player's all the same.
TEST_F(BusyLord, TheDispatchRewardIsAddedWhenThePopupClosedFirst) {
    manTask(2);
    const std::int64_t owned = silver();
    // Must precede the tap; otherwise the reply could arrive while the popup is still open, and
    // the case would not be tested.
    server.holdReplies();
    game.tap("btn_dispatch");
    getDialog<LeaderTaskLayer>()->close();
    server.release();
    game.wait(1);
    // Equality alone would also hold if neither side had paid, so the next line asks for a rise as
    // well.
    EXPECT_EQ(silver(), server.count(ITEM_EXCHANGE, OFFICIAL_SILVER));
    EXPECT_GT(silver(), owned);
}

TEST_F(BusyLord, ALevelUpOffersAFreeChangeOfTasks) {
    // Row 2 belongs to level 3, as the table counts from 0. One point short of its total, any
    // experience from the dispatch lifts the residence to level 4.
    setResidence(3, busyLordEvent().level_exp[2].exp - 1);
    manTask(2);
    game.tap("btn_dispatch");
    game.look("festival/busy_lord_dispatched");
    game.tap("m_BtnSure");
    EXPECT_TRUE(game.shows(textByKey("ibusy_level_up_tip")));
    game.look("festival/busy_lord_level_up");
    // Read on the server before the offer is accepted, to show that the change costs no diamonds.
    const std::int64_t diamonds = server.count(ITEM_DIAMOND, 1004);
    game.tap("Button_3");
    EXPECT_THAT(server.sent<IbusyChangeTaskFree>(), ElementsAre(testing::Field(&IbusyChangeTaskFree::free, true)));
    EXPECT_EQ(server.count(ITEM_DIAMOND, 1004), diamonds);
    // The free change must not use up one of the day's ordinary changes, or the next one would
    // cost more.
    EXPECT_EQ(qxdata::IBusy().getChangeTaskCount(), 0);
    EXPECT_EQ(qxdata::IBusy().getCurLevel(), 4);
}

TEST_F(BusyLord, TheDispatchAsksForPointsFirstAndThenForHeroes) {
    game.tap("taskbg_2");
    // The fifth slot is shown for tasks that take five heroes or more.
    EXPECT_EQ(game.find<Widget>("select_hero_5")->isVisible(), event(2).hero_num >= 5);
    game.tap("btn_dispatch");
    // With points enough and no hero chosen, the missing heroes are named.
    EXPECT_TRUE(game.shows("Phái Tướng trước"));
    game.tap("btn_close");
    // Now both points and heroes are missing. The message about points must win, which proves the
    // order of the two checks, and neither attempt sends a request.
    server.edit([](localserver::Session& s) { s.data<localserver::BusyLordAccount>().base.m_iHuoyue = 0; });
    server.push<IbusyBaseInfoNotice>({server.data<localserver::BusyLordAccount>().base});
    game.wait(1);
    game.tap("taskbg_2");
    game.tap("btn_dispatch");
    EXPECT_TRUE(game.shows("Không đủ sôi nổi"));
    EXPECT_THAT(server.sent<IbusyPaiqian>(), SizeIs(0));
}

TEST_F(BusyLord, WithNoHeroOfTheKindATapOnASlotNamesTheKindToRecruit) {
    game.tap("taskbg_2");
    // The client's heroes are emptied with the task already open, so the tap on the slot has to
    // look them up afresh.
    qxdata::Heros().init({});
    game.tap("select_hero_1");
    EXPECT_TRUE(game.shows(fmt::format("Mau tới nhận{}nào", needName(event(2).need_1))));
    // A message takes the place of the picker, which would have nothing to list.
    EXPECT_FALSE(getDialog<LeaderSelectHeroLayer>());
}

// The sample veteran's heroes carry the personalities of a player of his level, so the picker shows full badges.
class VeteransBusyLord : public BusyLord {
protected:
    VeteransBusyLord() : BusyLord("veteran") {}
};

TEST_F(VeteransBusyLord, ThePickerListsItsHeroesUnderItsTitleWithEachPersonalityInsideItsBadge) {
    // The sample data must give the fourth card such a task; otherwise the picker would leave
    // heroes out and the count of badges below would mean little.
    ASSERT_EQ(event(4).need_1, BusyHeroNeed::Any) << "the task that takes every hero";
    game.tap("taskbg_4");
    game.tap("select_hero_1");
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        const double scale = audit::designScale();
        const Rect title = game.find<Text>("\"Chọn tướng\"")->worldBox();
        const Rect firstRow = game.find<ListView>("center.list")->getItem(0)->worldBox();
        // y grows upwards: the first row's top must lie below the title's lower edge, by at most
        // 36 design units at each screen size.
        EXPECT_LT(firstRow.top(), title.y) << size.width;
        EXPECT_LE(title.y - firstRow.top(), 36 * scale) << size.width << ": a blank band under the title";
        int badges = 0;
        for (auto* badge : game.findAll<Panel>()) {
            if (!badge->getName().starts_with("chacter_")) continue;
            const auto* label = badge->getChildByName<Text>("label");
            // The ink box is in the label's own coordinates, so it is carried to world coordinates
            // before it is compared with the badge.
            const Rect ink = label->toWorld().apply(label->inkBox());
            // The badge is shrunk by 3 design units on each side, so letters that touch its border
            // fail too.
            EXPECT_TRUE(badge->worldBox().inset(3 * scale).contains(ink)) << size.width << ": " << label->getString();
            ++badges;
        }
        // Guards the loop: if no badge were found, the checks inside it would pass without having
        // tested anything.
        EXPECT_GE(badges, 8) << size.width;
        game.look(fmt::format("festival/busy_lord_veterans_heroes_{}", size.width));  // the drawn borders at this size
    }
}

TEST_F(BusyLord, TheStoreSellsAGoodsOnceAndItsVisitClearsTheBadge) {
    EXPECT_TRUE(game.sees("btn_shop.circle"));
    game.tap("btn_shop");
    game.look("festival/busy_lord_store");
    // A copy, because the purchase changes the entry in the client's list while its price is still
    // needed below.
    const BusyLordGoods goods = qxdata::IBusy().getMarketInfo().front();
    const std::int64_t owned = silver();
    game.tap("goods_1");
    game.tap("btn_buy");
    // Positions count from 1, like the goods_ names.
    EXPECT_THAT(server.sent<IbusyMarketBuy>(), ElementsAre(testing::Field(&IbusyMarketBuy::position, 1)));
    EXPECT_FALSE(qxdata::IBusy().getMarketInfo().front().m_bCanBuy);
    EXPECT_EQ(silver(), owned - goods.m_stConsume.amount);
    game.tap("btn_ok");
    EXPECT_TRUE(game.sees("goods_1.sold"));

    const std::int64_t tokens = getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID);
    game.tap("btn_refresh");
    game.tap("Button_3");
    // A refresh takes one token, and the first place can be bought again.
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, REFRESH_TOKEN_ID), tokens - 1);
    EXPECT_TRUE(qxdata::IBusy().getMarketInfo().front().m_bCanBuy);
    game.tap("btn_close");
    EXPECT_FALSE(game.sees("btn_shop.circle"));
}

TEST_F(BusyLord, ResidenceRewardsListClaimableAndLockedBeforeTakenAndClaimOnce) {
    game.tap("btn_reward");
    game.look("festival/busy_lord_rewards");
    // Finds the button by level at each call, not by row, since a claimed reward moves behind the
    // others and a kept pointer might not outlive the redraw.
    auto claimOf = [&](int level) { return game.find<Button>("level_" + std::to_string(level) + ".btn_get"); };
    // At level 12 the reward of level 5 waits, that of 15 is out of reach and that of 10 is taken.
    EXPECT_TRUE(claimOf(5)->isTouchEnabled());
    EXPECT_FALSE(claimOf(15)->isTouchEnabled());
    EXPECT_EQ(claimOf(10)->getString(), "Đã nhận");
    EXPECT_EQ(itemText<LeaderOfficialReward>(0, "level"), "5Cấp");
    game.tap("level_5.btn_get");
    EXPECT_THAT(server.sent<IbusyGetLevelReward>(), ElementsAre(testing::Field(&IbusyGetLevelReward::level, 5)));
    EXPECT_TRUE(qxdata::IBusy().isLevelRewardTaken(5));
    EXPECT_EQ(claimOf(5)->getString(), "Đã nhận");
    // With 5 and 10 both taken and 15 not reached, nothing is left to claim.
    EXPECT_FALSE(checkIBusyRewardStatus());
}

TEST_F(BusyLord, RankRewardsShowTheOwnRankBandsAndTheRanking) {
    game.tap("btn_rank");
    game.look("festival/busy_lord_rank_rewards");
    EXPECT_EQ(game.textOf("text_score"), "1260");
    EXPECT_EQ(game.textOf("text_rank"), "14");  // thirteen of the sample world score more
    EXPECT_TRUE(game.sees("list.medal"));
    // Rows count from 0, so ranks 1 to 3 have a row each before the first shared band.
    EXPECT_EQ(itemText<LeaderRankRewardLayer>(3, "band"), "4~10");
    // Held by reference before the ranking opens, because the same name then finds the ranking's
    // button. The rewards popup has to stay alive beneath it.
    const Widget& rewardsClose = *game.find<Widget>("center.btn_close");
    game.tap("btn_ranklist");
    game.look("festival/busy_lord_ranking");
    EXPECT_FALSE(rewardsClose.isShown()) << "the ranking's own close is the one way out";
    EXPECT_THAT(server.sent(IBUSY_GET_SCORE_RANK_LIST), SizeIs(2));
    // Row 3 is rank 4, and row 13 is rank 14, the player's own, with the score of 1260 seen
    // before.
    EXPECT_EQ(itemText<LeaderRankLayer>(3, "rank"), "4");
    EXPECT_EQ(itemText<LeaderRankLayer>(13, "score"), "1260");
    game.tap("center.btn_close");
    EXPECT_TRUE(rewardsClose.isShown());
}

TEST_F(BusyLord, TheRulesOpenUnderTheirButtons) {
    for (const Size size : {Size{960, 640}, Size{2400, 1080}}) {
        game.resize(size);
        EXPECT_TRUE(rulesOpenBesideTheirButton(game, "center.btn_rule", "festival/busy_lord_rules")) << size.width;
        game.tap("taskbg_2");
        // Over its button the task's rules would cut the dialog's words: they stand across its middle.
        EXPECT_TRUE(rulesOpenBesideTheirButton(game, "btn_rule", "festival/busy_lord_task_rules", true)) << size.width;
        // Closes the task, so that the next size starts from the festival's screen again.
        game.tap("btn_close");
    }
}

// Where none of the tasks is done, the rules lie over the four tasks' pictures, their titles and stars in view, rather
// than hanging from their button over the titles of two of them.
class BusyLordAsVeteran : public BusyLord {
protected:
    BusyLordAsVeteran() : BusyLord("veteran") {}
};

TEST_F(BusyLordAsVeteran, TheRulesLieOverTheTasksPicturesWithTheirTitlesInView) {
    // A new day brings tasks not yet done, which is the state that this layout is for.
    skipToNextDay();
    game.wait(1);
    ASSERT_FALSE(game.sees("taskbg_1.done"));
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        game.tap("center.btn_rule");
        game.look("festival/busy_lord_rules_over_pictures");
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        for (int card = 1; card <= 4; ++card) {
            const std::string task = "taskbg_" + std::to_string(card);
            // The tip must miss the titles and stars of all four cards and still touch each
            // picture. The last check keeps a tip drawn elsewhere on the screen from passing.
            EXPECT_FALSE(tip.intersects(game.find<Node>(task + ".title")->worldBox())) << task << " at " << size.width;
            EXPECT_FALSE(tip.intersects(game.find<Node>(task + ".stars")->worldBox())) << task << " at " << size.width;
            EXPECT_TRUE(tip.intersects(game.find<Node>(task + ".picture")->worldBox())) << task << " at " << size.width;
        }
        // The tip is closed before the next size, or its cover would take the next tap on the
        // rules button.
        game.tap("info_tip.cover");
        game.wait(0.5);
    }
}

TEST(BusyLordTexts, TheRestShowsDaysOnlyWhenThereAreAny) {
    // One second either side of a full day, 86400 seconds: below it the text is a plain clock,
    // above it the days are written out. Negative rests read as zero.
    EXPECT_EQ(busyRestText(86399), "23:59:59");
    EXPECT_EQ(busyRestText(86401), "1 ngày 00 giờ 00 phút 01 giây");
    EXPECT_EQ(busyRestText(3599), "00:59:59");
    EXPECT_EQ(busyRestText(0), "00:00:00");
    EXPECT_EQ(busyRestText(-5), "00:00:00");
}

TEST(BusyLordTexts, TheNextRefreshIsTheNextOfTheFourHours) {
    const std::vector<int> hours{9, 12, 18, 21};
    // The next hour is strictly later, so 9 gives 12 and not 9. Past the last hour the search
    // wraps to the next morning: 21 gives 9.
    const std::pair<int, int> cases[] = {{8, 9}, {9, 12}, {11, 12}, {12, 18}, {20, 21}, {21, 9}, {2, 9}};
    for (const auto& [hour, next] : cases) EXPECT_EQ(nextRefreshHour(hour, hours), next) << hour;
}

}  // namespace

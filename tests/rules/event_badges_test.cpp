/*
 * Sets up event data on a player and checks when the badge functions ask for attention. The cases
 * concentrate on edges: one second before a refresh, one point short of a target, the last reward
 * taken. Event tables supply ids and targets, and a few tests edit a table first so that the
 * expected numbers are fixed. Clock, visits and seen marks are shared state that lasts through a
 * test, so later assertions often build on what earlier ones set.
 */
#include "base/game_constants.h"
#include "base/screen_memory.h"
#include "player/base.h"
#include "player/events/festivals.h"
#include "player/events/open_activities.h"
#include "player/events/play_hub.h"
#include "player/models/pay_model.h"
#include "rules/badges/activities.h"
#include "rules/badges/festivals.h"
#include "rules/badges/pay.h"
#include "rules/badges/play.h"
#include "rules/seen_marks.h"
#include "rules/seven_days.h"
#include "support/player_test.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/festival_events.h"
#include "tables/activity/score_events.h"
#include "tables/activity/server_age.h"
#include "tables/activity/task_runs.h"

namespace {

class EventBadges : public PlayerTest {
protected:
    // Hours count from the start of the server's day and may leave it: -1 is 23:00 yesterday.
    static Timestamp todayAt(int hour) { return startOfServerDay(getServerTime()) + hour * SECONDS_PER_HOUR; }

    // Day 1 means a role created now, day 2 one created 86400 seconds ago. The activity ids are
    // set up after init, which puts the new creation time in place.
    void beOnRoleDay(int day) {
        player.init({.m_iLevel = 60, .m_iCreateRoleTime = getServerTime() - (day - 1) * SECONDS_PER_DAY});
        player.initActivityIds();
    }

    BaseData& player = qxdata::Base();
};

TEST_F(EventBadges, TheBankAndTheStorehouseShowAgainAtTheirNextRefresh) {
    // A look at 11:59:59 is out of date and one at 12:00:00 is not, and the latter still holds at
    // 15:59:59. The refresh therefore belongs to the new period from its first second.
    setActivityNew("bank", todayAt(12) - 1);
    EXPECT_TRUE(isNeedBankRed());
    setActivityNew("bank", todayAt(12));
    setServerTime(todayAt(16) - 1);
    EXPECT_FALSE(isNeedBankRed());

    editTables<FestivalEventTables>().ibusy_xml.ibusy_config[0].data.desc.refreshHours = {3, 6, 12, 18};
    // With refreshes at 3, 6, 12 and 18, a look at 5 is out of date at 7, and one at 1 is out of
    // date at 3 exactly. A look at 6 lasts to 11 because it already falls in that period. The last
    // case passes no listed hour between 23:00 and 01:00, yet shows, because the look was
    // yesterday's.
    for (const auto& [seen, hour, shows] :
         {std::tuple(5, 7, true), {6, 11, false}, {19, 23, false}, {1, 3, true}, {-1, 1, true}}) {
        setActivityNew("ibusy_shop", todayAt(seen));
        setServerTime(todayAt(hour));
        EXPECT_EQ(checkIBusyShopRefresh(), shows) << seen << " to " << hour;
    }
}

TEST_F(EventBadges, TheCardFlipNeedsTwoFlipsOrAnUntakenPair) {
    // The flip has closed periods, and a closed one would hide the badge in the cases that expect
    // it, so the clock moves one second past the next opening.
    if (!getTurnCardTimeInfo().open) setServerTime(getTurnCardTimeInfo().next + 1);
    // Four flips make two pairs: "010" leaves one of them untaken and "110" none. In the last case
    // two flips are left, but with 12 made and the six pairs taken they no longer raise the badge.
    for (const auto& [left, made, taken, shows] : {std::tuple(1, 0, "0", false),
                                                   {2, 0, "0", true},
                                                   {0, 4, "010", true},
                                                   {0, 4, "110", false},
                                                   {2, 12, "1111110", false}}) {
        player.setDailyData(
            {.m_iLeftTurnCardCount = left, .m_strTurnCardAwardBitmap = taken, .m_iTurnCardCount = made});
        EXPECT_EQ(isNeedJoyfulRed(), shows) << left << " " << made << " " << taken;
    }
}

// The highest row reached decides alone: a taken one hides a lower one still waiting, and a waiting one shows.
TEST_F(EventBadges, TheRewardBadgesFollowTheHighestRowReached) {
    const auto& rewards = getScoreLevelRewardInfo();
    ASSERT_GE(rewards.size(), 2u);
    for (const auto& [taken, shows] : {std::pair{std::vector<int>{}, true},
                                       {std::vector{rewards[1].reward_id}, false},
                                       {std::vector{rewards[0].reward_id}, true},
                                       {std::vector{rewards[0].reward_id, rewards[1].reward_id}, false}}) {
        // A score equal to a row's target reaches that row, so rows 0 and 1 are both reached here.
        qxdata::ScoreLevel().init({.m_stBaseInfo = {.m_iScore = rewards[1].target}, .m_stGettedReward = taken});
        EXPECT_EQ(checkScorelevelRewardRed(), shows) << taken.size();
    }

    const auto& levels = busyLordEvent().level_reward;
    ASSERT_GE(levels.size(), 3u);
    // Unlike the score, a level has to be passed: standing at the level of row 2 makes row 1 the
    // highest that counts, which is why taking row 1 alone hides the badge.
    qxdata::IBusy().setBaseInfo({.m_iLevel = levels[2].level});
    for (const auto& [taken, shows] : {std::pair{std::vector<int>{}, true},
                                       {std::vector{levels[1].level}, false},
                                       {std::vector{levels[0].level}, true},
                                       {std::vector{levels[0].level, levels[1].level}, false}}) {
        qxdata::IBusy().setLevelRewardBitMap(taken);
        EXPECT_EQ(checkIBusyRewardStatus(), shows) << taken.size();
    }
}

TEST_F(EventBadges, TheRevelrysFinalGiftFollowsTheOthersOfItsSeries) {
    // The open event's number starts at 1, hence the - 1 for the row. The series is cut to one
    // gift at 10 points and a final gift with no score of its own.
    editTables<TaskRunTables>().activity_revelry_xml.activity_revelry.at(getActivityRevelryOpen() - 1).gifts = {
        {{false, 10}, {true, 0}}};
    EXPECT_TRUE(checkActivityRevelryRedPoint());
    // With both gifts taken the badge goes out even before a visit, so the visit is recorded
    // afterwards to leave the gifts alone to decide.
    player.setActivityRevelryStatus({{1, "110"}});
    EXPECT_FALSE(checkActivityRevelryRedPoint());

    player.addSystemVisited("Revelry");
    // 9 points miss the first gift and 10 reach it. At 0 points, "10" marks the first gift as
    // taken, and that alone makes the final one claimable.
    for (const auto& [score, taken, shows] : {std::tuple(9, "0", false), {10, "0", true}, {0, "10", true}}) {
        player.setActivityRevelryScore(score);
        player.setActivityRevelryStatus({{1, taken}});
        EXPECT_EQ(checkActivityRevelryRedPoint(), shows) << score << " " << taken;
    }
}

// The bounty asks once a login while a task of its group is left, and then only for a task done and not taken.
TEST_F(EventBadges, TheBountyAsksOnceALoginAndThenForADoneTask) {
    ASSERT_NE(getActivityMultiTaskOpen(), 0);
    const TaskRun& group = *getActivityMultiTaskInfo(getActivityMultiTaskOpen());
    // Builds a row for a task id counted from 1, hence group.task[id - 1]. A done task has exactly
    // its target as progress and an undone one 0.
    const auto task = [&](int id, bool done, bool taken) {
        return ActivityTaskRow{ACTIVITY_MULTI_TASK, id, id, done ? group.task[id - 1].target_amount : 0, taken ? 1 : 0};
    };
    std::vector<ActivityTaskRow> allTaken;
    for (int id = 1; id <= std::ssize(group.task); ++id) allTaken.push_back(task(id, true, true));
    const std::vector<ActivityTaskRow> none;
    // Without a visit an empty list shows, since tasks are left to do. After the visit a done task
    // shows while its reward waits, and a taken one beside an undone one does not. With the whole
    // group taken there is nothing left to ask for, so the missing visit no longer matters.
    for (const auto& [visited, tasks, shows] : {std::tuple(false, none, true),
                                                {true, none, false},
                                                {true, std::vector{task(1, true, false)}, true},
                                                {true, std::vector{task(1, true, true), task(2, false, false)}, false},
                                                {false, allTaken, false}}) {
        // A fresh init drops the visit recorded by the case before; without it the last case would
        // start as visited.
        player.init({.m_iLevel = 60});
        if (visited) player.addSystemVisited("MultiTask");
        player.setActivityTasksData(tasks);
        EXPECT_EQ(checkActivityMultiTaskRedPoint(), shows) << visited << " " << tasks.size();
    }
}

// The promotion has no visit to ask for: only a task whose progress reached its target and whose reward waits.
TEST_F(EventBadges, ThePromotionShowsOnlyForADoneTask) {
    // The promotion depends on the role's age, and the assertion after this confirms that it is
    // open on day 1 before its table row is dereferenced.
    beOnRoleDay(1);
    ASSERT_TRUE(getActivityMessyTaskOpen(HERO_PROMOTION_ID));
    const std::int64_t target = getActivityMessyTaskInfo(HERO_PROMOTION_ID)->task.at(0).target_amount;
    // Progress beyond the target does not bring the badge back: target + 5 with state 1 is already
    // taken.
    for (const auto& [progress, state, shows] :
         {std::tuple(target - 1, 0, false), {target, 0, true}, {target + 5, 1, false}}) {
        player.setActivityTasksData({{ACTIVITY_HERO_PROMOTION, 1, 1, progress, state}});
        EXPECT_EQ(checkActivityZhouYuRedPoint(), shows) << progress << " " << state;
    }
    player.setActivityTasksData({});
    EXPECT_FALSE(checkActivityZhouYuRedPoint());
}

TEST_F(EventBadges, AnInsuranceShowsUntilItIsSeenAndThenForAClaimableTier) {
    const int id = getActivityIDByType(insurance_type_partner);
    EXPECT_FALSE(getInsuranceNeedRed(insurance_type_partner));
    // A row with no completed tier is enough for the first badge, which asks for a look and not
    // for a claim.
    player.setVecActivityByData({.id = id});
    EXPECT_TRUE(getInsuranceNeedRed(insurance_type_partner));
    player.addSystemVisited("insurance63");
    EXPECT_FALSE(getInsuranceNeedRed(insurance_type_partner));
    // Both tiers are complete and one is taken. The visit above still stands, so the badge comes
    // from the other tier alone.
    player.setVecActivityByData({.id = id, .taken = "01", .complete = "11"});
    EXPECT_TRUE(getInsuranceNeedRed(insurance_type_partner));
    EXPECT_FALSE(getActivityNeedRed());  // it has a button of its own
}

TEST_F(EventBadges, AnActivityIsOverOnceItsLastTierIsTaken) {
    for (const int id : {GROWTH_FUND_ACTIVITY_ID, LEVEL_GIFT_ACTIVITY_ID}) {
        // One digit stands for a tier: with three tiers "11" leaves the activity alive and "111"
        // ends it.
        const std::string allButLast(get_activity_info(id)->tiers().size() - 1, '1');
        player.setVecActivityByData({.id = id, .taken = allButLast});
        EXPECT_FALSE(activityIsNoValue(id));
        player.setVecActivityByData({.id = id, .taken = "1" + allButLast});
        EXPECT_TRUE(activityIsNoValue(id));
    }
}

TEST_F(EventBadges, SevenDayRowsOpenOnTheirDayAndTheBadgeEndsWithTheEvent) {
    beOnRoleDay(2);
    player.setVecActivityByData({.id = SEVEN_DAY_LOGIN_LIST_ID, .taken = "1"});
    // On role day 2 the three states meet: day 1 was taken above, day 2 can be claimed, and day 3
    // lies ahead.
    for (const auto& [day, state] :
         {std::pair(1, SevenDayState::Taken), {2, SevenDayState::Waiting}, {3, SevenDayState::NotYet}}) {
        const int tab = sevenDayTask(SEVEN_DAY_LOGIN_LIST_ID, day)->tab;
        EXPECT_EQ(getSevendayBtnState(day, tab, SEVEN_DAY_LOGIN_LIST_ID, day), state);
    }
    EXPECT_TRUE(getSevendayNeedRed());

    // One day past the event's length, with no reward taken, so it is the end of the event that
    // puts the badge out.
    beOnRoleDay(open_server_activity_day_count() + 1);
    player.setVecActivityByData({.id = SEVEN_DAY_LOGIN_LIST_ID});
    EXPECT_FALSE(getSevendayNeedRed());
}

TEST_F(EventBadges, TodaysSevenDaySaleShowsUntilItsTabIsOpened) {
    beOnRoleDay(1);
    // Which tab holds the sale is up to the tables, so the first one with bBuy is looked up.
    int tab = 1;
    while (tab < 4 && !getSevendayItem(1, tab).bBuy) ++tab;
    player.setVecActivityByData({.id = getSevendayItem(1, tab).rows.at(0)->id});
    EXPECT_TRUE(getSevendayUpdateRedByTab(1, tab));
    // Stands in for opening the tab; for tab 2 the key is "activity_red1_2".
    g_dictRed().insert("activity_red1_" + std::to_string(tab));
    EXPECT_FALSE(getSevendayUpdateRedByTab(1, tab));
}

TEST_F(EventBadges, TheMergeEventRunsFromItsSecondToItsEighthDay) {
    player.setMergeCount(1);
    // Day 1 is the moment of the merge. Day 3 comes last on purpose: its merge time stays set, so
    // the event is open for the payment checks below.
    for (const auto& [day, status] : {std::pair(1, 0), {2, 1}, {8, 1}, {9, 0}, {3, 1}}) {
        player.setMergeTime(getServerTime() - (day - 1) * SECONDS_PER_DAY);
        EXPECT_EQ(getMergetActivityStatus(), status) << day;
    }
    const std::int64_t secondTier = mergeSeries()[0].pages[1].rows.at(2002).target_amount;
    // Row 2002 has no progress of its own, yet it becomes claimable when the progress in row 2001
    // reaches the second tier's target. Row 2001 is already taken and adds nothing.
    qxdata::Merge().init({{2001, secondTier, 1}, {2002, 0, 0}});
    EXPECT_TRUE(checkMergePayRed());
    qxdata::Merge().init({{2001, secondTier - 1, 1}, {2002, 0, 0}});
    EXPECT_FALSE(checkMergePayRed());
}

TEST_F(EventBadges, GourdChainsWaitForTheirDayAndBoxesForTheirScore) {
    qxdata::GourdData().init({});
    EXPECT_FALSE(checkHuluRed());
    const auto& [id, event] = *tables::area<FestivalEventTables>().huluwa_xml.huluwa_config.begin();
    // Puts the start where the third chain opens exactly now: an opening day of 3 means a start
    // 172800 seconds ago.
    const Timestamp start = getServerTime() - (event.tasks_info[2].config.openday - 1) * SECONDS_PER_DAY;
    // Two near misses at once: the start is a second too late for the third chain's finished task,
    // and the score is a point short of the second box.
    GourdEventState state{
        id, start + 1, false, {{{1}, {2}, {3, 1, {{.m_iState = 1}}}}}, {event.scorebox[1].score - 1, 1}};
    qxdata::GourdData().init(state);
    EXPECT_FALSE(checkHuluRed());

    // Moving both values by one opens both rewards, and separate checks tell which of them fails.
    state.m_timeInfo = start;
    ++state.m_stScoreBoxInfo.scoreNum;
    qxdata::GourdData().init(state);
    EXPECT_TRUE(checkTaskRewardRed());
    EXPECT_TRUE(checkBoxRewardRed());
}

TEST_F(EventBadges, AClaimedTipBagKeepsItsButtonOnlyWithALimitedStock) {
    const auto& [id, bag] = *getAllsilkbagdata().begin();
    PayModel().initData();
    player.setsilkbagInfo({{id, getServerTime() + 1, 2}});
    // With none left the bag is not listed. With 999 left it is listed but has no button, and with
    // 1 left it has both.
    for (const auto& [left, listed, shows] : {std::tuple(0, false, false), {999, true, false}, {1, true, true}}) {
        PayModel().setBuyLimit(bag.deposit_id, left);
        EXPECT_EQ(!get_silk_bag_data().empty(), listed) << left;
        EXPECT_EQ(isOpenSilk(), shows) << left;
    }
    // A bag whose end time equals the present is already over: it gives no badge and its data
    // counts as due for an update.
    player.setsilkbagInfo({{id, getServerTime(), 1}});
    EXPECT_FALSE(isHaveRedbySilk());
    EXPECT_TRUE(isUpdataSilkData());
}

}  // namespace

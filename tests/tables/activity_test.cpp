/*
 * Checks the activity tables from two sides. The test cases decode short JSON rows or edit the
 * loaded tables, then compare what the lookups return with worked values, the time-bound ones
 * under a calendar that `onDay` builds. The check helpers walk the sample's own rows instead and
 * hand the stages, bags, packs, heroes and items named there to the shared reference checks. No
 * test here runs them: they hang on `checkActivityReferences`, which the cross-reference test
 * calls.
 */
#include "base/server_time.h"
#include "support/fresh_state.h"
#include "tables/activity/catalogue.h"
#include "tables/activity/festival_events.h"
#include "tables/activity/pay_events.h"
#include "tables/activity/score_events.h"
#include "tables/activity/server_age.h"
#include "tables/activity/task_runs.h"
#include "tables/activity/themes.h"
#include "tables/references.h"

using testing::ElementsAre;

namespace {

// A zero or an empty name means that the column names nothing, so those columns are tested before
// the lookup: an activity with a `deposit_id` of 0 is not sought among the packs. A tier must ask
// for more than zero and give something. `where` only labels a failure.
void checkCatalogueEntry(const std::string& where, const ActivityInfo& activity) {
    references::allItems(where, activity.data);
    references::allItems(where, activity.rank);
    EXPECT_LE(activity.tiers().size(), 64U) << where;
    for (const ActivityTier& tier : activity.tiers()) {
        EXPECT_TRUE(tier.count > 0 && !tier.rewards.empty()) << where;
        references::allItems(where, tier.rewards);
        if (!tier.buy_mall_bag.empty()) references::showBag(where, tier.buy_mall_bag);
    }
    const ActivityCommodity& commodity = activity.commodity;
    references::allItems(where, ItemTriple{commodity.buy_item_type, commodity.buy_item});
    for (const auto& pool : commodity.pools) references::showBag(where, pool.bag);
    // The condition of a commodity is read as a hero's id here.
    if (commodity.condition != 0) references::hero(where, commodity.condition);
    if (activity.info.deposit_id != 0) references::payPack(where, activity.info.deposit_id);
}

// A row may name a pack, a stage, both or neither. Its bag is looked up only together with a
// stage, as the early return leaves before both.
void checkMergeRow(const MergeRow& row) {
    if (row.deposit_id != 0) references::payPack(row.desc, row.deposit_id);
    if (row.level_id == 0) return;
    references::stage(row.desc, row.level_id);
    references::showBag(row.desc, row.show_bag);
}

// The gourd event and the merge activity are read under number 1 and dereferenced without a test,
// so the sample must hold both.
void checkFestivalReferences() {
    references::allItems("score rewards", getScoreLevelRewardInfo());
    for (const auto* stages : {&getScoreLevelInfo(), &getFightLevelInfo()}) {
        for (const ScoreLevelStage& stage : *stages) {
            references::stage("score stages", stage.level_id);
            references::showBag("score stages", stage.showbag);
        }
    }
    for (const auto& [stage, boss] : getGourdLinakgeInfo(1)->score_level) {
        references::stage("gourd", stage);
        references::showBag("gourd", boss.showbag);
    }
    for (const ThemeChargeDay& day : getTheme_activity_localData().days) {
        // Only the first recharge row of a day is looked at, so each day needs at least one.
        references::payPack("themed recharge", day.recharge.begin()->second.deposit_id);
    }
    for (const MergePage& page : get_merge_activity_info(1)->pages) {
        for (const auto& [id, row] : page.rows) checkMergeRow(row);
    }
}

// The fold makes one call for each area named, in the order of the template arguments, so covering
// another table area takes just one more argument.
template <class... Areas>
void checkItemsOfAreas() {
    (references::allItems("activities", tables::area<Areas>()), ...);
}

// The context "table" is what a decoding error starts with, which the expected message further
// down relies on.
template <class T>
T read(std::string_view text) {
    return decode<T>(json(text), "table");
}

// Noon of a role's n-th day, which is also the server's.
RoleCalendar onDay(int day, Timestamp start = TEST_START_TIME) {
    // Day 3 is the start plus two whole days. The day is also stored as the server's day, not
    // worked out from the two times, so the two agree only while both are set here. The last field
    // is the role's level.
    return {start + (day - 1) * SECONDS_PER_DAY, start, start, 0, day, 60};
}

using ActivityTablesTest = WithTables;

TEST_F(ActivityTablesTest, EachTypeReadsItsOwnGoalAndRewardColumns) {
    // Types 5 and 6 wrap their rows in "actives", and type 5 has no numbers on its reward columns.
    // The type 32 row also holds a third group with nothing but its type, which must not add a
    // second reward.
    const std::pair<int, const char*> cases[] = {
        {2, R"([{"sign_in_days_count": 7, "reward_type_1": 8, "reward_id_1": 1001, "reward_amount_1": 5}])"},
        {32, R"([{"add_up_rmb": 7, "bonus_item_type_1": 8, "bonus_item_id_1": 1001, "bonus_item_num_1": 5,
                  "bonus_item_type_3": 9}])"},
        {28, R"([{"rmb": 7, "award_type_1": 8, "award_id_1": 1001, "award_num_1": 5}])"},
        {5, R"({"actives": [{"user_level": 7, "award_type": 8, "award_id": 1001, "award_amount": 5}]})"},
        {6, R"({"actives": [{"need_user_level": 7, "award_type_1": 8, "award_id_1": 1001, "award_amount_1": 5}]})"},
    };
    for (const auto& [type, data] : cases) {
        SCOPED_TRACE(type);
        const auto activity = read<ActivityInfo>(fmt::format(R"({{"desc": {{"type": {}}}, "data": {}}})", type, data));
        ASSERT_EQ(activity.tiers().size(), 1U);
        EXPECT_EQ(activity.tiers()[0].order, 1);
        EXPECT_EQ(activity.tiers()[0].count, 7);
        EXPECT_THAT(activity.tiers()[0].rewards, ElementsAre(ItemTriple{8, 1001, 5}));
    }
    // Rows are counted from 1 in the message, so [2] is the second one. The empty first row
    // decodes without an error, or the message would name it instead.
    EXPECT_EQ(errorOf([] { read<ActivityInfo>(R"({"desc": {"type": 3}, "data": [{}, {"add_up_rmb": []}]})"); }),
              "table: data: [2]: add_up_rmb: expected a number, found an array");
}

// A tier row may leave a reward group out: the later groups still count, each in the slot of its number, and a group
// that lacks one of its columns counts for nothing.
TEST_F(ActivityTablesTest, EveryWholeRewardGroupOfATierIsReadInItsOwnSlot) {
    const auto activity = read<ActivityInfo>(R"({"desc": {"type": 2}, "data": [{"sign_in_days_count": 3,
        "reward_type_1": 8, "reward_id_1": 1001, "reward_amount_1": 5,
        "reward_type_2": 8, "reward_id_2": 1002, "reward_amount_2": 6,
        "reward_type_3": 8, "reward_amount_3": 7,
        "reward_type_4": 8, "reward_id_4": 1004, "reward_amount_4": 8}]})");
    const ActivityTier& tier = activity.tiers().at(0);
    EXPECT_THAT(tier.rewards, ElementsAre(ItemTriple{8, 1001, 5}, ItemTriple{8, 1002, 6}, ItemTriple{8, 1004, 8}));
    // Slots count from 0 and run parallel to the rewards: the third reward comes from group 4 and
    // so carries slot 3, not 2.
    EXPECT_THAT(tier.rewardSlots, ElementsAre(0, 1, 3));
}

// Login rows and tiers end at the first group without its item; a limited gift takes each whole group of its four.
TEST_F(ActivityTablesTest, AThemedRechargeRowReadsEveryGroupAndEachPageTakesItsOwn) {
    const auto row = read<ThemeChargeRow>(R"({"reward_type_1": 8, "reward_id_1": 1001, "reward_amount_1": 1,
        "reward_type_2": 8, "reward_id_2": 1002, "reward_amount_2": 2,
        "reward_type_4": 8, "reward_id_4": 1004, "reward_amount_4": 4,
        "reward_type_5": 8, "reward_id_5": 1005, "reward_amount_5": 5})");
    // Group 3 is missing, so reading stops after two groups although 4 and 5 are whole.
    EXPECT_THAT(row.leadingRewards(ThemeChargeRow::LOGIN_GROUPS),
                ElementsAre(ItemTriple{8, 1001, 1}, ItemTriple{8, 1002, 2}));
    // The same gap is stepped over here. Group 4 is taken, and group 5 is left out because it lies
    // beyond the four.
    EXPECT_THAT(row.limitedRewards(),
                ElementsAre(ItemTriple{8, 1001, 1}, ItemTriple{8, 1002, 2}, ItemTriple{8, 1004, 4}));
}

TEST_F(ActivityTablesTest, TheStandingTableWinsAndAWrongIdOrShapeThrows) {
    // The lookup below still answers with the meal type, so the 99 written into this table must
    // not reach it.
    editTables<ActivityTables>().activity_normal_config_xml.activity_config[MEAL_ACTIVITY_ID].desc.type = 99;
    EXPECT_EQ(activity_xml_common_data(MEAL_ACTIVITY_ID).type, ACTIVITY_MEAL);
    EXPECT_EQ(getActivityTimeLimitGodWillInfoData(69181105).buy_item_num_2, 2188);
    // A miss has three forms: the search by type returns 0, the plain lookup returns an empty
    // result, and the lookups below throw, the last one for an activity that exists but has rows
    // of another shape.
    EXPECT_EQ(getActivityIDByType(ACTIVITY_LIMITED_GOD), 0);
    EXPECT_FALSE(get_activity_info(404));
    EXPECT_THROW(activity_xml_common_data(404), Error);
    EXPECT_THROW(getFortuneCatData(MEAL_ACTIVITY_ID), Error);
}

// Activities 1 and 2 fill in for type 3 and go, because 5 is of that type, has dates and states a
// `server_day` of 0. Activity 3 stays: the dated activity of its type, 4, states no `server_day`.
// The ids are removed from the vector in place and the rest keep their order.
TEST_F(ActivityTablesTest, FillersGiveWayOnlyToAnAllServerActivityOfTheirType) {
    ActivityCatalogue& table = editTables<ActivityTables>().activity_config_xml.activity_config;
    table = read<ActivityCatalogue>(R"({
        "1": {"desc": {"type": 3, "time_type": 6}}, "2": {"desc": {"type": 3, "time_type": 6}},
        "3": {"desc": {"type": 40, "time_type": 6}}, "4": {"desc": {"type": 40, "start_date": "2020-1-1 0:0:0"}},
        "5": {"desc": {"type": 3, "server_day": 0, "start_date": "2020-1-1 0:0:0"}}})");
    std::vector ids{1, 2, 3, 4, 5};
    removeFillingActivity(ids);
    EXPECT_THAT(ids, ElementsAre(3, 4, 5));
}

TEST_F(ActivityTablesTest, TheMealOnShowChangesAfterItsLastSecond) {
    // At 11:00:00 the first meal is on show but not yet served. 14:00:00 is the last second that
    // still serves it, and one second later the second meal is on show, waiting for its own hour.
    const std::tuple<const char*, int, bool> cases[] = {{"11:00:00", 1, false},
                                                        {"12:00:00", 1, true},
                                                        {"14:00:00", 1, true},
                                                        {"14:00:01", 2, false},
                                                        {"23:00:00", 3, true}};
    for (const auto& [time, slot, served] : cases) {
        const CurrentMeal meal = mealAt(timeStampFromStdTime(std::string("2027-03-10 ") + time));
        EXPECT_EQ(std::pair(meal.slot, meal.served), std::pair(slot, served)) << time;
    }
}

TEST_F(ActivityTablesTest, AGapEndsTheSerialPaySearchButNotTheGoldenEggs) {
    EXPECT_EQ(runningSerialPayIndex(onDay(3)), 1);
    EXPECT_EQ(runningSerialPayIndex(onDay(4)), 2);
    EXPECT_EQ(openGoldEggWindow(onDay(3)), 1);
    EXPECT_EQ(openGoldEggWindow(onDay(8)), 0);

    auto& edited = editTables<PayEventTables>();
    // The search for a period counts up from 1 and stops at the first number without a row, so
    // without period 2 no later one is reached and day 9 finds none.
    edited.activity_serial_pay_xml.serial_pay.erase(2);
    auto& windows = edited.activity_gold_egg_xml.gold_egg.time;
    // The right side is evaluated first, so row 2 leaves the map before key 101 is made, and the
    // node lives until the value is assigned. Row 2 must exist, as an empty node has no value to
    // give. Day 12 then finds no window, while day 18 still finds window 3 behind the gap.
    windows[101] = windows.extract(2).mapped();
    EXPECT_EQ(runningSerialPayIndex(onDay(9)), 0);
    EXPECT_EQ(openGoldEggWindow(onDay(12)), 0);
    EXPECT_EQ(openGoldEggWindow(onDay(18)), 3);
}

TEST_F(ActivityTablesTest, ScoreRowsAreSortedByKeyWithoutThoseThatAreNoRows) {
    // Reward "2" is empty and "note" is a text, so neither becomes a row. The others are sorted by
    // key, which puts "1" before "3" and reward 3 at index 1. A row takes its id from its key, as
    // stage 7 does.
    const auto event = read<ScoreLevelEvent>(
        R"({"score_reward": {"3": {"target": 30}, "1": {"target": 10}, "2": {}, "note": "x"},
            "fight_level": {"7": {"can_sweep": 0, "need_type_1": 2, "need_param_1": 25}, "8": {"score": 1}}})");
    ASSERT_EQ(event.score_reward.size(), 2U);
    EXPECT_EQ(std::pair(event.score_reward[1].reward_id, event.score_reward[1].target), std::pair(3, 30));
    ASSERT_EQ(event.fight_level.size(), 1U);
    EXPECT_EQ(event.fight_level[0].level_id, 7);
    EXPECT_EQ(event.fight_level[0].needs.at(0).type, ScoreLevelNeed::TeamLevel);
}

TEST_F(ActivityTablesTest, RowsKnowTheirListAndLookupsStopAtTheirEnds) {
    const GoalTask& login = *sevenDayTask(SEVEN_DAY_LOGIN_LIST_ID, 3);
    // The list hands its id and type down to its rows, and the index counts from 1.
    EXPECT_EQ(std::tuple(login.id, login.type, login.index, login.goal()), std::tuple(10001, 8, 3, 3));
    const GoalTask& run = get_theme_activity_task().at(100000).data.at(1);
    EXPECT_EQ(std::tuple(run.task_jump_to, run.order, run.goal()), std::tuple(83, 10, 10));
    EXPECT_EQ(get_theme_activity_exchange().at(200001).data.at(0).id, 200001);

    EXPECT_EQ(open_server_activity_tab_name(1, 1), "Phúc Lợi");
    // Either argument past its end gives the fallback name, while an unknown prop id throws and a
    // leader bonus that does not exist comes back as an empty optional. Callers have to handle
    // each in its own way.
    EXPECT_EQ(open_server_activity_tab_name(1, 5), "Chưa rõ");
    EXPECT_EQ(open_server_activity_tab_name(8, 1), "Chưa rõ");
    EXPECT_EQ(onlineStepWait(online_bonus_xml_data(), 1), 600);
    EXPECT_EQ(onlineStepWait(online_bonus_xml_data(), 4), 900);
    EXPECT_THROW(online_bonus_prop_by_id(7), Error);
    EXPECT_EQ(getLeaderAddPercent(0), std::nullopt);
    EXPECT_EQ(eventCost(busyLordEvent().change_cost, 1), 0);
    EXPECT_EQ(eventCost(busyLordEvent().change_cost, 5), 50);
}

TEST_F(ActivityTablesTest, TheCelebrationLastsAsManyDaysAsItHasTasks) {
    // The window ends on day 3, yet day 7 is still open and day 8 is not: the number of tasks sets
    // the length, not `end_day`.
    editTables<FestivalEventTables>().xuyuanqingdian_xml.activity_config.info =
        read<ActivityWindow>(R"({"time_type": 2, "start_day": 1, "end_day": 3})");
    EXPECT_TRUE(celebrationProgress(onDay(7)).open);
    EXPECT_FALSE(celebrationProgress(onDay(8)).open);
    // With a start at midnight, the very first second still counts as closed. One second later the
    // celebration is open on its day 1.
    RoleCalendar calendar = onDay(1, startOfServerDay(TEST_START_TIME));
    EXPECT_FALSE(celebrationProgress(calendar).open);
    ++calendar.now;
    EXPECT_EQ(celebrationProgress(calendar).day, 1);
}

TEST_F(ActivityTablesTest, TheSampleActivitiesAreOpenWheneverTheGameIsRun) {
    for (const char* date : {"2026-06-01 00:00:00", "2027-03-10 12:00:00", "2040-02-29 23:59:59"}) {
        SCOPED_TRACE(date);
        // The date is when role and server start, and the clock stands 199 days later: the first
        // case looks at December 17th, 2026.
        const RoleCalendar calendar = onDay(200, timeStampFromStdTime(date));
        // Exactly one activity of the two catalogues stays closed. Adding another closed one to
        // the sample means raising this number.
        const std::size_t hidden = 1;
        EXPECT_EQ(openActivityIds(calendar).size() + hidden,
                  activity_config_xml_data().size() + activity_normal_config_xml_data().size());
        EXPECT_GT(calendar.firstOpen(multiTaskRuns()), 0);
        EXPECT_GT(calendar.firstOpen(revelryRuns()), 0);
        EXPECT_GT(calendar.firstOpen(get_topic_activity_data()), 0);
        EXPECT_GT(runningSerialPayIndex(calendar), 0);
        EXPECT_TRUE(celebrationProgress(calendar).open);
    }
}

TEST_F(ActivityTablesTest, TheSampleHasTheRowCountsThatItsScreensAreBuiltFor) {
    EXPECT_EQ(getFortuneCatData(FORTUNE_CAT_ACTIVITY_ID).size(), 8U);
    EXPECT_EQ(getLuckDrawItems(56260101)->size(), 16U);
    EXPECT_EQ(getLuckDrawItems(59260101)->size(), 8U);
    EXPECT_EQ(getMonopolyItems(68260101)->size(), 24U);
    // The first entry fixes the pair's type, and the bare braces after it are converted to that
    // type.
    for (const auto& [id, tiers] : {std::pair{59260101, 6U}, {69181105, 7U}, {70260101, 40U}, {74260101, 5U}}) {
        EXPECT_EQ(activity_desc_xml_data(id).size(), tiers) << id;
    }
    for (const TaskRun& run : multiTaskRuns()) EXPECT_EQ(run.task.size(), 8U);
    EXPECT_EQ(get_merge_activity_info(2)->pages.size(), 6U);
    EXPECT_EQ(goldEggs().time.size(), 54U);
}

}  // namespace

// Stands outside the unnamed namespace so that the cross-reference test can link to it. The tables
// must be loaded before the call, which that test's fixture sees to.
void checkActivityReferences() {
    checkItemsOfAreas<TaskRunTables, ServerAgeTables, ScoreEventTables, ThemeTables, PayEventTables,
                      FestivalEventTables>();
    for (const ActivityCatalogue* table : {&activity_config_xml_data(), &activity_normal_config_xml_data()}) {
        for (const auto& [id, activity] : *table) checkCatalogueEntry(fmt::format("activity {}", id), activity);
    }
    for (const HeroRecruitReward& row : hero_achieve_xml_data()) references::hero("hero recruits", row.card_id);
    // Ends at the first number without a period, so the rows are covered only as long as they are
    // numbered from 1 without a gap.
    for (int index = 1; const auto period = serialPayPeriod(index); ++index) {
        for (const SerialPayBox& box : period->reward) references::allItems("serial pay", box.items);
    }
    references::showBag("treasure dig", time_treasure_data().showbag.bag);
    checkFestivalReferences();
}

/*
 * Checks that tasks, avatars and feature unlocks name stages, heroes and tutorial statuses that
 * exist, and pins down the lookups of these tables. checkTaskAndProfileReferences sweeps the items
 * first and then follows the plain ids, each under the condition that makes it an id of that kind.
 * The tests cover missing rows, sign-in days, tutorial positions, hints, card bonuses and
 * line-ups, partly on tables that they edit themselves.
 */
#include "tables/tasks.h"

#include "base/game_constants.h"
#include "base/log.h"
#include "support/fresh_state.h"
#include "tables/avatars.h"
#include "tables/guidance.h"
#include "tables/references.h"
#include "tables/small_features.h"

void checkTaskAndProfileReferences() {
    references::allItems("tasks", taskTables());
    references::allItems("small features", smallFeatureTables());
    references::allItems("avatars", avatarTables());
    for (const auto& [id, task] : daily_quest_xml_all_data()) {
        if (task.player_max_stage != 0) references::stage(task.title, task.player_max_stage);
    }
    for (const auto& [id, line] : main_line_quest_xml_all_data()) {
        // Only in lines of this kind is a step's target a stage id; elsewhere the number means
        // something else and must not be looked up.
        if (line.main.type != TaskKind::PassStage) continue;
        for (const auto& [key, step] : *line.step) references::stage(step.title, step.target);
    }
    for (const auto& [id, icon] : avatar_icon_data_all()) {
        // A monster's icon has no hero card behind its unlock_value.
        if (!icon.isMonster()) references::hero("avatar_xml", icon.unlock_value);
    }
    for (const auto& [id, function] : guidanceTables().function_unlock_xml.function_data) {
        const int status = function.unlock_value.status;
        // Status 0 waits for no tutorial, and FUNCTION_DEVIL is exempt. Any other status needs a
        // guide row that can start it.
        EXPECT_TRUE(status == 0 || id == FUNCTION_DEVIL || guide_xml_data(status)) << function.function_name;
    }
}

namespace {

using TaskLookups = WithTables;

TEST_F(TaskLookups, ALinesMissingPartIsLoggedAndAMissingLineThrows) {
    // The line exists but has neither steps nor a level, which differs from a line that is absent,
    // as 50 is among the achievements below.
    editTables<TaskTables>().main_line_quest_xml.main_line_data[50] = {};
    setDebugStatus(true);
    EXPECT_TRUE(main_line_quest_xml_data(1)->contains(3));
    EXPECT_FALSE(main_line_quest_xml_data(50));
    EXPECT_FALSE(main_line_quest_xml_level(50));
    EXPECT_THROW(achievement_quest_xml_data(50), Error);
    // One log line for each missing part, in the order of the two lookups; the throwing lookup
    // adds none.
    EXPECT_THAT(logLines, testing::ElementsAre(testing::EndsWith("main_line_quest_xml error : id = 50 step"),
                                               testing::EndsWith("id = 50 main.player_level")));
}

TEST_F(TaskLookups, TheLuxurySignInGoesByRoleDayThenByWeekday) {
    const auto& rows = daily_recharge_sign_xml_data();
    // Role day 3 takes the third row, at index 2, whatever the weekday.
    EXPECT_EQ(&*luxurySignInOf(3, 0), &rows.at(2));
    // After the first seven days the weekday decides. Weekday 0 leads to index 13, which is 7 + 6,
    // and not to index 7.
    EXPECT_EQ(&*luxurySignInOf(8, 0), &rows.at(13));
}

TEST_F(TaskLookups, AFeatureOpensWhenTheTutorialReachesItsPosition) {
    const FunctionUnlock& levelUp = *tables::_function_unlock(FUNCTION_HERO_LEVEL);
    // The status is compared before the step: {3, 9} is still closed although its step is higher
    // than that of {4, 1}, where the feature opens.
    for (const GuidePosition closed : {GuidePosition{4, 0}, {3, 9}}) EXPECT_FALSE(levelUp.isOpenAt(closed));
    for (const GuidePosition open : {GuidePosition{4, 1}, {5, 0}}) EXPECT_TRUE(levelUp.isOpenAt(open));
    EXPECT_TRUE(tables::_function_unlock(FUNCTION_BAG)->isOpenAt({}));
    EXPECT_EQ(tables::_function_unlock(FUNCTION_AMULETS)->unlock_value, (GuidePosition{46, 1}));
    // A bare number is read as a status with step 0.
    EXPECT_EQ(decode<GuidePosition>(7, "position"), (GuidePosition{7, 0}));
}

TEST_F(TaskLookups, HintsRunUpToTheHighestNumberPresent) {
    // tip2 is missing, yet its place is kept as empty text so that "c" stays third.
    EXPECT_THAT(decode<HintTexts>(json(R"({"tip1": "a", "tip3": "c"})"), "hints"), testing::ElementsAre("a", "", "c"));
    EXPECT_FALSE(get_bubble_tip_btn().contains(CityHints::bandOf(3)));
    EXPECT_EQ(get_bubble_tip_btn().at(CityHints::bandOf(4)).size(), 2u);
    // This band is present but empty, unlike the button band of 3 above, which is absent and would
    // make at() throw.
    EXPECT_TRUE(get_bubble_tip_hero().at(CityHints::bandOf(13)).empty());
}

TEST_F(TaskLookups, MonthlyCardsRaiseTheBankAndTheLanternBets) {
    const auto silverAndGold = [](int card) { return card == monthly_card_silver || card == monthly_card_gold; };
    // total() asks the given function which cards are held, so silver and gold both add to the
    // capacity here, while the bets below count silver alone.
    EXPECT_EQ(featureSettings().bank.capacity.total(silverAndGold), 60);
    EXPECT_EQ(
        featureSettings().multicolor_lantern.info.bets.total([](int card) { return card == monthly_card_silver; }), 4);
}

TEST_F(TaskLookups, ALineupNamesThePlayersOwnLeadAndKeepsUnreleasedHeroes) {
    // The three entries cover a lead hero's number, a number written as text and a text that is no
    // number.
    editTables<SmallFeatureTables>().award_xml.root.recommended_lineup = {
        decode<RecommendedLineup>(json(R"({"heroid_1": 10, "heroid_2": "26", "heroid_3": "Sắp ra mắt"})"), "line-up")};
    // Passing false turns the lead's 10 into 11, while true below keeps it. "26" becomes a number,
    // and the last entry stays text, so readers must check which kind a member holds.
    EXPECT_EQ(getRecommendedLineup(false).at(0).heroids,
              (std::vector<RecommendedLineup::Member>{11, 26, "Sắp ra mắt"}));
    EXPECT_EQ(std::get<int>(getRecommendedLineup(true).at(0).heroids.at(0)), 10);
    // The row gives no id; the first line-up gets 1.
    EXPECT_EQ(getRecommendedLineup(true).at(0).id, 1);
}

}  // namespace

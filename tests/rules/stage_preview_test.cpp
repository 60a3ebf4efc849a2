/*
 * Checks the preview that init_pass_data() builds for the selected stage, and the reading of star
 * chests. The preview tests select a stage through g_stageData(), change its record in an editable
 * copy of the tables, and compare what init_pass_data() returns under different options.
 */
#include "rules/stage_preview.h"

#include <gmock/gmock.h>

#include "base/game_constants.h"
#include "player/stage.h"
#include "player/stage_context.h"
#include "support/player_test.h"
#include "tables/stages.h"

using testing::ElementsAre;

namespace {

class StagePreviews : public PlayerTest {
protected:
    // Replaces the whole selection, so fields not named here, such as `hard`, fall back to their
    // defaults. The record returned belongs to the editable copy, so changes to it reach the
    // preview; at() throws for a chapter or level outside the table.
    StageRecord& choose(int mode, int chapter, int level) {
        g_stageData() = {.mode = mode, .level = level, .chapter = chapter};
        return tables.level_xml.level_list.at(chapter).at(level);
    }

    // Made after the base class has loaded the player, so the login still runs on the unchanged
    // samples.
    StageTables& tables = editTables<StageTables>();
};

TEST_F(StagePreviews, EnemiesAreCutToFiveAndSortedByWeight) {
    StageRecord& stage = choose(1, 1, 1);
    stage.monsters.assign(7, tables.monster_xml.monster_list.begin()->first);
    stage.bosses = {"chief"};
    // Seven monsters and this boss make eight enemies; the heavy weight sorts the boss last among
    // the five that the cut keeps.
    tables.boss_xml.boss_list["chief"].weight = 9999;

    EXPECT_EQ(init_pass_data().enemies.size(), 8u);
    const auto cut = init_pass_data({.cut = true}).enemies;
    ASSERT_EQ(cut.size(), 5u);
    EXPECT_TRUE(cut.back().isBoss);
    EXPECT_TRUE(init_pass_data({.bossFirst = true}).enemies.front().isBoss);
}

TEST_F(StagePreviews, DropsAreSummedAndTheSoulIsOnlyShown) {
    StageRecord& stage = choose(1, 1, 1);
    tables.level_drop_xml.cardbag_data[stage.cardbag_id = "plain"] = {{32, 8004, 1}, {2, 2000, 5}};
    tables.level_drop_xml.cardbag_data[stage.perfect_bag_id = "perfect"] = {{2, 2000, 3}};
    stage.firstBonus = {32, 8004, 10};
    stage.card_soul_id = StageRecord::LEAD_HERO_SOUL;

    const StagePreview preview = init_pass_data({.withStarDrop = true, .withFirstDrop = true});
    // The plain bag's 1 and the first bonus's 10 make 11; the plain bag's 5 and the perfect bag's
    // 3 make 8.
    EXPECT_THAT(preview.Props, ElementsAre(ItemTriple{32, 8004, 11}, ItemTriple{2, 2000, 8}));
    std::vector<int> types;
    for (const ItemModel& reward : preview.rewards) types.push_back(reward.type);
    // The soul leads the rewards as type 7 but is missing from Props.
    EXPECT_THAT(types, ElementsAre(7, 2, 32));
    EXPECT_THAT(init_pass_data().Props, ElementsAre(ItemTriple{32, 8004, 1}, ItemTriple{2, 2000, 5}));
}

TEST_F(StagePreviews, TheModesHaveTheirOwnRules) {
    // The bag holds 50 of the item, yet the guild boss's preview shows 1.
    tables.level_drop_xml.cardbag_data[choose(chapter_guild_boss_type, 10001, 100001).cardbag_id] = {{11, 1004, 50}};
    EXPECT_THAT(init_pass_data().Props, ElementsAre(ItemTriple{11, 1004, 1}, ItemTriple{36, 1019, 1}));

    const StageRecord& trial = choose(4, 3001, 30004);
    // Set after choose(), which would reset it.
    g_stageData().hard = 3;
    qxdata::Stage().getStage(30004).setRealRestTimes(1);
    const StagePreview preview = init_pass_data({.withStarDrop = true});
    EXPECT_EQ(preview.title, trial.level_name + "  Khó");
    EXPECT_EQ(preview.leftTimes, 1);
    EXPECT_FALSE(preview.star_drop.empty());
}

TEST_F(StagePreviews, AStarChestIsReadByItsChaptersNumber) {
    qxdata::Stage().setThreeStarInfo(1, 2, "100");
    qxdata::Stage().setThreeStarInfo(2, 1, "10");
    // This call and the next differ only in the middle argument, so the answer turns on it too.
    EXPECT_TRUE(isChapterGetBonus(1, 3, 2));
    EXPECT_FALSE(isChapterGetBonus(1, 2, 2));
    EXPECT_TRUE(isChapterGetBonus(2, 1002, 1));
}

}  // namespace

/*
 * Checks that the ids in the stage and challenge tables lead somewhere, and pins down how the
 * stage lookups behave. checkStageReferences lets allItems find the ItemTriples, then follows by
 * hand the stage, hero, bag and monster ids, which are plain numbers and strings that allItems
 * cannot recognise. The tests below it cover the numbering of stages and chapters, what a lookup
 * does on a miss, and the decoding of rows. Those that need loaded tables run on the WithTables
 * fixture.
 */
#include "base/log.h"
#include "support/fresh_state.h"
#include "tables/challenges.h"
#include "tables/guidance.h"
#include "tables/heroes.h"
#include "tables/references.h"
#include "tables/settings.h"

namespace {

void checkStage(const StageRecord& stage) {
    const std::string& where = stage.level_name;
    // 0 means that no earlier stage is required, so it is not looked up.
    if (stage.pre_level != 0) references::stage(where, stage.pre_level);
    // Values up to and including LEAD_HERO_SOUL are not looked up as card ids.
    if (stage.card_soul_id > StageRecord::LEAD_HERO_SOUL) references::hero(where, stage.card_soul_id);
    // The three bags are optional, and an empty name stands for none.
    for (const std::string& bag : {stage.cardbag_id, stage.perfect_bag_id, stage.activity_perfect_bag_id}) {
        if (!bag.empty()) references::dropBag(where, bag);
    }
    for (const std::string& id : stage.monsters) EXPECT_TRUE(monster_xml_data(id)) << where << " names " << id;
    for (const std::string& id : stage.bosses) EXPECT_TRUE(boss_xml_data(id)) << where << " names " << id;
}

}  // namespace

void checkStageReferences() {
    references::allItems("stages", stageTables());
    references::allItems("challenges", challengeTables());
    for (const auto& [chapterId, stages] : stageTables().level_xml.level_list) {
        for (const auto& [id, stage] : stages) {
            checkStage(stage);
            // The lookup gives one chapter for an id. If the same id stood under chapters 1 and 2,
            // the answer could match only one of them, and the other pass would fail.
            EXPECT_EQ(getChapterIDByLevel(id), chapterId) << id << " stands in two chapters";
        }
    }
    for (const auto& [id, difficulties] : challengeTables().event_level_xml.event_level) {
        // An event's id must itself be a stage of level_xml, while its difficulties are full stage
        // records and get the same checks as ordinary stages.
        references::stage("event_level_xml", id);
        for (const StageRecord& difficulty : difficulties) checkStage(difficulty);
    }
    for (const TowerFloor& floor : getTowerList()) references::stage("climb_tower_xml", floor.mapid);
    for (const auto& [status, rule] : guidanceTables().guide_xml.guide_data) {
        // start_value is a stage id only for this kind of start, so other rules are passed over.
        if (rule.start_type == GuideStart::StagePassed) references::stage("guide_xml", rule.start_value);
    }
}

namespace {

using StageLookups = WithTables;

TEST(StageIds, FollowFromEachOther) {
    // Normal chapters span 20 numbers: 20 is the last of chapter 1 and 21 the first of chapter 2,
    // and 10000 / 20 gives 500. From 10001 on, chapters count from 1001.
    for (const auto& [levelId, chapterId] : {std::pair{20, 1}, {21, 2}, {10000, 500}, {10001, 1001}, {30004, 3001}}) {
        EXPECT_EQ(chapterIDByCounting(levelId), chapterId) << levelId;
    }
    // The function gives the number before the chapter's first stage: 10000 + 2 * 20 = 10040 for
    // chapter 1003.
    EXPECT_EQ(levelIDByCounting(STAGE_MODE_ELITE, 1003) + 1, 10041);
    EXPECT_EQ(modeByChapter(3001), STAGE_MODE_CHALLENGE);
}

TEST_F(StageLookups, FindStagesInsideAndOutsideTheNumbering) {
    for (const auto& [levelId, chapterId] :
         {std::pair{21, 2}, {10001, 1001}, {70001, 8001}, {100003, 10001}, {110001, 11001}}) {
        // Comparing addresses proves that both lookups lead to the same row, not merely to equal
        // ones.
        EXPECT_EQ(&*level_xml_data(levelId), &*tables::_level(chapterId, levelId)) << levelId;
    }
    setDebugStatus(true);
    EXPECT_FALSE(level_xml_data(5));
    // Counting puts 9001 into chapter (9001 - 1) / 20 + 1 = 451, which is the number the log line
    // below must name.
    EXPECT_FALSE(level_xml_data(9001));
    // ElementsAre also fixes the number and order of the lines, so a further failing lookup above
    // this point would break it.
    EXPECT_THAT(logLines,
                testing::ElementsAre(testing::HasSubstr("error level =|5"), testing::HasSubstr("charpter id =|451")));
    EXPECT_TRUE(get_huluwa_level_data(9001));
    EXPECT_THROW(tables::_level(77, 1), Error);
    // A missing chapter of a known mode gives an empty result, while an unknown mode throws.
    EXPECT_FALSE(tables::_chapter(STAGE_MODE_NORMAL, 22));
    EXPECT_THROW(tables::_chapter(3, 1), Error);
}

TEST_F(StageLookups, AChapterCountsAsPassedWithItsLastStage) {
    // Chapter 3 starts at 41 and ends at 49, well before its numbers run out at 60. Passing 48
    // therefore leaves chapter 2 as the last one completed.
    EXPECT_EQ(getPassChapterByLevel(49), 3);
    EXPECT_EQ(getPassChapterByLevel(48), 2);
    EXPECT_THROW(getPassChapterByLevel(5), Error);
}

TEST_F(StageLookups, DropListsAreNeverAbsent) {
    EXPECT_EQ(itemsOf(getFirstDrop(1, 1)), (ItemTriples{{3, 3114, 1}}));
    // The same address shows that the star drop is the bag's own list and not a copy.
    EXPECT_EQ(&getStarDrop(1, 1), &level_drop_xml_data("normal_perfect_1"));
    EXPECT_TRUE(level_drop_xml_data("no such bag").empty());
}

TEST(StageRows, ReadPointsAlliesAndOnlyTheBoxSlotsThatAreWhole) {
    // Slot 1 has the id 0, slot 2 lacks an amount and slot 3 is missing altogether. Only slot 4 is
    // whole, and the gap before it must not hide it.
    const auto stage = decode<StageRecord>(json(R"({"icon_pos": "170, 370", "bonus_pos": 0, "story": 0,
        "enter_times": "-1", "npc_card1": 12, "npc_star1": 3,
        "bonus_item_type_1": 8, "bonus_item_id_1": 0, "bonus_item_num_1": 5, "bonus_item_type_2": 8, "bonus_item_id_2": 1001,
        "bonus_item_type_4": 11, "bonus_item_id_4": 1004, "bonus_item_num_4": 20})"),
                                           "stage");
    EXPECT_EQ(stage.icon_pos, (MapPoint{170, 370}));
    // A 0 in place of a point or a story means none: the point stays unset and the story becomes
    // empty text.
    EXPECT_FALSE(stage.bonus_pos);
    EXPECT_EQ(stage.story, "");
    EXPECT_EQ(stage.allies.at(0).star, 3);
    // The row gives the ally no level, so it falls back to 1.
    EXPECT_EQ(stage.allies.at(0).level, 1);
    EXPECT_EQ(stage.boxItems, (ItemTriples{{11, 1004, 20}}));
    EXPECT_THAT(errorOf([] { decode<StageRecord>(json(R"({"icon_pos": "170"})"), "stage"); }),
                testing::StartsWith("stage: icon_pos: expected a point"));
}

TEST_F(StageLookups, ChaptersHaveAsManyStarBoxesAsLimits) {
    const auto limits = [](int chapterId) {
        std::vector<int> stars;
        for (const ChapterStarBox& box : tables::_chapter(STAGE_MODE_NORMAL, chapterId)->starBoxes)
            stars.push_back(box.star_limit);
        return stars;
    };
    EXPECT_THAT(limits(1), testing::ElementsAre(12));
    EXPECT_THAT(limits(3), testing::ElementsAre(9, 18, 27));
    EXPECT_EQ(tables::_chapter(STAGE_MODE_NORMAL, 2)->starBoxes.at(1).items.at(0), (ItemTriple{11, 1004, 60}));
}

// Plays each stage of chapters 1 to 3 once, in table order, and carries level, experience and
// energy along. No energy is added on the way, not even for a level gained, so the starting amount
// must cover all the stages.
TEST_F(StageLookups, ANewPlayerClearsThreeChaptersWithoutARepeatOrAWait) {
    int level = 1;
    int exp = 0;
    int energy = tables::_defaultconfig().config.energy;
    for (const int chapterId : {1, 2, 3}) {
        for (const auto& [id, stage] : *getLevelsByChapter(chapterId)) {
            EXPECT_GE(level, stage.player_rank) << id;
            // The subtraction happens inside the check, so removing the check would also stop
            // energy from being spent.
            EXPECT_GE(energy -= stage.consume, 0) << id;
            // One stage may raise several levels. The cost is taken off before ++level, so it is
            // that of the level being left: with costs of 10 and 25, 30 points end at level 2 with
            // 20 over.
            for (exp += stage.bonus_exp; exp >= tables::_userExp(level)->exp_value; ++level) {
                exp -= tables::_userExp(level)->exp_value;
            }
        }
    }
}

TEST_F(StageLookups, TheHallRefusesItsReservedEntries) {
    // Gives entry 13 a reserved name, so that the lookup below has to refuse it.
    editTables<ChallengeTables>().challenge_xml.challenge_data[13].name = "fairpvp";
    EXPECT_FALSE(challenge_item(13));
    EXPECT_EQ(challenge_item(12)->name, "entirewar");
    EXPECT_EQ(challenge_item_num(), 12);
    EXPECT_EQ(get_challenge_Index("zhanjiang"), 6);
    // An index may exceed the count of 12 above, so the count is no upper bound for indices.
    EXPECT_EQ(get_challenge_Index("qiyu"), 18);
    EXPECT_EQ(get_challenge_Index("matchpvp"), 0);
}

TEST_F(StageLookups, SaveRoadStepsAreNumberedAcrossChaptersAndRoads) {
    auto& chapters = editTables<ChallengeTables>().save_road_xml.save_road;
    EXPECT_EQ(&get_save_road_data(6), &chapters.at(1).data.at(0));
    EXPECT_EQ(save_road_data_Type(2).begin()->first, 5);
    EXPECT_EQ(save_road_reward().size(), chapters.size() * SaveRoadChapter::STEPS);
    // Step 6 now carries the id 7. Looking it up must throw, as a row's own id has to agree with
    // its number; this edit comes last because the checks above need the row intact.
    chapters.at(1).data.at(0).id = 7;
    for (const int stepId : {6, 0, 999}) EXPECT_THROW(get_save_road_data(stepId), Error) << stepId;
}

}  // namespace

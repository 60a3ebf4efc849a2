#include <set>

#include "host/story.h"
#include "protocol/commands.h"
#include "support/fresh_state.h"
#include "tables/guidance.h"
#include "tables/guide_steps.h"
#include "tables/stages.h"

namespace {

constexpr int LAST_STATUS = 47;

class TutorialScripts : public WithTables {};

bool opensAFeature(int status) {
    for (const auto& [id, row] : guidanceTables().function_unlock_xml.function_data) {
        if (row.unlock_type == FunctionUnlock::BY_TUTORIAL && row.unlock_value.status == status) return true;
    }
    return false;
}

// Every status that can start has a script, since a status without one would hold back all that follow, and the
// steps that the catch-up resumes from and that the fixed overrides act on are the ones that they expect.
TEST_F(TutorialScripts, CoverEveryStatusThatStartsAndTheStepsThatTheManagerNames) {
    for (const auto& [status, rule] : guidanceTables().guide_xml.guide_data) {
        EXPECT_GT(ui_guide_length(status), 0) << status;
    }
    for (int status = 3; status <= LAST_STATUS; ++status) {
        if (opensAFeature(status)) {
            EXPECT_TRUE(guide_xml_data(status)) << status;
        }
    }
    for (const auto& [status, step, button] : {std::tuple(3, 3, "m_PlMoney,m_BtnOnce"),  // the free draw
                                               {3, 8, "right_up,Button_27"},
                                               {3, 9, "right_down,stage"},
                                               {4, 6, "center,btn_upgrade"},  // the rank-up
                                               {4, 13, "right_up,Button_27"},
                                               {4, 14, "right_down,stage"},
                                               {4, 19, "center,button_fight_ready"},
                                               {5, 15, "right_up,Button_27"},
                                               {42, 11, "right_down,btn_pet"},
                                               {42, 13, "right_up,Button_27"}}) {
        EXPECT_EQ(ui_guide_step(status, step)->button_name, button) << status << "," << step;
    }
    EXPECT_EQ(ui_guide_step(12, 5)->type, 8);
    EXPECT_EQ(ui_guide_step(42, 3)->protocol_id, USE_PET_ITEM);  // the egg's use, which the override sends
    EXPECT_EQ(ui_guide_step(8, 2)->type, 9);
}

TEST_F(TutorialScripts, TellOnlyStoriesThatTheHostHas) {
    for (const auto& [status, script] : ui_guide()) {
        for (const GuideStep& step : script) {
            if (step.type != 9) continue;
            EXPECT_FALSE(StoryDialogTable::getItem(std::stoi(step.dialog)).mUnits.empty()) << status;
        }
    }
}

// A player who met a story on the way to a battle does not hear it again when the battle opens.
TEST_F(TutorialScripts, TellNoStoryThatABattleOpensWith) {
    std::set<std::string> told;
    for (const auto& [status, script] : ui_guide()) {
        for (const GuideStep& step : script)
            if (step.type == 9) told.insert(step.dialog);
    }
    ASSERT_THAT(told, testing::Contains("1"));
    int battleStories = 0;
    for (const auto& [chapter, stages] : stageTables().level_xml.level_list) {
        for (const auto& [id, stage] : stages) {
            if (stage.story.empty()) continue;
            ++battleStories;
            EXPECT_FALSE(told.contains(stage.story)) << "stage " << id << " tells story " << stage.story;
            EXPECT_THAT(StoryDialogTable::getItem(std::stoi(stage.story)).mUnits, testing::Not(testing::IsEmpty()))
                << id;
        }
    }
    EXPECT_GE(battleStories, 3);
}

TEST_F(TutorialScripts, LeaveEveryStatusToBeSkippedWhenLeftHalfWay) {
    for (const auto& [status, rule] : guidanceTables().guide_xml.guide_data) EXPECT_EQ(rule.reset, 0) << status;
}

}  // namespace

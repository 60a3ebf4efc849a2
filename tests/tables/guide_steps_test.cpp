/*
 * Checks the scripts of the tutorial, which are lists of steps kept under a status. The first test
 * reads known steps through the lookups, and the others walk every script to see that its steps
 * are complete and that its status has a rule to start it.
 */
#include "tables/guide_steps.h"
#include "support/fresh_state.h"
#include "tables/guidance.h"

namespace {

using GuideScripts = WithTables;

// The step types whose needs are tested by name below.
constexpr int POINTER = 1, ARROW_AND_TIP = 8, DELAY = 4, STORY = 9;

TEST_F(GuideScripts, ReadNumbersAndPointsWrittenAsTexts) {
    const GuideStep& finger = *ui_guide_step(1, 4);
    EXPECT_EQ(finger.type, POINTER);
    EXPECT_EQ(finger.opacity, 110);
    EXPECT_EQ(finger.button_name, "right_down,stage");
    ASSERT_TRUE(finger.tip_pos);
    ASSERT_TRUE(finger.head_pos);
    EXPECT_DOUBLE_EQ(finger.head_pos->y, 66);
    EXPECT_DOUBLE_EQ(ui_guide_step(1, 1)->delay, 2.0);
    EXPECT_EQ(ui_guide_length(1), 7);
    EXPECT_EQ(ui_guide_length(2), 6);
    // Steps count from 1, so both 0 and the number after the last find nothing. A status without a
    // script has length 0.
    EXPECT_FALSE(ui_guide_step(1, 8));
    EXPECT_FALSE(ui_guide_step(1, 0));
    EXPECT_EQ(ui_guide_length(1000), 0);
}

TEST_F(GuideScripts, EveryStepCarriesWhatItsTypeUses) {
    for (const auto& [status, script] : ui_guide()) {
        EXPECT_FALSE(script.empty()) << status;
        for (std::size_t index = 0; index < script.size(); ++index) {
            const GuideStep& step = script[index];
            const std::string where = fmt::format("step {} of status {}", index + 1, status);
            EXPECT_TRUE(step.type >= 1 && step.type <= 12) << where;
            // A widget is named under its parent's own name: an empty one would take the first of any unnamed.
            if (step.type == POINTER || step.type == ARROW_AND_TIP || !step.button_name.empty()) {
                // The name is the parent's, a comma, then the widget's, as in "right_down,stage",
                // and neither half may be empty.
                const auto comma = step.button_name.find(',');
                EXPECT_TRUE(comma != std::string::npos && comma > 0 && comma + 1 < step.button_name.size())
                    << where << " names \"" << step.button_name << "\"";
            }
            EXPECT_TRUE(step.type != DELAY || step.delay > 0) << where;
            EXPECT_TRUE(step.type != STORY || !step.dialog.empty()) << where;
            // Types 2 to 4 need a place for their tip, the delay among them.
            EXPECT_TRUE(step.type < 2 || step.type > 4 || step.tip_pos) << where;
        }
    }
}

TEST_F(GuideScripts, EveryStatusThatCanStartHasAScriptFromTheOpeningOn) {
    for (const int status : {1, 2}) EXPECT_GT(ui_guide_length(status), 0) << status;
    // Looks from the script to its rule: a script whose status has no rule fails here.
    for (const auto& [status, script] : ui_guide()) EXPECT_TRUE(guide_xml_data(status)) << status;
}

}  // namespace

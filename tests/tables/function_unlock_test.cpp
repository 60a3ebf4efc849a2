#include <regex>

#include "support/fresh_state.h"
#include "tables/adventure.h"
#include "tables/guidance.h"
#include "tables/stages.h"
#include "tables/tasks.h"

namespace {

using LockMessages = WithTables;

// A lock message's blurb is followed directly by the bracketed stage that opens its feature, as the game writes it.
TEST_F(LockMessages, ALockMessageNamesItsOpeningStageRightAfterItsWords) {
    int withStage = 0;
    for (const auto& [id, unlock] : guidanceTables().function_unlock_xml.function_data) {
        const std::size_t stage = unlock.unlock_desc.find('[');
        if (stage == std::string::npos) continue;
        ++withStage;
        EXPECT_GT(stage, 0U) << id;
        EXPECT_NE(unlock.unlock_desc[stage - 1], ' ') << unlock.unlock_desc;
        EXPECT_TRUE(unlock.unlock_desc.ends_with(" mở]")) << unlock.unlock_desc;
    }
    EXPECT_GT(withStage, 0);
    EXPECT_EQ(tables::_function_unlock(FUNCTION_EQUIPMENT)->unlock_desc,
              "Rèn trang bị danh tướng[Vượt ải chính 2-4 mở]");
    EXPECT_EQ(tables::_function_unlock(FUNCTION_GEMS)->unlock_desc,
              "Nâng cấp khảm Ngọc, giây tăng chiến lực[Vượt ải chính 4-8 mở]");
    EXPECT_EQ(tables::_function_unlock(FUNCTION_TOWER)->unlock_desc,
              "Trấn Hồn Tháp, nhận lượng lớn sách luyện![Vượt ải chính 5-5 mở]");
}

// The stage a lock message names is the one whose win starts the tutorial status that opens the feature.
TEST_F(LockMessages, ALockMessageNamesWhatOpensItsFeature) {
    const std::regex stage(R"(\[Vượt ải chính (\d+)-(\d+) mở\]$)");
    for (const auto& [id, unlock] : guidanceTables().function_unlock_xml.function_data) {
        std::smatch place;
        if (!std::regex_search(unlock.unlock_desc, place, stage)) continue;
        const auto rule = guide_xml_data(unlock.unlock_value.status);
        ASSERT_TRUE(rule) << unlock.unlock_desc;
        const auto chapter = getLevelsByChapter(std::stoi(place[1]));
        ASSERT_TRUE(chapter) << unlock.unlock_desc;
        const auto won = std::next(chapter->begin(), std::stoi(place[2]) - 1);
        EXPECT_EQ(rule->start_type, GuideStart::StagePassed) << unlock.unlock_desc;
        EXPECT_EQ(won->first, rule->start_value) << unlock.unlock_desc;
    }
    EXPECT_EQ(tables::_function_unlock(FUNCTION_ADVENTURE)->unlock_desc,
              fmt::format("Lv{} mở Mạo Hiểm Kỳ Ngộ", getQiYuOpenLevel()));
}

// A mode's daily task is offered from the moment the mode opens: the adventure's at its level, the others at the stage
// whose win starts their tutorial status.
TEST_F(LockMessages, AModesDailyTaskWaitsForTheModeToOpen) {
    int modes = 0;
    for (const auto& [id, task] : daily_quest_xml_all_data()) {
        if (task.type != TaskKind::PlayMode) continue;
        ++modes;
        if (task.target == FUNCTION_ADVENTURE) {
            EXPECT_EQ(task.player_level, getQiYuOpenLevel()) << task.title;
            EXPECT_EQ(task.player_max_stage, 0) << task.title;
            continue;
        }
        const auto rule = guide_xml_data(tables::_function_unlock(task.target)->unlock_value.status);
        ASSERT_TRUE(rule) << task.title;
        EXPECT_EQ(task.player_max_stage, rule->start_value) << task.title;
    }
    EXPECT_GT(modes, 5);
}

}  // namespace

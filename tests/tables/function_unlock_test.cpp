#include "support/fresh_state.h"
#include "tables/guidance.h"

namespace {

using LockMessages = WithTables;

// A lock message names the stage that opens its feature apart from the words before it.
TEST_F(LockMessages, ALockMessageSetsItsOpeningStageApart) {
    int withStage = 0;
    for (const auto& [id, unlock] : guidanceTables().function_unlock_xml.function_data) {
        const std::size_t stage = unlock.unlock_desc.find('[');
        if (stage == std::string::npos) continue;
        ++withStage;
        EXPECT_GT(stage, 0U) << id;
        EXPECT_EQ(unlock.unlock_desc[stage - 1], ' ') << unlock.unlock_desc;
    }
    EXPECT_GT(withStage, 0);
    EXPECT_TRUE(tables::_function_unlock(41)->unlock_desc.starts_with("Lên đường tìm kỳ ngộ ["));
}

}  // namespace

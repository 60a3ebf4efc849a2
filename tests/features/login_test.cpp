#include "base/events.h"
#include "desktop/login_road.h"
#include "features/login/entry_points.h"
#include "player/base.h"
#include "player/data_mgr.h"
#include "support/game_test.h"

namespace {

using Login = GameTest;

TEST_F(Login, TakesTheVeteranIntoTheGameWithEveryFollowUpAnswered) {
    game.look("login/start");
    game.login();
    EXPECT_EQ(qxdata::Base().getNick(), "Huyền Đức");
    EXPECT_TRUE(qxdata::DataMgr().get_challenge_data());
    EXPECT_NE(qxdata::Base().getVipServiceName(), "");
    EXPECT_THAT(logLines, testing::Not(testing::Contains(testing::HasSubstr("no answer for"))));
}

}  // namespace

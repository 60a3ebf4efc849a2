#include "net/send_message.h"
#include "player/base.h"
#include "protocol/activity.h"
#include "support/game_test.h"

namespace {

using ActivityReplies = GameTest;

// One reply runs the callbacks of both requests; each reply still stores the row that it brings.
TEST_F(ActivityReplies, TwoActivitiesAskedForAtOnceKeepTheirOwnRows) {
    constexpr int first = 910001, second = 910002;
    server.holdReplies();
    server.replyNext<GetActiveInfo>({.id = first, .progress = 3});
    server.replyNext<GetActiveInfo>({.id = second, .progress = 7});
    int callbacks = 0;
    sendMessage(GetActiveInfo{first}, [&] { ++callbacks; });
    sendMessage(GetActiveInfo{second}, [&] { ++callbacks; });
    server.release();
    game.wait(1);
    EXPECT_EQ(callbacks, 2);
    ASSERT_TRUE(qxdata::Base().findActivityInfo(first));
    ASSERT_TRUE(qxdata::Base().findActivityInfo(second));
    EXPECT_EQ(qxdata::Base().findActivityInfo(first)->m_iTargetNum, 3);
    EXPECT_EQ(qxdata::Base().findActivityInfo(second)->m_iTargetNum, 7);
}

}  // namespace

#include "net/send_message.h"
#include "player/base.h"
#include "protocol/activity.h"
#include "support/game_test.h"

namespace {

using ActivityReplies = GameTest;

// Two rows asked for at once to be kept: each asker waits for its own answer and keeps the row that it brings.
TEST_F(ActivityReplies, TwoActivitiesAskedForAtOnceKeepTheirOwnRows) {
    constexpr int first = 910001, second = 910002;
    server.holdReplies();
    server.replyNext<GetActiveInfo>({.id = first, .progress = 3});
    server.replyNext<GetActiveInfo>({.id = second, .progress = 7});
    int callbacks = 0;
    qxdata::Base().fetchActivityRecord(first, [&](const ActivityRow&) { ++callbacks; });
    qxdata::Base().fetchActivityRecord(second, [&](const ActivityRow&) { ++callbacks; });
    server.release();
    game.wait(1);
    EXPECT_EQ(callbacks, 2);
    ASSERT_TRUE(qxdata::Base().findActivityInfo(first));
    ASSERT_TRUE(qxdata::Base().findActivityInfo(second));
    EXPECT_EQ(qxdata::Base().findActivityInfo(first)->m_iTargetNum, 3);
    EXPECT_EQ(qxdata::Base().findActivityInfo(second)->m_iTargetNum, 7);
}

// A row asked for only to be shown is not kept; its answer clears the general activity flag all the same.
TEST_F(ActivityReplies, ARowAskedForToBeShownIsNotKept) {
    constexpr int shown = 910003;
    qxdata::Base().setActivityRed(true);
    server.replyNext<GetActiveInfo>({.id = shown, .progress = 9});
    std::int64_t drawn = 0;
    sendMessage(GetActiveInfo{shown}, [&](const ActivityRow& row) { drawn = row.progress; });
    game.wait(1);
    EXPECT_EQ(drawn, 9);
    EXPECT_FALSE(qxdata::Base().findActivityInfo(shown));
    EXPECT_FALSE(qxdata::Base().getActivityRed());
}

}  // namespace

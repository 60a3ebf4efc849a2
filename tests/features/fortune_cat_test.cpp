/*
 * Tests the fortune cat from its plain calculations up to a full use on screen. The reel steps,
 * the light frames and the count of open uses are checked as data, without a game. The screen
 * tests then spend diamonds, wait through the show at chosen moments and compare the reels, the
 * balance and the history. Those waits depend on the reel timings checked in the first test.
 */
#include "base/item_type.h"
#include "engine/widgets/list_view.h"
#include "features/activity/fortune_cat_layer.h"
#include "player/base.h"
#include "player/currency.h"
#include "rules/badges/play.h"
#include "support/game_test.h"

namespace {

class FortuneCat : public GameTest {
protected:
    using GameTest::GameTest;

    void open() {
        game.login();
        game.tap("btn_luckycat");
        game.wait(1);
    }
    // Each reel holds a strip named after it, such as wan.wan_num, and the strip's height tells
    // which digit shows.
    double strip(std::string_view reel) const {
        return game.find<Node>(std::string(reel) + "." + std::string(reel) + "_num")->getPositionY();
    }
};

TEST(FortuneCatReels, EveryReelStopsExactlyOnItsDigitAndTheUnitsStopFirst) {
    for (int spin = 1; spin <= 5; ++spin) {
        for (int digit = 0; digit <= 9; ++digit) {
            const std::vector<ReelStep> steps = reelRoll(digit, spin);
            double seconds = 0;
            for (const ReelStep& step : steps) seconds += step.seconds;
            // Each digit lies 90 further along the strip: 1 stops at 905 and 9 at 185. Zero comes
            // after nine, at 95, not before one at 995. A roll takes 6.9 seconds at spin 1 and
            // 11.1 at spin 5.
            EXPECT_EQ(steps.back().to, digit == 0 ? 95 : 995 - 90 * digit) << digit << " " << spin;
            EXPECT_NEAR(seconds, 4.8 + 1.05 * (1 + spin), 1e-9);
            EXPECT_EQ(steps.front().from, REEL_REST_OFFSET);
        }
    }
}

TEST(FortuneCatLights, TheRunEndsOnTwentyToTwentyFourThenDrainsInTurnAndFlashesTwice) {
    const auto frames = lightRunFrames();
    // Five opening frames are followed by 409 of the run, five of the drain and four of the
    // flashes. The run's last frame is therefore 413, with lights 20 to 24 on.
    ASSERT_EQ(frames.size(), 5u + 409 + 5 + 4);
    EXPECT_EQ(std::count(frames[2].begin(), frames[2].end(), true), 3);
    const auto& last = frames[5 + 408];
    for (int light = 1; light <= 26; ++light) EXPECT_EQ(last[light - 1], light >= 20 && light <= 24) << light;
    // The arrays count from 0, so index 19 is light 20, the first to go out. The flashes start at
    // frame 419 with all lights on and end with all off.
    EXPECT_FALSE(frames[414][19]);
    EXPECT_TRUE(frames[414][20]);
    EXPECT_TRUE(std::ranges::all_of(frames[419], [](bool on) { return on; }));
    EXPECT_TRUE(std::ranges::none_of(frames.back(), [](bool on) { return on; }));
}

TEST(FortuneCatUses, TheNextUseFollowsTheUsesLeftAndTheVipLevel) {
    // Eight uses, each with the VIP level it asks for. With 5 left, 3 are done and the fourth is
    // next: VIP 1 opens three rows, so none is open, while VIP 3 opens four and leaves one. With 0
    // left the current use stays at 8 and doesn't run past the table.
    FortuneCatPayments rows;
    for (const int vip : {0, 0, 1, 3, 5, 7, 9, 11}) rows.push_back({.need_yuanbao = 100, .vip_level = vip});
    struct Case {
        std::int64_t left;
        int vip, current, open;
    };
    for (const Case& c : {Case{8, 0, 1, 2}, Case{5, 1, 4, 0}, Case{5, 3, 4, 1}, Case{0, 12, 8, 0}}) {
        const FortuneCatUse use = fortuneCatUse(rows, c.left, c.vip);
        EXPECT_EQ(use.current, c.current) << c.left;
        EXPECT_EQ(use.open, c.open) << c.left;
    }
}

// The veteran has used the cat twice; its third use costs 688 diamonds and asks for VIP 1.
TEST_F(FortuneCat, AUseRollsTheReelsToTheAmountAndTheHistoryListsIt) {
    open();
    game.look("fortune_cat/idle");
    EXPECT_EQ(game.textOf("needNum"), "688");
    EXPECT_EQ(game.textOf("maxReward"), "1032");
    const std::int64_t diamonds = qxdata::Currency().getYuanBao();
    game.tap("fortuneBtn");
    game.wait(5);
    game.look("fortune_cat/rolling");
    ASSERT_EQ(server.sent<FeedFortuneCat>().size(), 1u);
    // With the 5 seconds before, this is 17 in all, past the longest roll of 11.1 and the show
    // after it, so the reels are back at rest.
    game.wait(12);
    // The balance has lost the price and gained the prize. Adding back the 688 leaves the prize
    // alone, which the profit and the newest history row must both show.
    const std::int64_t added = qxdata::Currency().getYuanBao() - diamonds + 688;
    EXPECT_GE(added, 756);
    EXPECT_EQ(strip("wan"), REEL_REST_OFFSET);  // back at rest after the show
    EXPECT_EQ(game.textOf("needNum"), "1288");
    EXPECT_EQ(game.textOf("profit_yuanbao"), std::to_string(214 + added - 688)) << "the profit after this use";
    EXPECT_EQ(qxdata::Base().findActivityInfo(5)->m_iLeftTime->at("left_times"), 5);
    const auto& rows = game.find<ListView>("ListView_1")->getItems();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(static_cast<Widget*>(rows.front())->textAt("reward")->getString(), std::to_string(added));
}

TEST_F(FortuneCat, TheReelsStopOnTheAmountBeforeTheShowEnds) {
    open();
    server.replyNext<FeedFortuneCat>(
        {.activityId = 5, .rewards = {}, .extras = ActivityExtras{{"add_yuanbao", 1234}, {"left_times", 5}}});
    game.tap("fortuneBtn");
    // The reels have stopped by now but have not yet gone back to rest. 1234 fills five reels as
    // 0, 1, 2, 3, 4, so the leading zero stands at 95 and the units at 635.
    game.wait(12.8);
    EXPECT_EQ(strip("wan"), 95);
    EXPECT_EQ(strip("qian"), 995 - 90);
    EXPECT_EQ(strip("bai"), 995 - 180);
    EXPECT_EQ(strip("shi"), 995 - 270);
    EXPECT_EQ(strip("ge"), 995 - 360);
    // No item in the reply: no popup, and the last step still runs.
    game.wait(3);
    EXPECT_FALSE(game.sees("RanBoxLayer"));
    EXPECT_TRUE(game.canTap("fortuneBtn"));
}

// The sample veteran, at VIP 6, has used the five uses that his level opens: the sixth waits for VIP 7 and keeps its
// button, and the screen says what it needs in words that read on the machine.
class SampleFortuneCat : public FortuneCat {
protected:
    SampleFortuneCat() : FortuneCat("veteran") {}
};

TEST_F(SampleFortuneCat, TheSampleVeteranHasUsedWhatHisVipLevelOpensAndTheNextWaits) {
    open();
    // Worked out from the same table and player data that the screen has, so the checks on the
    // screen below can be read against it.
    const FortuneCatUse use =
        fortuneCatUse(getFortuneCatData(5), qxdata::Base().findActivityInfo(5)->m_iLeftTime->at("left_times"),
                      qxdata::Base().getVipLevel());
    EXPECT_GT(use.done, 0);
    EXPECT_EQ(use.open, 0) << "no more uses than his VIP level opens, and none of them left";
    EXPECT_TRUE(game.sees("need_condition"));
    EXPECT_EQ(game.textOf("need_condition"), "Cần:7");
    EXPECT_TRUE(game.sees("fortuneBtn"));
    EXPECT_FALSE(game.sees("overTip"));
    game.look("fortune_cat/waiting_for_vip");
    EXPECT_FALSE(isNeedFortuneCatRed()) << "seen this login, and the next use beyond his VIP level";
}

TEST_F(FortuneCat, TheMaskClosesTheScreen) {
    open();
    game.tap("center.mask");
    EXPECT_FALSE(game.sees("fortuneBtn"));
}

}  // namespace

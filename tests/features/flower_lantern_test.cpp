/*
 * Checks how the bitmap of taken flowers decides which lantern is shown and which flowers can be
 * lit, then plays the same rules on the screen. Flowers are numbered straight through the
 * lanterns, ten to each, and a reward is taken by tapping a flower. The screen tests also cover
 * the refusal when candles run short, the layout at several window sizes and the candle log with
 * its red dot. Most start from open(), while the log test logs in by itself because a notice must
 * arrive before the screen opens.
 */
#include "protocol/flower_lantern.h"
#include "base/bitmap.h"
#include "driver/account_check.h"
#include "engine/director.h"
#include "engine/widgets/list_view.h"
#include "features/activity/flower_lantern_layer.h"
#include "host/device_store.h"
#include "localserver/activity_records.h"
#include "player/base.h"
#include "routes/activity.h"
#include "support/game_test.h"
#include "widgets/head_icon.h"
#include "widgets/reward_box.h"

namespace {

// Builds the bitmap the way the tests need it, by setting one tier after another on a string that
// starts empty.
std::string takenTiers(std::initializer_list<int> tiers) {
    std::string bits;
    for (const int tier : tiers) setTier(bits, tier);
    return bits;
}

TEST(LanternProgress, TheFirstFlowerNotTakenGivesTheLanternAndItsOpenLayer) {
    struct Case {
        std::string taken;
        int first, lantern;
    };
    std::string all;
    for (int tier = 1; tier <= 40; ++tier) setTier(all, tier);
    // Ten flowers taken make 11 the first open one, in lantern 2. With 1 and 3 taken the gap at 2
    // counts, not the highest flower. With all 40 taken the first open flower is 41, but the
    // lantern stays at 4, the last.
    for (const Case& c : {Case{"", 1, 1}, Case{takenTiers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 11, 2},
                          Case{takenTiers({1, 3}), 2, 1}, Case{all, 41, 4}}) {
        const LanternProgress progress = lanternProgress(c.taken);
        EXPECT_EQ(progress.firstOpen, c.first);
        EXPECT_EQ(progress.lantern, c.lantern);
    }
    const std::string some = takenTiers({1, 3});
    const LanternProgress progress = lanternProgress(some);
    // Flower 4 is open though 2 is not yet taken, as both lie in the open layer; 5 is beyond it. A
    // flower set in the last bitmap is open even past that layer, as 9 is here. That doesn't reach
    // into the next lantern: tier 11 is lantern 2's first flower, and it stays locked.
    EXPECT_EQ(flowerState(1, 1, progress, some, ""), FlowerState::Taken);
    EXPECT_EQ(flowerState(1, 4, progress, some, ""), FlowerState::Open);
    EXPECT_EQ(flowerState(1, 5, progress, some, ""), FlowerState::Locked);
    EXPECT_EQ(flowerState(1, 9, progress, some, takenTiers({9})), FlowerState::Open);
    EXPECT_EQ(flowerState(2, 1, progress, some, takenTiers({11})), FlowerState::Locked);
}

class FlowerLantern : public GameTest {
protected:
    using GameTest::GameTest;

    void open() {
        game.login();
        game.tap("btn_flowerlantern");
        game.wait(0.5);
    }
    // The glow is an effect added to the icon as a named child, so finding that child is the test
    // for it. The flower is counted within the lantern in view.
    bool glows(int flower) const {
        return game.find<HeadIcon>("flower" + std::to_string(flower) + ".icon")->getChildByName("SetEffect_effect_283");
    }
};

// The veteran has lit the first three flowers and holds 50 candles.
TEST_F(FlowerLantern, LightingTheLastFlowersOfALanternMovesTheViewToTheNext) {
    open();
    game.look("lanterns/first");
    EXPECT_EQ(game.textOf("flower_1.progress"), "(3/10)");
    EXPECT_EQ(game.textOf("flower_2.progress"), "Chưa mở");
    EXPECT_EQ(game.textOf("leftcandle"), "50");
    EXPECT_TRUE(game.sees("flower1.seal"));
    EXPECT_TRUE(glows(4));
    EXPECT_FALSE(glows(5));
    game.tap("flower5.icon");
    EXPECT_TRUE(game.shows("Kích hoạt hoa đăng tầng trước"));

    // The candle count is held twice, by the server and by the client's activity info. Both are
    // raised to 200, because editing the server alone leaves the client's number as it was.
    server.edit([](localserver::Session& s) { s.data<localserver::ActivityBook>().row(70260101).progress = 200; });
    qxdata::Base().findActivityInfo(70260101)->m_iTargetNum = 200;
    for (int flower = 4; flower <= 10; ++flower) {
        game.tap("flower" + std::to_string(flower) + ".icon");
        game.wait(1);
        // The reward box lies over the lantern and has to be closed before the next flower can be
        // tapped.
        closeScreen<RanBoxLayer>();
    }
    EXPECT_EQ(game.textOf("flower_1.progress"), "Đã nhận toàn bộ");
    EXPECT_EQ(game.textOf("flower_2.progress"), "(0/10)");
    game.look("lanterns/second");
}

// The veteran's own 50 candles light the rest of the first lantern, one reward a flower; the second asks for more.
TEST_F(FlowerLantern, TheCandlesHeldLightTheFirstLanternToItsEndAndTheSecondAsksForMore) {
    open();
    for (int flower = 4; flower <= 10; ++flower) {
        game.tap("flower" + std::to_string(flower) + ".icon");
        game.wait(1);
        ASSERT_TRUE(getDialog<RanBoxLayer>()) << flower;
        closeScreen<RanBoxLayer>();
    }
    // Flowers 4 to 10 make seven requests. The candles still read 50 afterwards: lighting compares
    // the count with what the flower asks and spends nothing.
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().size(), 7u);
    EXPECT_EQ(game.textOf("flower_1.progress"), "Đã nhận toàn bộ");
    EXPECT_EQ(game.textOf("leftcandle"), "50");
    // The view has moved on, so flower 1 is now the second lantern's first. It has no glow because
    // 50 candles are too few for it.
    EXPECT_FALSE(glows(1));
    server.forgetRequests();
    game.tap("flower1.icon");
    EXPECT_TRUE(game.shows("Không đủ nến"));
    game.look("lanterns/too_few_candles");
    EXPECT_TRUE(server.sent<ReceiveActiveBonus>().empty());
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// At every window the sky reaches each edge, whichever lantern's sky is drawn, and the lanterns, flowers and rules
// stand centred between its sides.
TEST_F(FlowerLantern, TheSkyFillsEveryWindowAndTheLanternStandsCentred) {
    open();
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        // The screen opens on lantern 1, so going to 2 first makes both taps change the sky. The
        // last tap leaves lantern 1 in view for the measurements and the picture below.
        for (const int lantern : {2, 1}) {
            game.tap("flower_" + std::to_string(lantern));
            const Size window = director::visibleSize();
            const Rect sky = game.find<Node>("sky")->worldBox();
            EXPECT_LE(sky.x, 1) << size.width;
            EXPECT_GE(sky.right(), window.width - 1) << size.width;
            EXPECT_LE(sky.y, 1) << size.width;
            EXPECT_GE(sky.top(), window.height - 1) << size.width;
        }
        // The gap left of the lantern tabs is compared with the gap right of the panel that holds
        // the log button. They may differ by up to 40.
        const double left = game.find<Node>("flower_1")->worldBox().x;
        const double right = game.find<Node>("recording")->getParent()->worldBox().right();
        EXPECT_NEAR(left, director::visibleSize().width - right, 40) << size.width;
        game.look("lanterns/wide");
    }
}

TEST_F(FlowerLantern, TheLogListsEachKindUnderItsTabAndClearsTheDot) {
    game.login();
    // The notice sets a flag in the device store, and the dot on the log button is drawn from it
    // when the screen opens. Closing the log sets the flag back to 0 and removes the dot.
    server.push<NotifyCandleAdd>();
    game.wait(0.5);
    EXPECT_EQ(deviceStore().getInteger("candle_add"), 1);
    game.tap("btn_flowerlantern");
    EXPECT_TRUE(game.find<Node>("recording")->getChildByName("circle"));
    game.tap("recording");
    game.wait(0.5);
    game.look("lanterns/log");
    EXPECT_EQ(game.find<ListView>("list")->getItemCount(), 4);
    EXPECT_EQ(game.textOf("title_2"), "Đăng nhập");
    game.tap("chongzhi");
    EXPECT_EQ(game.find<ListView>("list")->getItemCount(), 1);
    EXPECT_EQ(game.textOf("title_2"), "Mức nạp");
    game.tap("close");
    EXPECT_EQ(deviceStore().getInteger("candle_add"), 0);
    EXPECT_FALSE(game.find<Node>("recording")->getChildByName("circle"));
}

}  // namespace

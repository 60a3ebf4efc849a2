#include "protocol/save_road.h"
#include <fmt/format.h>

#include "base/json.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "player/base.h"
#include "player/currency.h"
#include "protocol/jump_ids.h"
#include "support/game_test.h"
#include "tables/challenges.h"

namespace {

using testing::SizeIs;

// The veteran has redeemed nine cities and holds 300 jade seals: the next city ends the second chapter and carries a
// big reward.
class SaveRoad : public GameTest {
protected:
    SaveRoad() {
        game.login();
        game.jump(JUMP_TYPE_SAVEROAD_LAYER);
    }

    bool redeemable() { return game.find<Button>("btn_shoufu")->isTouchEnabled(); }
};

TEST_F(SaveRoad, AWideWindowSeesTheMapWholeAtEveryChapterWithTheCitiesSpreadOverIt) {
    game.resize({2400, 1080});
    const Rect view = game.find<Node>("panel_center")->worldBox();
    EXPECT_NEAR(view.width, director::visibleSize().width, 1);
    const auto covered = [&] {
        const Rect map = game.find<Node>("img_bigmap")->worldBox();
        return map.x <= view.x + 0.5 && map.right() >= view.right() - 0.5;
    };
    int shown = 0;
    for (int chapter = 1; game.sees(fmt::format("btn_title_{}", chapter)); shown = chapter++) {
        game.tap(fmt::format("btn_title_{}", chapter));
        game.wait(1);
        EXPECT_TRUE(covered()) << "chapter " << chapter;
    }
    ASSERT_GT(shown, 1);
    const auto city = [&](int step) { return game.find<Node>(fmt::format("img_icon_{}", step))->worldBox(); };
    const Rect first = city(5 * shown - 4), last = city(5 * shown);
    EXPECT_NEAR(first.center().x + last.center().x, director::visibleSize().width, 2) << "around the middle";
    EXPECT_GT(last.center().x - first.center().x, 0.6 * director::visibleSize().width);
}

// A retaken city's stamp stands over the city, clear of its picture, of the grand prize above it and of its name.
TEST_F(SaveRoad, EachStampStandsOverItsCityClearOfItsPrizeAndName) {
    game.tap("btn_shoufu");
    game.wait(2);
    const auto box = [this](std::string_view name, int step) {
        return game.find<Node>(fmt::format("{}_{}", name, step))->worldBox();
    };
    for (int step = 6; step <= 10; ++step) {
        const Rect city = box("img_icon", step), stamp = box("mask", step);
        EXPECT_NEAR(stamp.center().x, city.center().x, 1) << "step " << step;
        EXPECT_GT(stamp.center().y, city.top()) << "step " << step;
        EXPECT_LT(stamp.y, city.top()) << "step " << step;
    }
    const Rect prize = box("img_big_icon", 10), stamp = box("mask", 10);
    EXPECT_LT(stamp.top(), prize.center().y - prize.height / 4) << "the grand prize stands clear above the stamp";
}

TEST_F(SaveRoad, RedeemingTheFifthCityStampsItShowsThePrizeAndSlidesToTheNextChapter) {
    game.look("save_road");
    EXPECT_EQ(game.textOf("btn_title_2.text_state"), "Đang tiến hành");
    EXPECT_EQ(game.textOf("btn_title_1.text_state"), "Xong");
    EXPECT_TRUE(game.sees("mask_9"));
    EXPECT_FALSE(game.sees("mask_10"));
    const std::int64_t seals = qxdata::Currency().getYuxi();
    game.tap("btn_shoufu");
    ASSERT_THAT(server.sent<GetRedemptionRoadBonus>(), SizeIs(1));
    EXPECT_EQ(server.sent<GetRedemptionRoadBonus>()[0].stepId, 10);
    EXPECT_EQ(qxdata::Base().getRedemptionRoad(), 10);
    EXPECT_EQ(qxdata::Currency().getYuxi(), seals - 1);
    EXPECT_FALSE(game.sees("btn_shoufu"));  // the chapter is done
    game.wait(2);
    const auto stampSize = [this](int step) {
        return game.find<Node>(fmt::format("mask_{}", step))->worldBox().size();
    };
    EXPECT_EQ(stampSize(10), stampSize(9)) << "the new stamp lands as large as the older ones";
    game.look("save_road_prize");
    EXPECT_TRUE(game.sees("mask_10"));
    game.tap("btn_queding");
    game.wait(1);
    EXPECT_EQ(game.textOf("btn_title_3.text_state"), "Đang tiến hành");
    EXPECT_TRUE(game.sees("img_icon_11"));
    EXPECT_TRUE(game.sees("btn_shoufu"));
    EXPECT_TRUE(redeemable());
}

// The window changes while the stamp is about to fall and again while it falls: the cities laid out anew hide it
// through the burst, which plays on over the city where it now stands, then draw it falling as the old ones did, and
// it lands at rest as the others stand.
TEST_F(SaveRoad, TheStampOfACityBeingRedeemedKeepsItsFallThroughAChangeOfWindow) {
    const auto stampSize = [this](int step) {
        return game.find<Node>(fmt::format("mask_{}", step))->worldBox().size();
    };
    const auto burstOverItsCity = [this] {
        ASSERT_TRUE(game.sees("burst")) << "the burst plays on through a change of window";
        const Vec2 burst = game.find<Node>("burst")->worldBox().center();
        const Vec2 city = game.find<Node>("img_icon_10")->worldBox().center();
        EXPECT_NEAR(burst.x, city.x, 1);
        EXPECT_NEAR(burst.y, city.y, 1);
    };
    game.tap("btn_shoufu");
    game.resize({2400, 1080});
    EXPECT_FALSE(game.sees("mask_10"));
    burstOverItsCity();
    game.resize({960, 640});
    EXPECT_FALSE(game.sees("mask_10"));
    burstOverItsCity();
    game.wait(0.9);  // the tap itself let half a second pass
    EXPECT_FALSE(game.sees("burst")) << "the burst is over as the stamp falls";
    ASSERT_TRUE(game.sees("mask_10")) << "the stamp falls once the burst is over";
    const Size falling = stampSize(10);
    EXPECT_GT(falling.width, stampSize(9).width) << "the stamp is still falling";
    game.resize({1280, 720});
    EXPECT_TRUE(game.sees("mask_10")) << "the cities laid out mid-fall keep the falling stamp";
    game.resize({960, 640});
    ASSERT_TRUE(game.sees("mask_10"));
    EXPECT_LE(stampSize(10).width, falling.width) << "the fall goes on where it was, not from its start";
    game.wait(2);
    EXPECT_TRUE(game.sees("mask_10"));
    EXPECT_EQ(stampSize(10), stampSize(9));
}

// The reply: the city just redeemed, the jade seals spent and the reward. The seals go at once; the reward is shown
// once the stamp has landed and the prize is confirmed, and the stage map no longer waits to announce a first seal
// that has just been spent.
TEST_F(SaveRoad, ACaptureSpendsTheSealsOfItsReplyAndShowsItsRewardAfterTheStamp) {
    qxdata::Base().setNeedShowJiushi(true);  // as the first win of a seal's stage leaves it for the stage map
    const std::int64_t seals = qxdata::Currency().getYuxi();
    server.replyNext(GET_REDEMPTION_ROAD_BONUS, json("[10, 2, [11, 0, 50]]"));
    game.tap("btn_shoufu");
    EXPECT_EQ(qxdata::Currency().getYuxi(), seals - 2);
    EXPECT_EQ(qxdata::Base().getRedemptionRoad(), 10);
    EXPECT_FALSE(qxdata::Base().getNeedShowJiushi());
    EXPECT_FALSE(game.shows("KC x50")) << "the gain waits for the stamp";
    game.wait(2);
    game.tap("btn_queding");
    game.wait(0.2);
    EXPECT_TRUE(game.shows("KC x50"));
    game.look("save_road_gain");
    game.tap("btn_close");
    game.jump(JUMP_TYPE_STAGE);
    game.wait(3);
    EXPECT_FALSE(game.shows("Nhận được Ngọc Tỉ!"));
    EXPECT_TRUE(game.find<Button>("jiushi")->isTouchEnabled());
}

TEST_F(SaveRoad, ARefusedRedemptionLetsThePlayerTryAgain) {
    server.refuseNext(GET_REDEMPTION_ROAD_BONUS, PARAMETER_ERROR);
    game.tap("btn_shoufu");
    game.tap("\"Xác nhận\"");  // the refusal's dialog
    EXPECT_EQ(qxdata::Base().getRedemptionRoad(), 9);
    EXPECT_TRUE(redeemable());
}

// A city that is not the last of its chapter: the finish waits only for the stamp, even when the player turns to
// another chapter while it falls.
TEST_F(SaveRoad, AChapterSwitchDuringTheStampStillEndsTheRedemption) {
    game.tap("btn_shoufu");
    game.wait(2);
    game.tap("btn_queding");  // the prize of the tenth city
    game.wait(1);
    game.tap("btn_shoufu");
    game.tap("btn_title_2");
    game.wait(3);
    EXPECT_EQ(qxdata::Base().getRedemptionRoad(), 11);
    game.tap("btn_title_3");
    game.wait(1);
    EXPECT_TRUE(redeemable());
}

// With the first section's twenty cities redeemed, the road offers only the second section's chapters.
TEST_F(SaveRoad, PastTheFirstSectionOnlyTheSecondsChaptersAreOffered) {
    game.tap("btn_close");
    qxdata::Base().setRedemptionRoad(20);
    game.jump(JUMP_TYPE_SAVEROAD_LAYER);
    EXPECT_FALSE(game.sees("btn_title_4"));
    EXPECT_EQ(game.textOf("btn_title_5.text_state"), "Đang tiến hành");
    EXPECT_EQ(game.textOf("btn_title_6.text_state"), "Đợi thăm dò");
    EXPECT_FALSE(game.sees("btn_left")) << "the first chapter of its section";
    EXPECT_TRUE(game.sees("btn_right"));
    EXPECT_TRUE(game.sees("img_icon_21"));
    game.look("save_road_second_section");
}

TEST_F(SaveRoad, WithoutJadeSealsNothingIsSent) {
    qxdata::Currency().addYuxi(-qxdata::Currency().getYuxi());
    game.tap("btn_title_3");
    game.tap("btn_title_2");
    game.wait(1);
    game.tap("btn_shoufu");
    EXPECT_TRUE(game.shows(textByKey("saveroad_text_8")));
    EXPECT_THAT(server.sent<GetRedemptionRoadBonus>(), SizeIs(0));
}

}  // namespace

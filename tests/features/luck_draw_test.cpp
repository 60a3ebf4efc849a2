#include "base/item_type.h"
#include "driver/account_check.h"
#include "features/activity/activity_layer.h"
#include "localserver/activity_records.h"
#include "player/base.h"
#include "player/game_item.h"
#include "protocol/activity_panels.h"
#include "routes/activity.h"
#include "support/game_test.h"
#include "support/rules_tip.h"
#include "tables/activity/catalogue.h"

namespace {

constexpr int MAGIC_BOX_ID = 56260101;

class LuckDraw : public GameTest {
protected:
    using GameTest::GameTest;
    LuckDraw() = default;

    ItemTriple key() const {
        const ActivityCommodity& box = getLuckDrawConsume(MAGIC_BOX_ID);
        return {box.buy_item_type, box.buy_item, 0};
    }
};

// The rules, across the grid of prizes, cover a cell whole or keep clear of it: a point shorter than the cells, they
// lay across the first row's tops, which read as half items; and they stand within reach of their button, in the
// column beside the grid, where at 960x640 they covered the grid's last row, far from it; their last word has company
// on its line, where it stood alone under the column.
TEST_F(LuckDraw, TheRulesLeaveNoPrizeCutInHalf) {
    game.login();
    routes::activity::openActivity(MAGIC_BOX_ID);
    for (const Size size : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(size);
        game.wait(0.5);
        game.tap("btn_tip");
        game.look("activity/luck_draw_rules");
        const Rect tip = game.find<Node>("info_tip.Panel_3")->worldBox();
        const Rect button = game.find<Node>("btn_tip")->worldBox();
        const double reach = 32 * std::min(size.width / 960, size.height / 640);
        EXPECT_FALSE(tip.intersection(button.inset(-reach)).isEmpty()) << "far from their button at " << size.width;
        for (int cell = 0; cell < 16; ++cell) {
            const Rect box = game.find<Node>(fmt::format("m_PlDrawList.cell{}", cell))->worldBox();
            const Rect common = tip.intersection(box);
            EXPECT_TRUE(common.isEmpty() || common.height < 1 || tip.inset(-1).contains(box))
                << "cell " << cell << " at " << size.width;
        }
        EXPECT_THAT(linesOfOneWord(game), testing::IsEmpty()) << "at " << size.width;
        game.tap("info_tip.cover");
        game.wait(0.5);
    }
}

// Ten draws take nine keys; the light runs its laps and ends on the prizes, which the bag then holds.
TEST_F(LuckDraw, KeysOpenTheBoxAndTheLightStopsOnThePrizes) {
    game.login();
    routes::activity::openActivity(MAGIC_BOX_ID);
    game.wait(0.5);
    game.look("activity/luck_draw");
    const std::int64_t keys = getPropNumber(key());
    ASSERT_GE(keys, 9);
    game.tap("m_BtnTen");
    game.tap("m_BtnAchieve");
    EXPECT_TRUE(game.shows("Đang mở Hộp Ma"));
    game.wait(8);
    EXPECT_EQ(server.sent<LuckyBoxLottery>().at(0).count, 10);
    EXPECT_EQ(getPropNumber(key()), keys - 9);
    EXPECT_EQ(game.textOf("m_TextKeyNum"), std::to_string(keys - 9));
    game.look("activity/luck_draw_won");
    game.tap("m_BtnSure");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());

    // Ten draws reach the first achievement.
    game.tap("m_BtnAchieve");
    game.wait(0.5);
    game.look("activity/luck_draw_achievements");
    EXPECT_EQ(game.textOf("achieve1.m_TextProcess"), "10/10");
    game.tap("achieve1.m_BtnGet");
    game.wait(0.5);
    EXPECT_EQ(server.sent<ReceiveActiveBonus>().at(0).order, 1);
    game.tap("m_BtnSure");
    game.tap("achieve2.m_BtnGet");
    EXPECT_TRUE(game.shows("Chưa đủ điều kiện nhận"));
    game.tap("m_BtnClose");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

class NewLuckDraw : public LuckDraw {
protected:
    NewLuckDraw() : LuckDraw("new") {}
};

// Without keys a draw offers keys: nine for ten draws, and one for one.
TEST_F(NewLuckDraw, TooFewKeysOfferKeysAndSendNoDraw) {
    game.login();
    routes::activity::openActivity(MAGIC_BOX_ID);
    game.wait(0.5);
    ASSERT_EQ(getPropNumber(key()), 0);
    server.forgetRequests();
    game.tap("m_BtnTen");
    EXPECT_TRUE(server.sent<LuckyBoxLottery>().empty());
    EXPECT_FALSE(server.sent<GetAllActiveInfo>().empty());
    EXPECT_EQ(game.textOf("m_TextBuy"), "9");
    game.tap("m_BtnCancel");
    game.tap("m_BtnOne");
    EXPECT_EQ(game.textOf("m_TextBuy"), "1");
}

}  // namespace

/*
 * Opens the line-ups popup by way of the hero list and follows its rewards, its badges and the
 * ways out of it. A claim is checked from every side it touches: the request sent, the player's
 * gold, the bitmap held by the game and by the server, and the circles on the row, the tab and the
 * button that opens the popup. The other tests cover rows that cannot be claimed and a jump that
 * has to close the popup.
 */
#include "protocol/line_ups.h"

#include "base/bitmap.h"
#include "engine/director.h"
#include "features/hero_extras/line_ups_layer.h"
#include "localserver/login.h"
#include "player/base.h"
#include "player/currency.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/hero.h"
#include "rules/badges/heroes.h"
#include "support/game_test.h"

namespace {

constexpr int ARCHERS = 2;  // the veteran's heroes, all five

class LineUps : public GameTest {
protected:
    void open() {
        game.login();
        routes::hero::openHeroList();
        game.wait(0.1);
        game.tap("Button5");
    }
    // The cast is unchecked, so each list item must be a Widget; index counts from zero.
    Widget& row(int index) { return *static_cast<Widget*>(game.find<ListView>("list")->getItem(index)); }
};

TEST_F(LineUps, ACompleteLineUpIsClaimedOnceAndItsBadgesGo) {
    open();
    EXPECT_TRUE(game.sees("Button5.circle"));
    EXPECT_TRUE(game.sees("tab_1.circle"));
    game.look("line_ups/novice");
    // Line-up ids count from one and rows from zero, so line-up 2 is row 1.
    Node* box = row(ARCHERS - 1).at("box");
    EXPECT_TRUE(box->getChildByName("circle"));
    const std::int64_t gold = qxdata::Currency().getGold();
    game.tap(box);
    game.look("line_ups/reward");
    for (const Size size : {Size(960, 640), Size(2400, 1080)}) {  // the two rewards sit about the popup's middle
        game.resize(size);
        // Joining the two boxes gives the middle of the pair: icons spanning 400 to 440 and 520 to
        // 560 have their shared centre at 480.
        const Rect icons = game.find<Widget>("node_items.item_1")
                               ->worldBox()
                               .united(game.find<Widget>("node_items.item_2")->worldBox());
        EXPECT_NEAR(icons.center().x, game.find<Widget>("btn_get")->worldBox().center().x, 1) << size.width;
        EXPECT_NEAR(icons.center().x, director::visibleRect().center().x, 1) << size.width;
    }
    game.resize({960, 640});
    game.tap("btn_get");
    EXPECT_EQ(server.sent<GetRecommendedLineupAward>().back().lineupId, ARCHERS);
    EXPECT_EQ(qxdata::Currency().getGold(), gold + 60000);
    EXPECT_TRUE(isBitSet(qxdata::Base().getRecommendedLineupBitmap(), ARCHERS));
    EXPECT_TRUE(isBitSet(server.data<localserver::DailyData>().block.m_strRecommendedLineupBitmap, ARCHERS));
    EXPECT_FALSE(game.sees("btn_get"));
    // The pointer was taken before the claim, so the row must update in place; if it were rebuilt,
    // box would dangle here and at the next tap.
    EXPECT_FALSE(box->getChildByName("circle"));
    EXPECT_FALSE(game.sees("tab_1.circle"));

    game.tap(box);
    EXPECT_TRUE(game.sees("img_getted"));
    game.tap("btn_close");
    game.tap("center.btn_close");
    EXPECT_FALSE(isNeedRecommendLineupRed());
    EXPECT_FALSE(game.sees("Button5.circle"));
}

TEST_F(LineUps, UnopenedRewardsAndHeroesStillToComeOnlyTell) {
    open();
    game.tap("tab_4");
    game.look("line_ups/special");
    game.tap(row(1).at("box"));
    EXPECT_TRUE(game.shows("Chưa mở thưởng, vui lòng chờ~"));
    game.tap(row(2).at("slot3.icon"));
    EXPECT_TRUE(game.shows("Chưa mở"));
    game.tap(row(2).at("box"));
    EXPECT_TRUE(game.sees("img_unget"));
    game.tap("btn_close");
    game.tap("tab_5");
    EXPECT_TRUE(game.sees("classroom"));
    EXPECT_FALSE(game.sees("list"));
}

TEST_F(LineUps, AJumpFromAMissingHerosSourcesTakesThePopupAway) {
    open();
    game.tap(row(0).at("slot2.icon"));  // a hero the veteran lacks
    EXPECT_TRUE(game.sees("Button_3_0"));
    EXPECT_NE(getDialog<RecommendLayer>(), nullptr);
    routes::city::jumpToUI(JUMP_TYPE_PACKAGE);
    game.wait(0.5);
    EXPECT_EQ(getDialog<RecommendLayer>(), nullptr);
    routes::hero::updataRecommendLineupRed();  // with no hero list it does nothing
}

}  // namespace

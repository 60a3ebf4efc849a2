/*
 * Follows one hero's final mystery from the choice of a branch through its upgrades to the
 * restore, checking the screen, the player's data and the local server's saved row. The tests
 * enter through the star button and then choose a branch, except where a finished state is written
 * into the server first. Data changed on the server reaches the screen in two steps: the player is
 * loaded again, then the open page is refreshed or the screen is opened.
 */
#include "protocol/final_mystery.h"

#include "base/bitmap.h"
#include "features/hero_extras/mystery_layer.h"
#include "localserver/heroes.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "protocol/hero_growth.h"
#include "routes/hero.h"
#include "support/player_test.h"
#include "tables/hero_training.h"

namespace {

constexpr int SEVEN_STARS = 15;  // its four normal mysteries are open
constexpr int MYSTERY_SCROLL = 8061;

class FinalMystery : public PlayerTest {
protected:
    // Looked up again on each call, so no test keeps a reference across a reload of the player.
    // The result is dereferenced unchecked: the player must own this hero.
    static HeroInfo& hero() { return *qxdata::Heros().getHero(SEVEN_STARS); }
    // A copy of the server's row, to be compared with hero(), which is the client's side. Call it
    // again after a change, as a copy kept from before won't follow it.
    HeroRow saved() { return server.data<localserver::HeroRoster>().heroes.at(SEVEN_STARS); }

    void openFromTheStarButton() {
        routes::hero::openHeroGrowth(SEVEN_STARS, HERO_PAGE_PICTURE);
        game.wait(0.1);
        game.tap("m_BtnStarUp");
    }
    void choose(int branch) {
        game.tap("list_" + std::to_string(branch) + ".btn_choose");
        game.tap("Button_3");
        game.wait(2.1);  // the choice's animation blocks touches
    }
    void upgradeTimes(int times) {
        for (int i = 0; i < times; ++i) {
            game.tap("btn_upgrade");
            game.wait(1.1);
        }
    }
    // Pays away all the scrolls held and then grants the count, so the holding ends at exactly
    // that number whatever it was before. Loading the player again brings the client in step with
    // the server.
    void setScrolls(std::int64_t count) {
        server.edit([count](localserver::Session& s) {
            s.pay(ItemTriple{ITEM_EXCHANGE, MYSTERY_SCROLL, s.count(ITEM_EXCHANGE, MYSTERY_SCROLL)});
            s.grant(ItemTriple{ITEM_EXCHANGE, MYSTERY_SCROLL, count});
        });
        loadPlayer();
    }
};

TEST_F(FinalMystery, TheChosenBranchIsLevelledIntoItsFirstStageAndRestored) {
    openFromTheStarButton();
    game.look("mystery/choose");
    choose(2);
    EXPECT_EQ(server.sent<UnlockMystery>().back().finalType, 2);
    EXPECT_EQ(hero().getMysteryFinalLevel(), 1);
    EXPECT_TRUE(isBitSet(hero().getMysteryStatusBitmap(), FINAL_MYSTERY_BIT));
    EXPECT_EQ(game.textOf("level_next"), "Tầng 0 cấp 2");
    game.look("mystery/normal");

    const std::int64_t power = hero().getFight();
    const std::int64_t gold = qxdata::Currency().getGold();
    // Choosing gave level 1, so five steps reach 6. A stage holds five levels: level 1 is stage 0
    // level 1, and level 6 is stage 1 level 1, which is why the next one reads stage 1 level 2.
    // There the limit notice replaces the upgrade button.
    upgradeTimes(5);
    EXPECT_EQ(hero().getMysteryFinalLevel(), 6);
    EXPECT_EQ(saved().m_iMysteryFinalLevel, 6);
    EXPECT_GT(hero().getFight(), power);
    EXPECT_EQ(qxdata::Currency().getGold(), gold - 400000);
    EXPECT_EQ(game.textOf("normal.level"), "Hiện tại: tầng 1 cấp 1");
    EXPECT_EQ(game.textOf("level_next"), "Tầng 1 cấp 2");
    EXPECT_TRUE(game.sees("limit"));
    EXPECT_FALSE(game.sees("btn_upgrade"));
    game.look("mystery/first_stage");

    // The preview reuses the two branch panels of the choice but without their choose buttons. A
    // tap on its mask returns to the levelled page.
    game.tap("btn_preview");
    EXPECT_TRUE(game.sees("list_1") && game.sees("list_2") && !game.sees("list_1.btn_choose"));
    game.look("mystery/preview");
    game.tap("preview_mask");
    EXPECT_TRUE(game.sees("btn_restore"));

    const std::int64_t scrolls = getPropNumber(ITEM_EXCHANGE, MYSTERY_SCROLL);
    game.tap("btn_restore");
    game.tap("Button_3");
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, MYSTERY_SCROLL), scrolls + 40);
    EXPECT_EQ(hero().getMysteryFinalLevel(), 0);
    EXPECT_FALSE(isBitSet(hero().getMysteryStatusBitmap(), FINAL_MYSTERY_BIT));
    EXPECT_EQ(getDialog<MysteryLayer>(), nullptr);
    EXPECT_TRUE(game.shows("Hoàn nguyên áo nghĩa chung cực thành công"));
    // The power was measured at level 1, after the choice, and is the same again at level 0: the
    // first level adds none, and the gain seen above came from the five steps.
    EXPECT_EQ(power, hero().getFight());
}

TEST_F(FinalMystery, AShortStepSendsNothingAndASweptItemIsCountedAtOnce) {
    openFromTheStarButton();
    choose(1);
    setScrolls(1);
    // The page is already open, so new scroll counts show only after this refresh and a frame. The
    // cost then reads held/needed, 1/4.
    routes::hero_extras::updateMysteryDetail();
    game.frame();
    EXPECT_EQ(game.textOf("costs"), "1/4");
    // Clears what the opening and the choice sent, so that the empty list below speaks for the
    // refused tap alone.
    server.forgetRequests();
    game.tap("btn_upgrade");
    EXPECT_TRUE(game.shows("Không đủ nguyên liệu"));
    EXPECT_TRUE(server.requests().empty());

    setScrolls(4);
    routes::hero_extras::updateMysteryDetail();
    game.frame();
    EXPECT_EQ(game.textOf("costs"), "4/4");
    EXPECT_TRUE(game.sees("btn_upgrade.circle"));
}

TEST_F(FinalMystery, TheTopLevelHasNoStepLeft) {
    // The number of rows in the hero's table is the highest level, so the test still holds if rows
    // are added.
    const int top = static_cast<int>(getHeroMysteryData(SEVEN_STARS)->final.size());
    server.edit([top](localserver::Session& s) {
        HeroRow& row = localserver::recruitedHero(s, SEVEN_STARS);
        row.m_strMysteryBitmap = "111110";
        row.m_iMysteryFinalType = 1;
        row.m_iMysteryFinalLevel = top;
    });
    loadPlayer();
    openFromTheStarButton();
    EXPECT_EQ(game.textOf("gold"), "Đã tối đa");
    EXPECT_EQ(game.textOf("level_next"), "Đã tối đa");
    EXPECT_TRUE(game.sees("top"));
    EXPECT_FALSE(game.sees("btn_upgrade"));
    EXPECT_EQ(game.textOf("bonus1"), "");
    game.look("mystery/top");
}

TEST_F(FinalMystery, ARestoreReplyIsReadByPosition) {
    openFromTheStarButton();
    choose(1);
    // The reply is an array without names, so each value is known by its place. It returns 7
    // scrolls where the full test gets 40, which shows that the client takes the amount from the
    // reply and doesn't work it out itself.
    server.replyNext(RESTORE_MYSTERY, json(R"([15, "011110", 0, 0, [[32, 8061, 7]], [11, 1004, 100]])"));
    const std::int64_t scrolls = getPropNumber(ITEM_EXCHANGE, MYSTERY_SCROLL);
    game.tap("btn_restore");
    game.tap("Button_3");
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, MYSTERY_SCROLL), scrolls + 7);
    EXPECT_EQ(hero().getMysteryStatusBitmap(), "011110");
    EXPECT_EQ(hero().getMysteryFinalType(), 0);
}

}  // namespace

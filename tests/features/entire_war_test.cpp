#include "player/modes/entire_war.h"
#include "base/json.h"
#include "base/server_time.h"
#include "desktop/battle/desktop_battle.h"
#include "engine/director.h"
#include "engine/widgets/scroll_view.h"
#include "features/entire_war/screens.h"
#include "host/common_sdk.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/currency.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "protocol/entire_war.h"
#include "protocol/fight.h"
#include "protocol/jump_ids.h"
#include "protocol/login_follow_ups.h"
#include "protocol/mode_starts.h"
#include "rules/entire_war.h"
#include "support/fresh_state.h"
#include "support/game_test.h"
#include "support/list_rows.h"
#include "tables/entire_war.h"
#include "tables/small_features.h"
#include "ui/key_controller.h"
#include "ui/ui_manager.h"

namespace {

using testing::SizeIs;

constexpr int TOWN = 1, QUIZ = 2, MARKET = 4, VAULT = 10;

// The sample veteran's campaign: the first town two wins of three, two strongholds taken, the market and the
// vault behind them open.
class EntireWar : public GameTest {
protected:
    EntireWar() {
        game.login();
        game.jump(JUMP_TYPE_ENTIREWAR);
        server.forgetRequests();
    }

    static bool isOpen(const char* name) { return helper::UIManager::getLayer(name) != nullptr; }
    static const EntireWarLevelState& city(int warId) { return *qxdata::EntireWar().getLevelData(warId); }
    void tapCity(int warId) {
        const std::string name = fmt::format("map_panel.level{}", warId);
        game.find<ScrollView>("map")->centerOn(game.find(name)->getPosition());
        game.wait(0.2);
        game.tap(name);
    }

    // Picks an answer of the question shown: its right one, or else a wrong one.
    void choose(bool right) {
        const std::string title = game.textOf("text_question");
        const auto& questions = smallFeatureTables().question_xml.question;
        const auto shown = std::ranges::find_if(questions, [&](const auto& row) { return row.second.title == title; });
        ASSERT_NE(shown, questions.end()) << title;
        const std::string& correct = shown->second.answers.front();
        for (int slot = 1; slot <= 4; ++slot) {
            const std::string text = game.textOf(fmt::format("answer{}.text", slot));
            if ((text.substr(text.find('.') + 1) == correct) == right) return game.tap(fmt::format("answer{}", slot));
        }
        FAIL() << "no such answer";
    }
};

TEST_F(EntireWar, TheMapShowsTheCitiesAndALockedOneNamesItsPrerequisite) {
    game.look("entire_map");
    EXPECT_TRUE(game.sees("map_panel.level1.effect_baoji"));
    EXPECT_TRUE(game.sees("map_panel.level3.pass"));
    EXPECT_EQ(game.textOf("text_action"), "5/5");
    tapCity(QUIZ);
    EXPECT_TRUE(game.shows("Hãy chiếm Trác Huyện trước"));
    EXPECT_FALSE(isOpen("entire_level_layer"));
}

TEST_F(EntireWar, EveryCityScrollsIntoViewWithItsNameClearOfThePanelsAtEveryWindowSize) {
    EntireWarInfo info{.m_iActionCoin = 5, .m_iAddActionTime = getServerTime(), .m_iWarLevel = 10};
    for (int attribute = 1; attribute <= 4; ++attribute)  // the buffs fill the column under the panel
        info.m_stBuffVec.push_back({attribute, 10, getServerTime() + 3600});
    qxdata::EntireWar().setEntireWarInfo(info);
    findScreen<EntireMainLayer>()->updateLevel();
    const char* panels[] = {"left_up.info_frame", "buff1",   "buff4",    "right_up.side_frame",
                            "btn_chat",           "btn_log", "btn_rule", "Button_27"};
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        const Rect shown{{0, 0}, director::visibleSize()};
        for (int warId = 1; warId <= std::ssize(getEntireWarData().war); ++warId) {
            const std::string city = fmt::format("map_panel.level{}", warId);
            game.find<ScrollView>("map")->centerOn(game.find(city)->getPosition());
            game.wait(0.2);
            for (const std::string& part : {city, city + ".levelname"}) {
                const Rect box = game.find<Node>(part)->worldBox();
                EXPECT_TRUE(shown.contains(box)) << part << " at " << window.width;
                for (const char* panel : panels)
                    EXPECT_FALSE(box.intersects(game.find<Node>(panel)->worldBox())) << part << " under " << panel;
            }
        }
    }
}

TEST_F(EntireWar, AWonFightTakesTheTownWhoseRewardOpensTheNextCity) {
    tapCity(TOWN);
    game.look("entire_city");
    game.tap("btn_main");
    ASSERT_TRUE(isOpen("ENTIREWAR_EDIT"));
    desktopBattle().forcedWin = true;
    game.tap("button_fight");
    EXPECT_THAT(server.sent<FightEntireWarStart>(), SizeIs(1));
    game.wait(LONGEST_BATTLE + 4);
    EXPECT_THAT(server.sent<EntireWarResult>(), SizeIs(1));
    game.tap("button_exit");
    game.wait(1);
    ASSERT_TRUE(isOpen("entire_main_layer"));
    EXPECT_EQ(city(TOWN).m_iWinCount, 3);

    tapCity(TOWN);
    game.look("entire_city_taken");
    game.tap("btn_main");
    EXPECT_THAT(server.sent<GetEntireWarMapAward>(), SizeIs(1));
    EXPECT_TRUE(city(TOWN).m_bIsAward);
    EXPECT_FALSE(isOpen("entire_level_layer"));
    EXPECT_EQ(qxdata::Currency().getWarContribution(), server.count(ITEM_WAR_CONTRIBUTION));
    EXPECT_EQ(getPropNumber(ITEM_GOLD, 0), server.count(ITEM_GOLD));
    EXPECT_TRUE(isWarCityUnlocked(QUIZ));
    game.tap("m_BtnSure");

    tapCity(QUIZ);
    game.tap("btn_main");
    ASSERT_TRUE(isOpen("entire_question_layer"));
    game.look("entire_question");
    choose(false);
    game.tap("btn_submit");
    EXPECT_THAT(server.sent<ChangeEntireWarQuestion>(), SizeIs(1));
    choose(true);
    game.tap("btn_submit");
    EXPECT_THAT(server.sent<AnswerEntireWarQuestion>(), SizeIs(1));
    EXPECT_EQ(city(QUIZ).m_iWinCount, 1);
    EXPECT_TRUE(isOpen("entire_level_layer"));  // the city again, with its new progress
}

TEST_F(EntireWar, TheRemoteControlsArrowsScrollTheMap) {
    game.back();
    CommonSDK().sdkGetAppType = [] { return std::string(ZQKeyController::APP_TYPE_TV); };
    game.jump(JUMP_TYPE_ENTIREWAR);
    auto* map = game.find<ScrollView>("map");
    EXPECT_EQ(map->getTag(), ZQKeyController::MANUAL_SV_TAG);
    std::vector<Button*> arrows;
    for (Button* button : game.findAll<Button>()) {
        if (button->getTag() == ZQKeyController::MANUAL_SV_ARROW_TAG) arrows.push_back(button);
    }
    ASSERT_THAT(arrows, SizeIs(4));
    map->jumpToPercentHorizontal(0);
    game.tap(arrows[1]);  // right
    game.wait(1);
    EXPECT_GT(map->getScrolledPercent().x, 0);
}

// The rewards hold contribution, and the info block after them holds the total: it is not counted twice.
TEST_F(EntireWar, ACityAwardStoresTheServersStateOfTheWarAsItStands) {
    const Timestamp gained = getServerTime() - 60;
    server.replyNext(
        GET_ENTIRE_WAR_MAP_AWARD,
        json(fmt::format(R"([1, 2, [[42, 1021, 55]], [4, {}, 10, 1010, 9000, 0, []], [1, 3, 0, 0, true]])", gained)));
    sendMessage(GetEntireWarMapAward{TOWN});
    game.wait(0.5);
    EXPECT_EQ(qxdata::Currency().getWarContribution(), 9000);
    EXPECT_EQ(qxdata::EntireWar().getActionPoint(), 4);
    EXPECT_EQ(qxdata::EntireWar().getAddPointTime(), gained);
    EXPECT_EQ(qxdata::EntireWar().getAwardBitmap(), "1010");
    EXPECT_EQ(city(TOWN).m_iWinCount, 3);
    EXPECT_TRUE(city(TOWN).m_bIsAward);
    EXPECT_TRUE(game.shows("Nhận thêm 2 điểm hành động"));
    EXPECT_TRUE(game.sees("map_panel.level1.pass"));
}

TEST_F(EntireWar, AMarketSellsEachRowOnceForItsPrice) {
    tapCity(MARKET);
    ASSERT_TRUE(isOpen("entire_market_layer"));
    game.look("entire_market");
    const std::int64_t coins = getPropNumber(ITEM_EXCHANGE, 8060);
    EXPECT_TRUE(game.sees("goods_2.discount"));
    EXPECT_FALSE(game.sees("goods_1.discount"));
    game.tap("goods_1.buy");
    EXPECT_THAT(server.sent<BuyEntireWarMarket>(), SizeIs(1));
    EXPECT_TRUE(game.sees("goods_1.sold"));
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, 8060), coins - 80);
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, 8060), server.count(ITEM_EXCHANGE, 8060));
    EXPECT_FALSE(qxdata::EntireWar().getMarketData(MARKET)->front().m_bCanBuy);
}

TEST_F(EntireWar, DiggingTheVaultTillNoDigIsLeftTakesItsMarkAway) {
    tapCity(VAULT);
    ASSERT_TRUE(isOpen("entire_treasure_layer"));
    game.look("entire_treasure");
    EXPECT_EQ(game.textOf("digs.count"), "3");
    for (int dig = 1; dig <= 3; ++dig) {
        game.tap("btn_dig");
        game.wait(6);
        ASSERT_TRUE(game.sees("m_BtnSure")) << dig;
        game.tap("m_BtnSure");
        ASSERT_FALSE(game.sees("anim_cover")) << dig;
    }
    EXPECT_THAT(server.sent<DigEntireWarTreasure>(), SizeIs(3));
    EXPECT_EQ(game.textOf("digs.count"), "0");
    game.tap("btn_dig");
    EXPECT_TRUE(game.shows("Hôm nay đã hết lượt"));
    EXPECT_THAT(server.sent<DigEntireWarTreasure>(), SizeIs(3));
    EXPECT_TRUE(city(VAULT).m_bIsAward);
    game.tap("btn_close");
    EXPECT_FALSE(game.sees(fmt::format("map_panel.level{}.mark", VAULT)));
}

TEST_F(EntireWar, ADigAnsweredWithASlotTheVaultHasNotLeavesNoCoverUp) {
    tapCity(VAULT);
    server.replyNext<DigEntireWarTreasure>({.warId = VAULT, .rewards = {{ITEM_GOLD, 0, 100}}, .slot = 987654});
    game.tap("btn_dig");
    game.wait(6);
    EXPECT_FALSE(game.sees("anim_cover"));
    game.tap("btn_close");
    EXPECT_FALSE(isOpen("entire_treasure_layer"));
}

TEST_F(EntireWar, TheBoardWorshipsOnceADayAndAPromotionRaisesTheTeamsPower) {
    game.tap("btn_contribution");
    ASSERT_TRUE(isOpen("entire_contribution_layer"));
    EXPECT_THAT(server.sent<GetEntireWarRank>(), SizeIs(1));
    game.look("entire_contribution");
    EXPECT_EQ(rowsCutAtTheEdge(*game.find<ListView>("list")), "");
    game.tap("btn_worship");
    EXPECT_THAT(server.sent<WorshipEntireWarGod>(), SizeIs(1));
    game.tap("m_BtnSure");
    EXPECT_EQ(qxdata::Base().getWorshipCount(), 1);
    game.tap("btn_worship");
    EXPECT_TRUE(game.shows("Hôm nay đã bái lạy"));
    EXPECT_THAT(server.sent<WorshipEntireWarGod>(), SizeIs(1));
    game.tap("btn_close");

    game.tap("btn_military");
    ASSERT_TRUE(isOpen("military_layer"));
    game.look("military");
    const double power = qxdata::Heros().getTeamPower();
    game.tap("btn_promote");
    EXPECT_EQ(qxdata::Currency().getMilitaryRank(), 1);
    EXPECT_EQ(qxdata::Currency().getWarContribution(), server.count(ITEM_WAR_CONTRIBUTION));
    EXPECT_GT(qxdata::Heros().getTeamPower(), power);
    game.back();
    EXPECT_FALSE(isOpen("military_layer"));
    EXPECT_TRUE(isOpen("entire_main_layer"));
}

TEST_F(EntireWar, AReachedFinalTierIsClaimedOnce) {
    game.tap("btn_reward");
    ASSERT_TRUE(isOpen("entire_reward_layer"));
    game.look("entire_rewards");
    EXPECT_EQ(rowsCutAtTheEdge(*game.find<ListView>("list")), "");
    EXPECT_TRUE(game.sees("tier_1.btn_claim"));
    EXPECT_TRUE(game.sees("tier_2.locked"));
    game.tap("tier_1.btn_claim");
    EXPECT_THAT(server.sent<GetEntireWarFinalAward>(), SizeIs(1));
    game.tap("m_BtnSure");
    EXPECT_TRUE(game.sees("tier_1.taken"));
    EXPECT_FALSE(checkEntireWarRewardRed());
    game.tap("btn_close");
    game.tap("btn_rule");
    game.look("entire_rules");
}

}  // namespace

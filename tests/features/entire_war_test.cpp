/*
 * Plays the weekly campaign city by city through the map, its popups, the line-up editor and
 * simulated battles, and compares what the client stores with what the local server holds. Tests
 * reach a city with tapCity and can play it with playCity; btn_main in a city's popup leads to a
 * fight, a question or the award, depending on the city and its progress. Other tests write a
 * campaign state into the player data and redraw the map with updateLevel, or prepare and hold
 * server replies to try unusual answers.
 */
#include "player/modes/entire_war.h"

#include <set>

#include "base/json.h"
#include "base/lists.h"
#include "base/server_time.h"
#include "desktop/battle/desktop_battle.h"
#include "driver/account_check.h"
#include "engine/audit/rules.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "features/entire_war/screens.h"
#include "host/common_sdk.h"
#include "localserver/pay.h"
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
#include "widgets/team_editor/common_edit_layer.h"
#include "widgets/team_editor/edit_cells.h"

namespace {

using testing::SizeIs;

// City ids start at 1 and follow the order of the war table, where a city's row stands at id - 1.
constexpr int TOWN = 1, QUIZ = 2, MARKET = 4, CAMP = 5, PASS = 6, ARSENAL = 7, VAULT = 10;

// The sample veteran's campaign: the first town two wins of three, two strongholds taken, the market and the
// vault behind them open.
class EntireWar : public GameTest {
protected:
    EntireWar() {
        game.login();
        game.jump(JUMP_TYPE_ENTIREWAR);
        // Login and the jump send requests of their own; forgetting them lets the tests count from
        // zero.
        server.forgetRequests();
    }

    static bool isOpen(const char* name) { return helper::UIManager::getLayer(name) != nullptr; }
    // The player's progress in a city, while cityOf gives its fixed table row. The pointer from
    // getLevelData is followed directly, so the city must have a record.
    static const CampaignWarRow& city(int warId) { return *qxdata::EntireWar().getLevelData(warId); }
    void tapCity(int warId) {
        const std::string name = fmt::format("map_panel.level{}", warId);
        // A city outside the window cannot be tapped, so the map is centred on it first and given
        // 0.2 s to settle.
        game.find<ScrollView>("map")->centerOn(game.find(name)->getPosition());
        game.wait(0.2);
        game.tap(name);
    }

    // From the city's popup: a question answered rightly, or a fight played to its end with the stored team, which the
    // first fight fills with the strongest heroes that the city's limits let in.
    void playCity(int warId) {
        // The same button opens a question or the line-up editor, so the popup that appears
        // decides how the city is played.
        game.tap("btn_main");
        if (isOpen("entire_question_layer")) {
            choose(true);
            game.tap("btn_submit");
            return game.tap("btn_close");
        }
        ASSERT_TRUE(isOpen("ENTIREWAR_EDIT")) << warId;
        auto* editor = dynamic_cast<CommonEditLayer*>(helper::UIManager::getLayer("ENTIREWAR_EDIT"));
        // The table may cap the number of heroes; a city without such a limit takes a full team.
        const auto most = std::ranges::find(cityOf(warId).limits, LineupLimit::Kind::MostHeroes, &LineupLimit::type);
        const int wanted = most == cityOf(warId).limits.end() ? TEAM_SIZE : most->num;
        const auto heroes = [editor] { return TEAM_SIZE - std::ranges::count(editor->storedTeam(), 0); };
        // With too many heroes stored, a cell is tapped if its hero is in the team, which takes it
        // out; with too few, if it is not, which adds it. From five stored and a limit of three,
        // the first two stored heroes met are removed. The team is counted anew at each cell, and
        // the loop ends once the number fits.
        for (int cell = 1; heroes() != wanted; ++cell) {
            const std::string name = fmt::format("hero_cell_{}", cell);
            if (contains(editor->storedTeam(), game.find<EditCell>(name)->id()) == (heroes() > wanted)) game.tap(name);
        }
        game.tap("button_fight");
        game.wait(LONGEST_BATTLE + 4);
        game.tap("button_exit");
        game.wait(1);
    }
    static const WarCity& cityOf(int warId) { return getEntireWarData().war[warId - 1]; }

    // Picks an answer of the question shown: its right one, or else a wrong one.
    void choose(bool right) {
        const std::string title = game.textOf("text_question");
        const auto& questions = smallFeatureTables().question_xml.question;
        // The title shown is the key to the table row. The row's first answer is the right one,
        // while the screen may show the answers in another order.
        const auto shown = std::ranges::find_if(questions, [&](const auto& row) { return row.second.title == title; });
        ASSERT_NE(shown, questions.end()) << title;
        const std::string& correct = shown->second.answers.front();
        for (int slot = 1; slot <= 4; ++slot) {
            const std::string text = game.textOf(fmt::format("answer{}.text", slot));
            // Compares the text after the first full stop, so "B.x" is read as "x". With right
            // false, the first slot that differs from the correct answer is taken.
            if ((text.substr(text.find(".") + 1) == correct) == right) return game.tap(fmt::format("answer{}", slot));
        }
        FAIL() << "no such answer";
    }
};

TEST_F(EntireWar, TheMapShowsTheCitiesAndALockedOneNamesItsPrerequisite) {
    game.wait(2);  // the map comes to rest on the newest city taken
    game.look("entire_map");
    EXPECT_TRUE(game.sees("map_panel.level1.effect_baoji"));
    EXPECT_TRUE(game.sees("map_panel.level3.pass"));
    EXPECT_EQ(game.textOf("text_action"), "5/5");
    // The second city waits for the first to be taken, so the tap brings a message naming that
    // town and no popup.
    tapCity(QUIZ);
    EXPECT_TRUE(game.shows("Hãy chiếm Trác Huyện trước"));
    EXPECT_FALSE(isOpen("entire_level_layer"));
}

TEST_F(EntireWar, EveryCityScrollsIntoViewWithItsNameClearOfThePanelsAtEveryWindowSize) {
    // The state goes straight into the player data, and updateLevel redraws the open screen from
    // it. The buffs end an hour ahead, because one already over would have no row on screen to
    // keep clear of.
    CampaignInfoRecord info{.m_iActionCoin = 5, .m_iAddActionTime = getServerTime(), .m_iWarLevel = 10};
    for (int attribute = 1; attribute <= 4; ++attribute)  // the buffs fill the column under the panel
        info.m_stBuffVec.push_back({attribute, 10, getServerTime() + 3600});
    qxdata::EntireWar().setEntireWarInfo(info);
    getDialog<EntireMainLayer>()->updateLevel();
    const char* panels[] = {"left_up.info_frame", "buff1",    "buff4",   "btn_reward", "btn_contribution",
                            "btn_military",       "btn_chat", "btn_log", "btn_rule",   "Button_27"};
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

// A week's campaign that has taken no city yet rests on the first.
TEST_F(EntireWar, ANewWeeksMapRestsOnTheFirstCity) {
    // Each record is replaced by one with nothing but its id, which drops the sample player's
    // wins. updateLevel comes before scrollToNewLevel, so that the map is drawn from the new
    // records when it starts to move.
    for (int warId = 1; warId <= std::ssize(getEntireWarData().war); ++warId)
        qxdata::EntireWar().setLevelData(warId, {.m_iWarID = warId});
    auto* map = getDialog<EntireMainLayer>();
    map->updateLevel();
    map->scrollToNewLevel();
    game.wait(2.5);
    game.look("entire_map_new_week");
    const Rect first = game.find<Node>("map_panel.level1.levelname")->worldBox();
    EXPECT_TRUE(Rect({0, 0}, director::visibleSize()).contains(first));
}

// However far the campaign has come, the map comes to rest on its newest city with every name in view clear of the
// buttons and panels that stay over it; with no city taken it rests on the first.
// Nor does a building lie under the captions beside the back button: "Cống hiến" would read over a roof, and a tap
// there would be taken for the button's.
TEST_F(EntireWar, WhereverTheMapComesToRestNoCityNameLiesUnderWhatStaysOverIt) {
    auto* map = getDialog<EntireMainLayer>();
    const int cities = std::ssize(getEntireWarData().war);
    const auto expectNoCityUnderTheCaptionsBesideTheBackButton = [&](int newest) {
        for (int warId = 1; warId <= cities; ++warId) {
            const auto* city = game.find<Widget>(fmt::format("map_panel.level{}", warId));
            const Rect ink = city->toWorld().apply(city->inkBox());
            for (const char* id : {"reward", "contribution", "military"}) {
                const auto* button = game.find<Button>(fmt::format("right_up.btn_{}", id));
                const Rect common = ink.intersection(button->toWorld().apply(button->captionBox()));
                // An overlap no more than 1 wide or 1 high passes as edges that touch: 40 by 0.5
                // is accepted, 3 by 3 is not.
                EXPECT_TRUE(common.width <= 1 || common.height <= 1)
                    << "city " << warId << " under " << id << ", newest city " << newest;
            }
        }
    };
    for (const Size window : {Size{960, 640}, Size{1280, 720}, Size{2400, 1080}}) {
        game.resize(window);
        // 0 stands for a campaign with no city taken. For newest = 3, city 3 alone is given the
        // wins it needs and the others have none.
        for (int newest = 0; newest <= cities; ++newest) {
            if (newest > 0 && warCityNeed(newest) == 0) continue;  // never taken, so never the newest
            for (int warId = 1; warId <= cities; ++warId)
                qxdata::EntireWar().setLevelData(
                    warId, {.m_iWarID = warId, .m_iWinCount = warId == newest ? warCityNeed(warId) : 0});
            map->updateLevel();
            map->scrollToNewLevel();
            game.wait(2.5);
            for (const char* rule : {"scrolled-under", "under-floating-button"})
                EXPECT_THAT(audit::runRule(rule, *director::runningScene()), testing::IsEmpty())
                    << "newest city " << newest << " at " << window.width;
            expectNoCityUnderTheCaptionsBesideTheBackButton(newest);
        }
    }
}

TEST_F(EntireWar, TheRegainCountdownStartsATickBelowTheTimeLeftAndABuffRowIsNamedByItsPlaceInTheList) {
    const std::int64_t now = getServerTime();
    CampaignInfoRecord info{.m_iActionCoin = 3, .m_iAddActionTime = now - 100, .m_iWarLevel = 10};
    // The first buff ended five seconds ago, so its row is hidden; the second is still called
    // buff2 and does not move up to buff1.
    info.m_stBuffVec = {{1, 10, now - 5}, {2, 20, now + 3600}};
    qxdata::EntireWar().setEntireWarInfo(info);
    getDialog<EntireMainLayer>()->updateLevel();
    game.wait(0.1);
    // 7100 s are 01:58:20, and the tick takes one second off.
    EXPECT_EQ(game.textOf("text_regain"), "01:58:19");  // 7200 - 100, lowered by the first tick
    EXPECT_FALSE(game.sees("buff1"));
    EXPECT_TRUE(game.sees("buff2"));
    EXPECT_EQ(game.textOf("buff2.percent"), "+20%");
}

// An arsenal's reward is two items and a buff, the palace's three items: three entries each, centred as four would
// stand 100 apart from x 80.
TEST_F(EntireWar, ACityRewardsEntriesStandWhereTheirCountPutsThem) {
    constexpr int PALACE = 20;
    for (const bool palace : {false, true}) {
        auto* city = openScreen<EntireLevelLayer>(palace ? PALACE : ARSENAL, palace);
        game.wait(0.5);
        game.look(palace ? "entire_palace_rewards" : "entire_city_rewards");
        std::vector<double> xs;
        for (const Node* entry : game.find<Node>("rewards.items")->getChildren()) {
            EXPECT_DOUBLE_EQ(entry->getPosition().y, 45);
            xs.push_back(entry->getPosition().x);
        }
        // Four entries would stand at 80, 180, 280 and 380, around the centre 230; three around
        // the same centre give 130, 230 and 330.
        EXPECT_EQ(xs, (std::vector<double>{130, 230, 330})) << palace;
        if (!palace) {
            EXPECT_EQ(game.textOf("rewards.items.buff.percent"), "+10%");
            EXPECT_EQ(game.textOf("rewards.items.buff.time"), "12:00:00");
        }
        // Closed before the next round, so that rewards.items is looked up in the new popup.
        city->close();
        game.wait(0.5);
    }
}

TEST_F(EntireWar, AWonFightTakesTheTownWhoseRewardOpensTheNextCity) {
    tapCity(TOWN);
    game.look("entire_city");
    game.tap("btn_main");
    ASSERT_TRUE(isOpen("ENTIREWAR_EDIT"));
    desktopBattle().forcedWin = true;
    game.tap("hero_cell_1");
    game.tap("button_fight");
    EXPECT_THAT(server.sent<FightEntireWarStart>(), SizeIs(1));
    game.wait(LONGEST_BATTLE + 4);
    EXPECT_THAT(server.sent<EntireWarResult>(), SizeIs(1));
    game.tap("button_exit");
    game.wait(1);
    ASSERT_TRUE(isOpen("entire_main_layer"));
    // The sample player came with two wins of three, so this fight brings the last one, and the
    // same btn_main collects the award on the next visit.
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
    const auto& questions = smallFeatureTables().question_xml.question;
    const auto asked = std::ranges::find_if(
        questions, [&](const auto& row) { return row.second.title == game.textOf("text_question"); });
    ASSERT_NE(asked, questions.end());
    std::set<std::string> answers;  // each right after its letter and a full stop, in some order
    for (const char letter : std::string_view("ABCD")) {
        const std::string text = game.textOf(fmt::format("answer{}.text", letter - 'A' + 1));
        EXPECT_EQ(text.substr(0, 2), fmt::format("{}.", letter));
        // Drops the letter and the full stop. The set ignores the order, but an answer shown twice
        // would leave it smaller than the table's.
        answers.insert(text.substr(2));
    }
    EXPECT_EQ(answers, std::set<std::string>(asked->second.answers.begin(), asked->second.answers.end()));
    choose(false);
    game.tap("btn_submit");
    // A wrong answer asks the server for a change of question. choose looks the title up afresh,
    // so the second try works on whatever is shown by then.
    EXPECT_THAT(server.sent<ChangeEntireWarQuestion>(), SizeIs(1));
    choose(true);
    game.tap("btn_submit");
    EXPECT_THAT(server.sent<AnswerEntireWarQuestion>(), SizeIs(1));
    EXPECT_EQ(city(QUIZ).m_iWinCount, 1);
    EXPECT_TRUE(isOpen("entire_level_layer"));  // the city again, with its new progress
}

TEST_F(EntireWar, TheRemoteControlsArrowsScrollTheMap) {
    game.back();
    // The app type is set between leaving and entering again, because the fixture's screen was
    // built before it; the new one carries the tags and arrows for the remote control.
    CommonSDK().sdkGetAppType = [] { return std::string(ZQKeyController::APP_TYPE_TV); };
    game.jump(JUMP_TYPE_ENTIREWAR);
    auto* map = game.find<ScrollView>("map");
    EXPECT_EQ(map->getTag(), ZQKeyController::MANUAL_SV_TAG);
    std::vector<Button*> arrows;
    for (Button* button : game.findAll<Button>()) {
        if (button->getTag() == ZQKeyController::MANUAL_SV_ARROW_TAG) arrows.push_back(button);
    }
    ASSERT_THAT(arrows, SizeIs(4));
    // Starting from the left end, a movement to the right shows as a percentage above 0.
    map->jumpToPercentHorizontal(0);
    game.tap(arrows[1]);  // right
    game.wait(1);
    EXPECT_GT(map->getScrolledPercent().x, 0);
}

// The rewards hold contribution, and the info block after them holds the total: it is not counted twice.
TEST_F(EntireWar, ACityAwardStoresTheServersStateOfTheWarAsItStands) {
    const Timestamp gained = getServerTime() - 60;
    // The raw text fixes the layout of the reply. Its state is final: the action points end at 4
    // although 2 are reported as gained, and the contribution at 9000, not 9055. The award bitmap
    // arrives as the number 1010 and is kept as text.
    server.replyNext(
        GET_ENTIRE_WAR_MAP_AWARD,
        json(fmt::format(R"([1, 2, [[42, 1021, 55]], [4, {}, 10, 1010, 9000, 0, []], [1, 3, 0, 0, true]])", gained)));
    // Sent without the city's popup, so the changes below come from the handling of the reply
    // alone while the map is open.
    sendMessage(GetEntireWarMapAward{TOWN});
    game.wait(0.5);
    EXPECT_EQ(qxdata::Currency().getWarContribution(), 9000);
    EXPECT_EQ(qxdata::EntireWar().getActionPoint(), 4);
    EXPECT_EQ(qxdata::EntireWar().getAddPointTime(), gained);
    EXPECT_EQ(qxdata::EntireWar().getAwardBitmap(), "1010");
    EXPECT_EQ(city(TOWN).m_iWinCount, 3);
    EXPECT_TRUE(city(TOWN).m_bIsAward);
    game.wait(1.3);  // the reward popup holds one line at a time: this one rises as the contribution's has gone
    EXPECT_TRUE(game.shows("Nhận thêm 2 điểm hành động"));
    EXPECT_TRUE(game.sees("map_panel.level1.pass"));
}

TEST_F(EntireWar, AMarketSellsEachRowOnceForItsPrice) {
    tapCity(MARKET);
    ASSERT_TRUE(isOpen("entire_market_layer"));
    game.look("entire_market");
    // Two goods a column: the second under the first, the third atop the next column.
    const Rect first = game.find<Node>("goods_1")->worldBox(), second = game.find<Node>("goods_2")->worldBox(),
               third = game.find<Node>("goods_3")->worldBox();
    EXPECT_NEAR(second.x, first.x, 1);
    // Heights grow upwards and a box's y is its foot, so a top lower than the first one's foot
    // puts the second good wholly beneath it.
    EXPECT_LT(second.top(), first.y);
    EXPECT_GT(third.x, first.right());
    EXPECT_NEAR(third.y, first.y, 1);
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

TEST_F(EntireWar, APurchaseAnsweredAfterTheMarketWasOpenedAgainWaitsForItsList) {
    tapCity(MARKET);
    // No message is named, so the list asked for by the market opened again is held as well as the
    // purchase. On release the purchase arrives first, and its sold mark must survive the list
    // that follows.
    server.holdReplies();
    game.tap("goods_3.buy");
    game.wait(16);  // till the wait panel gives up
    game.tap("btn_close");
    tapCity(MARKET);
    // The purchase comes back while the market opened again is still asking for its goods.
    server.release();
    game.wait(1);
    EXPECT_TRUE(game.sees("goods_3.sold"));
    // Row names count from 1 and the list from 0, so goods_3 is at index 2.
    EXPECT_FALSE(qxdata::EntireWar().getMarketData(MARKET)->at(2).m_bCanBuy);
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, 8060), server.count(ITEM_EXCHANGE, 8060));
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
        // The cover of the dig's animation has to be gone before the next press. Asserting here
        // stops the test at the dig that failed instead of tapping on beneath a cover.
        ASSERT_FALSE(game.sees("anim_cover")) << dig;
    }
    EXPECT_THAT(server.sent<DigEntireWarTreasure>(), SizeIs(3));
    EXPECT_EQ(game.textOf("digs.count"), "0");
    game.tap("btn_dig");
    EXPECT_TRUE(game.shows("Hôm nay đã hết lượt"));
    game.look("entire_treasure_no_dig_left");
    // Still three: the fourth press is answered with a message and sends nothing.
    EXPECT_THAT(server.sent<DigEntireWarTreasure>(), SizeIs(3));
    EXPECT_TRUE(city(VAULT).m_bIsAward);
    game.tap("btn_close");
    EXPECT_FALSE(game.sees(fmt::format("map_panel.level{}.mark", VAULT)));
}

// With the gold monthly card one dig takes every prize, shown in one popup.
class EntireWarWithGoldCard : public GameTest {
protected:
    EntireWarWithGoldCard() {
        // The card is written into the server's data before login, so the client has it from the
        // start. This fixture does not derive from EntireWar and therefore walks to the vault by
        // itself.
        server.edit([](localserver::Session& s) { s.data<localserver::PayLedger>().goldCardOpenTime = s.now(); });
        game.login();
        game.jump(JUMP_TYPE_ENTIREWAR);
        game.find<ScrollView>("map")->centerOn(game.find(fmt::format("map_panel.level{}", VAULT))->getPosition());
        game.wait(0.2);
        game.tap(fmt::format("map_panel.level{}", VAULT));
    }
};

TEST_F(EntireWarWithGoldCard, OneDigTakesTheWholeVault) {
    EXPECT_EQ(game.textOf("digs.count"), "6");
    // One press empties six slots and takes the count from 6 to 0. The popup is looked for at
    // once, without the six seconds that a single dig is given.
    game.tap("btn_dig");
    game.look("entire_treasure_all_taken");
    EXPECT_TRUE(game.sees("m_BtnSure"));
    for (int slot = 1; slot <= 6; ++slot) EXPECT_TRUE(game.sees(fmt::format("slot{}.taken", slot))) << slot;
    EXPECT_EQ(game.textOf("digs.count"), "0");
    EXPECT_TRUE(qxdata::EntireWar().getLevelData(VAULT)->m_bIsAward);
    game.tap("m_BtnSure");
    game.tap("btn_close");
    EXPECT_FALSE(game.sees(fmt::format("map_panel.level{}.mark", VAULT)));
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

TEST_F(EntireWar, ADigAnsweredWithASlotTheVaultHasNotLeavesNoCoverUp) {
    tapCity(VAULT);
    // The vault has no slot with this number, so there is none for the animation to end on. The
    // cover must come down all the same, and closing the popup afterwards shows that it still
    // takes taps.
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
    // The number has not grown, so the second press was turned down before anything was sent.
    EXPECT_THAT(server.sent<WorshipEntireWarGod>(), SizeIs(1));
    game.tap("btn_close");

    game.tap("btn_military");
    ASSERT_TRUE(isOpen("military_layer"));
    game.look("military");
    const double power = qxdata::Heros().getTeamPower();
    game.tap("btn_promote");
    EXPECT_EQ(qxdata::Currency().getMilitaryRank(), 1);
    EXPECT_EQ(game.textOf("current.name"), textByKey("num") + "1" + textByKey("entirewar_text18"));  // no band title
    EXPECT_EQ(qxdata::Currency().getWarContribution(), server.count(ITEM_WAR_CONTRIBUTION));
    EXPECT_GT(qxdata::Heros().getTeamPower(), power);
    game.back();
    EXPECT_FALSE(isOpen("military_layer"));
    EXPECT_TRUE(isOpen("entire_main_layer"));
}

// A week without a war god in which nobody has contributed yet; and the top military rank, which goes no further.
TEST_F(EntireWar, AnEmptyBoardAndTheTopRankReadWhole) {
    // Holding the replies shows the board in the moment before its data comes, when there is no
    // list yet. The second opening then gets an empty ranking instead of the server's own.
    server.holdReplies();
    game.tap("btn_contribution");
    EXPECT_FALSE(game.sees("list"));
    server.release();
    game.wait(0.5);
    game.tap("btn_close");
    server.replyNext<GetEntireWarRank>({});
    game.tap("btn_contribution");
    game.look("entire_contribution_empty");
    EXPECT_TRUE(game.sees("no_god"));
    EXPECT_FALSE(game.sees("btn_worship"));
    EXPECT_TRUE(game.shows("Chưa có ai góp cống hiến"));
    EXPECT_EQ(game.textOf("own.number"), "Chưa xếp hạng");
    EXPECT_FALSE(game.sees("own.rewards"));
    game.tap("btn_close");

    // Ranks count from 0, so the highest is the table's size less 1.
    qxdata::Currency().setMilitaryRank(static_cast<int>(getEntireWarData().military_rank.size()) - 1);
    game.tap("btn_military");
    game.look("military_top");
    game.tap("btn_promote");
    EXPECT_TRUE(game.shows("Đã đạt quân hàm cao nhất"));
    EXPECT_THAT(server.sent<UpgradeEntireMilitaryLevel>(), testing::IsEmpty());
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
    // Tier 1 was the one within reach, so claiming it leaves no reward waiting.
    EXPECT_FALSE(checkEntireWarRewardRed());
    game.tap("btn_close");
    game.tap("btn_rule");
    game.look("entire_rules");
}

// The sample veteran takes every city in the order of the map with the battles as they fall, buying action points
// when he runs out: the palace last, then a sweep of the camp, and every tier of the final rewards.
TEST_F(EntireWar, TheVeteranTakesEveryCityUpToThePalaceAndEveryFinalTier) {
    const auto& cities = getEntireWarData().war;
    for (int warId = 1; warId <= std::ssize(cities); ++warId) {
        // Four tries for a city leave room for lost fights. The loop is passed over for a city
        // that needs no win or is already taken; the first town, with two wins of three, needs one
        // more.
        for (int fight = 0; fight < 4 && warCityNeed(warId) > 0 && !isWarCityOccupied(warId); ++fight) {
            if (qxdata::EntireWar().getActionPoint() <= 0) {
                game.tap("btn_add_action");
                game.tap("Button_4");
            }
            tapCity(warId);
            playCity(warId);
        }
        ASSERT_TRUE(warCityNeed(warId) == 0 || isWarCityOccupied(warId)) << warId;
        // Cities that need no win and those awarded before have nothing to collect, so their popup
        // is not opened again.
        if (warCityNeed(warId) == 0 || city(warId).m_bIsAward) continue;
        tapCity(warId);
        game.tap("btn_main");
        game.tap("m_BtnSure");
        ASSERT_TRUE(city(warId).m_bIsAward) << warId;
    }
    EXPECT_TRUE(isEntireWarAllCleared());
    EXPECT_TRUE(game.sees("text_all_cleared"));

    tapCity(CAMP);
    game.tap("btn_sweep");
    EXPECT_THAT(server.sent<SweepEntireWarCreeps>(), SizeIs(1));
    game.tap("m_BtnSure");
    game.tap("btn_close");

    game.tap("btn_reward");
    for (int tier = 1; tier <= std::ssize(getEntireWarData().final_reward); ++tier) {
        // The reward popup is closed before the next tier is tapped, since it would lie over the
        // list.
        game.tap(fmt::format("tier_{}.btn_claim", tier));
        game.tap("m_BtnSure");
        EXPECT_TRUE(game.sees(fmt::format("tier_{}.taken", tier))) << tier;
    }
    game.look("entire_rewards_taken");
    game.tap("btn_close");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// A boss outlives a lost fight, but what it lost stays lost for the whole server.
TEST_F(EntireWar, ALostBossFightStillWearsTheBossDown) {
    desktopBattle().forcedWin = true;
    while (!isWarCityOccupied(PASS)) {
        tapCity(PASS);
        playCity(PASS);
    }
    desktopBattle().forcedWin = false;
    tapCity(ARSENAL);
    playCity(ARSENAL);
    // Three won fights for the pass and the lost one for the arsenal make four results.
    EXPECT_THAT(server.sent<EntireWarResult>(), SizeIs(4));
    // This field counts the damage done and not the health left, so a lost fight must leave it
    // above 0 and below the total.
    EXPECT_GT(city(ARSENAL).m_ulBossHurtHp, 0);
    EXPECT_LT(city(ARSENAL).m_ulBossHurtHp, city(ARSENAL).m_ulBossTotalHp);
    tapCity(ARSENAL);
    game.look("entire_boss_worn");
    // Damage of 500 out of 2000 leaves 75.00%. The factor 100.0 comes first, so the division is
    // done in floating point and keeps its decimals.
    const double left =
        100.0 * (city(ARSENAL).m_ulBossTotalHp - city(ARSENAL).m_ulBossHurtHp) / city(ARSENAL).m_ulBossTotalHp;
    EXPECT_EQ(game.textOf("progress.value"), fmt::format("{:.2f}%", left));
    EXPECT_EQ(game.textOf("btn_main"), "Khiêu chiến");
    EXPECT_THAT(differencesFromServer(server), testing::IsEmpty());
}

// Each week's campaign starts from its first city; the military rank and the contribution earned stay.
TEST_F(EntireWar, ANewWeekStartsTheCampaignAfresh) {
    game.tap("btn_military");
    game.tap("btn_promote");
    game.back();
    // Read after the promotion, so that whatever it cost is not mistaken for a loss at the change
    // of week.
    const std::int64_t contribution = qxdata::Currency().getWarContribution();
    game.back();
    // Goes two hours past the campaign's end while the screen is closed, so that the jump below
    // opens the map on the new week's state.
    passTime(static_cast<double>(getEntireWarEndTime() - getServerTime()) + 2 * SECONDS_PER_HOUR);
    game.jump(JUMP_TYPE_ENTIREWAR);
    ASSERT_TRUE(isOpen("entire_main_layer"));
    EXPECT_EQ(city(TOWN).m_iWinCount, 0);
    // City 3 was taken in the sample campaign, so this shows that old progress is really dropped.
    EXPECT_FALSE(isWarCityOccupied(3));
    EXPECT_FALSE(isWarCityUnlocked(MARKET));
    EXPECT_EQ(qxdata::EntireWar().getAwardBitmap(), "0");
    EXPECT_EQ(qxdata::EntireWar().getActionPoint(), getEntireWarData().info.init_action_coin);
    EXPECT_EQ(qxdata::Currency().getMilitaryRank(), 1);
    EXPECT_EQ(qxdata::Currency().getWarContribution(), contribution);
    EXPECT_EQ(game.textOf("text_world_level"), "10");
    EXPECT_FALSE(game.sees("map_panel.level3.pass"));
}

TEST_F(EntireWar, AnEmptyLineUpIsNotSentToTheFight) {
    tapCity(TOWN);
    game.tap("btn_main");
    ASSERT_TRUE(isOpen("ENTIREWAR_EDIT"));
    // No hero cell has been tapped, so the stored team is still empty. The client answers by
    // itself: no start is sent and the five action points remain.
    game.tap("button_fight");
    EXPECT_TRUE(game.shows("Chọn tối thiểu 1 tướng ra trận"));
    EXPECT_THAT(server.sent<FightEntireWarStart>(), testing::IsEmpty());
    EXPECT_EQ(qxdata::EntireWar().getActionPoint(), 5);
}

}  // namespace

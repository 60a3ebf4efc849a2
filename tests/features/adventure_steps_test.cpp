/*
 * These tests cover the events that take several requests or a fight: trades, vault boxes,
 * smelting, bandits, guards and challengers, after two checks of plain helper functions that need
 * no game. The event's numbers on the node hold its progress, and the client's copy is compared
 * with the server's after each exchange. Several tests hold the replies back, close the panels or
 * ask again meanwhile, and then release them, so that an answer has to find its node without the
 * panel that asked. Outcomes of battles are forced before the fight button is tapped, and the
 * waits let the battle play to its end.
 */
#include "desktop/battle/desktop_battle.h"
#include "engine/widgets/button.h"
#include "features/adventure/step_panels.h"
#include "features/adventure_support.h"
#include "localserver/collections.h"
#include "player/data_mgr.h"
#include "player/game_item.h"
#include "protocol/fight.h"
#include "protocol/mode_starts.h"
#include "routes/adventure.h"
#include "tables/adventure.h"
#include "ui/game_effect.h"

namespace {

using enum AdventureEventKind;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using AdventureSteps = AdventureTest;

TEST(AdventureTradingPost, WritesGoldInTensOfThousandsCutNotRounded) {
    const ItemTriple gold{ITEM_GOLD, 0, 50000};
    EXPECT_EQ(ownedAmountText(gold, 9999), "9999");
    EXPECT_EQ(ownedAmountText(gold, 10000), "1.0w");
    // 123999 / 10000 is 12.3999, which is cut to 12.3 where rounding would claim 12.4, more than
    // the player owns. The short form starts at exactly 10000.
    EXPECT_EQ(ownedAmountText(gold, 123999), "12.3w");
    // Amounts of other items, such as diamonds, are written in full.
    EXPECT_EQ(ownedAmountText({ITEM_DIAMOND, 0, 10}, 123999), "123999");
}

TEST(AdventureFurnace, SmeltsTheFewestItemsThatCoverTheLack) {
    // A lack of 25 at 10 apiece takes three items, 20 being too little; with two owned, the next
    // line, the stock is the limit.
    EXPECT_EQ(mostToSmelt(25, 10, 5), 3);
    EXPECT_EQ(mostToSmelt(25, 10, 2), 2);
    // An exact fit takes no item more: 30 / 10 is 3.
    EXPECT_EQ(mostToSmelt(30, 10, 5), 3);
    // An item worth nothing can never cover the lack; the answer is then the whole stock of 5,
    // with no division by zero.
    EXPECT_EQ(mostToSmelt(30, 0, 5), 5);
}

TEST_F(AdventureSteps, EveryTradeIsMadeOnceAndTheLastFinishesThePost) {
    openBoard();
    // The texts name a row of the trade pool for each place, and the numbers flag the trades done
    // in the same order: trade_2 here is pool row 3.
    const int id = reach(Exchange, [](AdventureEvent& event) {
        event.numbers = {0, 0, 0}, event.texts = {"1", "3", "4"};
    });
    enter(id);
    game.look("adventure_trading_post");
    const ItemTriple drinks = get_jiaoyi_pool(1)->costs.at(1);
    const std::int64_t owned = getPropNumber(drinks);
    game.tap("trade_1.trade");
    // Trades are sent by their index from 0, unlike the options of other panels, which count from
    // 1.
    EXPECT_THAT(server.sent<AdventureFinish>().back().choices, ElementsAre(0));
    EXPECT_EQ(getPropNumber(drinks), owned - drinks.amount);
    // Client and server each take the costs off their own count; equality shows that neither took
    // them twice.
    EXPECT_EQ(getPropNumber(drinks), server.count(drinks.type, drinks.id));
    EXPECT_TRUE(rewardBoxOpen());
    closeScreen<RanBoxLayer>();
    // One flag of three is set, so the post has to stay open, with the trade just made barred from
    // being repeated.
    EXPECT_EQ(stateOf(id), AdventureNodeState::Opened);
    EXPECT_FALSE(game.find<Button>("trade_1.trade")->isEnabled());
    game.tap("trade_2.trade");
    closeScreen<RanBoxLayer>();
    game.tap("trade_3.trade");
    closeScreen<RanBoxLayer>();
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
    EXPECT_THAT(node(id)->event.numbers, ElementsAre(1, 1, 1));
    game.look("adventure_trading_post_done");
}

TEST_F(AdventureSteps, ATradeRepliedAfterThePostAndTheBoardClosedStillTakesItsCostsAndLeavesThePostOpen) {
    openBoard();
    const int id = reach(Exchange, [](AdventureEvent& event) {
        event.numbers = {0, 0, 0}, event.texts = {"4", "1", "3"};
    });
    enter(id);
    const ItemTriple tokens = get_jiaoyi_pool(4)->costs.at(0);
    const std::int64_t owned = getPropNumber(tokens);
    // Holding back this one command lets the rest of the traffic through, so only the trade's
    // answer is late.
    server.holdReplies(QIYU_FINISH_REQ);
    game.tap("trade_1.trade");
    // With the panel and the board both gone, the answer has nothing to redraw and must still book
    // the costs and the flag in the player's data.
    helper::UIManager::closeLayer("jiaoyisuo_layer");
    helper::UIManager::closeLayer("qiyu_main_layer");
    server.release();
    game.wait(0.5);
    EXPECT_EQ(getPropNumber(tokens), owned - tokens.amount);
    EXPECT_EQ(getPropNumber(tokens), server.count(tokens.type, tokens.id));
    EXPECT_THAT(node(id)->event.numbers, ElementsAre(1, 0, 0));
    EXPECT_EQ(stateOf(id), AdventureNodeState::Opened);
}

TEST_F(AdventureSteps, TwoTradesAskedBeforeTheFirstAnswerEachTakeTheirOwnCostsAndFlags) {
    openBoard();
    const int id = reach(Exchange, [](AdventureEvent& event) {
        event.numbers = {0, 0, 0}, event.texts = {"1", "4", "3"};
    });
    enter(id);
    const ItemTriples costs{get_jiaoyi_pool(1)->costs.at(1), get_jiaoyi_pool(4)->costs.at(0)};
    server.holdReplies(QIYU_FINISH_REQ);
    game.tap("trade_1.trade");
    game.wait(DEFAULT_WAIT_SECONDS + 1);  // the wait panel gives up before the answer comes
    // The second trade goes out with the first still unanswered. If the client kept just the last
    // trade tapped, both answers would be booked on trade_2, giving the flags 0, 1, 0 and the
    // wrong costs.
    game.tap("trade_2.trade");
    server.release();
    game.wait(0.5);
    for (const ItemTriple& cost : costs) EXPECT_EQ(getPropNumber(cost), server.count(cost.type, cost.id));
    EXPECT_THAT(node(id)->event.numbers, ElementsAre(1, 1, 0));
    EXPECT_EQ(stateOf(id), AdventureNodeState::Opened);
    // Each of the two answers brought its own reward box, so two have to be closed before the post
    // can be seen again.
    closeScreen<RanBoxLayer>();
    closeScreen<RanBoxLayer>();
    EXPECT_TRUE(game.find<Button>("trade_3.trade")->isEnabled());
    EXPECT_FALSE(game.find<Button>("trade_2.trade")->isEnabled());
}

TEST_F(AdventureSteps, TheVaultShowsItsRewardsShufflesAndOpensThreeBoxes) {
    openBoard();
    const int id = reach(Vault);
    enter(id);
    game.look("adventure_vault");
    EXPECT_TRUE(game.sees("start"));
    EXPECT_FALSE(game.sees("free"));
    game.tap("start");
    // The boxes can be opened once the shuffle has played out, which is when the free notice
    // appears.
    game.wait(3);
    EXPECT_TRUE(game.sees("free"));
    game.tap("box_1");
    EXPECT_FALSE(rewardBoxOpen());
    // After the shuffle the test can't know which reward lies in box_1, so it counts the flags set
    // instead of naming a place.
    EXPECT_EQ(std::ranges::count(node(id)->event.numbers, 1), 1);
    // The first box was free; the notice now names the price of the second, with a run of blanks
    // left for the diamond's picture.
    EXPECT_TRUE(game.shows("lần này cần        50)"));
    const Rect notice = game.find<Text>("one.txt")->worldBox(), diamond = game.find<Node>("one.kc")->worldBox();
    EXPECT_TRUE(notice.contains(diamond.center())) << "the diamond stands in the blanks before the price";
    EXPECT_GT(diamond.x, notice.x + notice.width / 2);
    game.look("adventure_vault_one");
    game.wait(1);
    game.tap("box_2");
    game.look("adventure_vault_confirm");
    EXPECT_TRUE(game.shows("Xác nhận tiêu50KC mở rương?"));
    // Ticking this before confirming switches the question off, so the third box opens without a
    // dialog in its way.
    game.tap("CheckBox_1");
    game.tap("Button_3");
    EXPECT_FALSE(qxdata::QiYu().getMiBaoKuNotice());
    game.wait(1);
    game.tap("box_3");
    EXPECT_FALSE(game.shows("Xác nhận tiêu 100 KC"));
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
    EXPECT_TRUE(game.sees("three"));
}

TEST_F(AdventureSteps, TwoBoxesOfEqualRewardsAreEachFlaggedAndTheThirdFinishesTheVault) {
    // With the price question off, each tap below opens its box directly instead of leaving a
    // dialog over the others.
    qxdata::QiYu().setMiBaoKuNotice(false);
    openBoard();
    // Two boxes share one reward name. A lookup by name alone would flag the first of them twice
    // and end at 1, 0, 1, and the vault would never finish.
    const int id = reach(Vault, [](AdventureEvent& event) { event.texts = {"mibaoku_1", "mibaoku_1", "mibaoku_3"}; });
    enter(id);
    game.tap("start");
    game.wait(3);
    for (const char* box : {"box_1", "box_2", "box_3"}) {
        game.tap(box);
        game.wait(1);
    }
    EXPECT_THAT(node(id)->event.numbers, ElementsAre(1, 1, 1));
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
}

// The answers come in the order of the taps, each to its own box; a refused box can be tapped again.
TEST_F(AdventureSteps, TwoBoxesTappedBeforeTheFirstAnswerEachOpenWithTheirOwnAnswer) {
    qxdata::QiYu().setMiBaoKuNotice(false);
    openBoard();
    const int id = reach(Vault);
    enter(id);
    game.tap("start");
    game.wait(3);
    server.holdReplies(QIYU_FINISH_REQ);
    game.tap("box_1");
    game.wait(3.5);  // the wait panel lapses
    game.tap("box_2");
    server.release();
    game.wait(0.5);
    EXPECT_TRUE(game.sees("box_1.reward"));
    EXPECT_TRUE(game.sees("box_2.reward"));
    // The shuffle hides which flags belong to the two boxes, so the server's numbers serve as the
    // expected ones.
    EXPECT_EQ(node(id)->event.numbers, serverNode(id).event.numbers);

    server.refuseNext(QIYU_FINISH_REQ, INTERN_ERROR);
    game.wait(1);
    game.tap("box_3");
    // The price question is off, so the dialog here is the notice of the refusal; it is dismissed
    // before the box is tried again.
    game.tap("TipDialog.center.Button_3");
    game.wait(1);
    EXPECT_FALSE(game.sees("box_3.reward"));
    EXPECT_TRUE(game.canTap("box_3"));
}

TEST_F(AdventureSteps, ABoxRepliedAfterTheVaultAndTheBoardClosedIsFlaggedAsTheServerHasIt) {
    openBoard();
    const int id = reach(Vault);
    enter(id);
    game.tap("start");
    game.wait(3);
    server.holdReplies(QIYU_FINISH_REQ);
    game.tap("box_1");
    // Neither the vault nor the board is left to tell which box was tapped when the answer comes,
    // so that has to be kept with the request.
    helper::UIManager::closeLayer("mibaoku_layer");
    helper::UIManager::closeLayer("qiyu_main_layer");
    server.release();
    game.wait(0.5);
    EXPECT_EQ(node(id)->event.numbers, serverNode(id).event.numbers);
    EXPECT_EQ(stateOf(id), AdventureNodeState::Opened);
}

TEST_F(AdventureSteps, TheFurnaceIsFedFromItsBagUntilItCanForge) {
    openBoard();
    const int id = reach(Furnace);
    enter(id);
    game.look("adventure_furnace");
    EXPECT_EQ(game.textOf("progress"), "0/100");
    EXPECT_FALSE(game.sees("make"));
    game.tap("ronglian");
    game.look("adventure_furnace_bag");
    const AdventureFurnaceItem& fuel = get_ronglian_item().front();
    game.tap("fuel_" + std::to_string(fuel.item_id));
    game.look("adventure_furnace_amount");
    // The least amount is chosen so that exactly one item is spent and the points gained equal
    // that item's own value.
    game.tap("m_BtnMin");
    EXPECT_EQ(game.textOf("rongliannumTxt"), "1");
    const std::int64_t owned = getPropNumber(fuel.item_type, fuel.item_id);
    game.tap("m_BtnUse");
    EXPECT_EQ(getPropNumber(fuel.item_type, fuel.item_id), owned - 1);
    // The second of the event's numbers holds the points gathered, which the progress text shows
    // out of 100.
    EXPECT_EQ(node(id)->event.numbers.at(1), fuel.ronglian_value);
    EXPECT_EQ(game.textOf("RongLianLuSub.progress"), std::to_string(fuel.ronglian_value) + "/100");

    const AdventureFurnaceItem& big = get_ronglian_item().back();
    game.tap("fuel_" + std::to_string(big.item_id));
    // The amount is left as the panel offers it, which has to cover what is still lacking.
    // Reaching 100 closes the bag by itself and brings up the forging button.
    game.tap("m_BtnUse");
    EXPECT_FALSE(game.sees("bagscroll"));
    EXPECT_EQ(game.textOf("progress"), "100/100");
    game.tap("closeBtn");
    EXPECT_TRUE(game.shows("Điểm nung sẽ cài lại vào 24:00, xác nhận thoát?"));
    // This button declines to leave; the furnace stays open with its points, as the check for the
    // forging button shows.
    game.tap("Button_2");
    ASSERT_TRUE(game.sees("make"));
    game.look("adventure_furnace_full");
    game.tap("make");
    EXPECT_TRUE(rewardBoxOpen());
    EXPECT_FALSE(game.sees("ronglianlu_layer"));
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
}

TEST_F(AdventureSteps, ASmeltingRepliedAfterTheFurnaceClosedStillRaisesItsNode) {
    openBoard();
    const int id = reach(Furnace);
    enter(id);
    game.tap("ronglian");
    const AdventureFurnaceItem& fuel = get_ronglian_item().front();
    game.tap("fuel_" + std::to_string(fuel.item_id));
    game.tap("m_BtnMin");
    // Smelting has a command of its own, so holding the finish replies, as the trades and boxes
    // do, would not delay it.
    server.holdReplies(QIYU_RONGLIAN_REQ);
    game.tap("m_BtnUse");
    // The bag and the furnace close while the board stays, so the node must be raised from the
    // answer alone.
    for (const char* panel : {"RongLianLuSub", "ronglianlu_layer"}) helper::UIManager::closeLayer(panel);
    server.release();
    game.wait(0.5);
    EXPECT_EQ(node(id)->event.numbers.at(1), fuel.ronglian_value);
    EXPECT_EQ(node(id)->event.numbers, serverNode(id).event.numbers);
}

TEST_F(AdventureSteps, ABanditPaidOffIsDoneWithoutAFight) {
    openBoard();
    const int id = reach(Bandit, [](AdventureEvent& event) { event.numbers = {103011, 1, 1, 1}; });
    enter(id);
    game.look("adventure_bandit");
    EXPECT_EQ(game.textOf("optionBBtn.cost"), "(Tiêu20000" + GameItem::getName(ITEM_GOLD, 0) + ")");
    game.tap("optionBBtn");
    // Paying is the second option and goes straight out as a finish with choice 2, with no battle
    // before it.
    EXPECT_THAT(server.sent<AdventureFinish>().back().choices, ElementsAre(2));
    EXPECT_EQ(qxdata::QiYu().getMaoZeiType(), 2);
    EXPECT_TRUE(rewardBoxOpen());
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
}

TEST_F(AdventureSteps, TheTreasureGuardKeepsItsLostHealthUntilItFalls) {
    server.edit([](localserver::Session& s) {
        s.data<localserver::AdventureState>().maps.rows[0].team = {10, 12, 23};
    });
    openBoard();
    // The event starts with two numbers. The third, at index 2, is the health the guard has lost;
    // while it is absent the guard stands at 100.00%.
    const int id = reach(TreasureGuard, [](AdventureEvent& event) { event.numbers = {103001, 1}; });
    enter(id);
    game.look("adventure_guard");
    EXPECT_EQ(game.textOf("progress"), "100.00%");
    const int cost = get_baozangshouwei_info(serverNode(id).event.id)->consume_item_num_1;
    EXPECT_EQ(game.textOf("startBtn.cost"), std::to_string(cost));
    const std::int64_t energy = getPropNumber(ITEM_ENERGY, 0);
    game.tap("startBtn");
    game.look("adventure_guard_editor");
    // The outcome has to be fixed before the fight button is tapped, since the battle runs on from
    // there by itself.
    desktopBattle().forcedWin = false;
    game.tap("button_fight");
    EXPECT_THAT(server.sent<AdventureFightStart>(), SizeIs(1));
    // The energy is charged when the fight starts, whatever its outcome: the count is already
    // lower here, before the battle is lost.
    EXPECT_EQ(server.count(ITEM_ENERGY, 0), energy - cost) << "the challenge costs the energy its button names";
    EXPECT_EQ(getPropNumber(ITEM_ENERGY, 0), server.count(ITEM_ENERGY, 0));
    game.wait(26);
    ASSERT_THAT(server.sent<AdventureFightResult>(), SizeIs(1));
    // A defeat reports the damage dealt but sends no finish; the server keeps that damage on the
    // node for the next attempt.
    const std::int64_t lost = server.sent<AdventureFightResult>().front().enemyLosses.at(0);
    EXPECT_GT(lost, 0);
    EXPECT_THAT(server.sent<AdventureFinish>(), IsEmpty());
    EXPECT_EQ(serverNode(id).event.numbers.at(2), lost);

    game.look("adventure_guard_lost");
    game.tap("button_exit");
    game.wait(0.5);
    ASSERT_TRUE(QiYuMainLayer::find());
    // The second attempt gets a different team with no lost health, so the hurt of the first fight
    // can't stand in its way. The push below brings this to the client, which otherwise would
    // still hold the old team.
    server.edit([](localserver::Session& s) {
        auto& map = s.data<localserver::AdventureState>().maps.rows[0];
        map.lostHp.clear();
        map.team = {24, 29, 31};
    });
    sendMessage(AdventureGetInfo{});
    game.wait(0.5);
    enter(id);
    // The guard's own loss was not cleared, so it is met again with less than full health.
    EXPECT_NE(game.textOf("progress"), "100.00%");
    game.tap("startBtn");
    desktopBattle().forcedWin = true;
    game.tap("button_fight");
    game.wait(26);
    // The list counts both fights: the single finish came from the win, as the defeat had sent
    // none.
    EXPECT_THAT(server.sent<AdventureFinish>(), SizeIs(1));
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
    game.look("adventure_guard_won");
    game.tap("button_exit");
    game.wait(0.5);
    EXPECT_TRUE(game.sees("node_" + std::to_string(id) + ".wancheng"));
}

// A finish reply that names a node the board does not know still ends the won fight in its victory.
TEST_F(AdventureSteps, AWonGuardWhoseFinishNamesAnotherNodeStillShowsItsVictory) {
    server.edit([](localserver::Session& s) {
        s.data<localserver::AdventureState>().maps.rows[0].team = {10, 12, 23};
    });
    openBoard();
    const int id = reach(TreasureGuard, [](AdventureEvent& event) { event.numbers = {103001, 1}; });
    enter(id);
    game.tap("startBtn");
    desktopBattle().forcedWin = true;
    // The reply is prepared before the fight because the finish goes out by itself once the battle
    // is won, leaving no moment to set it in between.
    server.replyNext<AdventureFinish>({.rewards = {{ITEM_GOLD, 0, 5}}, .mapId = 99, .nodeId = 99});
    game.tap("button_fight");
    game.wait(26);
    EXPECT_THAT(server.sent<AdventureFinish>(), SizeIs(1));
    game.tap("button_exit");
    game.wait(0.5);
    EXPECT_TRUE(QiYuMainLayer::find());
}

TEST_F(AdventureSteps, AGuardWhoseLossPassedItsHealthShowsNone) {
    openBoard();
    // The loss is far past what the guard has and also too large for 32 bits, so it tests the
    // width of the number as well as its limit.
    const int id = reach(TreasureGuard, [](AdventureEvent& event) { event.numbers = {103001, 1, 9'000'000'000}; });
    enter(id);
    EXPECT_EQ(game.textOf("progress"), "0.00%");
    // The client cuts the loss down from what the server sent, which keeps the share of health
    // left at zero instead of below it.
    EXPECT_LT(node(id)->event.numbers.at(2), 9'000'000'000);
}

TEST_F(AdventureSteps, TheStrongChallengerShowsItsRewardsAndOpensTheEditor) {
    openBoard();
    const int id = reach(StrongChallenge);
    enter(id);
    game.look("adventure_challenger");
    EXPECT_THAT(game.find<Node>("awardPanel")->getChildren(), SizeIs(1));
    game.tap("start");
    EXPECT_TRUE(game.sees("button_fight"));
    // The challenge panel gives way to the editor instead of staying open beneath it.
    EXPECT_FALSE(game.sees("qianzhetiaozhan_layer"));
}

// The strong challenger's editor, with the second of the veteran's two war gods chosen in place of the first, which
// fights now.
class AdventureWarGods : public AdventureTest {
protected:
    // Each test thus starts in the editor with the second god picked but no fight asked for yet.
    // The team is set before the board opens, so that the client gets it with the map.
    AdventureWarGods() {
        server.edit([](localserver::Session& s) {
            s.data<localserver::AdventureState>().maps.rows[0].team = {10, 12};
        });
        openBoard();
        enter(reach(StrongChallenge));
        game.tap("start");
        game.tap("Button_wushen_select");
        game.tap("wushen_select_2");
    }

    // This is the client's own record of the god in fight, kept apart from the server's so that
    // the two can be compared.
    static int fighting() { return qxdata::DataMgr().WuShenAllInfo.m_iInFightWushenID; }
    int fightingOnTheServer() {
        int god = 0;
        // The edit changes nothing; it is the way to read the server's session from a test.
        server.edit([&](localserver::Session& s) { god = s.data<localserver::WarGods>().inFight; });
        return god;
    }
};

TEST_F(AdventureWarGods, TheGodSentIntoAFightFightsOnForClientAndServerAndARefusalKeepsTheOneBefore) {
    // Picking a god in the editor does not yet make it the fighting one: the fixture chose the
    // second, and the first still stands.
    ASSERT_EQ(fighting(), 1);
    // One start is refused, so the same button can be tapped again below and succeed with the
    // choice still in place.
    server.refuseNext(QIYU_FIGHT_START, CONDITION_NOT_MET);
    game.tap("button_fight");
    game.tap("Button_3");
    EXPECT_EQ(fighting(), 1);
    EXPECT_EQ(fightingOnTheServer(), 1);

    game.tap("button_fight");
    // The refused start counts too, hence two.
    EXPECT_THAT(server.sent<AdventureFightStart>(), SizeIs(2));
    EXPECT_EQ(fighting(), 2);
    EXPECT_EQ(fightingOnTheServer(), 2);
}

// A start made while the connection is down waits for the reconnection, and one made meanwhile waits behind it: the
// god that fights is the one chosen last, which the server took last.
TEST_F(AdventureWarGods, TwoStartsAroundAReconnectionLeaveTheGodThatTheServerTookLast) {
    server.dropConnection();
    // The reconnection's own answer is held, so the first start, made with god 2, can't get
    // through until the release.
    server.holdReplies(RECONNECT);
    game.tap("button_fight");
    game.wait(16);  // till the wait panel of the reconnection gives up
    game.tap("team_node.wushen");
    // The second start carries god 1. Taken in order, the server gets 2 and then 1, so both sides
    // must end at 1; a client that let the first start's answer win would be left at 2.
    game.tap("wushen_select_1");
    game.tap("button_fight");
    server.release();
    game.wait(1);
    ASSERT_THAT(server.sent<AdventureFightStart>(), SizeIs(2));
    EXPECT_EQ(fightingOnTheServer(), 1);
    // The client is measured against the server instead of a fixed number, since their agreement
    // is the rule to be kept.
    EXPECT_EQ(fighting(), fightingOnTheServer());
}

}  // namespace

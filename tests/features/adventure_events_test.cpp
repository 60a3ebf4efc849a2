/*
 * Each test puts an event of a chosen kind on a node of the daily board, enters it, makes the
 * panel's choice and checks what was sent, what was gained and how the node ended. The board has
 * to be open first; reach then gives the node's id, with a lambda pinning the event's numbers or
 * texts where the expected result depends on them, and enter opens the panel. Amounts owned are
 * read before the deciding tap, so that gains are measured as differences.
 */
#include "engine/widgets/button.h"
#include "features/adventure_support.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "protocol/fight.h"
#include "support/event_spy.h"
#include "ui/game_effect.h"

namespace {

using enum AdventureEventKind;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using AdventureEvents = AdventureTest;

TEST_F(AdventureEvents, GoodFortuneShowsItsRewardsAndClosesOnThePickUp) {
    openBoard();
    // The reward entry is pinned, so the three icons and the gain of 5 below can be checked
    // against that same table entry.
    const int id = reach(GoodFortune, [](AdventureEvent& event) { event.numbers = {2}, event.texts = {"hongyun_2"}; });
    enter(id);
    game.look("adventure_good_fortune");
    EXPECT_EQ(stateOf(id), AdventureNodeState::Opened);
    const auto icons = game.find<Node>("awardPanel")->getChildren();
    ASSERT_THAT(icons, SizeIs(3));
    // The row starts 50 to the left of 215 for each of its three icons and steps by 90: 215 - 150
    // = 65, so the icons stand at x 65, 155 and 245.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(icons[k]->getPosition(), Vec2(215 - 50 * 3 + 90 * k, 60)) << k;
    const std::int64_t sweeps = getPropNumber(get_baseaward("hongyun_2")->rewards[1]);
    game.tap("pickBtn");
    EXPECT_FALSE(game.sees("hongyundangtou_layer"));
    EXPECT_TRUE(rewardBoxOpen());
    EXPECT_EQ(getPropNumber(get_baseaward("hongyun_2")->rewards[1]), sweeps + 5);
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
}

TEST_F(AdventureEvents, AHiddenFortuneShowsNoRewardsUntilPickedUp) {
    openBoard();
    enter(reach(HiddenFortune));
    EXPECT_FALSE(game.sees("awardPanel"));
    EXPECT_EQ(qxdata::QiYu().getCurPanelInfo().eventType, 1);
    game.tap("pickBtn");
    EXPECT_TRUE(rewardBoxOpen());
}

TEST_F(AdventureEvents, TheFinalTreasureLaysOutItsRewardsInRowsOfThree) {
    openBoard();
    enter(reach(UltimateTreasure));
    game.look("adventure_final_treasure");
    const auto icons = game.find<Node>("awardPanel")->getChildren();
    ASSERT_THAT(icons, SizeIs(4));
    // With rows of three, the fourth icon wraps: it takes the first one's x of 40 and stands 100
    // lower, at 85 instead of 185.
    EXPECT_EQ(icons[0]->getPosition(), Vec2(40, 185));
    EXPECT_EQ(icons[3]->getPosition(), Vec2(40, 85));
    game.tap("getBtn");
    EXPECT_TRUE(rewardBoxOpen());
}

TEST_F(AdventureEvents, TheTombstoneGivesTheNinthFragmentWhichIsExchangedForTheTreasureMap) {
    openBoard();
    const int id = reach(Tombstone);
    enter(id);
    game.look("adventure_tombstone");
    game.tap("touchBtn");
    game.wait(0.5);
    // The reward box comes up first and has to be closed before the fragments' panel and its
    // confirm button are checked.
    closeScreen<RanBoxLayer>();
    ASSERT_TRUE(game.sees("confirmBtn"));
    game.look("adventure_all_fragments");
    // The daily map starts with "011111111", so the ninth fragment to be found is the one in first
    // place: the string fills up and the current fragment's id is 1, not 9.
    EXPECT_EQ(qxdata::QiYu().getTargetMap(DAILY_ADVENTURE).fragments, "111111111");
    EXPECT_EQ(qxdata::QiYu().getCurSuiPianId(), 1);
    EXPECT_TRUE(GameEffect::HaveCircle(game.find<Node>("cangbaoBtn")));
    const int treasureMap = qxdata::QiYu().getCurCangBaoTuId();
    const std::int64_t maps = getPropNumber(ITEM_EXCHANGE, treasureMap);
    game.tap("confirmBtn");
    EXPECT_EQ(getPropNumber(ITEM_EXCHANGE, treasureMap), maps + 1);
    EXPECT_FALSE(game.sees("confirmBtn"));
    // The badge marks a full set waiting to be exchanged, so it goes together with the confirm
    // button.
    EXPECT_FALSE(GameEffect::HaveCircle(game.find<Node>("cangbaoBtn")));
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
}

TEST_F(AdventureEvents, TheWarTotemRaisesAttackAndStaysOpenInert) {
    openBoard();
    const int id = reach(WarTotem);
    enter(id);
    game.look("adventure_totem");
    EXPECT_EQ(game.textOf("optionABtn.name"), "Tế bái");
    std::vector<int> boosts;
    // The listener has to be in place before the tap that raises the event; the single 1 it
    // collects also shows that the boost was announced once.
    helper::EventSpy::hear<AdventureBuffGained>([&] { boosts.push_back(qxdata::QiYu().getLastBuff().type); });
    game.tap("optionABtn");
    EXPECT_THAT(boosts, ElementsAre(1));
    EXPECT_TRUE(game.shows("Toàn bộ tướngCông+10%"));
    EXPECT_EQ(qxdata::QiYu().getTargetAddBuff(DAILY_ADVENTURE, 1), 10);
    EXPECT_FALSE(rewardBoxOpen());
    // One prayer uses the totem up, yet its panel stays until closed by hand, unlike those that
    // close on their choice.
    EXPECT_FALSE(game.find<Button>("optionABtn")->isEnabled());
    EXPECT_TRUE(game.sees("optionBBtn"));
    game.look("adventure_totem_blessed");
    game.tap("closeBtn");
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
    openBoard();  // the server's state comes again, as after every battle
    EXPECT_EQ(qxdata::QiYu().getTargetAddBuff(DAILY_ADVENTURE, 1), 10);
}

TEST_F(AdventureEvents, TheHealingSpringGivesBackHealth) {
    server.edit([](localserver::Session& s) {
        // The loss is set before the board opens, so that the client receives it with the map. The
        // spring takes 50 points off the 80 lost, not half of them, which leaves 30.
        s.data<localserver::AdventureState>().maps.rows[0].lostHp = {{10, 80}};
    });
    openBoard();
    enter(reach(HealingSpring));
    game.look("adventure_healing_spring");
    game.tap("optionABtn");
    EXPECT_TRUE(game.shows("HP toàn bộ tướng+50%"));
    EXPECT_EQ(qxdata::QiYu().getQiYuUseHp(DAILY_ADVENTURE, 10), 30);
    EXPECT_FALSE(game.find<Button>("optionBBtn")->isEnabled());
}

TEST_F(AdventureEvents, ADestinyAnswerIsShownAboveItsRewards) {
    openBoard();
    const int id = reach(Fate, [](AdventureEvent& event) { event.numbers = {1}; });
    enter(id);
    game.look("adventure_destiny");
    game.tap("\"Gánh củi giúp cụ\"");
    // The option is tapped by its caption, so the number sent is what proves which one was taken.
    EXPECT_THAT(server.sent<AdventureFinish>().back().choices, ElementsAre(2));
    EXPECT_EQ(qxdata::QiYu().getCurMingYunAnswer(), "Trong bó củi hóa ra có giấu báu vật.");
    ASSERT_TRUE(rewardBoxOpen());
    game.look("adventure_destiny_result");
    EXPECT_TRUE(game.shows("Trong bó củi hóa ra có giấu báu vật."));
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
}

TEST_F(AdventureEvents, ARiddleTicksOneAnswerAndAWrongOneShowsOnlyItsNotice) {
    openBoard();
    const int id = reach(Riddle, [](AdventureEvent& event) { event.numbers = {1, 1}; });
    enter(id);
    game.look("adventure_riddle");
    game.tap("option_1.box");
    // The second tap on the same box takes its tick away again, so the confirm finds no answer and
    // sends nothing.
    game.tap("option_1.box");
    game.tap("confirmBtn");
    EXPECT_TRUE(game.shows("Chọn đáp án trước"));
    EXPECT_THAT(server.sent<AdventureFinish>(), IsEmpty());
    game.tap("option_1.box");
    // Ticking the second answer clears the first, which keeps the choice to a single number.
    game.tap("option_2.box");
    game.look("adventure_riddle_ticked");
    EXPECT_FALSE(game.find<Node>("option_1.tick")->isVisible());
    game.tap("confirmBtn");
    EXPECT_THAT(server.sent<AdventureFinish>().back().choices, ElementsAre(2));
    EXPECT_TRUE(game.shows("Tiếc quá, sai rồi."));
    EXPECT_FALSE(rewardBoxOpen());
    EXPECT_FALSE(game.sees("sfkszhimi_layer"));
    // A wrong answer uses the riddle up as a right one would: the panel closes and the node is
    // finished, just without a reward box.
    EXPECT_EQ(stateOf(id), AdventureNodeState::Finished);
}

TEST_F(AdventureEvents, RealmInsightSendsTheHeroesAndPaysForTheOfferChosen) {
    openBoard();
    const int id = reach(Insight);
    enter(id);
    const auto move = server.sent<AdventureMove>().back();
    // The move carries two numbers for each hero, so 30 heroes would make a list of 60.
    EXPECT_EQ(move.heroes.size(), 2 * qxdata::Heros().getAllRealHeroID().size());
    game.look("adventure_insight");
    const std::int64_t cardId = node(id)->event.numbers.at(0);
    // Choices count from 1 and the table from 0: offer_2 goes out as choice 2 and pays the reward
    // at index 1.
    const ItemTriple reward = get_jingjieganwu_cardlist(static_cast<int>(cardId))->offers.at(1).reward;
    const std::int64_t souls = getPropNumber(reward);
    game.tap("offer_2.pay");
    EXPECT_THAT(server.sent<AdventureFinish>().back().choices, ElementsAre(2));
    EXPECT_EQ(getPropNumber(reward), souls + reward.amount);
    EXPECT_FALSE(game.sees("jingjieganwu_layer"));
}

}  // namespace

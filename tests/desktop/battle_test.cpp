#include "desktop/battle/battle_plan.h"
#include "desktop/battle/desktop_battle.h"
#include "support/game_test.h"
#include "tables/heroes.h"
#include "tables/stages.h"

namespace {

using testing::IsEmpty;
using testing::SizeIs;

CardVO card(int id, double attack, double percentLost = 0) {
    CardVO made;
    made.setCardId(id);
    made.setAnimationName(card_xml_data(id)->card_res);
    made.setAttack(attack);
    made.setMaxHP(5 * attack);
    made.setHP(5 * attack * (100 - percentLost) / 100);
    return made;
}

using BattlePlans = WithTables;

TEST_F(BattlePlans, TheStrongerSideWinsInTenToTwentySeconds) {
    for (const auto& [attack, wins] : {std::pair{900, false}, {1100, true}, {90000, true}}) {
        const BattlePlan plan = planBattle({.base = {.modeid = BattleModeId::Pvp},
                                            .own = {card(10, attack), CardVO(), card(12, attack)},
                                            .enemies = {card(13, 1000), card(14, 1000)}});
        EXPECT_EQ(plan.won, wins) << attack;
        EXPECT_THAT(plan.statistics.mCastTime, testing::AllOf(testing::Ge(10), testing::Le(20)));
        const auto& losers = wins ? plan.statistics.mCostEnemyPlayerList : plan.statistics.mCostSelfPlayerList;
        EXPECT_THAT(losers, testing::AllOf(SizeIs(2), testing::Each(testing::Field(&CardHealth::mHpPercent, 100))));
    }
}

TEST_F(BattlePlans, OnlyPassAndKillListsEnemiesThatEnteredDead) {
    BattleSetUp setUp{.base = {.modeid = BattleModeId::PassKill},
                      .own = {card(10, 900, 40)},
                      .allies = {card(12, 9)},
                      .enemies = {card(13, 50, 100), card(14, 50)}};
    EXPECT_THAT(planBattle(setUp).statistics.mCostEnemyPlayerList, SizeIs(1));
    setUp.base.passKillTeamID = 3;
    const BattleStatistics statistics = planBattle(setUp).statistics;
    EXPECT_THAT(statistics.mCostEnemyPlayerList, SizeIs(2));
    ASSERT_THAT(statistics.mCostSelfPlayerList, SizeIs(1));
    EXPECT_GE(statistics.mCostSelfPlayerList[0].mHpPercent, 40);
    setUp.own.clear();
    setUp.allies.clear();
    EXPECT_FALSE(planBattle(setUp).won);
}

TEST_F(BattlePlans, ABossThatSurvivesIsAFailureWithThisRunsDamage) {
    const BattlePlan plan = planBattle({.base = {.chapterid = 10001,
                                                 .levelid = 100001,
                                                 .modeid = BattleModeId::Boss,
                                                 .bossLostHP = 4'000'000'000,
                                                 .bossTotalHP = 9'000'000'000,
                                                 .multiPlayerBoss = true},
                                        .own = {card(10, 1000)}});
    EXPECT_FALSE(plan.won);
    EXPECT_THAT(plan.statistics.mStatiHurtBossHP, testing::AllOf(testing::Gt(1000), testing::Lt(100000)));
    EXPECT_THAT(plan.statistics.mKilledBossList, IsEmpty());
}

using BattleStandIn = GameTest;

TEST_F(BattleStandIn, ARunTakesThePendingSetUpButKeepsEnemiesAndDrops) {
    NativeBattle& battle = NativeBattleConfig();
    battle.pushWuShenInfo({.mWuShenId = 3});
    battle.pushBaseMsg({.modeid = BattleModeId::Pvp, .mapBgFile = "map_bg7"});
    for (const int id : {10, 12, 13, 14, 15}) battle.pushOnePlayerConfig(card(id, 100));
    for (const int id : {20, 21, 22, 23, 24}) battle.addServerAiPlayer(card(id, 90));
    battle.addServerGiftItem({2, 2000, 1});
    battle.pushPVPInfo({.mPlayerName1 = "Ta",
                        .mPlayerName2 = "Địch",
                        .mPlayerIconRes1 = "images/card/110/11",
                        .mPlayerIconRes2 = "images/card/120/11",
                        .mPlayerBorderRes1 = "images/avatar/frame_1.png",
                        .mPlayerBorderRes2 = "images/avatar/frame_4.png",
                        .mPlayerFight1 = 1000,
                        .mPlayerFight2 = 900});
    battle.runScene();
    game.wait(3.4);
    game.look("battle/pvp");
    EXPECT_EQ(game.find("right_up.side.border")->shownPictures().at(0), "images/avatar/frame_4.png");
    EXPECT_EQ(battle.setUp().warGod.mWuShenId, 3);
    EXPECT_FALSE(game.sees("btn_pause"));

    battle.pushBaseMsg({.modeid = BattleModeId::Endless});
    battle.runScene();
    EXPECT_THAT(battle.setUp().own, IsEmpty());
    EXPECT_THAT(battle.setUp().enemies, SizeIs(5));
    EXPECT_THAT(battle.getFightGiftItems(), IsEmpty());
}

TEST_F(BattleStandIn, AHeldBattleWaitsAndThenEndsOnce) {
    int ends = 0;
    desktopBattle().playFirstBattle(true, [&] { ++ends; });
    game.wait(4.4);
    game.look("battle/first");
    desktopBattle().onStartStory();
    game.wait(30);
    EXPECT_EQ(ends, 0);
    desktopBattle().onEndStory();
    game.wait(30);
    EXPECT_EQ(ends, 1);
}

}  // namespace

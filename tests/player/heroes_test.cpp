#include "base/binding.h"
#include "base/bitmap.h"
#include "base/game_constants.h"
#include "host/native_functions.h"
#include "player/base.h"
#include "player/buy_resource.h"
#include "player/heros.h"
#include "player/modes/mode_rules.h"
#include "player/stage.h"
#include "player/teams.h"
#include "support/event_spy.h"
#include "support/fresh_state.h"
#include "tables/arena.h"
#include "tables/robots.h"
#include "tables/stage_ids.h"
#include "tables/stages.h"

using qxdata::Heros;
using qxdata::Stage;
using testing::ElementsAre;

namespace {

using PlayerHeroes = WithTables;
using StageProgress = WithTables;
using ModeRules = WithTables;

// Counted from one, most numbers in the row equal their own position, so a getter that returns 44
// has read position 44. A shift by one place shows at once in the expected list.
TEST_F(PlayerHeroes, AHeroIsReadFromItsSixtySevenPositions) {
    HeroInfo hero;
    hero.init(decode<HeroRow>(json(R"([12, false, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "x", [], 0, 0, 0,
        1, 7, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, [2, 1], 41,
        42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
        [[1, 2, 1]], [63], "11110", 65, 66, [0, 67, 0, 0]])"),
                              "hero"));

    // The sixth piece of equipment. Its star, level and ascent are at 23, 29 and 35, six apart,
    // because the row holds one run per property rather than one per piece.
    const EquipInfo last = hero.GetEquipInfo()[5];
    EXPECT_THAT((std::array{hero.getColor(), hero.getStar(), hero.getLevel(), hero.getBasicSkillLevel(4), last.m_iStar,
                            last.m_iLevel, last.m_iAscand, hero.GetUpgradeColor()[3], hero.GetEquipGem(2, 1),
                            hero.getTrainAttr(1), hero.getTrainNewAttr(4), hero.getEquipedPetID(1),
                            hero.getMysteryFinalType(), hero.getMysteryFinalLevel()}),
                ElementsAre(3, 4, 6, 12, 23, 29, 35, 39, 44, 54, 61, 63, 65, 66));
    EXPECT_EQ(hero.getUseHp(use_hp_pass_kill), 41);
    EXPECT_EQ(hero.getCharacterInfo(), (CharacterSlots{{{1, 2, 1}}}));
    EXPECT_THAT(hero.getEquipAmulets(), ElementsAre(0, 67, 0, 0));
    EXPECT_TRUE(hero.getNeedSaveNewAttr());
    EXPECT_EQ(std::pair(hero.getBulletState(), hero.getSurfaceState()), std::pair(1, 3));
}

TEST_F(PlayerHeroes, ACardNotHeldIsOnlyAStandIn) {
    EXPECT_FALSE(Heros().getHero(0));
    HeroInfo& standIn = *Heros().getHero(12);
    standIn.setStar(6);
    EXPECT_EQ(Heros().getHero(12)->getStar(), 3);
    EXPECT_GT(standIn.getFight(), 0);
    EXPECT_FALSE(Heros().isHeroExist(12));

    // 49 souls create a record, but the hero is neither owned nor recruitable; the fiftieth makes
    // it recruitable.
    Heros().addSoul(12, 49);
    EXPECT_TRUE(Heros().isHeroExist(12));
    EXPECT_FALSE(Heros().isHeroGet(12) || standIn.isCanRecruited());
    Heros().addSoul(12, 1);
    EXPECT_TRUE(standIn.isCanRecruited()) << "a record keeps its address";
}

TEST_F(PlayerHeroes, OnlyARealChangeIsAnnounced) {
    std::vector<int> announced;
    helper::EventSpy::hear<HeroLevelChanged>([&](const HeroLevelChanged& event) { announced.push_back(event.id); });
    Heros().addSoul(12, 1);
    Heros().addCard(12, 1);
    Heros().getHero(12)->setLevel(1);
    // Three calls bring one event, so setting a level that the hero already has stays quiet.
    EXPECT_THAT(announced, ElementsAre(12));
}

TEST_F(PlayerHeroes, TheListsHaveTheirOwnOrders) {
    Heros().init({{13, {.m_iHeroCardID = 13, .m_iStar = 2, .m_iLevel = 30}},
                  {14, {.m_iHeroCardID = 14, .m_iLevel = 40}},
                  {15, {.m_iHeroCardID = 15, .m_iLevel = 2}}});
    // Each pair is a card and its souls; none of these three cards is held as a hero.
    for (const auto& [card, souls] : {std::pair(20, 19), {22, 20}, {25, 5}}) Heros().addSoul(card, souls);
    std::vector<int> list{61, 25, 20, 15, 13, 14, 22};
    generalsSort(list);
    // 22 leads with its 20 souls, then come the held heroes by level 40, 30 and 2, then 20 and 25
    // with 19 and 5 souls, and last 61, which has none.
    EXPECT_THAT(list, ElementsAre(22, 14, 13, 15, 20, 25, 61));

    qxdata::Teams().setLand({15});
    // The hero in the land line-up comes first in spite of its level 2. After it 13 precedes 14,
    // the reverse of generalsSort.
    EXPECT_THAT(Heros().getCommonSortID(), ElementsAre(15, 13, 14));
}

TEST_F(StageProgress, AReplyReplacesEverything) {
    // Stage 2 is marked as passed beforehand. The reply lists stage 1 alone, so stage 2 must
    // afterwards be the next one to pass.
    Stage().getStage(2).setIsPassed(true);
    Stage().init(
        decode<GetLevelInfo::Reply>(json(R"([{"1": [3, 0, 7, 900, 0, 2, 1, 4]}, "101", 0, 0, "10"])"), "reply"));
    const StageInfo& first = Stage().getStage(1);
    EXPECT_THAT((std::array{first.getStar(), first.getRestTimes(), first.getRefFreshTimes(), first.getMaxSubLevel()}),
                ElementsAre(3, 7, 2, 4));
    EXPECT_TRUE(first.isHasGetBonus());
    EXPECT_TRUE(Stage().getStage(2).isMaxLevel());
    // The reply's "101" is padded with zeros on the left to 64 places. Tiers count from the right,
    // so "10" has the second one set.
    EXPECT_EQ(Stage().getThreeStarInfo(1, 1), std::string(61, '0') + "101");
    EXPECT_TRUE(isTierSet(Stage().getThreeStarInfo(2, 3), 2));
    // The reply names no elite stage, so the elite index stays at its default.
    EXPECT_EQ(Stage().getInitIndex(STAGE_MODE_ELITE), StageProgressIndex());
}

TEST_F(StageProgress, AStageNeedsItsPredecessorAndTheTeamLevel) {
    const StageInfo& stage = Stage().getStage(62);
    // A high team level rules the level out as the reason, so that the missing predecessor alone
    // keeps stage 62 closed.
    qxdata::Base().setLevel(99);
    EXPECT_FALSE(stage.isOpen());
    Stage().getStage(61).setIsPassed(true);
    EXPECT_TRUE(stage.isOpen());
    // Now the predecessor is passed and the level is one short of the row's player_rank, which
    // closes the stage again.
    qxdata::Base().setLevel(level_xml_data(62)->player_rank - 1);
    EXPECT_FALSE(stage.isOpen());

    // With the host's limit switched off, stage 70 opens although none before it was passed. The
    // switch does not move the player's progress, so isMaxLevel stays false.
    NativeFunctions().getEnableStageLimitFlag = [] { return false; };
    EXPECT_TRUE(Stage().getStage(70).isOpen());
    EXPECT_FALSE(Stage().getStage(70).isMaxLevel());
}

TEST_F(StageProgress, EntriesBoughtBackAreAdded) {
    qxdata::Base().setBuyBackInfo({{buy_back_type_paoma, 1, 2, 3, 4}});
    StageInfo& race = Stage().getStage(HORSE_RACE_STAGE);
    EXPECT_EQ(race.getRestTimes(), 5);
    int changes = 0;
    helper::EventSpy::hear<FightTimesChanged>([&] { ++changes; });
    // The getter adds one entry bought back to the stored number: 2 reads as 3. Setting the same
    // number again raises no second event.
    race.setRestTimes(2);
    race.setRestTimes(2);
    EXPECT_EQ(std::pair(race.getRestTimes(), changes), std::pair(3, 1));
}

TEST_F(ModeRules, TerritoryFightsIncludeThoseBoughtAndBoughtBack) {
    qxdata::Base().setBuyBackInfo({{buy_back_type_territory, 1, 2, 3, 4}});
    qxdata::BuyResource().SetBuyPvpTerritoryCount(2);
    // With the 2 fights bought above, the sum ends one below getTerritoryCount().
    EXPECT_EQ(getRealTerritoryCount(), getTerritoryCount() + 2 + 2 - 4 - 1);
}

TEST_F(ModeRules, MadeUpOpponentsHavePlainEquipment) {
    const PVPEnemyModel robot = CovertBotConfigToData({.fight_power = 900, .heroes = {{12, 30, 5, 4, 20}}});
    const OpponentHeroRow& hero = robot.team.at(0);
    // The robot's row gives level 30, colour 5, star 4 and skill level 20; its last piece of
    // equipment has ascent 1, which the row does not name.
    EXPECT_THAT((std::array{hero.level, hero.color, hero.star, hero.skill_level[3], hero.m_Equips[5].iAscand}),
                ElementsAre(30, 5, 4, 20, 1));
    EXPECT_EQ(createFairPVPTeamInfo({12, 0, 23}).team.at(4).m_aMysteryInfo.m_strMysteryBitmap, "11110");
}

TEST_F(ModeRules, ABosssHpIsRoundedUp) {
    editTables<StageTables>().boss_xml.boss_list["boss"] = {.base_hp = 700, .grow_hp = 10, .hp_rank_up = 100};
    StageRecord stage{.monster_level = 5, .monster_star_ratio = 2, .monster_color_ratio = 2};
    EXPECT_EQ(calculateBossHp("boss", stage), 1000);
    // 1000 times 1.0001 is 1000.1, which becomes 1001; rounding to the nearest would give 1000.
    // The exact 1000 above must not grow.
    stage.difficulty_ratio = 1.0001;
    EXPECT_EQ(calculateBossHp("boss", stage), 1001);
}

}  // namespace

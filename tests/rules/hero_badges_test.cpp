/*
 * Checks which improvements of a hero, and of the pets, tactics, war gods and titles beside them,
 * light a badge. The fixture supplies gold and an empty bag, and a test then hands over the
 * materials its tables ask for and moves one condition across its limit. Materials stay in the bag
 * between assertions, so a change from shown to hidden comes from the value just altered. Level,
 * gold and visits are shared in the same way.
 */
#include "base/game_constants.h"
#include "base/item_type.h"
#include "host/native_functions.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/function_open.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "player/items.h"
#include "player/stats/hero_bonuses.h"
#include "rules/badges/bag.h"
#include "rules/badges/heroes.h"
#include "rules/badges/strengthen.h"
#include "rules/titles.h"
#include "support/player_test.h"
#include "tables/avatars.h"
#include "tables/bonds.h"
#include "tables/equipment.h"
#include "tables/fashions.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "tables/pets.h"
#include "tables/skills.h"
#include "tables/tactics.h"

namespace {

// Has to differ from 10 and 11, because the fashion test uses this hero as one that a lead's
// fashion must not light.
constexpr int HERO = 12;

// A fresh level-40 hero, an empty bag and plenty of gold.
class HeroBadges : public PlayerTest {
protected:
    HeroBadges() {
        qxdata::Items().init({});
        qxdata::Currency().setGold(100'000'000);
        qxdata::Heros().setHero(HERO, HerosData::createHero(HERO));
        hero.setLevel(40);
    }

    static void give(const ItemTriples& items) {
        for (const ItemTriple& item : items) addPropNumber(item);
    }

    // Bound before the constructor's body runs, so setHero there must write into the stored hero
    // and not replace the object; otherwise the tests would change a hero the badge functions
    // don't read.
    HeroInfo& hero = *qxdata::Heros().getHero(HERO);
};

TEST_F(HeroBadges, GemsEarnABadgeUpToLevelSevenOnceTheirFeatureIsOpen) {
    // Gives one gem of every level in the list, so that at level 8 it is the level and not a
    // missing gem that hides the badge.
    for (const GemLevel& level : get_quip_gem(2)->at(1)) give({level.gem});
    hero.SetEquipGem(2, 1, 8);
    EXPECT_FALSE(isEquipGemSingleUpLevel(HERO, 2, 1));
    hero.SetEquipGem(2, 1, 7);
    EXPECT_TRUE(isEquipGemSingleUpLevel(HERO, 2, 1));
    EXPECT_TRUE(isNeedHerosCanUpgrate());

    // The gem is still at level 7 with its material in the bag; closing the feature is the one
    // change.
    NativeFunctions().getEnableGuideFlag = [] { return true; };
    guideProgress().position = {1, 0};
    EXPECT_FALSE(isEquipGemUpLevel(HERO));
}

TEST_F(HeroBadges, EquipmentAscendsAtItsCapAndAwakensBelowTheLastStar) {
    const int cap = EquipConfig::GetEquipLevelLimit(1);
    hero.SetEquipLevel(3, cap);
    EXPECT_FALSE(isHeroCanEquipeAscand(HERO));
    give(EquipConfig::GetEquipAscandUp(HERO, 3, 1)->consume);
    // This call counts equipment from 0, so 2 is the piece that SetEquipLevel calls 3.
    // isAEquipeAwake below counts from 1 like the setters.
    EXPECT_TRUE(isHeroCanSingleEquipeAscand(HERO, 2));
    // The ascension materials are still held, so one level below the cap is what hides the badge.
    hero.SetEquipLevel(3, cap - 1);
    EXPECT_FALSE(isHeroCanEquipeAscand(HERO));

    hero.SetEquipStar(1, 20);
    EXPECT_FALSE(isAEquipeAwake(HERO, 1));
    give(EquipConfig::GetEquipStar(HERO, 1, 20)->consume);
    EXPECT_TRUE(isAEquipeAwake(HERO, 1));
    hero.SetEquipStar(1, 21);
    EXPECT_FALSE(isAEquipeAwake(HERO, 1));
}

TEST_F(HeroBadges, ASkillNeedsMoreGoldThanItCostsAndNoLockedSkillBeforeIt) {
    qxdata::Currency().setSkillPoint(1);
    hero.setSkillLevel(1, 5);
    // Gold equal to the price is not enough for a skill; one more coin is.
    qxdata::Currency().setGold(skill_consume_xml_data(5)->ofSlot(1));
    EXPECT_FALSE(isHeroCanUpgrateSkill(HERO));
    qxdata::Currency().addGold(1);
    EXPECT_TRUE(isHeroCanUpgrateSkill(HERO));

    qxdata::Currency().setGold(100'000'000);
    // Skill 1 now stands at the hero's level of 40 and cannot rise, which leaves skill 3 as the
    // candidate, and the locked skill 2 before it blocks that.
    hero.setSkillLevel(1, 40);
    hero.setSkillLevel(3, 1);
    EXPECT_FALSE(isHeroCanUpgrateSkill(HERO));
}

TEST_F(HeroBadges, TrainingStopsAtTheCap) {
    const HeroTrainDesc& training = get_hero_train_data().of(hero.getType());
    give({training.advanced_consume});
    // Attributes are filled to the cap one at a time. The check comes before the setter, so it
    // proves that a single attribute below its cap still keeps the badge; after the last one none
    // is left. The cap depends on level and star, hence the hero's own 40.
    for (int code = g_attr_atk; code <= g_attr_cri; ++code) {
        EXPECT_TRUE(isHeroCanPeiyang(HERO));
        hero.setTrainAttr(code, static_cast<int>(training.cap(code, 40, hero.getStar())));
    }
    EXPECT_FALSE(isHeroCanPeiyang(HERO));
}

TEST_F(HeroBadges, ColourAsksForAMaterialThenForTheGold) {
    const ColorStep& step = *evolution_xml_data(hero.getType(), hero.getColor());
    // One coin short of the step's price. The badge still shows once the fourth material is held,
    // because placing it costs no gold; with all four slots filled the price decides, and here the
    // exact amount suffices.
    qxdata::Currency().setGold(step.consume_item_num - 1);
    hero.SetUpgradeColor({1, 2, 3});
    EXPECT_FALSE(isHeroCanUpgrateColor(HERO));
    give({step.slots[3].material()});
    EXPECT_TRUE(isHeroCanUpgrateColor(HERO));
    hero.SetUpgradeColor({1, 2, 3, 4});
    EXPECT_FALSE(isHeroCanUpgrateColor(HERO));
    qxdata::Currency().addGold(1);
    EXPECT_TRUE(isHeroCanUpgrateColor(HERO));
}

TEST_F(HeroBadges, SoulsRaiseAStarOrRecruit) {
    hero.setStar(1);
    hero.setSoul(9);
    EXPECT_FALSE(isHeroCanUpgrateStar(HERO));
    hero.setSoul(10);
    EXPECT_TRUE(isHeroCanUpgrateStar(HERO));
    // At the last star even 9999 souls have nothing to raise.
    hero.setStar(MAX_HERO_STAR);
    hero.setSoul(9999);
    EXPECT_FALSE(isHeroCanUpgrateStar(HERO));

    HeroInfo& candidate = *qxdata::Heros().getHero(28);
    // Exactly the number of souls for the hero's first star is enough to recruit, and taking one
    // away ends it.
    candidate.setSoul(soulsToRecruit(card_xml_data(28)->init_star));
    EXPECT_TRUE(isHeroCanRecruit());
    candidate.addSoul(-1);
    EXPECT_FALSE(isHeroCanRecruit());
}

TEST_F(HeroBadges, AReachedBondShowsUntilItIsActivated) {
    // One weapon at its last star is enough to reach a bond. Activating the hero's whole list,
    // counted from 1, then clears the badge whichever bond it was.
    hero.SetEquipStar(EQUIP_WEAPON, MAX_EQUIP_STAR);
    EXPECT_TRUE(isHeroCanRelation(HERO));
    for (int bond = 1; bond <= std::ssize(hero_relation_item(HERO)); ++bond) hero.SetRelation(bond);
    EXPECT_FALSE(isHeroCanRelation(HERO));
}

TEST_F(HeroBadges, TheFinalMysteryIsChosenThenRaisedToItsLastLevel) {
    hero.setMysteryStatusBitmap("11110");
    EXPECT_TRUE(isHeroCanActiveMystery(HERO));
    hero.setMysteryStatusBitmap("111110");
    EXPECT_FALSE(isHeroCanActiveMystery(HERO));

    // The cost of all levels is in the bag and the hero's level is raised, so the final mystery's
    // own level decides: 0 is not chosen yet, 1 can rise, and the size of the list is the end.
    const auto& levels = getHeroMysteryData(HERO)->final;
    for (const FinalMysteryLevel& level : levels) give(level.cost_items);
    hero.setLevel(200);
    for (const auto& [level, shows] : {std::pair(0, false), {1, true}, {static_cast<int>(levels.size()), false}}) {
        hero.setMysteryFinalLevel(level);
        EXPECT_EQ(isHeroCanUpgradeMystery(HERO), shows) << level;
    }
}

TEST_F(HeroBadges, AnUnwornFashionShowsForEitherLeadUntilItIsLookedAt) {
    const auto& fashions = getFashionData();
    // A fashion's id is its row's position counted from 1, so the index found gets 1 added.
    const int id =
        1 + static_cast<int>(std::ranges::find(fashions, 10, &FashionRow::belong_card_id) - fashions.begin());
    // An end time one second ago is over, while one equal to the present, used further down, still
    // counts.
    qxdata::Base().setFashionInfo({{id, getServerTime() - 1, 0}});
    EXPECT_FALSE(isNeedFashionRed());
    qxdata::Base().setFashionInfo({{id, 0, 11}});
    EXPECT_FALSE(isNeedFashionRed(10));
    qxdata::Base().setFashionInfo({{id, getServerTime(), 0}});
    // The fashion belongs to card 10 but also shows for 11, the other lead.
    EXPECT_TRUE(isNeedFashionRed(11));
    EXPECT_FALSE(isNeedFashionRed(HERO));

    // The look is stored under card 10 and answers for 11 too, while the call without a hero keeps
    // its badge.
    qxdata::Base().addSystemVisited("fashion_10");
    EXPECT_FALSE(isNeedFashionRed(11));
    EXPECT_TRUE(isNeedFashionRed());
}

TEST_F(HeroBadges, StaminaItemsLightTheBagOnlyUpToLevelThirty) {
    give({{ITEM_RANDOM_BOX, 7021, 1}});
    qxdata::Base().setLevel(30);
    EXPECT_TRUE(isPackageCircle());
    qxdata::Base().setLevel(31);
    EXPECT_FALSE(isPackageCircle());
    give({{ITEM_RANDOM_BOX, 7001, 1}});
    EXPECT_TRUE(isPackageCircle());
}

TEST_F(HeroBadges, TheWarGodInBattleTrainsWhileItHasTrainingsAndLevelsLeft) {
    DataManager& gods = qxdata::DataMgr();
    // The large item count keeps the cost out of play, leaving the trainings left and the god's
    // level to decide.
    gods.WuShenAllInfo = {.m_iInFightWushenID = 1, .m_iRestUpgradeTimes = 1, .m_iWushenXianDanNum = 99999};
    EXPECT_TRUE(isWushenPeiyangRed());
    gods.WuShenAllInfo.m_iRestUpgradeTimes = 0;
    EXPECT_FALSE(isWushenPeiyangRed());
    gods.WuShenAllInfo.m_iRestUpgradeTimes = 1;
    gods.WuShenModels[1].m_iLevel = 99;
    EXPECT_FALSE(isWushenPeiyangRed());
}

TEST_F(HeroBadges, OnlyTheTacticInUseRisesAndOnlyBelowThePlayersLevel) {
    // Tactic 1 is at level 5 but none is in use, so the materials given next change nothing until
    // SetUseTactices. A player at level 5 then stops it, since the tactic may not pass the player.
    qxdata::Base().InitTactics({.enabled = 0, .tactics = {{1, 5}}});
    give(getTacticsLevelConsume(1, 5)->consume);
    EXPECT_FALSE(isTacticsCanLevelUp());
    qxdata::Base().SetUseTactices(1);
    EXPECT_TRUE(isTacticsCanLevelUp());
    qxdata::Base().setLevel(5);
    EXPECT_FALSE(isTacticsCanLevelUp());
}

TEST_F(HeroBadges, OnlyTheEggOfANewPetShows) {
    const int owned = qxdata::Pet().getOwnPetsID().front();
    give({{ITEM_PET_ITEM, getPetDataByID(owned)->main.item_id, 1}});
    EXPECT_FALSE(checkGetPetRed());
    // Dropping the owned pets turns the very same egg into that of a new pet.
    qxdata::Pet().init({});
    EXPECT_TRUE(checkGetPetRed());
}

TEST_F(HeroBadges, TitlesSortByStatusThenConditionAndShowWhileLocked) {
    editTables<AvatarTables>().honor_xml.root.honor = {
        {1, {.order = 9, .type = 1, .targets = {{1, 15, 12}, {1, 15, 13}}}},
        {2, {.order = 1, .type = 1, .targets = {{10, 1, 0}}}},
        {3, {.order = 0, .type = 1, .targets = {{10, 1, 0}}}},
    };
    qxdata::Honor().init(
        {{1, HonorStatus::Locked, 0, {1, 0}}, {2, HonorStatus::Locked, 0, {10}}, {3, HonorStatus::Worn, 0, {10}}});
    using testing::Field;
    EXPECT_THAT(ResolveHonor(1), testing::ElementsAre(Field(&HonorEntry::index, 3), Field(&HonorEntry::index, 2),
                                                      Field(&HonorEntry::index, 1)));
    // Titles 1 and 3 give no badge, and the table holds just three, so the badge for the whole
    // comes from title 2.
    EXPECT_FALSE(checkHonorIdRed(1));
    EXPECT_FALSE(checkHonorIdRed(3));
    EXPECT_TRUE(checkHonorRed());
    qxdata::Base().setLevel(51);
    EXPECT_FALSE(checkHonorRed());
}

}  // namespace

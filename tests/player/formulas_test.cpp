/*
 * Checks the formulas for a hero's attributes, a hero's power and a team's power against sums
 * worked out by hand. The fixture replaces table entries with small figures and prepares one hero
 * row; a test may add further sources with giveEverything, puts the row into the roster with load,
 * and then asks the hero or the config helpers. The formulas read the tables and the global stores
 * at the same time, so a figure changed here shifts expectations in several tests. Large figures
 * such as 999 or 1000 mark entries that must not count.
 */
#include "base/binding.h"
#include "player/base.h"
#include "player/collections.h"
#include "player/currency.h"
#include "player/data_mgr.h"
#include "player/heros.h"
#include "player/modes/entire_war.h"
#include "player/stats/account_bonuses.h"
#include "player/stats/carried_bonuses.h"
#include "player/stats/hero_bonuses.h"
#include "player/stats/logic_formula.h"
#include "support/fresh_state.h"
#include "tables/amulets.h"
#include "tables/bonds.h"
#include "tables/entire_war.h"
#include "tables/fashions.h"
#include "tables/fight_power.h"
#include "tables/guild.h"
#include "tables/hero_character.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "tables/pets.h"
#include "tables/skills.h"
#include "tables/tactics.h"
#include "tables/talents.h"
#include "tables/war_gods.h"

using testing::ElementsAre;

namespace {

// HERO is the one measured. FRIEND stands beside it to lend a talent and a team character.
constexpr int HERO = 12;
constexpr int FRIEND = 13;
// Attribute numbers as the tables use them. ATK, DEF, HP and CRI are amounts; DAMAGE_UP is a
// percentage on top of the attack.
constexpr int ATK = 1, DEF = 2, HP = 3, CRI = 4, DAMAGE_UP = 5;

// Tables of small round numbers, so that every expectation can be worked out by hand.
class Formulas : public WithTables {
protected:
    Formulas() {
        useHeroTables();
        useCarriedTables();
        useAccountTables();
        row.m_iHeroCardID = HERO;
        row.m_iLevel = 10;
        // All six slots are worn at step 1, so the equipment tables below need an entry for each.
        row.m_iEquipmentLevel = row.m_iEquipmentColor = row.m_iEquipmentStar = {1, 1, 1, 1, 1, 1};
    }

    // The row is copied into the roster, so changes to it, and giveEverything with them, have to
    // come before this call. A companion of level 0 counts as not owned: its talent adds nothing,
    // which keeps the plain base attack at 246.
    HeroInfo& load(const HeroRow& companion = {.m_iHeroCardID = FRIEND, .m_iLevel = 0}) {
        qxdata::Heros().init({{HERO, row}, {FRIEND, companion}});
        return *qxdata::Heros().getHero(HERO);
    }

    void giveEverything() {
        row.m_iCardSkillLevel = {4, 3, 2, 1};
        // The first material slot is filled and the second is empty, so the table's 25 counts and
        // its 1000 does not.
        row.m_iUpgradeColor = {1000, 0};
        row.m_iTrainAttr = {9};
        row.m_Relations = {1};
        row.m_iEquipGem = {1, 1};
        row.m_iPetID = {1, 2};
        row.m_strMysteryBitmap = "100010";
        row.m_iMysteryFinalType = 1;
        row.m_iMysteryFinalLevel = 6;
        row.m_aAmuletIDList = {0, 77};
        row.m_aCharacter = {{{1, 1}, {2, 1}}};
        // Pet 1 has enough experience for level 2 and pet 2 has none. The second place counts
        // half, so their attack is 25 + 15 / 2 = 32.5 before the factor of 1.2.
        qxdata::Pet().init({{.m_iPetID = 1, .m_iExp = 100}, {.m_iPetID = 2}});
        qxdata::Amulet().init({amulet});
        // A worn title and an unlocked one both count. The locked one would add 1000.
        qxdata::Honor().init({{1, HonorStatus::Worn}, {2, HonorStatus::Unlocked}, {3, HonorStatus::Locked}});
        qxdata::Base().setTrainLevel(1);
        qxdata::Base().setGuildSkillLevel(1, 2);
        // The first fashion is in its last valid second and gives 5%. The second ended a second
        // ago, and its 500% must stay out.
        qxdata::Base().setFashionInfo({{1, TEST_START_TIME}, {2, TEST_START_TIME - 1}});
        qxdata::Currency().setMilitaryRank(1);
    }

    HeroRow row;
    // Two of the skill slots are open, so skills 1 and 2 act, while the third, which would raise
    // skills by 50, does not. Its own rolls of 6 and 1 add to the table's 14 and 2, which makes 20
    // attack and 3%.
    const OwnedAmulet amulet{77, 1, 1, 1, 1, false, {{ATK, 6}, {DAMAGE_UP, 1}, {}}, 2, {1, 2, 3, 0}};

private:
    static void useHeroTables() {
        HeroTables& heroes = editTables<HeroTables>();
        CardRecord& card = heroes.card_xml.card_data[HERO];
        // At level 10 the card gives 175 attack, 20 defence, 900 health and 10 critical. Star and
        // colour below add 41 and 30 to the attack.
        card.main.lv_up = {17.5, 2, 90, 1};
        // A character that matches the card's special one counts double: character 1 gives 240
        // health instead of 120, and 60 power instead of 30.
        card.main.special_character_1 = 1;
        card.main.special_character_2 = 0;
        card.star = {{{41, 20, 60, 10}}};
        card.color = {{{30, 10, 40, 10}}};
        card.skill = {{101, 900}, {102}, {103}, {104}};
        heroes.hero_upgrade_color_xml.hero_upgrade_color[1][1].slots = {{0, 0, ATK, 25}, {0, 0, ATK, 1000}};
        // Only the first bond is active in these tests. The second would multiply the attack by
        // far more.
        editTables<BondTables>().hero_fate_xml.lists[HERO] = {{{0.18}}, {{5}}};
        // The talent belongs to FRIEND but raises heroes of card type 1, HERO among them: 7 and 3
        // make the 10 in the sums.
        editTables<TalentTables>().talent_xml.talent_data = {
            {FRIEND, {{.type = ATK, .hero_card_type = 1, .talent_num_type = TALENT_FLAT}, {{7}}, {{3}}}}};

        EquipmentTables& equipment = editTables<EquipmentTables>();
        equipment.hero_equipment_xml.hero_equipment_config[1] = {
            {1, {{{{{ATK, 50}}}}, {{{{ATK, 30}}}}, {{{{ATK, 999}}}}}}};
        // Empty entries make slot 1 the one source of the hero's equipment figures.
        for (int slot = 2; slot <= 6; ++slot) equipment.hero_equipment_xml.hero_equipment_config[1][slot] = {};
        equipment.hero_personal_xml.hero_personal_config[HERO] = {{1, {{{{ATK, 20}}}}}};
        equipment.equipment_jewel_xml.equipment_jewel_config[1] = {{1, {{{ATK, 8}}}}, {2, {{{DAMAGE_UP, 8.5}}}}};
    }

    static void useCarriedTables() {
        PetTables& pets = editTables<PetTables>();
        // Both pets share these figures, so they differ by experience alone. Level 2 needs 100 and
        // gives 15 instead of 5, and the specialty of 10% instead of 4%.
        pets.pet_xml.pet_data[1] = pets.pet_xml.pet_data[2] = {.stardata = {{0, {{10}, 1}}},
                                                               .leveldata = {{{5}, 0, 1}, {{15}, 100, 2}},
                                                               .skilldata = {{70}},
                                                               .specialtydata = {{45, ATK, 4}, {60, ATK, 10}}};
        pets.xunchong_xml.xunchong_config.level_config[1].attr = 120;

        // The entry is emptied first, so nothing of the table's own mysteries mixes with the
        // decoded ones. Six final levels add 1 + 1 + 1 + 1 + 1 + 5 = 10, and the seventh, with
        // 1000, is out of reach.
        HeroMystery& mystery = editTables<HeroTrainingTables>().hero_mystery_xml.mystery_data[HERO] = {};
        decodeInto(json(R"({"normal": [{"new_skill_pos": 1, "new_skill_id": 201, "power": 100},
                                       {"new_skill_pos": 1, "new_skill_id": 202, "new_hide_skill_id": 902}],
            "final": [{"add_atk": 1}, {"add_atk": 1}, {"add_atk": 1}, {"add_atk": 1}, {"add_atk": 1}, {"add_atk": 5},
                      {"add_atk": 1000}],
            "final_1": [{"attr_per_type": 1, "attr_per_value": 6, "power": 200},
                        {"new_skill_pos": 1, "new_skill_id": 203, "power": 400}]})"),
                   mystery);

        AmuletData& amulets = editTables<AmuletTables>().amulet_xml.root;
        amulets.amulet_data[1][1].levels = {{{{ATK, 14}, {DAMAGE_UP, 2}}}};
        amulets.amulet_skill = {{1, {.type = AMULET_RAISES_SKILLS, .upgrade_skill_num = 2, .power = 10}},
                                {2, {.type = AMULET_ADDS_SKILLS, .add_skill = {7, 8}, .power = 20}},
                                {3, {.type = AMULET_RAISES_SKILLS, .upgrade_skill_num = 50, .power = 40}}};
        // Amulets raise skills by their trigger: 201 has one, 102 has none and 300 is a pet's, so
        // only the first can gain levels.
        editTables<SkillTables>().skill_basic_gen_xml.skill_data = {
            {201, {.trigger_type = 1}}, {102, {}}, {300, {.trigger_type = PET_SKILL_TRIGGER}}};
        editTables<HeroCharacterTables>().card_character_xml.root.character_attr = {
            {1, 1, "", "", {{HP, CHARACTER_FOR_SELF, 120}}, 30},
            {2, 1, "", "", {{DAMAGE_UP, CHARACTER_FOR_TEAM, 10}}, 11}};
    }

    static void useAccountTables() {
        using enum HonorBonus::Scale;
        editTables<AvatarTables>().honor_xml.root.honor = {
            {1, {.card_type = 11, .bonuses = {{ATK, Fixed, 12}, {DAMAGE_UP, Fixed, 3}, {DAMAGE_UP, Percent, 20}}}},
            {2, {.card_type = 0, .bonuses = {{ATK, Percent, 2}}}},
            {3, {.card_type = 1, .bonuses = {{ATK, Fixed, 1000}}}},
            {4, {.card_type = 12, .bonuses = {{ATK, Fixed, 1000}}}}};
        editTables<FashionTables>().fashion_xml.root.fashion = {{.percentages = {{ATK, 5}}},
                                                                {.percentages = {{ATK, 500}}}};
        editTables<GuildTables>().guild_skill_xml.root[0] = {{.hero_card_type = 1, .add_attr_type = ATK}, {{2, {33}}}};
        editTables<EntireWarTables>().entire_war_xml.entire_war.military_rank = {{0, {}}, {1, {.atk = 17}}};
    }
};

TEST_F(Formulas, ABondMultipliesTheBaseButNotTheEquipment) {
    row.m_Relations = {1};
    HeroInfo& hero = load();
    EXPECT_EQ(hero.getAttack(), 390);  // (175 + 41 + 30) * 1.18 + 50 + 30 + 20
    // The base leaves out both the bond and the equipment. In the attack, 390.28 loses its
    // fraction.
    EXPECT_EQ(hero.getBaseAttrByType(ATK), 246);
}

TEST_F(Formulas, EverySourceEntersAnOwnHerosAttackAndPower) {
    giveEverything();
    // FRIEND now has the default level instead of 0, so its talent enters the base. The sum below
    // comes to 670.96 and is cut to 670, not rounded up.
    HeroInfo& hero = load({.m_iHeroCardID = FRIEND});
    // 246 + material 25 + training 9 + talent 10 + final mystery 10 + title 12
    EXPECT_EQ(hero.getBaseAttrByType(ATK), 312);
    // * (1 + bond .18 + fashion .05 + gem .085 + mystery .06 + amulet .03 + titles .05) = 453.96
    // + equipment 108 + guild 33 + pets (25 + 15 / 2) * 1.2 + rank 17 + amulet 20
    EXPECT_EQ(hero.getAttack(), 670);
    // Health is 90 * 10 + 60 + 40. The percentages of this test concern the attack, so the other
    // three keep their plain sums.
    EXPECT_THAT((std::array{hero.getDef(), hero.getHP(), hero.getCri()}), ElementsAre(50, 1000, 30));
    // 200 + 670 + 100 + 60, skills 72, characters 60 + 11, pets 70 + 60 + 22.5, mysteries 300, amulet 70
    EXPECT_EQ(hero.getFight(), 1695);
    // The second hero adds its own power, asked for with the same argument that the total uses.
    EXPECT_EQ(qxdata::Heros().getTotalPower(), 1695 + qxdata::Heros().getHero(FRIEND)->getFight(true));
}

TEST_F(Formulas, AnotherPlayersHeroTakesFewerSourcesAndIsNotRounded) {
    giveEverything();
    OpponentHeroRow other{.id = HERO,
                          .color = 1,
                          .star = 1,
                          .level = 11,
                          .m_Equips = {{{.iLevel = 1, .iAscand = 1, .iStar = 1}}},
                          .m_Relations = {1}};
    // At level 11 the card gives 192.5. The row names a bond, but for another player it is not
    // counted, and the fraction stays.
    EXPECT_EQ(AICalcCardAttack(other), 192.5 + 41 + 30 + 100);

    other.m_aPetInfo = {{{1, 0, 100}, {2, 0, 0}}};
    other.m_aMysteryInfo = {"100000", 1, 6};
    other.m_aAmuletList = {amulet};
    other.m_aiHonorIDVec = {1, 2, 4};
    other.m_iMilitary_rank = other.m_iXunChongLevel = 1;
    // (263.5 + 10 + 12) * (1 + pets .12 + mystery .06 + amulet .03 + titles .25) + 100 + 39 + 17 + 20
    EXPECT_NEAR(AICalcCardAttack(other), 592.83, 1e-9);
    // Pets, titles and the rest were added for the attack. Health still comes from level, star and
    // colour.
    EXPECT_EQ(AICalcCardHP(other), 990 + 60 + 40);
}

TEST_F(Formulas, BattleBonusesBuildOnTheReceiversBase) {
    giveEverything();
    load({.m_iHeroCardID = FRIEND, .m_aCharacter = {{{2, 1}, {1, 1}}}});
    // The 0 is an empty place in the team and must be passed over.
    qxdata::Teams().setAtkTeam({FRIEND, 0, HERO});
    EXPECT_EQ(PetConfig::getMyHeroPetSpecialAddition(HERO), (MainAttrs{.m_Atk = 37}));  // 312 * (.10 + .04 / 2)
    EXPECT_EQ(CharacterConfig::getCharacterAddition(HERO, TeamKind::None), (MainAttrs{.m_HP = 240}));
    // Each of the two heroes brings a team character of 10%, and 20% of 312 is 62.4, cut to 62.
    // FRIEND's health character helps FRIEND alone, and without a team not even HERO's own team
    // character counts.
    EXPECT_EQ(CharacterConfig::getCharacterAddition(HERO, TeamKind::Atk), (MainAttrs{.m_Atk = 62, .m_HP = 240}));
    EXPECT_EQ(PetConfig::calculatePower(1), 25 + 70 + 60);
}

TEST_F(Formulas, TheLastMysteryToChangeASlotWins) {
    // With no mystery the card's own pair 101 and 900 holds. Mystery 201 has no hidden skill, so
    // the 900 goes as well. The last two cases differ by one final level: 11 brings 203, which
    // again leaves no hidden skill.
    const std::vector<std::tuple<MysteryInfo, int, std::optional<int>>> cases{{{"", 0, 0}, 101, 900},
                                                                              {{"10", 0, 0}, 201, {}},
                                                                              {{"110", 1, 11}, 202, 902},
                                                                              {{"100110", 1, 10}, 202, 902},
                                                                              {{"100110", 1, 11}, 203, {}}};
    for (const auto& [mystery, skill, hidden] : cases) {
        EXPECT_EQ(MysteryConfig::getRealSkillID(HERO, 1, mystery), skill);
        EXPECT_EQ(MysteryConfig::getRealHideSkillID(HERO, 1, mystery), hidden) << skill;
    }
}

TEST_F(Formulas, OnlyAnAmuletsOpenSlotsChangeSkills) {
    giveEverything();
    const HeroInfo& hero = load();
    // The mystery has turned the first skill into 201, which has a trigger, so the amulet's 2
    // levels apply to it.
    EXPECT_EQ(hero.getSkillLevel(1).total(), 4 + 2);
    EXPECT_EQ(hero.getSkillLevel(2).extra, 0) << "a skill without a trigger";
    EXPECT_EQ(AmuletConfig::getAmuletSkillAddition({amulet}, 300), 0) << "a pet's skill";
    EXPECT_THAT(AmuletConfig::getAmuletAddSkill({amulet}), ElementsAre(7, 8));
}

TEST_F(Formulas, ATeamsPowerIncludesItsWarGodAndTactic) {
    row.m_iCardSkillLevel = {1, 1};
    load();
    EXPECT_EQ(getMyTotalFightPower(LineUp{0, HERO}), 720);  // 200 + 346 + 100 + 60 + 8 + 6

    editTables<WarGodTables>().god_config_xml.gods = {{1, {.skills = {{1}, {2}}}}, {2, {.skills = {{2}}}}};
    editTables<FightPowerTables>().calculator_xml.calculator.skillpower = {{1, {100}}, {2, {300}}};
    qxdata::DataMgr().sync_wushen_data(
        {1, 0, 0, 0, {{1, 1, 0, 501, 1000, 0, {true, false}}, {2, 1, 0, 0, 0, 0, {true}}}});
    // God 1 has its second skill closed, so the 300 comes from god 2, whose skills count although
    // it is not the active one.
    EXPECT_DOUBLE_EQ(CalcWushenFightPower(1), 20 + 100.2 + 100 + 300);

    TacticsTables& tactics = editTables<TacticsTables>();
    tactics.tactics_xml.tactics_list[0].slot_list = {};
    tactics.tactics_xml.tactics_list[0].slot_list[4] = {{{{DEF, 15}, {CRI, 10}}}};
    tactics.tactics_achieve_xml.root.tactics_achieve_list[0].info.present = 10;
    qxdata::Base().InitTactics({1, {{1, 1}}});
    qxdata::Base().UpdateTacticsAchieve({1});
    // The achievement adds 10%: 15 becomes 16.5, cut to 16 before it is doubled, and 10 becomes
    // 11. Doubling first would give 33 for the defence.
    EXPECT_EQ(getTacticsPower(), 2 * 16 + 2 * 11);
    // A line-up without heroes still has the power of the war god and the tactic.
    EXPECT_DOUBLE_EQ(getMyTotalFightPower(LineUp{}), 520.2 + 54);
}

TEST_F(Formulas, AnArsenalBuffCountsThroughItsLastSecond) {
    qxdata::EntireWar().setEntireWarInfo(
        {.m_stBuffVec = {{ATK, 10, TEST_START_TIME}, {ATK, 5, 0}, {HP, 7, TEST_START_TIME}}});
    // The first buff ends at this very second and still counts as 10%. The second is long over,
    // and the third raises another attribute.
    EXPECT_EQ(EntireWarConfig::getArsenalBuff(ATK), 0.1);
}

}  // namespace
